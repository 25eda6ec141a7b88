#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/image/image.h"

#include <algorithm>


namespace draw2d_gdiplus
{


   void graphics::draw_opaque_picture(::image::image * pimage, const ::point_type < int > & point)
   {

      // GDI+ under Wine blends a picture pixel by pixel; opaque pixels simply replace.
      if (!m_pgraphics || !clip_is_unlimited() || !m_pimage || !m_pimage->m_pimage32 || !pimage->m_pimage32)
      {

         ::draw2d::graphics::draw_opaque_picture(pimage, point);

         return;

      }

      GdipFlush(m_pgraphics, FlushIntentionSync);

      const int xLeft = std::max(0, point.x);

      const int xRight = std::min(m_pimage->m_size.cx, point.x + pimage->m_size.cx);

      const int yTop = std::max(0, point.y);

      const int yBottom = std::min(m_pimage->m_size.cy, point.y + pimage->m_size.cy);

      for (int y = yTop; y < yBottom; y++)
      {

         auto pSource = pimage->pixel_address(0, y - point.y);

         auto pTarget = m_pimage->pixel_address(0, y);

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


} // namespace draw2d_gdiplus
