#include "veru/image/image_source_interface.h"
#include "veru/image/image.h"


namespace image
{


   ::pointer < ::image::image > image_source_interface::image_source_image(const ::size_type < int > & size)
   {

      return {};

   }


   ::size_type < int > image_source_interface::image_source_size()
   {

      return {};

   }


   ::size_type < int > image_source_interface::image_source_size(const ::size_type < double > & sizeRequested, int iSelection)
   {

      return image_source_size();

   }


} // namespace image
