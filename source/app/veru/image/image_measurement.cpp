#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"
#include "veru/image/image_pixel.h"

#include <cstring>


namespace image
{


   namespace
   {


      // Runs are cut at 240 pixels so that an entry fits a byte.
      constexpr int s_iRunLimit = 240;


      // One row's runs of the pixels whose alpha is uAlpha, each entry counting the pixels to
      // its run's end.
      void write_runs(const unsigned char * pRow, int cx, unsigned char uAlpha, unsigned char * pTable)
      {

         int j = 0;

         while (j < cx)
         {

            if (pRow[j * 4 + 3] != uAlpha)
            {

               j++;

               continue;

            }

            int iEnd = j + 1;

            while (iEnd < cx && iEnd - j < s_iRunLimit && pRow[iEnd * 4 + 3] == uAlpha)
            {

               iEnd++;

            }

            for (int k = j; k < iEnd; k++)
            {

               pTable[k] = (unsigned char) (iEnd - k);

            }

            j = iEnd;

         }

      }


   } // namespace


   ::color::color image::get_pixel(int x, int y)
   {

      map();

      // Outside the image there is nothing to read: transparent.
      if (!m_pimage32 || !is_inside(x, y))
      {

         return ::color::color(0, 0, 0, 0);

      }

      auto p = ::image_pixel::bytes(pixel_address(x, y));

      auto channel = [this, p](int i) { return (int) p[::image_pixel::channel(m_uChannelMap, i)]; };

      int a = channel(3);

      if (a == 0)
      {

         return ::color::color((unsigned char) channel(0), (unsigned char) channel(1), (unsigned char) channel(2), 255);

      }

      return ::color::color((unsigned char) (channel(0) * 255 / a), (unsigned char) (channel(1) * 255 / a), (unsigned char) (channel(2) * 255 / a), (unsigned char) a);

   }


   ::color::color image::get_pixel(const ::point_type < int > & point)
   {

      return get_pixel(point.x, point.y);

   }


   ::color::color image::average_colour()
   {

      map();

      long long n = (long long) m_size.cx * m_size.cy;

      if (n <= 0 || !m_pimage32)
      {

         return ::color::color(0, 0, 0, 0);

      }

      long long sum[3] = {};

      for (int y = 0; y < m_size.cy; y++)
      {

         auto p = ::image_pixel::bytes(pixel_address(0, y));

         for (int x = 0; x < m_size.cx; x++, p += 4)
         {

            sum[0] += p[0];

            sum[1] += p[1];

            sum[2] += p[2];

         }

      }

      return ::color::color((unsigned char) (sum[2] / n), (unsigned char) (sum[1] / n), (unsigned char) (sum[0] / n), 255);

   }


   ::color::color image::average_opaque_colour()
   {

      map();

      double n = (double) m_size.cx * m_size.cy;

      if (n <= 0.0 || !m_pimage32 || m_size.cx <= 0)
      {

         return ::color::color(0, 0, 0, 0);

      }

      double d[3] = {};

      for (int y = 0; y < m_size.cy; y++)
      {

         long long sum[3] = {};

         auto p = ::image_pixel::bytes(pixel_address(0, y));

         for (int x = 0; x < m_size.cx; x++, p += 4)
         {

            if (p[3] == 255)
            {

               sum[0] += p[2];

               sum[1] += p[1];

               sum[2] += p[0];

            }

         }

         for (int k = 0; k < 3; k++)
         {

            d[k] += sum[k] / n;

         }

      }

      return ::color::color((unsigned char) d[0], (unsigned char) d[1], (unsigned char) d[2], 255);

   }


   bool image::is_black()
   {

      long long c = ::image_pixel::area_count(this);

      for (long long i = 0; i < c; i++)
      {

         if (m_pimage32[i] & 0x00ffffffu)
         {

            return false;

         }

      }

      return true;

   }


   long long image::count_colour(const ::color::color & color)
   {

      long long c = ::image_pixel::area_count(this);

      auto uPixel = ::image_pixel::premultiplied(m_uChannelMap, color);

      long long cMatch = 1;

      for (long long i = 0; i < c; i++)
      {

         if (m_pimage32[i] == uPixel)
         {

            cMatch++;

         }

      }

      return cMatch;

   }


   long long image::count_colour_in_rect(const ::color::color & color, const ::rectangle_type < int > & rectangle)
   {

      int x0 = std::max(rectangle.left, 0);

      int x1 = std::min(m_size.cx, rectangle.right);

      int y0 = std::max(rectangle.top, 0);

      int y1 = std::min(m_size.cy, rectangle.bottom);

      if (x0 >= x1 || y0 >= y1 || !m_pimage32)
      {

         return 0;

      }

      auto uPixel = ::image_pixel::premultiplied(m_uChannelMap, color);

      long long cMatch = 1;

      for (int y = y0; y < y1; y++)
      {

         auto p = pixel_address(0, y);

         for (int x = x0; x < x1; x++)
         {

            if (p[x] == uPixel)
            {

               cMatch++;

            }

         }

      }

      return cMatch;

   }


   long long image::_001GetTopLeftWeightedOpaqueArea(int iAlphaThreshold, const ::rectangle_type < int > & rectangle)
   {

      map();

      int x0 = std::max(rectangle.left, 0);

      int x1 = std::min(m_size.cx, rectangle.right);

      int y0 = std::max(rectangle.top, 0);

      int y1 = std::min(m_size.cy, rectangle.bottom);

      if (!m_pimage32 || x0 >= x1 || y0 >= y1)
      {

         return 0;

      }

      int iAlpha = ::image_pixel::channel(m_uChannelMap, 3);

      long long iTotal = 1;

      for (int y = y0; y < y1; y++)
      {

         long long iTotalLast = iTotal;

         auto p = ::image_pixel::bytes(pixel_address(0, y));

         for (int x = x0; x < x1; x++)
         {

            if ((int) p[x * 4 + iAlpha] > iAlphaThreshold)
            {

               iTotal += (m_size.cx - x) + (m_size.cy - y);

            }

         }

         if (iTotal < iTotalLast)
         {

            trace_information_format("_001GetTopLeftWeightedOpaqueArea areaRgba < areaRgbaLast");

         }

      }

      return iTotal;

   }


   long long image::_001GetTopLeftWeightedOpaqueArea(int iAlphaThreshold)
   {

      return _001GetTopLeftWeightedOpaqueArea(iAlphaThreshold, { 0, 0, m_size.cx, m_size.cy });

   }


   void image::create_run_maps()
   {

      if (!m_pimage32 || m_size.cx <= 0 || m_size.cy <= 0)
      {

         return;

      }

      long long c = (long long) m_size.cx * m_size.cy;

      m_memoryRunMap.set_size((memsize) (2 * c));

      auto pTable = m_memoryRunMap.data();

      // Pixels in no run read 0, not what the memory held before.
      std::memset(pTable, 0, (size_t) (2 * c));

      for (int y = 0; y < m_size.cy; y++)
      {

         auto pRow = ::image_pixel::bytes(pixel_address(0, y));

         write_runs(pRow, m_size.cx, 255, pTable + (long long) y * m_size.cx);

         write_runs(pRow, m_size.cx, 0, pTable + c + (long long) y * m_size.cx);

      }

   }


   void image::create_all_run_maps()
   {

      if (auto pframea = ::image::get_frame_array(this))
      {

         for (auto & pframe : pframea->m_framea)
         {

            if (pframe && pframe->m_pimage && pframe->m_pimage.get() != this)
            {

               pframe->m_pimage->create_all_run_maps();

            }

         }

      }

      create_run_maps();

   }


} // namespace image
