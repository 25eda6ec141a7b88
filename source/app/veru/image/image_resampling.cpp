#include "veru/image/image.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_pixel.h"
#include "veru/image/two_pass_scale.h"

#include <cmath>
#include <cstring>
#include <vector>


namespace image
{


   namespace
   {


      // The whole source drawn onto a rectangle of the target through the target's context.
      void draw_whole_onto(::image::image * pimageTarget, ::image::image * pimageSource, const ::rectangle_type < double > & rectangle)
      {

         auto pgraphics = pimageTarget->get_graphics();

         if (!pgraphics)
         {

            return;

         }

         ::image::image_drawing imagedrawing;

         imagedrawing.m_rectangleTarget = rectangle;

         imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimageSource);

         pgraphics->draw(imagedrawing);

      }


      // The whole source resampled into cx × cy pixels of the target starting at (x, y).
      void resample_into(::image::image * pimageTarget, int x, int y, int cx, int cy, ::image::image * pimageSource)
      {

         pimageTarget->map();

         pimageSource->map();

         // A level wider than the strip's last column (the 32 of a 64-pixel strip 95 wide) is
         // cut at the image edge.
         int cxInside = std::min(cx, pimageTarget->m_size.cx - x);

         int cyInside = std::min(cy, pimageTarget->m_size.cy - y);

         if (!pimageTarget->m_pimage32 || !pimageSource->m_pimage32 || cxInside <= 0 || cyInside <= 0 || x < 0 || y < 0)
         {

            return;

         }

         ::image::C2PassScale scale;

         // Half a source sample each side: a halving keeps every other pixel unblurred.
         scale.m_dWidth = 0.5;

         std::vector < unsigned int > level((size_t) cx * cy);

         if (!scale.resample(level.data(), pimageTarget->m_uChannelMap, cx, cy, cx * 4,
            pimageSource->m_pimage32, pimageSource->m_size.cx, pimageSource->m_size.cy, pimageSource->m_iScan))
         {

            return;

         }

         for (int r = 0; r < cyInside; r++)
         {

            std::memcpy(pimageTarget->pixel_address(x, y + r), level.data() + (size_t) r * cx, (size_t) cxInside * 4);

         }

      }


      // One scaled copy of the whole source, by the resampler or through the context.
      void scale_into(::image::image * pimageTarget, int x, int y, int cx, int cy, ::image::image * pimageSource)
      {

         if (pimageTarget->scales_with_resampler())
         {

            resample_into(pimageTarget, x, y, cx, cy, pimageSource);

            return;

         }

         draw_whole_onto(pimageTarget, pimageSource, { (double) x, (double) y, (double) (x + cx), (double) (y + cy) });

      }


      void set_high_quality(::image::image * pimage)
      {

         if (pimage->scales_with_resampler())
         {

            return;

         }

         if (auto pgraphics = pimage->get_graphics())
         {

            pgraphics->set_interpolation_mode(::draw2d::e_interpolation_mode_high_quality_bicubic);

         }

      }


      ::pointer < ::image::image > clone_of(::image::image * pimage)
      {

         auto psubparticle = pimage->clone();

         return ::pointer < ::image::image >(dynamic_cast < ::image::image * >(psubparticle.get()));

      }


   } // namespace


   bool image::scales_with_resampler()
   {

      return get_graphics_direct() == nullptr;

   }


   ::pointer < ::image::image > image::get_resized(int cx, int cy)
   {

      return get_resized(::size_type < int >{ cx, cy });

   }


   ::pointer < ::image::image > image::get_resized(const ::size_type < int > & size)
   {

      if (size == m_size)
      {

         return ::pointer < ::image::image >(this);

      }

      auto pimage = create_image();

      if (!pimage || !pimage->create(size, 1))
      {

         return pimage;

      }

      scale_into(pimage, 0, 0, size.cx, size.cy, this);

      return pimage;

   }


   void image::ensure_mip_mode(int iMipMode)
   {

      if (iMipMode != 0 && iMipMode != m_iMipMode)
      {

         create_mip_levels(iMipMode);

      }

   }


   void image::create_mip_levels(int iMipMode)
   {

      int w = m_size.cx;

      int h = m_size.cy;

      // The context draws only images of its own back-end; the resampler reads any pixels.
      auto pimageCopy = scales_with_resampler() ? ::image_pixel::plain_copy(this) : clone_of(this);

      if (!pimageCopy || w <= 0 || h <= 0)
      {

         return;

      }

      if (iMipMode == 1)
      {

         if (!create({ (int) (w * 0.5 + w - 1), h }, 1))
         {

            return;

         }

         set_high_quality(this);

         scale_into(this, 0, 0, w, h, pimageCopy);

         double lw = w;

         double lh = h;

         int y = 0;

         while (lw >= 1.0 && lh >= 1.0)
         {

            lw *= 0.5;

            lh *= 0.5;

            scale_into(this, w, y, (int) lw, (int) lh, pimageCopy);

            y += (int) lh;

         }

         m_iMipMode = 1;

         return;

      }

      if (!create({ 2 * w - 1, 2 * h - 1 }, 1))
      {

         return;

      }

      set_high_quality(this);

      // Every cell of the rip grid is scaled from the untouched copy.
      for (int x = 0, cx = w; cx >= 1; x += cx, cx /= 2)
      {

         for (int y = 0, cy = h; cy >= 1; y += cy, cy /= 2)
         {

            scale_into(this, x, y, cx, cy, pimageCopy);

         }

      }

      m_iMipMode = 2;

   }


   void image::stretch_to(::image::image * pimageTarget)
   {

      if (!pimageTarget)
      {

         return;

      }

      double f = pimageTarget->m_dMipScale;

      ::size_type < int > size{ (int) (m_size.cx * f), (int) (m_size.cy * f) };

      if (!pimageTarget->create(size, 1))
      {

         return;

      }

      set_high_quality(pimageTarget);

      scale_into(pimageTarget, 0, 0, size.cx, size.cy, this);

      pimageTarget->ensure_mip_mode(pimageTarget->m_iMipMode);

   }


   void image::get_scaled_copy(const ::size_type < int > & size, ::pointer < ::image::image > & pimageCopy)
   {

      pimageCopy = create_image();

      if (pimageCopy && pimageCopy->create(size, 1))
      {

         scale_into(pimageCopy, 0, 0, size.cx, size.cy, this);

      }

   }


   void image::create_round(::image::image * pimageSource, int iDiameter)
   {

      if (!create({ iDiameter, iDiameter }, 1))
      {

         return;

      }

      if (pimageSource && pimageSource->m_size.cx > 0 && pimageSource->m_size.cy > 0)
      {

         if (!scales_with_resampler())
         {

            if (auto pgraphics = get_graphics())
            {

               pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_set);

            }

         }

         scale_into(this, 0, 0, iDiameter, iDiameter, pimageSource);

      }
      else
      {

         map();

         fill_argb(255, 0, 0, 0);

      }

      map();

      double c = iDiameter * 0.5;

      double r = c - 1.0;

      for (int y = 0; y < iDiameter; y++)
      {

         auto p = ::image_pixel::bytes(pixel_address(0, y));

         for (int x = 0; x < iDiameter; x++, p += 4)
         {

            int a = ::image_pixel::clamp_byte((r - std::sqrt((x - c) * (x - c) + (y - c) * (y - c))) * 255.0);

            // The disc's coverage scales every byte, so the pixel stays premultiplied.
            for (int k = 0; k < 4; k++)
            {

               p[k] = (unsigned char) (p[k] * a / 255);

            }

         }

      }

   }


   void image::create_framed(::image::image * pimageSource, int iSize, int iBorder, const ::color::color & color)
   {

      if (!create({ iSize + 2 * iBorder, iSize + 2 * iBorder }, 1))
      {

         return;

      }

      map();

      fill(color);

      if (pimageSource)
      {

         scale_into(this, iBorder, iBorder, iSize, iSize, pimageSource);

      }

   }


} // namespace image
