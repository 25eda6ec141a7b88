#include "veru/image/image.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image_pixel.h"
#include "veru/payload/numeric_narrowing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>


namespace image
{


   namespace
   {


      // Fills through the context with alpha mode "set", restoring the mode after.
      void fill_through_graphics(::image::image * pimage, const ::rectangle_type < double > & rectangle, const ::color::color & color)
      {

         auto pgraphics = pimage->get_graphics();

         if (!pgraphics)
         {

            return;

         }

         auto ealphamode = pgraphics->m_ealphamode;

         if (ealphamode != ::draw2d::e_alpha_mode_set)
         {

            pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_set);

         }

         pgraphics->fill_rectangle(rectangle, color);

         if (ealphamode != ::draw2d::e_alpha_mode_set)
         {

            pgraphics->set_alpha_mode(ealphamode);

         }

      }


      // Columns and rows of a rectangle cut at the right and bottom; a negative left or top
      // counts from 0. Worked in 64 bits: the edges may lie anywhere in the 32-bit range.
      bool cut_rectangle(const ::image::image * pimage, const ::rectangle_type < int > & rectangle, int & x, int & y, int & cx, int & cy)
      {

         const long long right = std::min(rectangle.right, pimage->m_size.cx);

         const long long bottom = std::min(rectangle.bottom, pimage->m_size.cy);

         x = std::max(rectangle.left, 0);

         y = std::max(rectangle.top, 0);

         if (right - x <= 0 || bottom - y <= 0 || !pimage->m_pimage32)
         {

            return false;

         }

         cx = (int) (right - x);

         cy = (int) (bottom - y);

         return true;

      }


      // ⌊a / b⌋ for b > 0.
      long long floor_divided(__int128 a, long long b)
      {

         __int128 q = a / b;

         if (a % b != 0 && a < 0)
         {

            q--;

         }

         return (long long) q;

      }


      // Pixel value at t in 0 … 1 between two straight colours, premultiplied.
      unsigned int interpolated(unsigned int uChannelMap, const ::color::color & color1, const ::color::color & color2, double t)
      {

         auto mix = [t](int i1, int i2) { return ::image_pixel::clamp_byte(i1 * (1.0 - t) + i2 * t); };

         ::color::color color(
            (unsigned char) mix(color1.m_uchRed, color2.m_uchRed),
            (unsigned char) mix(color1.m_uchGreen, color2.m_uchGreen),
            (unsigned char) mix(color1.m_uchBlue, color2.m_uchBlue),
            (unsigned char) mix(color1.m_uchAlpha, color2.m_uchAlpha));

         return ::image_pixel::premultiplied(uChannelMap, color);

      }


      // The lines 0 … iLength − 1 of a gradient from line iFrom to line iTo: the first colour
      // before it, the second from its last line on, interpolated between.
      template < typename SET_LINE >
      void gradient_steps(unsigned int uChannelMap, int iLength, const ::color::color & color1, const ::color::color & color2, int iFrom, int iTo, SET_LINE && set_line)
      {

         if (iLength <= 0)
         {

            return;

         }

         if (iTo < iFrom)
         {

            gradient_steps(uChannelMap, iLength, color2, color1, iTo, iFrom, set_line);

            return;

         }

         int iLast = std::min(iLength - 1, iTo);

         auto uFirst = ::image_pixel::premultiplied(uChannelMap, color1);

         for (int i = 0; i < std::min(iFrom, iLength); i++)
         {

            set_line(i, uFirst);

         }

         for (int i = std::max(iFrom, 0); i < iLast; i++)
         {

            set_line(i, interpolated(uChannelMap, color1, color2, ((double) i - iFrom) / ((double) iLast - iFrom)));

         }

         auto uLast = ::image_pixel::premultiplied(uChannelMap, color2);

         for (int i = std::max({ iFrom, iLast, 0 }); i < iLength; i++)
         {

            set_line(i, uLast);

         }

      }


      // Bresenham steps from (x0, y0) toward (x1, y1), the end point excluded, within a cx × cy
      // image. Only the steps whose major coordinate lies inside the image are walked, the
      // first reached in one jump, so a line from far outside costs no more than one across.
      template < typename PLOT >
      void step_line(int x0, int y0, int x1, int y1, int cx, int cy, PLOT && plot)
      {

         const long long dx = std::abs((long long) x1 - x0);

         const long long dy = std::abs((long long) y1 - y0);

         const bool bXMajor = dy < dx;

         const long long a0 = bXMajor ? x0 : y0;

         const long long a1 = bXMajor ? x1 : y1;

         const long long b0 = bXMajor ? y0 : x0;

         const long long b1 = bXMajor ? y1 : x1;

         const long long cA = bXMajor ? cx : cy;

         const long long dA2 = 2 * std::abs(a1 - a0);

         const long long dB2 = 2 * std::abs(b1 - b0);

         const long long sa = a1 < a0 ? -1 : 1;

         const long long sb = b1 < b0 ? -1 : 1;

         // Step k is at major coordinate a0 + sa × k, for k up to (excluding) |a1 − a0|.
         const long long kFirst = std::max(0LL, sa > 0 ? -a0 : a0 - (cA - 1));

         const long long kEnd = std::min(dA2 / 2, sa > 0 ? cA - a0 : a0 + 1);

         if (kFirst >= kEnd)
         {

            return;

         }

         const long long err0 = dB2 - dA2 / 2;

         // The error before each step stays in dB2 − dA2 … dB2 − 1, which fixes how many minor
         // steps the first k steps took.
         const long long cMinorSteps = floor_divided((__int128) err0 + (__int128) (kFirst - 1) * dB2, dA2) + 1;

         long long err = (long long) ((__int128) err0 + (__int128) kFirst * dB2 - (__int128) cMinorSteps * dA2);

         long long a = a0 + sa * kFirst;

         long long b = b0 + sb * cMinorSteps;

         for (long long k = kFirst; k < kEnd; k++)
         {

            if (bXMajor)
            {

               plot((int) a, (int) b);

            }
            else
            {

               plot((int) b, (int) a);

            }

            if (err >= 0)
            {

               b += sb;

               err -= dA2;

            }

            a += sa;

            err += dB2;

         }

      }


   } // namespace


   void image::fill(const ::color::color & color)
   {

      if (!m_bMapped)
      {

         fill_through_graphics(this, { 0.0, 0.0, (double) m_size.cx, (double) m_size.cy }, color);

         return;

      }

      int a = color.m_uchAlpha;

      bool bUniform = color.m_uchRed * a / 255 == a && color.m_uchGreen * a / 255 == a && color.m_uchBlue * a / 255 == a;

      long long cBytes = (long long) m_size.cy * m_iScan;

      if (bUniform)
      {

         if (cBytes > 0 && m_pimage32)
         {

            // Transparent black or white at any opacity: every byte holds the opacity.
            std::memset(m_pimage32, a, (size_t) cBytes);

         }

         return;

      }

      auto uPixel = ::image_pixel::premultiplied(m_uChannelMap, color);

      long long c = ::image_pixel::run_count(this);

      for (long long i = 0; i < c; i++)
      {

         m_pimage32[i] = uPixel;

      }

   }


   void image::fill_byte(unsigned char uch)
   {

      if (!m_bMapped)
      {

         fill_through_graphics(this, { 0.0, 0.0, (double) m_size.cx, (double) m_size.cy }, ::color::color(uch, uch, uch, uch));

         return;

      }

      if (m_size.cx < 1 || m_size.cy < 1 || !m_pimage32 || m_iScan < 1)
      {

         return;

      }

      std::memset(m_pimage32, uch, (size_t) m_iScan * m_size.cy);

   }


   void image::fill_argb(int iA, int iR, int iG, int iB)
   {

      if (iA == iR && iA == iG && iA == iB)
      {

         fill_byte((unsigned char) iA);

         return;

      }

      fill(::color::color((unsigned char) iR, (unsigned char) iG, (unsigned char) iB, (unsigned char) iA));

   }


   void image::fill_rgb(int iP, int iQ, int iR)
   {

      long long c = ::image_pixel::run_count(this);

      for (long long i = 0; i < c; i++)
      {

         auto p = ::image_pixel::bytes(m_pimage32 + i);

         p[2] = (unsigned char) iP;

         p[1] = (unsigned char) iQ;

         p[0] = (unsigned char) iR;

      }

   }


   void image::fill_rgb(const ::color::color & color)
   {

      fill_rgb(color.m_uchRed, color.m_uchGreen, color.m_uchBlue);

   }


   void image::fill_rect_bytes(const ::rectangle_type < int > & rectangle, int iP, int iQ, int iR)
   {

      int x, y, cx, cy;

      map();

      if (!cut_rectangle(this, rectangle, x, y, cx, cy))
      {

         return;

      }

      for (int r = 0; r < cy; r++)
      {

         auto p = pixel_address(x, y + r);

         for (int i = 0; i < cx; i++)
         {

            auto pb = ::image_pixel::bytes(p + i);

            pb[0] = (unsigned char) iP;

            pb[1] = (unsigned char) iQ;

            pb[2] = (unsigned char) iR;

         }

      }

   }


   void image::fill_rect(const ::rectangle_type < int > & rectangle, const ::color::color & color)
   {

      if (!m_bMapped)
      {

         fill_through_graphics(this, { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom }, color);

         return;

      }

      // Normalised, then cut to the image on every side.
      const ::rectangle_type < int > rectangleNormal{ std::min(rectangle.left, rectangle.right), std::min(rectangle.top, rectangle.bottom), std::max(rectangle.left, rectangle.right), std::max(rectangle.top, rectangle.bottom) };

      int x, y, cx, cy;

      if (!cut_rectangle(this, rectangleNormal, x, y, cx, cy))
      {

         return;

      }

      auto uPixel = ::image_pixel::premultiplied(m_uChannelMap, color);

      for (int r = 0; r < cy; r++)
      {

         auto p = pixel_address(x, y + r);

         std::fill(p, p + cx, uPixel);

      }

   }


   void image::checkerboard(int iP, int iQ, int iR)
   {

      checkerboard_rect({ 0, 0, m_size.cx, m_size.cy }, iP, iQ, iR);

   }


   void image::checkerboard_rect(const ::rectangle_type < int > & rectangle, int iP, int iQ, int iR)
   {

      int x, y, cx, cy;

      if (!cut_rectangle(this, rectangle, x, y, cx, cy))
      {

         return;

      }

      auto uPixel = ::image_pixel::opaque_bytes(m_uChannelMap, iP, iQ, iR);

      for (int i = 0; i < cy; i++)
      {

         auto p = pixel_address(x, y + i);

         for (int j = i & 1; j < cx; j += 2)
         {

            p[j] = uPixel;

         }

      }

   }


   void image::horizontal_line(int y, const ::color::color & color, int x0, int x1)
   {

      if (m_size.cx <= 0)
      {

         return;

      }

      map();

      x1 = std::min(x1, m_size.cx - 1);

      x0 = std::max(x0, 0);

      if (y < 0 || y >= m_size.cy || x1 < x0 || !m_pimage32)
      {

         return;

      }

      auto p = pixel_address(0, y);

      std::fill(p + x0, p + x1 + 1, ::image_pixel::premultiplied(m_uChannelMap, color));

   }


   void image::vertical_line(int x, const ::color::color & color, int y0, int y1)
   {

      if (m_size.cy <= 0)
      {

         return;

      }

      map();

      y1 = std::min(y1, m_size.cy - 1);

      y0 = std::max(y0, 0);

      if (x < 0 || x >= m_size.cx || y1 < y0 || !m_pimage32)
      {

         return;

      }

      auto uPixel = ::image_pixel::premultiplied(m_uChannelMap, color);

      for (int y = y0; y <= y1; y++)
      {

         *pixel_address(x, y) = uPixel;

      }

   }


   void image::rectangle_outline(int x, int y, int cx, int cy, const ::color::color & color)
   {

      // Ends beyond the 32-bit range lie beyond the image too: the lines cut them alike.
      const int xLast = saturated_number < int >((long long) x + cx - 1);

      const int yLast = saturated_number < int >((long long) y + cy - 1);

      const int yInnerFirst = saturated_number < int >((long long) y + 1);

      const int yInnerLast = saturated_number < int >((long long) y + cy - 2);

      horizontal_line(y, color, x, xLast);

      vertical_line(x, color, yInnerFirst, yInnerLast);

      horizontal_line(yLast, color, x, xLast);

      vertical_line(xLast, color, yInnerFirst, yInnerLast);

   }


   void image::rectangle_outline(int x, int y, int cx, int cy, const ::color::color & color, int iThickness)
   {

      for (int k = 0; k < iThickness; k++)
      {

         const long long xInner = (long long) x + k;

         const long long yInner = (long long) y + k;

         // An outline whose corner leaves the 32-bit range lies beyond the image, as do the inner ones.
         if (xInner > INT_MAX || yInner > INT_MAX)
         {

            return;

         }

         rectangle_outline((int) xInner, (int) yInner, saturated_number < int >((long long) cx - 2LL * k), saturated_number < int >((long long) cy - 2LL * k), color);

      }

   }


   void image::line(int x0, int y0, int x1, int y1, int iP, int iQ, int iR)
   {

      if (!m_pimage32)
      {

         return;

      }

      auto uPixel = ::image_pixel::opaque_bytes(m_uChannelMap, iP, iQ, iR);

      step_line(x0, y0, x1, y1, m_size.cx, m_size.cy, [&](int x, int y)
      {

         if (is_inside(x, y))
         {

            *pixel_address(x, y) = uPixel;

         }

      });

   }


   void image::blend_line(int x0, int y0, int x1, int y1, int iR, int iQ, int iP, int iWeight)
   {

      if (!m_pimage32)
      {

         return;

      }

      const int target[3] = { iP, iQ, iR };

      step_line(x0, y0, x1, y1, m_size.cx, m_size.cy, [&](int x, int y)
      {

         if (!is_inside(x, y))
         {

            return;

         }

         auto p = ::image_pixel::bytes(pixel_address(x, y));

         for (int k = 0; k < 3; k++)
         {

            p[k] = (unsigned char) (p[k] + ((iWeight * (target[k] - p[k])) >> 8));

         }

      });

   }


   void image::radial_spot(int iA3, int iA2, int iA1, int iA0, int xCenter, int yCenter, int iRadius)
   {

      if (iRadius <= 0 || !m_pimage32)
      {

         return;

      }

      const long long n = iRadius;

      const int xFirst = (int) std::max(xCenter - (n - 1), 0LL);

      const int yFirst = (int) std::max(yCenter - (n - 1), 0LL);

      const long long xEnd = std::min(xCenter + n - 1, m_size.cx - 1LL);

      const long long yEnd = std::min(yCenter + n - 1, m_size.cy - 1LL);

      // Each pixel's level from its offsets, which stay below the radius inside the box: no
      // table of radius × radius entries for a radius that may reach the 32-bit range.
      for (int y = yFirst; y <= yEnd; y++)
      {

         for (int x = xFirst; x <= xEnd; x++)
         {

            const double i = (double) std::abs((long long) yCenter - y);

            const double j = (double) std::abs((long long) x - xCenter);

            const int r = (int) (std::sqrt(i * i + j * j) * 255.0 / (double) n);

            const int v = r >= 256 ? 0 : 255 - r;

            auto p = ::image_pixel::bytes(pixel_address(x, y));

            p[0] = (unsigned char) (iA0 * v / 255);

            p[1] = (unsigned char) (iA1 * v / 255);

            p[2] = (unsigned char) (iA2 * v / 255);

            p[3] = (unsigned char) (iA3 * v / 255);

         }

      }

   }


   void image::radial_gradient(int iInner3, int iInner2, int iInner1, int iInner0, int iOuter3, int iOuter2, int iOuter1, int iOuter0, int xCenter, int yCenter, int iRadius)
   {

      if (iRadius <= 0)
      {

         return;

      }

      map();

      if (!m_pimage32)
      {

         return;

      }

      const int inner[4] = { iInner0, iInner1, iInner2, iInner3 };

      const int outer[4] = { iOuter0, iOuter1, iOuter2, iOuter3 };

      const long long xEnd = std::min((long long) xCenter + iRadius, (long long) m_size.cx);

      const long long yEnd = std::min((long long) yCenter + iRadius, (long long) m_size.cy);

      const int xFirst = (int) std::max((long long) xCenter - iRadius, 0LL);

      const int yFirst = (int) std::max((long long) yCenter - iRadius, 0LL);

      for (int y = yFirst; y < yEnd; y++)
      {

         for (int x = xFirst; x < xEnd; x++)
         {

            const double dx = (double) x - xCenter;

            const double dy = (double) y - yCenter;

            double d = std::sqrt(dx * dx + dy * dy);

            int g = std::min((int) (d * (255.0 / iRadius)), 255);

            auto p = ::image_pixel::bytes(pixel_address(x, y));

            for (int k = 0; k < 4; k++)
            {

               p[k] = (unsigned char) ((inner[k] * (255 - g) + outer[k] * g) / 255);

            }

         }

      }

   }


   void image::vertical_gradient(const ::color::color & color1, const ::color::color & color2, int iFrom, int iTo)
   {

      if (!m_pimage32 || m_size.cx <= 0)
      {

         return;

      }

      gradient_steps(m_uChannelMap, m_size.cy, color1, color2, iFrom, iTo, [this](int y, unsigned int uPixel)
      {

         auto p = pixel_address(0, y);

         std::fill(p, p + m_size.cx, uPixel);

      });

   }


   void image::vertical_gradient(const ::color::color & color1, const ::color::color & color2)
   {

      vertical_gradient(color1, color2, 0, m_size.cy - 1);

   }


   void image::horizontal_gradient(const ::color::color & color1, const ::color::color & color2, int iFrom, int iTo)
   {

      if (!m_pimage32 || m_size.cy <= 0)
      {

         return;

      }

      gradient_steps(m_uChannelMap, m_size.cx, color1, color2, iFrom, iTo, [this](int x, unsigned int uPixel)
      {

         for (int y = 0; y < m_size.cy; y++)
         {

            *pixel_address(x, y) = uPixel;

         }

      });

   }


   void image::horizontal_gradient(const ::color::color & color1, const ::color::color & color2)
   {

      horizontal_gradient(color1, color2, 0, m_size.cx - 1);

   }


   void image::linear_gradient(const ::color::color & color1, const ::color::color & color2, const ::point_type < int > & point1, const ::point_type < int > & point2)
   {

      const long long dx = (long long) point2.x - point1.x;

      const long long dy = (long long) point2.y - point1.y;

      if (dx == 0 && dy == 0)
      {

         auto mean = [](int i1, int i2) { return ::image_pixel::clamp_byte(i1 * 0.5 + i2 * 0.5); };

         fill_argb(mean(color1.m_uchAlpha, color2.m_uchAlpha), mean(color1.m_uchRed, color2.m_uchRed), mean(color1.m_uchGreen, color2.m_uchGreen), mean(color1.m_uchBlue, color2.m_uchBlue));

         return;

      }

      if (dy == 0)
      {

         horizontal_gradient(color1, color2, point1.x, point2.x);

         return;

      }

      if (dx == 0)
      {

         vertical_gradient(color1, color2, point1.y, point2.y);

         return;

      }

      if (!m_pimage32)
      {

         return;

      }

      // A diagonal gradient: each pixel takes the colour at its projection on the line from
      // point 1 to point 2, clamped to the two ends.
      double dLength2 = (double) dx * dx + (double) dy * dy;

      for (int y = 0; y < m_size.cy; y++)
      {

         auto p = pixel_address(0, y);

         for (int x = 0; x < m_size.cx; x++)
         {

            double t = (((double) x - point1.x) * (double) dx + ((double) y - point1.y) * (double) dy) / dLength2;

            p[x] = interpolated(m_uChannelMap, color1, color2, std::clamp(t, 0.0, 1.0));

         }

      }

   }


} // namespace image
