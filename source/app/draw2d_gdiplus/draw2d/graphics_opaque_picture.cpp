#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/image/image.h"

#include <algorithm>


namespace draw2d_gdiplus
{


   void graphics::draw_opaque_picture(::image::image * pimage, const ::point_type < int > & point)
   {

      // GDI+ under Wine blends a picture pixel by pixel; opaque pixels simply replace.
      auto pimageTarget = pimage->m_pimage32 ? unclipped_pixels() : nullptr;

      if (!pimageTarget)
      {

         ::draw2d::graphics::draw_opaque_picture(pimage, point);

         return;

      }

      const int xLeft = std::max(0, point.x);

      const int xRight = std::min(pimageTarget->m_size.cx, point.x + pimage->m_size.cx);

      const int yTop = std::max(0, point.y);

      const int yBottom = std::min(pimageTarget->m_size.cy, point.y + pimage->m_size.cy);

      for (int y = yTop; y < yBottom; y++)
      {

         auto pSource = pimage->pixel_address(0, y - point.y);

         auto pTarget = pimageTarget->pixel_address(0, y);

         for (int x = xLeft; x < xRight; x++)
         {

            const unsigned int u = pSource[x - point.x];

            if (u >> 24)
            {

               pTarget[x] = u;

            }

         }

      }

   }


   ::image::image * graphics::unclipped_pixels()
   {

      if (!m_pgraphics || !m_pimage || !m_pimage->m_pimage32 || !clip_is_unlimited())
      {

         return nullptr;

      }

      GdipFlush(m_pgraphics, FlushIntentionSync);

      return m_pimage;

   }


} // namespace draw2d_gdiplus
