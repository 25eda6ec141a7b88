#pragma once


#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"


namespace image
{


   class image;


   // What a drawing request reads its picture from.
   class image_source_interface :
      virtual public ::particle
   {
   public:


      // The picture at that size; the base has none.
      virtual ::pointer < ::image::image > image_source_image(const ::size_type < int > & size);
      virtual ::size_type < int > image_source_size();
      // The size the source offers for a requested one; the selection option is the source's own.
      virtual ::size_type < int > image_source_size(const ::size_type < double > & sizeRequested, int iSelection);


   };


} // namespace image
