#include "veru/image/image_drawer.h"
#include "veru/exception/interface_only.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_source_interface.h"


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

      if (is_ready(imagedrawing) && draw_direct(imagedrawing))
      {

         return true;

      }

      draw_drawing(imagedrawing);

      return true;

   }


   bool image_drawer::is_ready(const ::image::image_drawing & imagedrawing)
   {

      return false;

   }


   bool image_drawer::draw_direct(const ::image::image_drawing & imagedrawing)
   {

      return false;

   }


   // Every drawer of the program has its own general path; the base's same-size drawing goes
   // to the back-end's drawing so that it does not come back here.
   void image_drawer::draw_at(const ::rectangle_type < double > & rectangleTarget, ::image::image_source_interface * pimagesource, const ::image::image_drawing_options & options, const ::point_type < double > & pointSource)
   {

      ::image::image_drawing imagedrawing;

      static_cast < ::image::image_drawing_options & >(imagedrawing) = options;

      imagedrawing.m_rectangleTarget = rectangleTarget;

      imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimagesource);

      imagedrawing.m_esource = e_source_pixels;

      imagedrawing.m_rectangleSource = { pointSource.x, pointSource.y, pointSource.x + rectangleTarget.width(), pointSource.y + rectangleTarget.height() };

      draw_image_raw(imagedrawing);

   }


   void image_drawer::draw_drawing(const ::image::image_drawing & imagedrawing)
   {

      auto rectangleSource = imagedrawing.get_source_rectangle();

      auto rectangleTarget = imagedrawing.get_destination_rectangle();

      if (rectangleSource.width() == rectangleTarget.width() && rectangleSource.height() == rectangleTarget.height())
      {

         draw_at(rectangleTarget, imagedrawing.m_pimagesource.get(), imagedrawing, { rectangleSource.left, rectangleSource.top });

         return;

      }

      stretch_drawing(rectangleTarget, imagedrawing.m_pimagesource.get(), imagedrawing, rectangleSource);

   }


   void image_drawer::stretch_drawing(const ::rectangle_type < double > & rectangleTarget, ::image::image_source_interface * pimagesource, const ::image::image_drawing & imagedrawing, const ::rectangle_type < double > & rectangleSource)
   {

   }


   void image_drawer::draw_image_raw(const ::image::image_drawing & imagedrawing)
   {

      throw ::interface_only();

   }


} // namespace image
