#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/pixel_blend.h"

#include <algorithm>
#include <cmath>


namespace draw2d_gdiplus
{


   namespace
   {


      // Whole pixels that single precision, as GDI+ takes them, still holds exactly.
      bool is_exact_pixel(double d)
      {

         return d == std::floor(d) && std::fabs(d) <= 16777216.0;

      }


      bool is_exact_pixel_rectangle(const ::rectangle_type < double > & rectangle)
      {

         return is_exact_pixel(rectangle.left) && is_exact_pixel(rectangle.top) && is_exact_pixel(rectangle.right) && is_exact_pixel(rectangle.bottom);

      }


      ::rectangle_type < double > shifted(const ::rectangle_type < double > & rectangle, const ::point_type < double > & point)
      {

         return { rectangle.left + point.x, rectangle.top + point.y, rectangle.right + point.x, rectangle.bottom + point.y };

      }


      ::rectangle_type < double > intersection(const ::rectangle_type < double > & rectangle1, const ::rectangle_type < double > & rectangle2)
      {

         return { std::max(rectangle1.left, rectangle2.left), std::max(rectangle1.top, rectangle2.top), std::min(rectangle1.right, rectangle2.right), std::min(rectangle1.bottom, rectangle2.bottom) };

      }


   } // namespace


   bool graphics::blend_unscaled_picture(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget)
   {

      ::rectangle_type < int > rectangleDevice;

      ::point_type < int > pointSource;

      if (!unscaled_picture_place(imagedrawing, pimage, rectangleSource, rectangleTarget, rectangleDevice, pointSource))
      {

         return false;

      }

      if (rectangleDevice.is_empty())
      {

         return true;

      }

      GdipFlush(m_pgraphics, FlushIntentionSync);

      const unsigned int uOpacity = imagedrawing.m_colorfilter.m_uOpacity;

      for (int y = rectangleDevice.top; y < rectangleDevice.bottom; y++)
      {

         ::image_pixel::blend_pixels(m_pimage->pixel_address(rectangleDevice.left, y), pimage->pixel_address(pointSource.x, pointSource.y + (y - rectangleDevice.top)), rectangleDevice.right - rectangleDevice.left, uOpacity);

      }

      return true;

   }


   // GDI+ under Wine blends a picture pixel by pixel through conversions; a picture it would
   // only move by whole pixels is blended here. The device rectangle to write and the source
   // pixel of its top left corner; false for anything GDI+ has to scale, turn, clip by more
   // than one rectangle or colour by a matrix.
   bool graphics::unscaled_picture_place(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget, ::rectangle_type < int > & rectangleDevice, ::point_type < int > & pointSource)
   {

      if (!m_pgraphics || !m_pimage || !m_pimage->m_pimage32 || !pimage->m_pimage32 || pimage == m_pimage
         || (imagedrawing.m_colorfilter.m_pmatrix && imagedrawing.m_colorfilter.m_uOpacity == 255))
      {

         return false;

      }

      if (rectangleSource.width() != rectangleTarget.width() || rectangleSource.height() != rectangleTarget.height()
         || !is_exact_pixel_rectangle(rectangleSource) || !is_exact_pixel_rectangle(rectangleTarget)
         || rectangleSource.left < 0.0 || rectangleSource.top < 0.0 || rectangleSource.right > pimage->m_size.cx || rectangleSource.bottom > pimage->m_size.cy)
      {

         return false;

      }

      CompositingMode ecompositing = CompositingModeSourceCopy;

      PixelOffsetMode epixeloffset = PixelOffsetModeHalf;

      Unit eunit = UnitWorld;

      REAL fPageScale = 0.0f;

      if (GdipGetCompositingMode(m_pgraphics, &ecompositing) != Ok || ecompositing != CompositingModeSourceOver
         || GdipGetPixelOffsetMode(m_pgraphics, &epixeloffset) != Ok || epixeloffset == PixelOffsetModeHalf || epixeloffset == PixelOffsetModeHighQuality
         || GdipGetPageUnit(m_pgraphics, &eunit) != Ok || eunit != UnitPixel
         || GdipGetPageScale(m_pgraphics, &fPageScale) != Ok || fPageScale != 1.0f)
      {

         return false;

      }

      ::point_type < double > pointShift;

      if (!untransformed_shift(pointShift) || !is_exact_pixel(pointShift.x) || !is_exact_pixel(pointShift.y))
      {

         return false;

      }

      auto rectangle = intersection(shifted(rectangleTarget, pointShift), { 0.0, 0.0, (double) m_pimage->m_size.cx, (double) m_pimage->m_size.cy });

      if (!intersect_with_clip(rectangle, pointShift))
      {

         return false;

      }

      // Nothing to write is still a drawing done.
      if (rectangle.is_empty())
      {

         rectangle = {};

      }

      rectangleDevice = { (int) rectangle.left, (int) rectangle.top, (int) rectangle.right, (int) rectangle.bottom };

      pointSource = { (int) (rectangleSource.left + (rectangleDevice.left - (rectangleTarget.left + pointShift.x))),
         (int) (rectangleSource.top + (rectangleDevice.top - (rectangleTarget.top + pointShift.y))) };

      return true;

   }


   bool graphics::intersect_with_clip(::rectangle_type < double > & rectangle, const ::point_type < double > & pointShift)
   {

      bool bUnlimited = false;

      ::std::vector < ::rectangle_type < double > > rectanglea;

      if (!read_clip(rectanglea, bUnlimited))
      {

         return false;

      }

      if (bUnlimited)
      {

         return true;

      }

      if (rectanglea.size() > 1)
      {

         return false;

      }

      if (rectanglea.empty())
      {

         rectangle = {};

         return true;

      }

      const auto rectangleClip = shifted(rectanglea.front(), pointShift);

      if (!is_exact_pixel_rectangle(rectangleClip))
      {

         return false;

      }

      rectangle = intersection(rectangle, rectangleClip);

      return true;

   }


} // namespace draw2d_gdiplus
