#include "veru/image/image.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_pixel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>


namespace image
{


   namespace
   {


      // A blend's extent in 64 bits: a rectangle's width spanning all of int does not fit one.
      ::size_type < long long > wide_size(const ::size_type < int > & size)
      {

         return { size.cx, size.cy };

      }


      ::size_type < long long > wide_size(const ::rectangle_type < int > & rectangle)
      {

         return { (long long) rectangle.right - rectangle.left, (long long) rectangle.bottom - rectangle.top };

      }


      // The clipping of the rectangle blends: the destination point moved by the origin; the
      // extent is a size or a rectangle's.
      template < typename EXTENT >
      ::image_pixel::span blend_span(::image::image * pimage, const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const EXTENT & extent)
      {

         const auto size = wide_size(extent);

         return ::image_pixel::clip((long long) pimage->m_point.x + pointTarget.x, (long long) pimage->m_point.y + pointTarget.y, pointSource.x, pointSource.y, size.cx, size.cy, pimage->m_size, pimageSource->m_size);

      }


      // Maps both, clips, throws on a negative clipped count, then visits the pixel pairs.
      template < typename PIXEL, typename EXTENT >
      void blend_rows(::image::image * pimage, const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const EXTENT & extent, int iOpacity, PIXEL && pixel)
      {

         if (!pimageSource)
         {

            return;

         }

         pimage->map();

         pimageSource->map();

         auto span = blend_span(pimage, pointTarget, pimageSource, pointSource, extent);

         if (span.is_negative())
         {

            throw ::exception(::error_failed);

         }

         if ((iOpacity & 0xff) == 0 || span.is_empty() || !pimage->m_pimage32 || !pimageSource->m_pimage32)
         {

            return;

         }

         for (int r = 0; r < span.m_cy; r++)
         {

            auto pDst = ::image_pixel::bytes(pimage->pixel_address(span.m_xDst, span.m_yDst + r));

            auto pSrc = ::image_pixel::bytes(pimageSource->pixel_address(span.m_xSrc, span.m_ySrc + r));

            for (int i = 0; i < span.m_cx; i++, pDst += 4, pSrc += 4)
            {

               pixel(pDst, pSrc);

            }

         }

      }


      // ((d × (255 − sA)) >> 8) + s per byte, two bytes per multiplication: each product fits
      // its 16-bit lane, and the sums are masked back to their bytes.
      void blend_fast_opaque_pixel(unsigned char * d, const unsigned char * s)
      {

         unsigned int uSrc;

         unsigned int uDst;

         std::memcpy(&uSrc, s, 4);

         std::memcpy(&uDst, d, 4);

         unsigned int g = 255 - (uSrc >> 24);

         unsigned int rb = ((((uDst & 0x00ff00ffu) * g) >> 8) & 0x00ff00ffu) + (uSrc & 0x00ff00ffu);

         unsigned int ag = ((((uDst >> 8) & 0x00ff00ffu) * g) >> 8 & 0x00ff00ffu) + ((uSrc >> 8) & 0x00ff00ffu);

         uDst = (rb & 0x00ff00ffu) | ((ag & 0x00ff00ffu) << 8);

         std::memcpy(d, &uDst, 4);

      }


      // d × (255 − sA) / 255 + s per byte, two bytes to a product as above; a product x of
      // at most 255 × 255 divides by 255 exactly as (x + 1 + x / 256) / 256.
      void blend_opaque_pixel(unsigned char * d, const unsigned char * s)
      {

         unsigned int uSrc;

         unsigned int uDst;

         std::memcpy(&uSrc, s, 4);

         std::memcpy(&uDst, d, 4);

         const unsigned int g = 255 - (uSrc >> 24);

         auto divided = [](unsigned int x) { return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; };

         const unsigned int rb = divided((uDst & 0x00ff00ffu) * g) + (uSrc & 0x00ff00ffu);

         const unsigned int ag = divided(((uDst >> 8) & 0x00ff00ffu) * g) + ((uSrc >> 8) & 0x00ff00ffu);

         uDst = (rb & 0x00ff00ffu) | ((ag & 0x00ff00ffu) << 8);

         std::memcpy(d, &uDst, 4);

      }


      void blend_fast_pixel(unsigned char * d, const unsigned char * s, int o)
      {

         if (o == 255)
         {

            blend_fast_opaque_pixel(d, s);

            return;

         }

         // 256 − ⌈(sA + 1) × o / 256⌉ lies in 1 … 255: the destination never vanishes.
         int iWeight = 256 - ((s[3] + 1) * o + 255) / 256;

         for (int k = 0; k < 4; k++)
         {

            d[k] = (unsigned char) std::min(255, (s[k] * o + d[k] * iWeight) >> 8);

         }

      }


      bool same_size(const ::image::image * pimage1, const ::image::image * pimage2)
      {

         return pimage1 && pimage2 && pimage1->m_size == pimage2->m_size;

      }


      // The whole-image modes: equal sizes or an exception; each image stepped by its own scan.
      template < typename PIXEL >
      void for_each_pair(::image::image * pimage, ::image::image * pimageSource, PIXEL && pixel)
      {

         if (!same_size(pimage, pimageSource))
         {

            throw ::exception(::error_failed);

         }

         if (!pimage->m_pimage32 || !pimageSource->m_pimage32)
         {

            return;

         }

         for (int y = 0; y < pimage->m_size.cy; y++)
         {

            auto pDst = ::image_pixel::bytes(pimage->pixel_address(0, y));

            auto pSrc = ::image_pixel::bytes(pimageSource->pixel_address(0, y));

            for (int x = 0; x < pimage->m_size.cx; x++, pDst += 4, pSrc += 4)
            {

               pixel(pDst, pSrc, x, y);

            }

         }

      }


      template < typename OPERATION >
      void colour_bytes_with(::image::image * pimage, ::image::image * pimageSource, OPERATION && operation)
      {

         for_each_pair(pimage, pimageSource, [&](unsigned char * d, const unsigned char * s, int, int)
         {

            for (int k = 0; k < 3; k++)
            {

               d[k] = (unsigned char) operation(d[k], s[k]);

            }

         });

      }


      // Maps both; they must have the same size and pixels after mapping.
      void map_pair_with_pixels(::image::image * pimage, ::image::image * pimageSource)
      {

         pimage->map();

         if (pimageSource)
         {

            pimageSource->map();

         }

         if (!same_size(pimage, pimageSource) || !pimage->m_pimage32 || !pimageSource->m_pimage32)
         {

            throw ::exception(::error_failed);

         }

      }


      // The source with its top-left corner at (x, y); nothing outside either image.
      template < typename OPERATION >
      void colour_bytes_with_at(::image::image * pimage, ::image::image * pimageSource, int x, int y, OPERATION && operation)
      {

         if (!pimageSource || !pimage->m_pimage32 || !pimageSource->m_pimage32)
         {

            return;

         }

         auto span = ::image_pixel::clip(x, y, 0, 0, pimageSource->m_size.cx, pimageSource->m_size.cy, pimage->m_size, pimageSource->m_size);

         if (span.is_empty())
         {

            return;

         }

         for (int r = 0; r < span.m_cy; r++)
         {

            auto pDst = ::image_pixel::bytes(pimage->pixel_address(span.m_xDst, span.m_yDst + r));

            auto pSrc = ::image_pixel::bytes(pimageSource->pixel_address(span.m_xSrc, span.m_ySrc + r));

            for (int i = 0; i < span.m_cx; i++, pDst += 4, pSrc += 4)
            {

               for (int k = 0; k < 3; k++)
               {

                  pDst[k] = (unsigned char) operation(pDst[k], pSrc[k]);

               }

            }

         }

      }


      int lerp(int p, int q, int a) { return ((q - p) * a + p * 256) >> 8; }
      int darken(int p, int q) { return std::min(p, q); }
      int difference(int p, int q) { return std::abs(p - q); }
      int lighten(int p, int q) { return std::max(p, q); }
      int multiply(int p, int q) { return (p * q) >> 8; }
      int screen(int p, int q) { return 255 - (((255 - p) * (255 - q)) >> 8); }


      // Columns and rows both images share inside a rectangle.
      bool channel_rectangle(const ::image::image * pimage, const ::image::image * pimageSource, const ::rectangle_type < int > & rectangle, int & x0, int & y0, int & x1, int & y1)
      {

         x0 = std::max(rectangle.left, 0);

         y0 = std::max(rectangle.top, 0);

         x1 = std::min({ rectangle.right, pimage->m_size.cx, pimageSource->m_size.cx });

         y1 = std::min({ rectangle.bottom, pimage->m_size.cy, pimageSource->m_size.cy });

         return x0 < x1 && y0 < y1 && pimage->m_pimage32 && pimageSource->m_pimage32;

      }


      template < typename PIXEL >
      void for_each_in_shared_rectangle(::image::image * pimage, ::image::image * pimageSource, const ::rectangle_type < int > & rectangle, PIXEL && pixel)
      {

         int x0, y0, x1, y1;

         if (!pimageSource || !channel_rectangle(pimage, pimageSource, rectangle, x0, y0, x1, y1))
         {

            return;

         }

         for (int y = y0; y < y1; y++)
         {

            auto pDst = ::image_pixel::bytes(pimage->pixel_address(x0, y));

            auto pSrc = ::image_pixel::bytes(pimageSource->pixel_address(x0, y));

            for (int x = x0; x < x1; x++, pDst += 4, pSrc += 4)
            {

               pixel(pDst, pSrc);

            }

         }

      }


      ::rectangle_type < int > whole(const ::image::image * pimage)
      {

         return { 0, 0, pimage->m_size.cx, pimage->m_size.cy };

      }


      // Grid side of n tiles, at least 1; false for an index outside the grid.
      bool tile_place(const ::image::image * pimage, int iIndex, int iCount, int & x, int & y, int & tw, int & th)
      {

         int g = std::max(1, (int) std::sqrt((double) std::max(iCount, 1)));

         if (iIndex < 0 || iIndex >= g * g || !pimage->m_pimage32)
         {

            return false;

         }

         tw = pimage->m_size.cx / g;

         th = pimage->m_size.cy / g;

         x = (iIndex % g) * tw;

         y = (iIndex / g) * th;

         return th > 0 && tw > 0;

      }


      enum enum_tile_row
      {
         e_tile_row_store,
         e_tile_row_store_bottom_up,
         e_tile_row_xor_bottom_up,
      };


      void put_tile(::image::image * pimage, const unsigned int * pimage32, int iIndex, int iCount, enum_tile_row etilerow)
      {

         int x, y, tw, th;

         if (!pimage32 || !tile_place(pimage, iIndex, iCount, x, y, tw, th))
         {

            return;

         }

         for (int r = 0; r < th; r++)
         {

            int iRow = etilerow == e_tile_row_store ? r : th - 1 - r;

            auto pDst = pimage->pixel_address(x, y + iRow);

            auto pSrc = pimage32 + (long long) r * tw;

            if (etilerow == e_tile_row_xor_bottom_up)
            {

               for (int i = 0; i < tw; i++)
               {

                  pDst[i] ^= pSrc[i];

               }

               continue;

            }

            std::memcpy(pDst, pSrc, (size_t) tw * 4);

         }

      }


      // Draws a part of the source over (0, 0, w, h)-sized target through this image's context.
      void draw_region(::image::image * pimage, ::image::image * pimageSource, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget)
      {

         auto pgraphics = pimage->get_graphics();

         if (!pgraphics)
         {

            return;

         }

         ::image::image_drawing imagedrawing;

         imagedrawing.m_rectangleTarget = rectangleTarget;

         imagedrawing.m_esource = ::image::e_source_pixels;

         imagedrawing.m_rectangleSource = rectangleSource;

         imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimageSource);

         pgraphics->draw(imagedrawing);

      }


      enum enum_row_order
      {
         e_row_order_top_down,
         e_row_order_bottom_up,
      };


      // Width × height × 4 bytes, rows without gaps.
      ::memory packed_copy(::image::image * pimage, enum_row_order erow)
      {

         ::memory memory;

         int cx = pimage->m_size.cx;

         int cy = pimage->m_size.cy;

         if (cx <= 0 || cy <= 0 || !pimage->m_pimage32)
         {

            return memory;

         }

         memory.set_size((memsize) cx * cy * 4);

         for (int y = 0; y < cy; y++)
         {

            int iRow = erow == e_row_order_top_down ? y : cy - 1 - y;

            std::memcpy(memory.data() + (long long) iRow * cx * 4, pimage->pixel_address(0, y), (size_t) cx * 4);

         }

         return memory;

      }


   } // namespace


   void image::copy_with_opacity(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, int iOpacity)
   {

      int o = iOpacity & 0xff;

      blend_rows(this, { rectangleTarget.left, rectangleTarget.top }, pimageSource, pointSource, rectangleTarget, 255, [o](unsigned char * d, const unsigned char * s)
      {

         for (int k = 0; k < 4; k++)
         {

            d[k] = (unsigned char) ((s[k] * o) >> 8);

         }

      });

   }


   void image::blend_fast(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity)
   {

      int o = iOpacity & 0xff;

      if (o == 255)
      {

         // A lambda, not the function: a type of its own lets the compiler inline it into the
         // rows, which a pointer shared by two blends would not.
         blend_rows(this, pointTarget, pimageSource, pointSource, size, o, [](unsigned char * d, const unsigned char * s) { blend_fast_opaque_pixel(d, s); });

         return;

      }

      blend_rows(this, pointTarget, pimageSource, pointSource, size, o, [o](unsigned char * d, const unsigned char * s) { blend_fast_pixel(d, s, o); });

   }


   void image::blend_fast(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size)
   {

      blend_fast(pointTarget, pimageSource, pointSource, size, 255);

   }


   void image::blend(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity)
   {

      int o = iOpacity & 0xff;

      if (o == 255)
      {

         blend_rows(this, pointTarget, pimageSource, pointSource, size, o, [](unsigned char * d, const unsigned char * s) { blend_opaque_pixel(d, s); });

         return;

      }

      blend_rows(this, pointTarget, pimageSource, pointSource, size, o, [o](unsigned char * d, const unsigned char * s)
      {

         // The exact source-over weight of the faded source: 255 − sA × o / 255, never 0
         // unless the faded source is opaque.
         int iWeight = 255 - s[3] * o / 255;

         for (int k = 0; k < 4; k++)
         {

            d[k] = (unsigned char) std::min(255, (s[k] * o + d[k] * iWeight) / 255);

         }

      });

   }


   void image::blend(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size)
   {

      blend(pointTarget, pimageSource, pointSource, size, 255);

   }


   void image::mask_by_alpha_of(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity)
   {

      int o = iOpacity & 0xff;

      blend_rows(this, pointTarget, pimageSource, pointSource, size, o, [o](unsigned char * d, const unsigned char * s)
      {

         if (o != 255)
         {

            blend_fast_pixel(d, s, o);

            return;

         }

         if (d[3] == 0)
         {

            return;

         }

         int a = s[3];

         for (int k = 0; k < 4; k++)
         {

            d[k] = (unsigned char) (d[k] * a / 255);

         }

      });

   }


   void image::blend_locked(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity)
   {

      if (!pimageSource)
      {

         return;

      }

      // The department's state reference these locks came from is empty: the blend takes no
      // lock, and callers serialise their images as for every other operation.
      auto span = blend_span(this, pointTarget, pimageSource, pointSource, size);

      if (span.is_empty())
      {

         return;

      }

      blend_fast(pointTarget, pimageSource, pointSource, size, iOpacity);

   }


   void image::blend_locked(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size)
   {

      blend_locked(pointTarget, pimageSource, pointSource, size, 255);

   }


   void image::blend_straight(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, ::image::image * pimageThird, int iIgnored, const ::size_type < int > & size)
   {

      if (!pimageSource)
      {

         return;

      }

      map();

      pimageSource->map();

      if (pimageThird)
      {

         pimageThird->map();

      }

      auto span = ::image_pixel::clip(pointTarget.x, pointTarget.y, pointSource.x, pointSource.y, size.cx, size.cy, m_size, pimageSource->m_size);

      if (span.is_empty() || !m_pimage32 || !pimageSource->m_pimage32)
      {

         return;

      }

      for (int r = 0; r < span.m_cy; r++)
      {

         auto d = ::image_pixel::bytes(pixel_address(span.m_xDst, span.m_yDst + r));

         auto s = ::image_pixel::bytes(pimageSource->pixel_address(span.m_xSrc, span.m_ySrc + r));

         for (int i = 0; i < span.m_cx; i++, d += 4, s += 4)
         {

            int sA = s[3];

            if (sA == 0)
            {

               continue;

            }

            int dA = d[3];

            int k = (sA * (sA - dA) + dA * 255) / 255;

            if (k >= dA)
            {

               d[3] = (unsigned char) k;

            }

            for (int c = 0; c < 3; c++)
            {

               d[c] = (unsigned char) ((s[c] * sA + d[c] * (255 - sA)) / 255);

            }

         }

      }

   }


   void image::copy_visible_from(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::rectangle_type < int > & rectangleSource)
   {

      if (!pimageSource || !m_pimage32 || !pimageSource->m_pimage32)
      {

         return;

      }

      // A negative source left or top is clipped like any other overhang.
      auto span = ::image_pixel::clip(pointTarget.x, pointTarget.y, rectangleSource.left, rectangleSource.top, (long long) rectangleSource.right - rectangleSource.left, (long long) rectangleSource.bottom - rectangleSource.top, m_size, pimageSource->m_size);

      if (span.is_empty())
      {

         return;

      }

      int iAlpha = ::image_pixel::channel(pimageSource->m_uChannelMap, 3);

      for (int r = 0; r < span.m_cy; r++)
      {

         auto pDst = pixel_address(span.m_xDst, span.m_yDst + r);

         auto pSrc = pimageSource->pixel_address(span.m_xSrc, span.m_ySrc + r);

         for (int i = 0; i < span.m_cx; i++)
         {

            if (::image_pixel::bytes(pSrc + i)[iAlpha] != 0)
            {

               pDst[i] = pSrc[i];

            }

         }

      }

   }


   void image::lerp_toward(::image::image * pimageSource, int iRate)
   {

      colour_bytes_with(this, pimageSource, [iRate](int p, int q) { return lerp(p, q, iRate); });

   }


   void image::darken_with(::image::image * pimageSource)
   {

      colour_bytes_with(this, pimageSource, darken);

   }


   void image::difference_with(::image::image * pimageSource)
   {

      colour_bytes_with(this, pimageSource, difference);

   }


   void image::lighten_with(::image::image * pimageSource)
   {

      colour_bytes_with(this, pimageSource, lighten);

   }


   void image::multiply_with(::image::image * pimageSource)
   {

      colour_bytes_with(this, pimageSource, multiply);

   }


   void image::screen_with(::image::image * pimageSource)
   {

      colour_bytes_with(this, pimageSource, screen);

   }


   void image::blend_by_alpha_of(::image::image * pimageSource, ::image::image * pimageMask)
   {

      if (!same_size(this, pimageMask))
      {

         throw ::exception(::error_failed);

      }

      map();

      pimageSource->map();

      pimageMask->map();

      if (!pimageMask->m_pimage32)
      {

         return;

      }

      for_each_pair(this, pimageSource, [pimageMask](unsigned char * d, const unsigned char * s, int x, int y)
      {

         int m = ::image_pixel::bytes(pimageMask->pixel_address(x, y))[3];

         for (int k = 0; k < 3; k++)
         {

            d[k] = (unsigned char) lerp(d[k], s[k], m);

         }

      });

   }


   void image::blend_by_channel_of(::image::image * pimageSource, ::image::image * pimageMask, int iChannel)
   {

      if (!same_size(this, pimageMask))
      {

         throw ::exception(::error_failed);

      }

      int iByte = 2 - iChannel;

      if (!::image_pixel::is_channel(iByte) || !pimageMask->m_pimage32)
      {

         return;

      }

      for_each_pair(this, pimageSource, [pimageMask, iByte](unsigned char * d, const unsigned char * s, int x, int y)
      {

         int m = ::image_pixel::bytes(pimageMask->pixel_address(x, y))[iByte];

         for (int k = 0; k < 3; k++)
         {

            d[k] = (unsigned char) lerp(d[k], s[k], m);

         }

      });

   }


   void image::blend_by_mask_image(::image::image * pimageSource, ::image::image * pimageMask)
   {

      if (!same_size(this, pimageMask))
      {

         throw ::exception(::error_failed);

      }

      if (!pimageMask->m_pimage32)
      {

         return;

      }

      for_each_pair(this, pimageSource, [pimageMask](unsigned char * d, const unsigned char * s, int x, int y)
      {

         auto m = ::image_pixel::bytes(pimageMask->pixel_address(x, y));

         for (int k = 0; k < 4; k++)
         {

            d[k] = (unsigned char) (((s[k] - d[k]) * m[k] + d[k] * 255) / 255);

         }

      });

   }


   void image::lerp_toward_at(::image::image * pimageSource, int x, int y, int iRate)
   {

      colour_bytes_with_at(this, pimageSource, x, y, [iRate](int p, int q) { return lerp(p, q, iRate); });

   }


   void image::darken_with_at(::image::image * pimageSource, int x, int y)
   {

      colour_bytes_with_at(this, pimageSource, x, y, darken);

   }


   void image::difference_with_at(::image::image * pimageSource, int x, int y)
   {

      colour_bytes_with_at(this, pimageSource, x, y, difference);

   }


   void image::lighten_with_at(::image::image * pimageSource, int x, int y)
   {

      colour_bytes_with_at(this, pimageSource, x, y, lighten);

   }


   void image::multiply_with_at(::image::image * pimageSource, int x, int y)
   {

      colour_bytes_with_at(this, pimageSource, x, y, multiply);

   }


   void image::screen_with_at(::image::image * pimageSource, int x, int y)
   {

      colour_bytes_with_at(this, pimageSource, x, y, screen);

   }


   void image::copy_channel_from(int iChannel, ::image::image * pimageSource)
   {

      if (!pimageSource || !::image_pixel::is_channel(iChannel))
      {

         return;

      }

      map();

      pimageSource->map();

      for_each_in_shared_rectangle(this, pimageSource, whole(this), [iChannel](unsigned char * d, const unsigned char * s) { d[iChannel] = s[iChannel]; });

   }


   void image::copy_channel_from_in_rect(int iChannel, ::image::image * pimageSource, const ::rectangle_type < int > & rectangle)
   {

      if (!pimageSource || !::image_pixel::is_channel(iChannel))
      {

         return;

      }

      map();

      pimageSource->map();

      for_each_in_shared_rectangle(this, pimageSource, rectangle, [iChannel](unsigned char * d, const unsigned char * s) { d[iChannel] = s[iChannel]; });

   }


   void image::min_channel_with(int iChannel, ::image::image * pimageSource)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      for_each_in_shared_rectangle(this, pimageSource, whole(this), [iChannel](unsigned char * d, const unsigned char * s) { d[iChannel] = std::min(d[iChannel], s[iChannel]); });

   }


   void image::max_channel_with(int iChannel, ::image::image * pimageSource)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      for_each_in_shared_rectangle(this, pimageSource, whole(this), [iChannel](unsigned char * d, const unsigned char * s) { d[iChannel] = std::max(d[iChannel], s[iChannel]); });

   }


   void image::multiply_channel_by(int iChannel, ::image::image * pimageSource, bool bStraight)
   {

      if (!pimageSource)
      {

         return;

      }

      multiply_channel_by_in_rect(iChannel, pimageSource, whole(this), bStraight);

   }


   void image::multiply_channel_by_in_rect(int iChannel, ::image::image * pimageSource, const ::rectangle_type < int > & rectangle, bool bStraight)
   {

      if (!pimageSource || !::image_pixel::is_channel(iChannel))
      {

         return;

      }

      map();

      pimageSource->map();

      int x0, y0, x1, y1;

      if (!channel_rectangle(this, pimageSource, rectangle, x0, y0, x1, y1))
      {

         return;

      }

      bool bAlpha = iChannel == 3 && !bStraight;

      if (bAlpha)
      {

         unpremultiply_rect({ x0, y0 }, { x1 - x0, y1 - y0 });

      }

      for_each_in_shared_rectangle(this, pimageSource, rectangle, [iChannel](unsigned char * d, const unsigned char * s) { d[iChannel] = (unsigned char) (s[iChannel] * d[iChannel] / 255); });

      if (bAlpha)
      {

         premultiply_rect({ x0, y0 }, { x1 - x0, y1 - y0 });

      }

   }


   void image::copy_channel_between(int iChannelDst, int iChannelSrc, ::image::image * pimageSource)
   {

      if (!::image_pixel::is_channel(iChannelDst) || !::image_pixel::is_channel(iChannelSrc))
      {

         return;

      }

      map_pair_with_pixels(this, pimageSource);

      for_each_pair(this, pimageSource, [=](unsigned char * d, const unsigned char * s, int, int) { d[iChannelDst] = s[iChannelSrc]; });

   }


   void image::grey_from_channel_of(int iChannel, ::image::image * pimageSource)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      map_pair_with_pixels(this, pimageSource);

      for_each_pair(this, pimageSource, [iChannel](unsigned char * d, const unsigned char * s, int, int) { d[0] = d[1] = d[2] = d[3] = s[iChannel]; });

   }


   void image::copy_from(int cx, int cy, ::image::image * pimageSource, int iMode)
   {

      if (!pimageSource || (iMode != 0 && iMode != 1))
      {

         return;

      }

      map();

      pimageSource->map();

      if (!m_pimage32 || !pimageSource->m_pimage32 || m_pimage32 == pimageSource->m_pimage32)
      {

         return;

      }

      bool bSameGeometry = m_size == pimageSource->m_size && m_iScan == pimageSource->m_iScan;

      int h = std::min({ cy, m_size.cy, pimageSource->m_size.cy });

      if (iMode == 1 && bSameGeometry)
      {

         if (h > 0)
         {

            std::memcpy(m_pimage32, pimageSource->m_pimage32, (size_t) h * m_iScan);

         }

         return;

      }

      int w = std::min({ cx, m_size.cx, pimageSource->m_size.cx });

      if (w <= 0 || h <= 0)
      {

         return;

      }

      for (int y = 0; y < h; y++)
      {

         std::memcpy(pixel_address(0, y), pimageSource->pixel_address(0, y), (size_t) w * 4);

      }

   }


   void image::copy_from_packed(const unsigned int * pimage32)
   {

      copy_rows_in(pimage32, 0);

   }


   ::memory image::get_packed_copy()
   {

      return packed_copy(this, e_row_order_top_down);

   }


   ::memory image::get_packed_copy_bottom_up()
   {

      return packed_copy(this, e_row_order_bottom_up);

   }


   void image::xor_with(::image::image * pimageSource)
   {

      if (!same_size(this, pimageSource) || !m_pimage32 || !pimageSource->m_pimage32)
      {

         return;

      }

      for (int y = 0; y < m_size.cy; y++)
      {

         auto pDst = pixel_address(0, y);

         auto pSrc = pimageSource->pixel_address(0, y);

         for (int x = 0; x < m_size.cx; x++)
         {

            pDst[x] ^= pSrc[x];

         }

      }

   }


   void image::create_tinted_from_alpha(::image::image * pimageSource, const ::color::color & color)
   {

      if (!pimageSource || !create(pimageSource->m_size, 1))
      {

         return;

      }

      map();

      if (!pimageSource->m_pimage32 || !m_pimage32)
      {

         return;

      }

      auto uOpaque = ::image_pixel::place(m_uChannelMap, color.m_uchRed, color.m_uchGreen, color.m_uchBlue, 255);

      for (int y = 0; y < m_size.cy; y++)
      {

         auto pDst = pixel_address(0, y);

         auto pSrc = ::image_pixel::bytes(pimageSource->pixel_address(0, y));

         for (int x = 0; x < m_size.cx; x++)
         {

            int a = pSrc[x * 4 + 3];

            if (a == 0 || a == 255)
            {

               pDst[x] = a == 0 ? 0u : uOpaque;

               continue;

            }

            auto d = ::image_pixel::bytes(pDst + x);

            d[3] = (unsigned char) a;

            d[0] = (unsigned char) ((a * color.m_uchBlue) >> 8);

            d[1] = (unsigned char) ((a * color.m_uchGreen) >> 8);

            d[2] = (unsigned char) ((a * color.m_uchRed) >> 8);

         }

      }

   }


   void image::copy_rgb_from(::image::image * pimageSource)
   {

      if (!pimageSource || pimageSource == this || !create(pimageSource->m_size, 1))
      {

         return;

      }

      map();

      pimageSource->map();

      // The colour bytes come from the source, as every sibling that takes its size does.
      for_each_pair(this, pimageSource, [](unsigned char * d, const unsigned char * s, int, int)
      {

         d[0] = s[0];

         d[1] = s[1];

         d[2] = s[2];

      });

   }


   void image::create_tile_sized(const ::size_type < int > & size, int iCount)
   {

      int g = std::max(1, (int) std::sqrt((double) std::max(iCount, 1)));

      create({ size.cx / g, size.cy / g }, 1);

   }


   void image::set_tile(const unsigned int * pimage32, int iIndex, int iCount)
   {

      put_tile(this, pimage32, iIndex, iCount, e_tile_row_store);

   }


   void image::set_tile_bottom_up(const unsigned int * pimage32, int iIndex, int iCount)
   {

      put_tile(this, pimage32, iIndex, iCount, e_tile_row_store_bottom_up);

   }


   void image::xor_tile_bottom_up(const unsigned int * pimage32, int iIndex, int iCount)
   {

      put_tile(this, pimage32, iIndex, iCount, e_tile_row_xor_bottom_up);

   }


   void image::get_tile(unsigned int * pimage32, int iIndex, int iCount)
   {

      int x, y, tw, th;

      if (!pimage32 || !tile_place(this, iIndex, iCount, x, y, tw, th))
      {

         return;

      }

      for (int r = 0; r < th; r++)
      {

         std::memcpy(pimage32 + (long long) r * tw, pixel_address(x, y + r), (size_t) tw * 4);

      }

   }


   void image::draw_whole(::image::image * pimageSource)
   {

      if (m_size.cx < 1 || m_size.cy < 1 || !get_graphics())
      {

         throw ::exception(::error_failed);

      }

      draw_region(this, pimageSource, { 0.0, 0.0, (double) pimageSource->m_size.cx, (double) pimageSource->m_size.cy }, { 0.0, 0.0, (double) m_size.cx, (double) m_size.cy });

   }


   void image::copy_region_from(::image::image * pimageSource, const ::point_type < int > & point)
   {

      if (!pimageSource)
      {

         return;

      }

      // In 64 bits: the source's extent past a start at INT_MIN does not fit an int.
      const long long w = std::min((long long) m_size.cx, (long long) pimageSource->m_size.cx - point.x);

      const long long h = std::min((long long) m_size.cy, (long long) pimageSource->m_size.cy - point.y);

      if (w <= 0 || h <= 0)
      {

         return;

      }

      auto pgraphics = get_graphics();

      if (!pgraphics)
      {

         return;

      }

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_set);

      draw_region(this, pimageSource, { (double) point.x, (double) point.y, (double) (point.x + w), (double) (point.y + h) }, { 0.0, 0.0, (double) w, (double) h });

   }


   void image::copy_region_from(::image::image * pimageSource)
   {

      copy_region_from(pimageSource, { 0, 0 });

   }


   void image::assign_region_from(::image::image * pimageSource, const ::point_type < int > & point, unsigned long long eflagCreate)
   {

      if (!pimageSource)
      {

         return;

      }

      const long long cx = (long long) pimageSource->m_size.cx - point.x;

      const long long cy = (long long) pimageSource->m_size.cy - point.y;

      // A size past int is never creatable: the image goes empty, as a refused create leaves it.
      if (cx > std::numeric_limits < int >::max() || cy > std::numeric_limits < int >::max())
      {

         release_pixels();

         return;

      }

      const ::size_type < int > size{ (int) cx, (int) cy };

      if (m_size != size)
      {

         create(size, eflagCreate);

      }

      copy_region_from(pimageSource, point);

   }


   void image::assign_region_from(::image::image * pimageSource, unsigned long long eflagCreate)
   {

      assign_region_from(pimageSource, { 0, 0 }, eflagCreate);

   }


} // namespace image
