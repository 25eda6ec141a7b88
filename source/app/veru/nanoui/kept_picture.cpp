#include "veru/nanoui/kept_picture.h"

#include "veru/image/image.h"

#include <algorithm>
#include <cstring>


namespace nanoui
{


   namespace
   {


      constexpr unsigned int OPAQUE_ALPHA = 0xFF000000u;


      void copy_rows(std::vector < unsigned int > & pixels, const ::image::image * pimage, const ::rectangle_type < int > & rectangle)
      {

         const auto cx = (size_t) rectangle.width();

         pixels.resize(cx * (size_t) rectangle.height());

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            std::memcpy(pixels.data() + (size_t) (y - rectangle.top) * cx, pimage->pixel_address(rectangle.left, y), cx * sizeof(unsigned int));

         }

      }


   } // namespace


   bool kept_picture::is_kept(const ::rectangle_type < int > & rectangle, unsigned long long uSignature) const
   {

      return !m_rectangle.is_empty() && !m_pixels.empty() && m_rectangle == rectangle && m_uSignature == uSignature;

   }


   bool kept_picture::begin(::image::image * pimage, const ::rectangle_type < int > & rectangle)
   {

      drop();

      if (rectangle.is_empty() || rectangle.left < 0 || rectangle.top < 0 || rectangle.right > pimage->m_size.cx || rectangle.bottom > pimage->m_size.cy)
      {

         return false;

      }

      m_rectangle = rectangle;

      copy_rows(m_pixelsUnder, pimage, rectangle);

      for (int y = rectangle.top; y < rectangle.bottom; y++)
      {

         std::memset(pimage->pixel_address(rectangle.left, y), 0, (size_t) rectangle.width() * sizeof(unsigned int));

      }

      return true;

   }


   bool kept_picture::finish(::image::image * pimage, unsigned long long uSignature)
   {

      copy_rows(m_pixels, pimage, m_rectangle);

      const auto cx = (size_t) m_rectangle.width();

      bool bWhole = true;

      for (size_t i = 0; i < m_pixels.size() && bWhole; i++)
      {

         bWhole = m_pixels[i] == 0 || (m_pixels[i] & OPAQUE_ALPHA) == OPAQUE_ALPHA;

      }

      for (int y = m_rectangle.top; y < m_rectangle.bottom; y++)
      {

         auto pTarget = pimage->pixel_address(m_rectangle.left, y);

         auto pUnder = m_pixelsUnder.data() + (size_t) (y - m_rectangle.top) * cx;

         auto pDrawn = m_pixels.data() + (size_t) (y - m_rectangle.top) * cx;

         for (size_t x = 0; x < cx; x++)
         {

            if (!bWhole || pDrawn[x] == 0)
            {

               pTarget[x] = pUnder[x];

            }

         }

      }

      m_pixelsUnder.clear();

      if (!bWhole)
      {

         drop();

         return false;

      }

      m_uSignature = uSignature;

      return true;

   }


   void kept_picture::put_back(::image::image * pimage, const std::vector < ::rectangle_type < int > > & rectangles) const
   {

      const auto cx = (size_t) m_rectangle.width();

      for (const auto & rectangle : rectangles)
      {

         const int xLeft = std::max(rectangle.left, m_rectangle.left);

         const int xRight = std::min(rectangle.right, m_rectangle.right);

         const int yTop = std::max(rectangle.top, m_rectangle.top);

         const int yBottom = std::min(rectangle.bottom, m_rectangle.bottom);

         for (int y = yTop; y < yBottom && xLeft < xRight; y++)
         {

            auto pTarget = pimage->pixel_address(xLeft, y);

            auto pKept = m_pixels.data() + (size_t) (y - m_rectangle.top) * cx + (size_t) (xLeft - m_rectangle.left);

            for (int x = 0; x < xRight - xLeft; x++)
            {

               if (pKept[x])
               {

                  pTarget[x] = pKept[x];

               }

            }

         }

      }

   }


   void kept_picture::drop()
   {

      m_rectangle = {};

      m_uSignature = 0;

      m_pixels.clear();

   }


} // namespace nanoui
