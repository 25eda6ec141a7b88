#include "veru/image/image_drawer.h"
#include "veru/exception/interface_only.h"
#include "veru/image/image_drawing.h"


namespace image
{


   ::size_type < int > image_drawer::image_drawer_size()
   {

      return {};

   }


   bool image_drawer::has_alpha_blend()
   {

      return false;

   }


   bool image_drawer::draw_with_alpha_blend(const ::image::image_drawing & imagedrawing)
   {

      return false;

   }


   bool image_drawer::draw(const ::image::image_drawing & imagedrawing)
   {

      if (!imagedrawing.m_pimagesource || !imagedrawing.has_area())
      {

         return false;

      }

      if (has_alpha_blend() && draw_with_alpha_blend(imagedrawing))
      {

         return true;

      }

      draw_image_raw(imagedrawing);

      return true;

   }


   void image_drawer::draw_image_raw(const ::image::image_drawing & imagedrawing)
   {

      throw ::interface_only();

   }


} // namespace image
