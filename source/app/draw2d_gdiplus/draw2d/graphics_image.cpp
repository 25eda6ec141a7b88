#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/drawing_lock.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/draw2d/bitmap.h"
#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/size_image.h"

#include <cmath>


namespace draw2d_gdiplus
{


   namespace
   {


      // Clears a context's resized-copy switch for one scope and puts it back at every exit.
      class resized_copy_switch_off
      {
      public:


         ::draw2d::graphics * m_pgraphics;
         bool m_bPrevious;


         explicit resized_copy_switch_off(::draw2d::graphics * pgraphics) :
            m_pgraphics(pgraphics),
            m_bPrevious(pgraphics->m_bResizedCopy)
         {

            pgraphics->m_bResizedCopy = false;

         }


         ~resized_copy_switch_off()
         {

            m_pgraphics->m_bResizedCopy = m_bPrevious;

         }


         resized_copy_switch_off(const resized_copy_switch_off &) = delete;
         resized_copy_switch_off & operator = (const resized_copy_switch_off &) = delete;


      };


      // Copies are kept by size alone, so only the whole picture is copied: a copy of a part
      // would be drawn later for the whole picture, or for another part, at that size.
      bool wants_resized_copy(::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget)
      {

         int w = (int) std::trunc((float) rectangleTarget.width());

         int h = (int) std::trunc((float) rectangleTarget.height());

         return pimage->is_ok()
            && w != pimage->m_size.cx && h != pimage->m_size.cy
            && rectangleSource.left == 0.0 && rectangleSource.top == 0.0
            && rectangleSource.right == (double) pimage->m_size.cx && rectangleSource.bottom == (double) pimage->m_size.cy
            && w >= 1 && h >= 1;

      }


   } // namespace


   void graphics::draw_image_raw(const ::image::image_drawing & imagedrawing)
   {

      auto pimage = imagedrawing.get_image();

      if (!pimage || !pimage->is_ok())
      {

         throw ::exception(::error_failed);

      }

      if (!pimage->m_pbitmap)
      {

         throw ::exception(::error_failed);

      }

      auto rectangleSource = imagedrawing.get_source_rectangle();

      auto rectangleTarget = imagedrawing.get_destination_rectangle();

      bool bResizedCopy = m_bResizedCopy;

      resized_copy_switch_off switchoff(this);

      if (bResizedCopy && wants_resized_copy(pimage, rectangleSource, rectangleTarget))
      {

         draw_image_resized_copy(imagedrawing, pimage, rectangleSource, rectangleTarget);

         return;

      }

      if (blend_unscaled_picture(imagedrawing, pimage, rectangleSource, rectangleTarget))
      {

         return;

      }

      try
      {

         draw_native_image(imagedrawing, pimage, rectangleSource, rectangleTarget);

      }
      catch (...)
      {

         throw ::exception(::error_failed);

      }

   }


   void graphics::draw_image_resized_copy(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget)
   {

      // Keyed and sized by the placed size: that is what the copy is drawn as.
      ::size_type < int > size{ (int) std::trunc((float) rectangleTarget.width()), (int) std::trunc((float) rectangleTarget.height()) };

      ::pointer < ::image::size_image > psizeimage;

      {

         // Two drawing threads may meet the picture's first copy at once: its holder is made once.
         ::draw2d_gdiplus::drawing_lock lock;

         auto pextension = pimage->get_extension();

         if (!pextension->m_psizeimage)
         {

            pextension->m_psizeimage = ::pointer < ::image::size_image >::adopt(new ::image::size_image());

            pextension->m_psizeimage->initialize(this);

         }

         psizeimage = pextension->m_psizeimage;

      }

      // An export thread and a window's drawing thread may share the picture.
      ::heap::critical_section_guard guard(psizeimage->m_pcriticalsection);

      bool bExisted = false;

      auto pimageCopy = psizeimage->lookup(size, pimage->m_iChange, bExisted);

      if (!bExisted)
      {

         ::image::image_drawing drawingFill;

         drawingFill.m_esource = ::image::e_source_pixels;

         drawingFill.m_rectangleSource = rectangleSource;

         drawingFill.m_pimagesource = pimage;

         drawingFill.m_rectangleTarget = { 0.0, 0.0, (double) size.cx, (double) size.cy };

         auto pgraphicsCopy = pimageCopy->get_graphics();

         resized_copy_switch_off switchoffCopy(pgraphicsCopy);

         pgraphicsCopy->draw(drawingFill);

         pgraphicsCopy->sync();

      }

      ::image::image_drawing drawingCopy(imagedrawing);

      drawingCopy.m_eplacement = ::image::e_placement_stretch;

      drawingCopy.m_esource = ::image::e_source_pixels;

      drawingCopy.m_rectangleSource = { 0.0, 0.0, (double) size.cx, (double) size.cy };

      drawingCopy.m_pimagesource = pimageCopy;

      drawingCopy.m_rectangleTarget = { rectangleTarget.left, rectangleTarget.top, rectangleTarget.left + size.cx, rectangleTarget.top + size.cy };

      draw_image_raw(drawingCopy);

   }


   void graphics::draw_native_image(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget)
   {

      auto pgraphics = surface_or_throw();

      auto pbitmap = (GpImage *) pimage->m_pbitmap->os_data(0);

      float dx = (float) rectangleTarget.left;

      float dy = (float) rectangleTarget.top;

      float dw = (float) rectangleTarget.width();

      float dh = (float) rectangleTarget.height();

      double sx = rectangleSource.left;

      double sy = rectangleSource.top;

      double sw = rectangleSource.width();

      double sh = rectangleSource.height();

      double matrix[::image::color_filter::s_iMatrixCount];

      GpStatus status = Ok;

      if (imagedrawing.get_colour_matrix(matrix))
      {

         ColorMatrix colormatrix;

         for (int i = 0; i < ::image::color_filter::s_iMatrixCount; i++)
         {

            colormatrix.m[i / 5][i % 5] = (REAL) matrix[i];

         }

         GpImageAttributes * pattributes = nullptr;

         GdipCreateImageAttributes(&pattributes);

         GdipSetImageAttributesColorMatrix(pattributes, ColorAdjustTypeBitmap, TRUE, &colormatrix, nullptr, ColorMatrixFlagsDefault);

         if (imagedrawing.m_bInteger)
         {

            status = GdipDrawImageRectRectI(pgraphics, pbitmap, (INT) dx, (INT) dy, (INT) dw, (INT) dh,
               (INT) sx, (INT) sy, (INT) sw, (INT) sh, UnitPixel, pattributes, nullptr, nullptr);

         }
         else
         {

            status = GdipDrawImageRectRect(pgraphics, pbitmap, dx, dy, dw, dh,
               (REAL) sx, (REAL) sy, (REAL) sw, (REAL) sh, UnitPixel, pattributes, nullptr, nullptr);

         }

         GdipDisposeImageAttributes(pattributes);

      }
      else
      {

         status = GdipDrawImageRectRect(pgraphics, pbitmap, dx, dy, dw, dh,
            (REAL) sx, (REAL) sy, (REAL) sw, (REAL) sh, UnitPixel, nullptr, nullptr, nullptr);

      }

      if (status != Ok)
      {

         record(status);

         trace_warning_format("Gdiplus Failed to DrawImage (%f, %f, %f, %f) - (%f, %f, %f, %f)", dx, dy, dw, dh, sx, sy, sw, sh);

      }

   }


} // namespace draw2d_gdiplus
