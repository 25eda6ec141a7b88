#include "veru/platform/node.h"

#include "veru/image/image.h"


namespace platform
{


   ::string node::get_file_icon_path(const ::file::path &, int)
   {

      return {};

   }


   ::string node::get_file_content_type(const ::file::path &)
   {

      return {};

   }


   ::pointer < ::image::image > node::get_file_type_image(const ::string &, int)
   {

      return {};

   }


   ::pointer < ::image::image > node::get_path_image(const ::file::path &, int)
   {

      return {};

   }


} // namespace platform
