#include "veru/image/image.h"
#include "veru/draw2d/bitmap.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/interface_only.h"

#include <algorithm>
#include <cstring>
#include <vector>


namespace image
{


   image::image() = default;


   image::~image() = default;


   ::draw2d::graphics * image::get_graphics()
   {

      return m_pgraphics;

   }


   ::pointer < ::draw2d::bitmap > image::get_bitmap()
   {

      return m_pbitmap;

   }


   ::pointer < ::draw2d::bitmap > image::detach_bitmap()
   {

      return ::pointer < ::draw2d::bitmap >(static_cast < ::pointer < ::draw2d::bitmap > && >(m_pbitmap));

   }


   bool image::create(const ::size_type < int > & size, unsigned long long eflagCreate, bool bPreserve)
   {

      if (m_pimage32 && m_sizeRaw == size)
      {

         return true;

      }

      if (size.cx < 1 || size.cy < 1)
      {

         release_pixels();

         return false;

      }

      ::memory memory;

      memory.set_size((memsize) size.cx * size.cy * 4);

      auto pimage32 = (unsigned int *) memory.data();

      std::memset(pimage32, 0, (size_t) memory.size());

      if (bPreserve && m_pimage32)
      {

         for (int y = 0; y < std::min(size.cy, m_sizeRaw.cy); y++)
         {

            std::memcpy(pimage32 + (long long) y * size.cx, pixel_address(0, y), (size_t) std::min(size.cx, m_sizeRaw.cx) * 4);

         }

      }

      m_memory = static_cast < ::memory && >(memory);

      set_pixels(size, (unsigned int *) m_memory.data(), size.cx * 4);

      set_flag(eflagCreate);

      return true;

   }


   bool image::create_from_pixmap(const ::image::pixmap & pixmap)
   {

      throw ::interface_only();

   }


   bool image::copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource)
   {

      if (!m_bMapped || !pimageSource->m_bMapped)
      {

         return false;

      }

      int xDst = rectangleTarget.left + m_point.x;

      int yDst = rectangleTarget.top + m_point.y;

      int w = rectangleTarget.width();

      int h = rectangleTarget.height();

      int xSrc = pointSource.x;

      int ySrc = pointSource.y;

      if (xSrc < 0)
      {

         xDst -= xSrc;

         xSrc = 0;

      }

      if (ySrc < 0)
      {

         yDst -= ySrc;

         ySrc = 0;

      }

      if (xDst < 0)
      {

         w += xDst;

         xSrc -= xDst;

         xDst = 0;

         if (w < 0)
         {

            return true;

         }

      }

      if (yDst < 0)
      {

         h += yDst;

         ySrc -= yDst;

         yDst = 0;

         if (h < 0)
         {

            return true;

         }

      }

      w = std::min({ w, pimageSource->m_size.cx - xSrc, m_size.cx - xDst });

      h = std::min({ h, pimageSource->m_size.cy - ySrc, m_size.cy - yDst });

      if (w < 0 || h < 0)
      {

         return true;

      }

      for (int y = 0; y < h; y++)
      {

         auto pSrc = pimageSource->pixel_address(xSrc, ySrc + y);

         auto pDst = pixel_address(xDst, yDst + y);

         if (pSrc != pDst)
         {

            std::memmove(pDst, pSrc, (size_t) w * 4);

         }

      }

      return true;

   }


   void image::release_pixels()
   {

      m_pgraphics.release();

      m_pbitmap.release();

      m_memory.set_size(0);

      m_pimage32 = nullptr;

      m_pimage32Raw = nullptr;

      m_size = {};

      m_sizeRaw = {};

      m_iScan = 0;

      m_bMapped = false;

   }


   void image::map()
   {

      if (m_bMapped || !m_pimage32)
      {

         return;

      }

      _map();

      m_bMapped = true;

   }


   void image::unmap()
   {

      if (!m_bMapped)
      {

         return;

      }

      _unmap();

      m_bMapped = false;

   }


   bool image::is_ok()
   {

      return m_pimage32 != nullptr;

   }


   bool image::is_inside(int x, int y) const
   {

      return x >= 0 && y >= 0 && x < m_size.cx && y < m_size.cy;

   }


   unsigned int * image::pixel_address(int x, int y) const
   {

      // The scan counts bytes per row.
      return (unsigned int *) ((unsigned char *) m_pimage32 + (long long) y * m_iScan + (long long) x * 4);

   }


   void image::clear(unsigned int uPixel)
   {

      for (int y = 0; y < m_size.cy; y++)
      {

         auto p = pixel_address(0, y);

         for (int x = 0; x < m_size.cx; x++)
         {

            p[x] = uPixel;

         }

      }

   }


   void image::apply_orientation(int iOrientation)
   {

      if (iOrientation < 2 || iOrientation > 8 || !m_pimage32)
      {

         return;

      }

      int w = m_size.cx;

      int h = m_size.cy;

      std::vector < unsigned int > pixels((size_t) w * h);

      for (int y = 0; y < h; y++)
      {

         std::memcpy(pixels.data() + (size_t) y * w, pixel_address(0, y), (size_t) w * 4);

      }

      // Orientations 5 to 8 exchange width and height.
      bool bSwap = iOrientation >= 5;

      if (bSwap && w != h)
      {

         create(::size_type < int >{ h, w });

      }

      int wNew = bSwap ? h : w;

      int hNew = bSwap ? w : h;

      for (int y = 0; y < hNew; y++)
      {

         auto pDst = pixel_address(0, y);

         for (int x = 0; x < wNew; x++)
         {

            int xs = x;

            int ys = y;

            switch (iOrientation)
            {
            case 2: xs = w - 1 - x; break;
            case 3: xs = w - 1 - x; ys = h - 1 - y; break;
            case 4: ys = h - 1 - y; break;
            case 5: xs = y; ys = x; break;
            case 6: xs = y; ys = h - 1 - x; break;
            case 7: xs = w - 1 - y; ys = h - 1 - x; break;
            case 8: xs = w - 1 - y; ys = x; break;
            }

            pDst[x] = pixels[(size_t) ys * w + xs];

         }

      }

   }


   void image::_map()
   {

   }


   void image::_unmap()
   {

   }


   void image::set_pixels(const ::size_type < int > & size, unsigned int * pimage32, int iScan)
   {

      m_size = size;

      m_sizeRaw = size;

      m_pimage32 = pimage32;

      if (pimage32)
      {

         m_pimage32Raw = pimage32;

      }

      m_iScan = iScan;

      m_bMapped = false;

      if (m_pgraphics)
      {

         m_pgraphics->m_pimage = this;

      }

   }


} // namespace image
