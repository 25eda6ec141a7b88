#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/pen.h"
#include "veru/image/image.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace draw2d_gdiplus
{


   namespace
   {


      // Owners of the few native objects one region stroke needs.
      struct stroke_region_objects
      {

         GpPath * m_ppath = nullptr;
         GpRegion * m_pregion = nullptr;
         HRGN m_hrgn = nullptr;
         HRGN m_hrgnBounds = nullptr;

         ~stroke_region_objects()
         {
            if (m_hrgnBounds) ::DeleteObject(m_hrgnBounds);
            if (m_hrgn) ::DeleteObject(m_hrgn);
            if (m_pregion) GdipDeleteRegion(m_pregion);
            if (m_ppath) GdipDeletePath(m_ppath);
         }

      };


      // Below this many pixels in a stroke's box GDI+ fills the box sooner than its region
      // can be asked for.
      constexpr double LARGE_STROKE_AREA = 65536.0;


   } // namespace


   bool graphics::draw_large_opaque_stroke(::draw2d::path * ppath, ::draw2d::pen * ppen)
   {

      // The box is asked for only where the pixels could be written.
      if (!ppath || !ppen || ppen->m_etype != ::draw2d::e_pen_solid || ppen->m_pbrush || ppen->m_color.m_uchAlpha != 255 || !m_pimage)
      {

         return false;

      }

      auto pnativepath = native_of < GpPath >(ppath, this);

      GpRectF rect{};

      if (!pnativepath || GdipGetPathWorldBounds(pnativepath, &rect, nullptr, nullptr) != Ok
         || ((double) rect.Width + ppen->m_dWidth) * ((double) rect.Height + ppen->m_dWidth) <= LARGE_STROKE_AREA)
      {

         return false;

      }

      return draw_opaque_stroke_by_region(ppath, ppen);

   }


   // GDI+ strokes a path by filling its widened outline, and fills by the device pixels of
   // that outline's region, whatever the box around them: the same pixels, asked for as
   // rectangles, are written here instead of having GDI+ fill and blend the whole box.
   bool graphics::draw_opaque_stroke_by_region(::draw2d::path * ppath, ::draw2d::pen * ppen)
   {

      ::point_type < double > pointOffset;

      device_clip clip;

      // A pen of a device pixel or less is drawn by another rule; dashes are left to GDI+.
      if (!ppath || !ppen || ppen->m_etype != ::draw2d::e_pen_solid || ppen->m_pbrush || !(ppen->m_dWidth > 1.0)
         || !opaque_pixel_offset(ppen->m_color, pointOffset, clip) || pointOffset.x != std::floor(pointOffset.x) || pointOffset.y != std::floor(pointOffset.y))
      {

         return false;

      }

      auto pnativepen = native_of < GpPen >(ppen, this);

      auto pnativepath = native_of < GpPath >(ppath, this);

      stroke_region_objects objects;

      if (!pnativepen || !pnativepath || GdipClonePath(pnativepath, &objects.m_ppath) != Ok
         || GdipWidenPath(objects.m_ppath, pnativepen, nullptr, 1.0f) != Ok
         || GdipCreateRegionPath(objects.m_ppath, &objects.m_pregion) != Ok
         || GdipGetRegionHRgn(objects.m_pregion, m_pgraphics, &objects.m_hrgn) != Ok || !objects.m_hrgn)
      {

         return false;

      }

      objects.m_hrgnBounds = ::CreateRectRgn(0, 0, m_pimage->m_size.cx, m_pimage->m_size.cy);

      if (!objects.m_hrgnBounds || ::CombineRgn(objects.m_hrgn, objects.m_hrgn, objects.m_hrgnBounds, RGN_AND) == ERROR)
      {

         return false;

      }

      const DWORD cbData = ::GetRegionData(objects.m_hrgn, 0, nullptr);

      if (cbData < sizeof(RGNDATAHEADER))
      {

         return false;

      }

      std::vector < unsigned char > data(cbData);

      auto pdata = (RGNDATA *) data.data();

      if (::GetRegionData(objects.m_hrgn, cbData, pdata) != cbData)
      {

         return false;

      }

      // The region is in device pixels already: no offset.
      auto prect = (const RECT *) pdata->Buffer;

      for (DWORD i = 0; i < pdata->rdh.nCount; i++)
      {

         write_opaque_pixels({ (double) prect[i].left, (double) prect[i].top, (double) prect[i].right, (double) prect[i].bottom }, {}, ppen->m_color, clip);

      }

      return true;

   }


} // namespace draw2d_gdiplus
