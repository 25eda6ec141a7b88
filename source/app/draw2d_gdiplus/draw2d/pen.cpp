#include "draw2d_gdiplus/draw2d/pen.h"
#include "draw2d_gdiplus/gdiplus/conversion.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/draw2d/brush.h"


namespace draw2d_gdiplus
{


   namespace
   {


      bool gdiplus_line_cap(::draw2d::enum_line_cap elinecap, LineCap & linecap)
      {

         switch (elinecap)
         {
         case ::draw2d::e_line_cap_flat: linecap = LineCapFlat; return true;
         case ::draw2d::e_line_cap_round: linecap = LineCapRound; return true;
         case ::draw2d::e_line_cap_square: linecap = LineCapSquare; return true;
         }

         return false;

      }


   } // namespace


   pen::pen() = default;


   pen::~pen()
   {

      destroy_os_data();

   }


   void pen::create_os_data(::draw2d::graphics * pgraphics, int iIndex)
   {

      GpPen * ppen = nullptr;

      auto fWidth = (REAL) m_dWidth;

      if (m_etype == ::draw2d::e_pen_brush)
      {

         if (!m_pbrush)
         {

            return;

         }

         m_pbrush->defer_update(pgraphics, 0);

         auto pbrush = (GpBrush *) m_pbrush->os_data();

         if (!pbrush)
         {

            return;

         }

         GdipCreatePen2(pbrush, fWidth, UnitWorld, &ppen);

      }
      else
      {

         GdipCreatePen1(argb(m_color), fWidth, UnitWorld, &ppen);

      }

      if (!ppen)
      {

         return;

      }

      m_ppen = ppen;

      if (m_elinejoin >= ::draw2d::e_line_join_miter && m_elinejoin <= ::draw2d::e_line_join_miter_clipped)
      {

         GdipSetPenLineJoin(ppen, (LineJoin) m_elinejoin);

      }

      LineCap linecap;

      if (gdiplus_line_cap(m_elinecapBeg, linecap))
      {

         GdipSetPenStartCap(ppen, linecap);

      }

      if (gdiplus_line_cap(m_elinecapEnd, linecap))
      {

         GdipSetPenEndCap(ppen, linecap);

      }

      // Dash lengths are in pen widths.
      if (m_etype == ::draw2d::e_pen_dot)
      {

         const REAL dashes[] = { 1.0f, 2.0f };

         GdipSetPenDashArray(ppen, dashes, 2);

      }
      else if (m_etype == ::draw2d::e_pen_dash)
      {

         const REAL dashes[] = { 10.0f, 10.0f };

         GdipSetPenDashArray(ppen, dashes, 2);

      }

      if (m_epenalign == ::draw2d::e_pen_align_center)
      {

         GdipSetPenMode(ppen, PenAlignmentCenter);

      }
      else if (m_epenalign == ::draw2d::e_pen_align_inset)
      {

         GdipSetPenMode(ppen, PenAlignmentInset);

      }

      m_osdata[0] = ppen;

   }


   void pen::destroy_os_data()
   {

      if (m_ppen)
      {

         GdipDeletePen(m_ppen);

         m_ppen = nullptr;

      }

      clear_os_data();

   }


} // namespace draw2d_gdiplus
