#include "veru/image/image.h"
#include "veru/exception/exception.h"
#include "veru/image/image_pixel.h"
#include "veru/string/string.h"

#include <cmath>
#include <utility>


namespace image
{


   namespace
   {


      // The first c pixels from the first one, as bytes.
      template < typename PIXEL >
      void for_each_of(::image::image * pimage, long long c, PIXEL && pixel)
      {

         auto p = ::image_pixel::bytes(pimage->m_pimage32);

         for (long long i = 0; i < c; i++, p += 4)
         {

            pixel(p);

         }

      }


      // Every pixel of the buffer run.
      template < typename PIXEL >
      void for_each_in_run(::image::image * pimage, PIXEL && pixel)
      {

         for_each_of(pimage, ::image_pixel::run_count(pimage), pixel);

      }


      // Width × height pixels as one run from the first pixel.
      template < typename PIXEL >
      void for_each_in_area(::image::image * pimage, PIXEL && pixel)
      {

         for_each_of(pimage, ::image_pixel::area_count(pimage), pixel);

      }


      // Rows y … y + cy − 1, columns x … x + cx − 1, already inside the image.
      template < typename PIXEL >
      void for_each_in_rows(::image::image * pimage, int x, int y, int cx, int cy, PIXEL && pixel)
      {

         for (int r = 0; r < cy; r++)
         {

            auto p = ::image_pixel::bytes(pimage->pixel_address(x, y + r));

            for (int i = 0; i < cx; i++, p += 4)
            {

               pixel(p);

            }

         }

      }


      void premultiply_bytes(unsigned char * p)
      {

         int a = p[3];

         p[0] = (unsigned char) (p[0] * a / 255);

         p[1] = (unsigned char) (p[1] * a / 255);

         p[2] = (unsigned char) (p[2] * a / 255);

      }


      void unpremultiply_bytes(unsigned char * p)
      {

         int a = p[3];

         for (int k = 0; k < 3; k++)
         {

            p[k] = (unsigned char) (a == 0 ? 0 : std::min(255, p[k] * 255 / a));

         }

      }


      // The rectangle of the two rectangle conversions, clipped to the image.
      bool clip_point_size(const ::image::image * pimage, ::point_type < int > point, ::size_type < int > size, int & x, int & y, int & cx, int & cy)
      {

         // In 64 bits: a negative start with an extent near INT_MIN must not wrap into a wide one.
         long long w = size.cx, h = size.cy;

         if (point.x < 0)
         {

            w += point.x;

            point.x = 0;

         }

         if (point.y < 0)
         {

            h += point.y;

            point.y = 0;

         }

         x = point.x;

         y = point.y;

         cx = (int) std::max(std::min(w, (long long) pimage->m_size.cx - x), -1LL);

         cy = (int) std::max(std::min(h, (long long) pimage->m_size.cy - y), -1LL);

         return cx > 0 && cy > 0 && pimage->m_pimage32;

      }


      int low_byte_divisor(int iDivisor)
      {

         return iDivisor & 0xff;

      }


   } // namespace


   void image::premultiply()
   {

      map();

      for_each_in_run(this, premultiply_bytes);

   }


   void image::premultiply_fast()
   {

      for_each_in_run(this, [](unsigned char * p)
      {

         int a = p[3];

         p[0] = (unsigned char) ((p[0] * a) >> 8);

         p[1] = (unsigned char) ((p[1] * a) >> 8);

         p[2] = (unsigned char) ((p[2] * a) >> 8);

      });

   }


   void image::premultiply_fast_clearing()
   {

      map();

      for_each_in_run(this, [](unsigned char * p)
      {

         int a = p[3];

         if (a == 0)
         {

            p[0] = p[1] = p[2] = 0;

            return;

         }

         if (a == 255)
         {

            return;

         }

         p[0] = (unsigned char) ((p[0] * a) >> 8);

         p[1] = (unsigned char) ((p[1] * a) >> 8);

         p[2] = (unsigned char) ((p[2] * a) >> 8);

      });

   }


   void image::unpremultiply()
   {

      map();

      for_each_in_run(this, unpremultiply_bytes);

   }


   void image::premultiply_rect(const ::point_type < int > & point, const ::size_type < int > & size)
   {

      map();

      int x, y, cx, cy;

      if (clip_point_size(this, point, size, x, y, cx, cy))
      {

         for_each_in_rows(this, x, y, cx, cy, premultiply_bytes);

      }

   }


   void image::unpremultiply_rect(const ::point_type < int > & point, const ::size_type < int > & size)
   {

      map();

      int x, y, cx, cy;

      if (clip_point_size(this, point, size, x, y, cx, cy))
      {

         for_each_in_rows(this, x, y, cx, cy, unpremultiply_bytes);

      }

   }


   void image::alpha_from_channel(int iChannel)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      for_each_in_run(this, [iChannel](unsigned char * p) { p[3] = p[iChannel]; });

   }


   void image::set_colour_alpha_from_channel(int iChannel, const ::color::color & color)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      for_each_in_run(this, [iChannel, &color](unsigned char * p)
      {

         p[3] = p[iChannel];

         p[0] = color.m_uchBlue;

         p[1] = color.m_uchGreen;

         p[2] = color.m_uchRed;

      });

   }


   void image::colourize_from_byte0(const ::color::color & color)
   {

      for_each_in_run(this, [&color](unsigned char * p)
      {

         int v = p[0];

         p[3] = (unsigned char) v;

         p[0] = (unsigned char) ((v * color.m_uchBlue) >> 8);

         p[1] = (unsigned char) ((v * color.m_uchGreen) >> 8);

         p[2] = (unsigned char) ((v * color.m_uchRed) >> 8);

      });

   }


   void image::grey_from_alpha()
   {

      for_each_in_run(this, [](unsigned char * p) { p[0] = p[1] = p[2] = p[3]; });

   }


   void image::set_channel(int iValue, int iChannel)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      map();

      for_each_in_run(this, [iValue, iChannel](unsigned char * p) { p[iChannel] = (unsigned char) iValue; });

   }


   void image::invert_channel(int iChannel)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      for_each_in_run(this, [iChannel](unsigned char * p) { p[iChannel] = (unsigned char) (255 - p[iChannel]); });

   }


   void image::copy_channel_within(int iChannelDst, int iChannelSrc)
   {

      if (iChannelDst == iChannelSrc || !::image_pixel::is_channel(iChannelDst) || !::image_pixel::is_channel(iChannelSrc))
      {

         return;

      }

      map();

      if (!m_pimage32)
      {

         return;

      }

      for_each_in_rows(this, 0, 0, m_size.cx, m_size.cy, [iChannelDst, iChannelSrc](unsigned char * p) { p[iChannelDst] = p[iChannelSrc]; });

   }


   void image::set_channel_where(int iValue, int iA, int iB, int iChannel)
   {

      if (!::image_pixel::is_channel(iChannel))
      {

         return;

      }

      for_each_in_run(this, [=](unsigned char * p) { p[iChannel] = (unsigned char) (p[iChannel] == (unsigned char) iValue ? iA : iB); });

   }


   void image::replace_byte0(int iNew, int iOld)
   {

      for_each_in_run(this, [=](unsigned char * p)
      {

         if (p[0] == (unsigned char) iOld)
         {

            p[0] = (unsigned char) iNew;

         }

      });

   }


   void image::scale_channel(double dFactor, int iChannel, bool bStraight)
   {

      if (dFactor < 0.0 || !::image_pixel::is_channel(iChannel))
      {

         return;

      }

      bool bAlpha = iChannel == 3 && !bStraight;

      if (bAlpha)
      {

         unpremultiply();

      }

      long long iFactor = (long long) (dFactor * 65536.0);

      for_each_in_run(this, [=](unsigned char * p) { p[iChannel] = (unsigned char) std::min < long long >(255, iFactor * p[iChannel] / 65536); });

      if (bAlpha)
      {

         premultiply();

      }

   }


   void image::multiply_colour(int iNumerator, int iDenominator)
   {

      // A zero denominator is outside what the operation accepts: nothing to scale by.
      if (iDenominator == 0)
      {

         return;

      }

      map();

      for_each_in_run(this, [=](unsigned char * p)
      {

         for (int k = 0; k < 3; k++)
         {

            p[k] = (unsigned char) ::image_pixel::clamp_byte(iNumerator * p[k] / iDenominator);

         }

      });

   }


   void image::set_brightness(double dFactor)
   {

      multiply_colour((int) std::clamp(dFactor * 255.0, 0.0, 255.0), 255);

   }


   void image::apply_opacity(double dFactor)
   {

      int k = (int) std::clamp(dFactor * 255.0, 0.0, 255.0);

      map();

      for_each_in_run(this, [k](unsigned char * p)
      {

         for (int i = 0; i < 4; i++)
         {

            p[i] = (unsigned char) (p[i] * k / 255);

         }

      });

   }


   void image::mix_with_colour(const ::color::color & color, int iWeight)
   {

      int w = iWeight & 0xff;

      const int target[3] = { color.m_uchBlue, color.m_uchGreen, color.m_uchRed };

      for_each_in_run(this, [&](unsigned char * p)
      {

         for (int k = 0; k < 3; k++)
         {

            p[k] = (unsigned char) ((target[k] * 256 + (p[k] - target[k]) * w) >> 8);

         }

      });

   }


   void image::mix_all_with_colour(int iR, int iG, int iB, int iRate)
   {

      const int target[3] = { iB, iG, iR };

      for_each_in_run(this, [&](unsigned char * p)
      {

         for (int k = 0; k < 3; k++)
         {

            p[k] = (unsigned char) (p[k] + ((iRate * (target[k] - p[k])) >> 8));

         }

      });

   }


   void image::mix_rect_with_colour(const ::rectangle_type < int > & rectangle, int iR, int iG, int iB, int iRate)
   {

      int x = std::max(rectangle.left, 0);

      int y = std::max(rectangle.top, 0);

      // A right or bottom edge near INT_MIN must not wrap into a huge width.
      int cx = (int) std::max((long long) std::min(rectangle.right, m_size.cx) - x, -1LL);

      int cy = (int) std::max((long long) std::min(rectangle.bottom, m_size.cy) - y, -1LL);

      if (cx <= 0 || cy <= 0 || !m_pimage32)
      {

         return;

      }

      const int target[3] = { iB, iG, iR };

      for_each_in_rows(this, x, y, cx, cy, [&](unsigned char * p)
      {

         for (int k = 0; k < 3; k++)
         {

            p[k] = (unsigned char) (p[k] + ((iRate * (target[k] - p[k])) >> 8));

         }

      });

   }


   void image::whiten_toward_alpha(double dFactor)
   {

      for_each_in_run(this, [dFactor](unsigned char * p)
      {

         for (int k = 0; k < 3; k++)
         {

            p[k] = (unsigned char) (p[k] + (int) ((p[3] - p[k]) * dFactor));

         }

      });

   }


   void image::saturate(double dFactor)
   {

      map();

      int k = (int) (dFactor * 65025.0);

      for_each_in_run(this, [k](unsigned char * p)
      {

         int lo = std::min({ p[0], p[1], p[2] });

         int hi = std::max({ p[0], p[1], p[2] });

         int l = (hi + lo) >> 1;

         for (int i = 0; i < 3; i++)
         {

            p[i] = (unsigned char) (l + (long long) k * (p[i] - l) / 65025);

         }

      });

   }


   void image::rotate_hue(double dAngle)
   {

      double a = dAngle >= 0.0 ? std::fmod(dAngle, 6.283) : 6.283 - std::fmod(-dAngle, 6.283);

      double c = std::cos(a);

      double s = std::sin(a);

      const double m[3][3] =
      {
         { 0.299 + 0.701 * c + 0.168 * s, 0.587 - 0.587 * c + 0.33 * s, 0.114 - 0.114 * c - 0.497 * s },
         { 0.299 - 0.299 * c - 0.328 * s, 0.587 + 0.413 * c + 0.035 * s, 0.114 - 0.114 * c + 0.292 * s },
         { 0.299 - 0.3 * c + 1.25 * s, 0.587 - 0.588 * c - 1.05 * s, 0.114 + 0.886 * c - 0.203 * s },
      };

      for_each_in_run(this, [&m](unsigned char * p)
      {

         double d = p[0], e = p[1], g = p[2];

         for (int i = 0; i < 3; i++)
         {

            p[i] = (unsigned char) ::image_pixel::clamp_byte(m[i][0] * d + m[i][1] * e + m[i][2] * g);

         }

      });

   }


   void image::colourize_by_alpha(int iP, int iQ, int iR, int iOpacity)
   {

      map();

      int p0 = iP & 0xff, q0 = iQ & 0xff, r0 = iR & 0xff;

      for_each_in_run(this, [=](unsigned char * p)
      {

         int a = p[3];

         p[0] = (unsigned char) ((p0 * a * iOpacity) >> 16);

         p[1] = (unsigned char) ((q0 * a * iOpacity) >> 16);

         p[2] = (unsigned char) ((r0 * a * iOpacity) >> 16);

         p[3] = (unsigned char) ((a * iOpacity) >> 8);

      });

   }


   void image::set_colour_keep_alpha(const ::color::color & color)
   {

      int iR = ::image_pixel::channel(m_uChannelMap, 0);

      int iG = ::image_pixel::channel(m_uChannelMap, 1);

      int iB = ::image_pixel::channel(m_uChannelMap, 2);

      int iA = ::image_pixel::channel(m_uChannelMap, 3);

      for_each_in_run(this, [&](unsigned char * p)
      {

         int a = p[iA];

         p[iR] = (unsigned char) (a * color.m_uchRed / 255);

         p[iG] = (unsigned char) (a * color.m_uchGreen / 255);

         p[iB] = (unsigned char) (a * color.m_uchBlue / 255);

      });

   }


   void image::remap_colour(const ::color::color & color1, const ::color::color & color2, const ::color::color & color3)
   {

      auto u1 = ::image_pixel::premultiplied(m_uChannelMap, color1);

      auto u2 = ::image_pixel::premultiplied(m_uChannelMap, color2);

      auto u3 = ::image_pixel::premultiplied(m_uChannelMap, color3);

      long long c = ::image_pixel::run_count(this);

      for (long long i = 0; i < c; i++)
      {

         m_pimage32[i] = m_pimage32[i] == u1 ? u2 : u3;

      }

   }


   void image::alpha_mask_by_colour(const ::color::color & color)
   {

      auto uColour = ::image_pixel::premultiplied(m_uChannelMap, color);

      unsigned int uAlphaMask = 0xffu << (::image_pixel::channel(m_uChannelMap, 3) * 8);

      long long c = ::image_pixel::run_count(this);

      for (long long i = 0; i < c; i++)
      {

         bool bMatch = ((m_pimage32[i] ^ uColour) & ~uAlphaMask) == 0;

         m_pimage32[i] = (m_pimage32[i] & ~uAlphaMask) | (bMatch ? uAlphaMask : 0u);

      }

   }


   void image::invert()
   {

      map();

      for_each_in_run(this, [](unsigned char * p)
      {

         p[0] = (unsigned char) (255 - p[0]);

         p[1] = (unsigned char) (255 - p[1]);

         p[2] = (unsigned char) (255 - p[2]);

      });

   }


   void image::invert_rect(const ::rectangle_type < int > & rectangle)
   {

      int left = std::clamp(rectangle.left, 0, std::max(m_size.cx, 0));

      int right = std::clamp(rectangle.right, 0, std::max(m_size.cx, 0));

      int top = std::clamp(rectangle.top, 0, std::max(m_size.cy, 0));

      int bottom = std::clamp(rectangle.bottom, 0, std::max(m_size.cy, 0));

      if (top >= bottom || left >= right || !m_pimage32)
      {

         return;

      }

      for_each_in_rows(this, left, top, right - left, bottom - top, [](unsigned char * p)
      {

         p[0] = (unsigned char) (255 - p[0]);

         p[1] = (unsigned char) (255 - p[1]);

         p[2] = (unsigned char) (255 - p[2]);

      });

   }


   void image::invert_rect()
   {

      invert_rect({ 0, 0, m_size.cx, m_size.cy });

   }


   void image::divide_colour(int iDivisor)
   {

      // A divisor whose low byte is 0 would divide by zero: nothing to do.
      int d = low_byte_divisor(iDivisor);

      if (d == 0)
      {

         return;

      }

      for_each_in_area(this, [d](unsigned char * p)
      {

         p[0] = (unsigned char) (p[0] / d);

         p[1] = (unsigned char) (p[1] / d);

         p[2] = (unsigned char) (p[2] / d);

      });

   }


   void image::divide_all(int iDivisor)
   {

      int d = low_byte_divisor(iDivisor);

      if (d == 0)
      {

         return;

      }

      for_each_in_area(this, [d](unsigned char * p)
      {

         for (int k = 0; k < 4; k++)
         {

            p[k] = (unsigned char) (p[k] / d);

         }

      });

   }


   void image::divide_alpha(int iDivisor)
   {

      int d = low_byte_divisor(iDivisor);

      if (d == 0)
      {

         return;

      }

      for_each_in_area(this, [d](unsigned char * p) { p[3] = (unsigned char) (p[3] / d); });

   }


   void image::convert(int iMode)
   {

      if (iMode != 1)
      {

         throw ::exception(::error_failed);

      }

      saturate(0.0);

   }


   void image::pixelate(int iBlock)
   {

      if (iBlock <= 1)
      {

         return;

      }

      map();

      if (!m_pimage32 || m_size.cx <= 0 || m_size.cy <= 0)
      {

         return;

      }

      int n = iBlock;

      int iR = ::image_pixel::channel(m_uChannelMap, 0);

      int iG = ::image_pixel::channel(m_uChannelMap, 1);

      int iB = ::image_pixel::channel(m_uChannelMap, 2);

      int iA = ::image_pixel::channel(m_uChannelMap, 3);

      // One piece: running means over chunks of 64 pixels, then the premultiplied mean colour.
      auto piece = [&](int x, int y, int cx, int cy)
      {

         if (cx <= 0 || cy <= 0)
         {

            return;

         }

         long long sum[4] = {};

         long long mean[4] = {};

         long long k = 0;

         int c = 0;

         auto fold = [&](int cChunk)
         {

            for (int i = 0; i < 4; i++)
            {

               mean[i] = (sum[i] / cChunk + k * mean[i]) / (k + 1);

               sum[i] = 0;

            }

            k++;

         };

         for (int i = 0; i < cx; i++)
         {

            for (int j = 0; j < cy; j++)
            {

               auto p = ::image_pixel::bytes(pixel_address(x + i, y + j));

               sum[0] += p[iA];

               sum[1] += p[iR];

               sum[2] += p[iG];

               sum[3] += p[iB];

               if (++c == 64)
               {

                  fold(64);

                  c = 0;

               }

            }

         }

         if (c > 0)
         {

            fold(c);

         }

         int a = (int) mean[0];

         auto uPixel = ::image_pixel::place(m_uChannelMap, (int) mean[1] * a / 255, (int) mean[2] * a / 255, (int) mean[3] * a / 255, a);

         for (int j = 0; j < cy; j++)
         {

            auto p = pixel_address(x, y + j);

            std::fill(p, p + cx, uPixel);

         }

      };

      int bw = m_size.cx / n;

      int bh = m_size.cy / n;

      int cxRest = m_size.cx - bw * n;

      int cyRest = m_size.cy - bh * n;

      for (int by = 0; by < bh; by++)
      {

         for (int bx = 0; bx < bw; bx++)
         {

            piece(bx * n, by * n, n, n);

         }

         piece(bw * n, by * n, cxRest, n);

      }

      for (int bx = 0; bx < bw; bx++)
      {

         piece(bx * n, bh * n, n, cyRest);

      }

      piece(bw * n, bh * n, cxRest, cyRest);

   }


   void image::apply_effect(::string strEffect)
   {

      if (strEffect != "horz-__swap")
      {

         return;

      }

      map();

      if (!m_pimage32)
      {

         return;

      }

      mirror_horizontally();

   }


} // namespace image
