#include "veru/image/image.h"
#include "veru/image/image_pixel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace image
{


   namespace
   {


      constexpr double s_dPi = 3.141592653589793;


      ::pointer < ::image::image > clone_image(::image::image * pimage)
      {

         auto psubparticle = pimage->clone();

         return ::pointer < ::image::image >(dynamic_cast < ::image::image * >(psubparticle.get()));

      }


      // Destination pixels turned in tiles of this many columns and rows: the tile's source
      // rows and destination rows stay in the cache and the address translations at hand.
      // Without tiles each destination row gets one cache line at a time from a new page.
      constexpr int s_iTurnTileWidth = 128;

      constexpr int s_iTurnTileHeight = 256;


      // A destination row that is a source column: four source rows of four pixels at a time
      // are turned in registers, written past the cache when the rows allow it.
      bool copy_turned(::image::image * pimage, const ::size_type < int > & size, const unsigned char * pBase, long long iStepX, long long iStepY)
      {

#if defined(__SSE2__)

         if (iStepY != 4 && iStepY != -4)
         {

            return false;

         }

         auto column_of_four = [&](int x, int y)
         {

            const auto p = pBase + x * iStepX + y * iStepY;

            if (iStepY > 0)
            {

               return _mm_loadu_si128((const __m128i *) p);

            }

            return _mm_shuffle_epi32(_mm_loadu_si128((const __m128i *) (p - 12)), _MM_SHUFFLE(0, 1, 2, 3));

         };

         const bool bAligned = ((unsigned long long) pimage->m_pimage32 % 16) == 0 && pimage->m_iScan % 16 == 0;

         const auto pTarget0 = (unsigned char *) pimage->m_pimage32;

         const long long iScanTarget = pimage->m_iScan;

         auto store = [bAligned](unsigned char * p, __m128i v)
         {

            if (bAligned)
            {

               _mm_stream_si128((__m128i *) p, v);

            }
            else
            {

               _mm_storeu_si128((__m128i *) p, v);

            }

         };

         const int cxBlocks = size.cx / 4 * 4;

         const int cyBlocks = size.cy / 4 * 4;

         auto turn_four = [&](int x, int y)
         {

            const __m128i r0 = column_of_four(x, y);

            const __m128i r1 = column_of_four(x + 1, y);

            const __m128i r2 = column_of_four(x + 2, y);

            const __m128i r3 = column_of_four(x + 3, y);

            const __m128i t0 = _mm_unpacklo_epi32(r0, r1);

            const __m128i t1 = _mm_unpacklo_epi32(r2, r3);

            const __m128i t2 = _mm_unpackhi_epi32(r0, r1);

            const __m128i t3 = _mm_unpackhi_epi32(r2, r3);

            auto pTarget = pTarget0 + y * iScanTarget + x * 4LL;

            store(pTarget, _mm_unpacklo_epi64(t0, t1));

            store(pTarget + iScanTarget, _mm_unpackhi_epi64(t0, t1));

            store(pTarget + 2 * iScanTarget, _mm_unpacklo_epi64(t2, t3));

            store(pTarget + 3 * iScanTarget, _mm_unpackhi_epi64(t2, t3));

         };

         for (int y0 = 0; y0 < cyBlocks; y0 += s_iTurnTileHeight)
         {

            const int yEnd = std::min(cyBlocks, y0 + s_iTurnTileHeight);

            for (int x0 = 0; x0 < cxBlocks; x0 += s_iTurnTileWidth)
            {

               const int xEnd = std::min(cxBlocks, x0 + s_iTurnTileWidth);

               for (int y = y0; y < yEnd; y += 4)
               {

                  for (int x = x0; x < xEnd; x += 4)
                  {

                     turn_four(x, y);

                  }

               }

            }

         }

         _mm_sfence();

         // The last columns and rows that make no block of four.
         for (int y = 0; y < size.cy; y++)
         {

            auto p = pimage->pixel_address(0, y);

            for (int x = y < cyBlocks ? cxBlocks : 0; x < size.cx; x++)
            {

               std::memcpy(p + x, pBase + x * iStepX + y * iStepY, 4);

            }

         }

         return true;

#else

         return false;

#endif

      }


      // Creates the destination at the size and fills it from the source pixel the mapping
      // names for each (x, y); the mappings are flips and quarter turns, so a step along a
      // destination row or column is one fixed step in the source.
      template < typename SOURCE_OF >
      void copy_mapped(::image::image * pimage, ::image::image * pimageSource, const ::size_type < int > & size, SOURCE_OF && source_of)
      {

         if (!pimageSource || pimageSource == pimage)
         {

            return;

         }

         pimageSource->map();

         if (!pimageSource->m_pimage32 || !pimage->create(size, 1))
         {

            return;

         }

         pimage->map();

         const auto origin = source_of(0, 0);

         const auto along = source_of(1, 0);

         const auto down = source_of(0, 1);

         const long long iScan = pimageSource->m_iScan;

         const auto pBase = (const unsigned char *) pimageSource->m_pimage32 + origin.y * iScan + origin.x * 4LL;

         const long long iStepX = (along.y - origin.y) * iScan + (along.x - origin.x) * 4LL;

         const long long iStepY = (down.y - origin.y) * iScan + (down.x - origin.x) * 4LL;

         if (copy_turned(pimage, size, pBase, iStepX, iStepY))
         {

            return;

         }

         for (int y = 0; y < size.cy; y++)
         {

            auto p = pimage->pixel_address(0, y);

            auto s = pBase + y * iStepY;

            if (iStepX == 4)
            {

               std::memcpy(p, s, (size_t) size.cx * 4);

               continue;

            }

            for (int x = 0; x < size.cx; x++, s += iStepX)
            {

               std::memcpy(p + x, s, 4);

            }

         }

      }


      enum enum_quarter_turn
      {
         e_quarter_turn_none,
         e_quarter_turn_90,
         e_quarter_turn_180,
         e_quarter_turn_270,
      };


      enum_quarter_turn quarter_turn(double dAngle, double dScale)
      {

         if (dScale != 1.0)
         {

            return e_quarter_turn_none;

         }

         double dDegrees = dAngle * 180.0 / s_dPi;

         if (dDegrees == 90.0) return e_quarter_turn_90;
         if (dDegrees == 180.0) return e_quarter_turn_180;
         if (dDegrees == 270.0) return e_quarter_turn_270;

         return e_quarter_turn_none;

      }


      ::size_type < int > rotated_size(const ::size_type < int > & size, double dAngle, double dScale)
      {

         double s = std::fabs(std::sin(dAngle));

         double c = std::fabs(std::cos(dAngle));

         int cy = (int) ((int) (size.cx * s + size.cy * c) * dScale);

         int cx = (int) ((int) (size.cx * c + size.cy * s) * dScale);

         return { cx, cy };

      }


      // Rotation by any angle about the centres into an already created destination. The
      // sampling positions are divided by the scale, so a larger scale enlarges the content.
      void rotate_into(::image::image * pimage, ::image::image * pimageSource, double dAngle, double dScale)
      {

         int W = pimageSource->m_size.cx;

         int H = pimageSource->m_size.cy;

         int cx = pimage->m_size.cx;

         int cy = pimage->m_size.cy;

         double s = std::sin(dAngle) / dScale;

         double c = std::cos(dAngle) / dScale;

         for (int i = -(cy / 2); i < cy / 2; i++)
         {

            auto p = pimage->pixel_address(0, i + cy / 2);

            for (int m = -(cx / 2); m < cx / 2; m++)
            {

               int sy = (int) std::fabs(m * s + i * c + H / 2) % H;

               int sx = (int) std::fabs(m * c - i * s + W / 2) % W;

               p[m + cx / 2] = *pimageSource->pixel_address(sx, sy);

            }

         }

      }


   } // namespace


   void image::apply_orientation(int iOrientation)
   {

      m_iOrientation = iOrientation;

      apply_orientation();

   }


   void image::apply_stored_orientation()
   {

      if (m_iOrientation != 0)
      {

         apply_orientation();

      }

   }


   void image::apply_orientation()
   {

      switch (m_iOrientation)
      {
      case 2: mirror_horizontally(); break;
      case 3: rotate(s_dPi, 1.0); break;
      case 4: flip_vertically_by_copy(); break;
      case 5: transpose(); break;
      case 6: rotate(s_dPi / 2.0, 1.0); break;
      case 7: anti_transpose(); break;
      case 8: rotate(4.71238898038469, 1.0); break;
      default: return;
      }

      // The pixels are upright now: a second call must not turn them again.
      m_iOrientation = 1;

   }


   void image::mirror_horizontally()
   {

      map();

      if (!m_pimage32)
      {

         return;

      }

      for (int y = 0; y < m_size.cy; y++)
      {

         auto p = pixel_address(0, y);

         std::reverse(p, p + m_size.cx);

      }

   }


   void image::flip_vertically()
   {

      map();

      if (!m_pimage32)
      {

         return;

      }

      for (int i = 0; i < m_size.cy / 2; i++)
      {

         std::swap_ranges(pixel_address(0, i), pixel_address(0, i) + m_size.cx, pixel_address(0, m_size.cy - 1 - i));

      }

   }


   ::pointer < ::image::image > image::get_mirrored()
   {

      auto pimage = clone_image(this);

      if (pimage)
      {

         pimage->mirror_horizontally();

      }

      return pimage;

   }


   ::pointer < ::image::image > image::get_flipped()
   {

      auto pimage = clone_image(this);

      if (pimage)
      {

         pimage->flip_vertically();

      }

      return pimage;

   }


   void image::transpose_from(::image::image * pimageSource)
   {

      if (!pimageSource)
      {

         return;

      }

      copy_mapped(this, pimageSource, { pimageSource->m_size.cy, pimageSource->m_size.cx }, [](int x, int y) { return ::point_type < int >{ y, x }; });

   }


   void image::flip_vertically_from(::image::image * pimageSource)
   {

      if (!pimageSource)
      {

         return;

      }

      int H = pimageSource->m_size.cy;

      copy_mapped(this, pimageSource, pimageSource->m_size, [H](int x, int y) { return ::point_type < int >{ x, H - 1 - y }; });

   }


   void image::anti_transpose_from(::image::image * pimageSource)
   {

      if (!pimageSource)
      {

         return;

      }

      int W = pimageSource->m_size.cx;

      int H = pimageSource->m_size.cy;

      copy_mapped(this, pimageSource, { H, W }, [W, H](int x, int y) { return ::point_type < int >{ W - 1 - y, H - 1 - x }; });

   }


   void image::transpose()
   {

      auto pimage = ::image_pixel::plain_copy(this);

      transpose_from(pimage);

   }


   void image::flip_vertically_by_copy()
   {

      auto pimage = ::image_pixel::plain_copy(this);

      flip_vertically_from(pimage);

   }


   void image::anti_transpose()
   {

      auto pimage = ::image_pixel::plain_copy(this);

      anti_transpose_from(pimage);

   }


   void image::rotate_from(::image::image * pimageSource, double dAngle, double dScale)
   {

      if (!pimageSource || pimageSource == this || dScale <= 0.0)
      {

         return;

      }

      int W = pimageSource->m_size.cx;

      int H = pimageSource->m_size.cy;

      switch (quarter_turn(dAngle, dScale))
      {
      case e_quarter_turn_90:
         copy_mapped(this, pimageSource, { H, W }, [H](int x, int y) { return ::point_type < int >{ y, H - 1 - x }; });
         return;
      case e_quarter_turn_180:
         copy_mapped(this, pimageSource, { W, H }, [W, H](int x, int y) { return ::point_type < int >{ W - 1 - x, H - 1 - y }; });
         return;
      case e_quarter_turn_270:
         copy_mapped(this, pimageSource, { H, W }, [W](int x, int y) { return ::point_type < int >{ W - 1 - y, x }; });
         return;
      case e_quarter_turn_none:
         break;
      }

      auto size = rotated_size(pimageSource->m_size, dAngle, dScale);

      pimageSource->map();

      if (size.cx <= 0 || size.cy <= 0 || !pimageSource->m_pimage32 || W <= 0 || H <= 0 || !create(size, 1))
      {

         return;

      }

      map();

      rotate_into(this, pimageSource, dAngle, dScale);

   }


   void image::rotate(double dAngle, double dScale)
   {

      auto pimage = ::image_pixel::plain_copy(this);

      rotate_from(pimage, dAngle, dScale);

   }


   ::pointer < ::image::image > image::get_rotated(double dAngle, double dScale)
   {

      auto size = quarter_turn(dAngle, dScale) == e_quarter_turn_none ? rotated_size(m_size, dAngle, dScale) : m_size;

      if (size.cx <= 0 || size.cy <= 0)
      {

         return {};

      }

      auto pimage = create_image();

      if (pimage)
      {

         pimage->rotate_from(this, dAngle, dScale);

      }

      return pimage;

   }


   void image::Rotate034(::image::image * pimageSource, double dAngleDegrees, double dScale)
   {

      if (!pimageSource)
      {

         return;

      }

      map();

      pimageSource->map();

      if (!m_pimage32 || !pimageSource->m_pimage32)
      {

         return;

      }

      int W = m_size.cx;

      int H = m_size.cy;

      int WSource = pimageSource->m_size.cx;

      int HSource = pimageSource->m_size.cy;

      if (H != HSource)
      {

         trace_information_format("different height");

      }

      if (W != WSource)
      {

         trace_information_format("different width");

      }

      double dTheta = dAngleDegrees * 4.0 * std::atan(1.0) / 180.0;

      double j = std::cos(dTheta) * dScale;

      double k = std::sin(dTheta) * dScale;

      double cx = WSource * 0.5;

      double cy = HSource * 0.5;

      auto uBackground = ::image_pixel::place(m_uChannelMap, 0, 0, 0, 255);

      for (int l = -(H / 2); l < H - H / 2; l++)
      {

         auto p = pixel_address(0, (int) (H * 0.5) + l);

         for (int o = -(W / 2); o < W - W / 2; o++)
         {

            int sx = (int) (o * j - l * k + cx);

            int sy = (int) (o * k + l * j + cy);

            bool bInside = sx >= 0 && sx < WSource && sy >= 0 && sy < HSource;

            p[o + W / 2] = bInside ? *pimageSource->pixel_address(sx, sy) : uBackground;

         }

      }

   }


} // namespace image
