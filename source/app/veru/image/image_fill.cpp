#include "veru/image/image.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image_pixel.h"

#include <cmath>
#include <cstring>
#include <vector>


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
      // counts from 0.
      bool cut_rectangle(const ::image::image * pimage, const ::rectangle_type < int > & rectangle, int & x, int & y, int & cx, int & cy)
      {

         int right = std::min(rectangle.right, pimage->m_size.cx);

         int bottom = std::min(rectangle.bottom, pimage->m_size.cy);

         x = std::max(rectangle.left, 0);

         y = std::max(rectangle.top, 0);

         cx = right - x;

         cy = bottom - y;

         return cx > 0 && cy > 0 && pimage->m_pimage32;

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

            set_line(i, interpolated(uChannelMap, color1, color2, (double) (i - iFrom) / (iLast - iFrom)));

         }

         auto uLast = ::image_pixel::premultiplied(uChannelMap, color2);

         for (int i = std::max({ iFrom, iLast, 0 }); i < iLength; i++)
         {

            set_line(i, uLast);

         }

      }


      // Bresenham steps from (x0, y0) toward (x1, y1), the end point excluded.
      template < typename PLOT >
      void step_line(int x0, int y0, int x1, int y1, PLOT && plot)
      {

         int dx2 = 2 * std::abs(x1 - x0);

         int dy2 = 2 * std::abs(y1 - y0);

         int sx = x1 < x0 ? -1 : 1;

         int sy = y1 < y0 ? -1 : 1;

         int x = x0;

         int y = y0;

         if (dy2 < dx2)
         {

            int err = dy2 - dx2 / 2;

            while (x != x1)
            {

               plot(x, y);

               x += sx;

               if (err >= 0)
               {

                  y += sy;

                  err -= dx2;

               }

               err += dy2;

            }

            return;

         }

         if (y0 == y1)
         {

            return;

         }

         int err = dx2 - dy2 / 2;

         while (y != y1)
         {

            plot(x, y);

            if (err >= 0)
            {

               x += sx;

               err -= dy2;

            }

            y += sy;

            err += dx2;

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

      int x = std::max(0, std::min(rectangle.left, rectangle.right));

      int y = std::max(0, std::min(rectangle.top, rectangle.bottom));

      int cx = std::min(std::abs(rectangle.right - rectangle.left), m_size.cx - x);

      int cy = std::min(std::abs(rectangle.bottom - rectangle.top), m_size.cy - y);

      if (cx <= 0 || cy <= 0 || !m_pimage32)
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

      horizontal_line(y, color, x, x + cx - 1);

      vertical_line(x, color, y + 1, y + cy - 2);

      horizontal_line(y + cy - 1, color, x, x + cx - 1);

      vertical_line(x + cx - 1, color, y + 1, y + cy - 2);

   }


   void image::rectangle_outline(int x, int y, int cx, int cy, const ::color::color & color, int iThickness)
   {

      for (int k = 0; k < iThickness; k++)
      {

         rectangle_outline(x + k, y + k, cx - 2 * k, cy - 2 * k, color);

      }

   }


   void image::line(int x0, int y0, int x1, int y1, int iP, int iQ, int iR)
   {

      if (!m_pimage32)
      {

         return;

      }

      auto uPixel = ::image_pixel::opaque_bytes(m_uChannelMap, iP, iQ, iR);

      step_line(x0, y0, x1, y1, [&](int x, int y)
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

      step_line(x0, y0, x1, y1, [&](int x, int y)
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

      int n = iRadius;

      std::vector < unsigned char > table((size_t) n * n);

      for (int i = 0; i < n; i++)
      {

         for (int j = i; j < n; j++)
         {

            int r = (int) (std::sqrt((double) i * i + (double) j * j) * 255.0 / n);

            auto v = (unsigned char) (r >= 256 ? 0 : 255 - r);

            table[(size_t) i * n + j] = v;

            table[(size_t) j * n + i] = v;

         }

      }

      int xEnd = std::min(xCenter + n - 1, m_size.cx - 1);

      int yEnd = std::min(yCenter + n - 1, m_size.cy - 1);

      for (int y = std::max(yCenter - (n - 1), 0); y <= yEnd; y++)
      {

         for (int x = std::max(xCenter - (n - 1), 0); x <= xEnd; x++)
         {

            int v = table[(size_t) std::abs(yCenter - y) * n + std::abs(x - xCenter)];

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

      int xEnd = std::min(xCenter + iRadius, m_size.cx);

      int yEnd = std::min(yCenter + iRadius, m_size.cy);

      for (int y = std::max(yCenter - iRadius, 0); y < yEnd; y++)
      {

         for (int x = std::max(xCenter - iRadius, 0); x < xEnd; x++)
         {

            double d = std::sqrt((double) (x - xCenter) * (x - xCenter) + (double) (y - yCenter) * (y - yCenter));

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

      int dx = point2.x - point1.x;

      int dy = point2.y - point1.y;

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

            double t = ((double) (x - point1.x) * dx + (double) (y - point1.y) * dy) / dLength2;

            p[x] = interpolated(m_uChannelMap, color1, color2, std::clamp(t, 0.0, 1.0));

         }

      }

   }


} // namespace image
