#include "draw2d_gdiplus/draw2d/exact_pixel.h"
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

      ::std::vector < ::rectangle_type < int > > rectangleaDevice;

      ::point_type < int > pointSourceShift;

      if (!unscaled_picture_place(imagedrawing, pimage, rectangleSource, rectangleTarget, rectangleaDevice, pointSourceShift))
      {

         return false;

      }

      if (rectangleaDevice.empty())
      {

         return true;

      }

      GdipFlush(m_pgraphics, FlushIntentionSync);

      const unsigned int uOpacity = imagedrawing.m_colorfilter.m_uOpacity;

      for (const auto & rectangleDevice : rectangleaDevice)
      {

         for (int y = rectangleDevice.top; y < rectangleDevice.bottom; y++)
         {

            ::image_pixel::blend_pixels(m_pimage->pixel_address(rectangleDevice.left, y), pimage->pixel_address(rectangleDevice.left + pointSourceShift.x, y + pointSourceShift.y), rectangleDevice.right - rectangleDevice.left, uOpacity);

         }

      }

      return true;

   }


   // GDI+ under Wine blends a picture pixel by pixel through conversions; a picture it would
   // only move by whole pixels is blended here. False for anything GDI+ has to scale, turn,
   // clip by other than whole-pixel rectangles or colour by a matrix.
   bool graphics::unscaled_picture_place(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget, ::std::vector < ::rectangle_type < int > > & rectangleaDevice, ::point_type < int > & pointSourceShift)
   {

      rectangleaDevice.clear();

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

      device_clip clip;

      if (!untransformed_shift(pointShift) || !is_exact_pixel(pointShift.x) || !is_exact_pixel(pointShift.y) || !read_device_clip(pointShift, clip))
      {

         return false;

      }

      const auto rectangle = intersection(shifted(rectangleTarget, pointShift), { 0.0, 0.0, (double) m_pimage->m_size.cx, (double) m_pimage->m_size.cy });

      if (rectangle.left < rectangle.right && rectangle.top < rectangle.bottom)
      {

         rectangleaDevice = clip.pieces({ (int) rectangle.left, (int) rectangle.top, (int) rectangle.right, (int) rectangle.bottom });

      }

      pointSourceShift = { (int) (rectangleSource.left - (rectangleTarget.left + pointShift.x)), (int) (rectangleSource.top - (rectangleTarget.top + pointShift.y)) };

      return true;

   }


} // namespace draw2d_gdiplus
