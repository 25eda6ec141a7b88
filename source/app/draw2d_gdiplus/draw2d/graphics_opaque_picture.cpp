#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/image/image.h"
#include "veru/image/pixel_fill.h"

#include <algorithm>
#include <cstdio>
#include <vector>


namespace draw2d_gdiplus
{


   void graphics::draw_opaque_picture(::image::image * pimage, const ::point_type < int > & point)
   {

      // GDI+ under Wine blends a picture pixel by pixel; opaque pixels simply replace.
      ::string strClip;

      auto pimageTarget = pimage->m_pimage32 ? in_place_pixels(strClip) : nullptr;

      if (!pimageTarget || !strClip.is_empty())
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

         ::image_pixel::copy_opaque_pixels(pTarget + xLeft, pSource + (xLeft - point.x), xRight - xLeft);

      }

   }


   ::image::image * graphics::in_place_pixels(::string & strClip)
   {

      if (!m_pgraphics || !m_pimage || !m_pimage->m_pimage32 || !clip_text(strClip))
      {

         return nullptr;

      }

      GdipFlush(m_pgraphics, FlushIntentionSync);

      return m_pimage;

   }


   bool graphics::clip_text(::string & strClip)
   {

      strClip.clear();

      bool bUnlimited = false;

      ::std::vector < ::rectangle_type < double > > rectanglea;

      if (!read_clip(rectanglea, bUnlimited))
      {

         return false;

      }

      if (bUnlimited)
      {

         return true;

      }

      // An empty clip still differs from none.
      strClip = "clip";

      char sz[64];

      for (auto & rectangle : rectanglea)
      {

         std::snprintf(sz, sizeof(sz), " %.9g,%.9g,%.9g,%.9g", rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

         strClip += sz;

      }

      return true;

   }


   bool graphics::read_clip(::std::vector < ::rectangle_type < double > > & rectanglea, bool & bUnlimited)
   {

      rectanglea.clear();

      GpRegion * pregion = nullptr;

      GdipCreateRegion(&pregion);

      BOOL bInfinite = FALSE;

      bool bRead = m_pgraphics && pregion && GdipGetClip(m_pgraphics, pregion) == Ok && GdipIsInfiniteRegion(pregion, m_pgraphics, &bInfinite) == Ok;

      bUnlimited = bRead && bInfinite;

      UINT uCount = 0;

      GpMatrix * pmatrix = nullptr;

      if (bRead && !bInfinite)
      {

         GdipCreateMatrix(&pmatrix);

         bRead = pmatrix && GdipGetRegionScansCount(pregion, &uCount, pmatrix) == Ok;

      }

      if (bRead && uCount > 0)
      {

         std::vector < RectF > rectfa(uCount);

         INT iCount = (INT) uCount;

         bRead = GdipGetRegionScans(pregion, rectfa.data(), &iCount, pmatrix) == Ok;

         for (INT i = 0; bRead && i < iCount; i++)
         {

            auto & rectf = rectfa[(size_t) i];

            rectanglea.push_back({ (double) rectf.X, (double) rectf.Y, (double) rectf.X + (double) rectf.Width, (double) rectf.Y + (double) rectf.Height });

         }

      }

      if (pmatrix)
      {

         GdipDeleteMatrix(pmatrix);

      }

      GdipDeleteRegion(pregion);

      return bRead;

   }


} // namespace draw2d_gdiplus
