#include "draw2d_gdiplus/draw2d/path.h"
#include "draw2d_gdiplus/draw2d/draw_text_gdiplus.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/poly_polygon_item.h"
#include "veru/geometry/polygon_item.h"
#include "veru/string/string.h"
#include "veru/write_text/font.h"
#include "veru/write_text/text.h"

#include <climits>
#include <cmath>


namespace draw2d_gdiplus
{


   namespace
   {


      constexpr double g_dNativePathPi = 3.141592653589793;


      // GDI+'s integer forms take values within 0.01 of a whole number, truncated; a value past
      // the 32-bit range has no integer form and keeps the single-precision one.
      bool is_whole_coordinate(double d)
      {

         return std::abs(d) <= (double) INT_MAX && std::fmod(std::abs(d), 1.0) < 0.01;

      }


      bool are_whole_coordinates(double a, double b, double c, double d)
      {

         return is_whole_coordinate(a) && is_whole_coordinate(b) && is_whole_coordinate(c) && is_whole_coordinate(d);

      }


   } // namespace


   path::path() = default;


   path::~path()
   {

      delete_native_path();

   }


   bool path::record(int iStatus)
   {

      if (iStatus != Ok)
      {

         m_iStatus = iStatus;

         return false;

      }

      return true;

   }


   void path::delete_native_path()
   {

      if (m_ppath)
      {

         GdipDeletePath(m_ppath);

         m_ppath = nullptr;

      }

   }


   void path::create_os_data(::draw2d::graphics * pgraphics, int iIndex)
   {

      GpPath * ppath = nullptr;

      record(GdipCreatePath(m_iFillMode != 0 ? FillModeAlternate : FillModeWinding, &ppath));

      delete_native_path();

      m_ppath = ppath;

      m_bHasCurrentPoint = false;

      m_bHasLastPoint = false;

      realize(pgraphics);

      m_osdata[0] = m_ppath;

   }


   void path::destroy_os_data()
   {

      delete_native_path();

      clear_os_data();

   }


   bool path::contains(::draw2d::graphics * pgraphics, const ::point_type < double > & point)
   {

      if (!is_current(0))
      {

         defer_update(pgraphics, 0);

      }

      if (!m_ppath)
      {

         return false;

      }

      BOOL bVisible = FALSE;

      record(GdipIsVisiblePathPoint(m_ppath, (REAL) point.x, (REAL) point.y, nullptr, &bVisible));

      return bVisible != FALSE;

   }


   ::point_type < double > path::last_int_point() const
   {

      if (!m_bHasLastPoint)
      {

         throw ::exception(::error_failed, "path does not have last int_point");

      }

      return { (double) (int) m_fLastX, (double) (int) m_fLastY };

   }


   bool path::start_figure()
   {

      if (!m_ppath)
      {

         return false;

      }

      if (!record(GdipStartPathFigure(m_ppath)))
      {

         return false;

      }

      m_bHasLastPoint = false;

      return true;

   }


   bool path::close_native_figure()
   {

      if (!m_ppath)
      {

         return false;

      }

      m_bHasLastPoint = false;

      return record(GdipClosePathFigure(m_ppath));

   }


   bool path::add_line_native(double x1, double y1, double x2, double y2)
   {

      if (!m_ppath)
      {

         return false;

      }

      auto add_segment = [this](double xa, double ya, double xb, double yb)
      {

         if (are_whole_coordinates(xa, ya, xb, yb))
         {

            return record(GdipAddPathLineI(m_ppath, (INT) xa, (INT) ya, (INT) xb, (INT) yb));

         }

         return record(GdipAddPathLine(m_ppath, (REAL) xa, (REAL) ya, (REAL) xb, (REAL) yb));

      };

      bool bOk = true;

      // The figure's last point is joined to the line's start first.
      if (m_bHasLastPoint && !add_segment(m_fLastX, m_fLastY, x1, y1))
      {

         bOk = false;

      }
      else
      {

         bOk = add_segment(x1, y1, x2, y2);

      }

      m_fLastX = (float) x2;

      m_fLastY = (float) y2;

      m_bHasLastPoint = true;

      return bOk;

   }


   bool path::add_rectangle_native(double x, double y, double cx, double cy)
   {

      return add_box_native(GdipAddPathRectangleI, GdipAddPathRectangle, x, y, cx, cy);

   }


   bool path::add_ellipse_native(double x, double y, double cx, double cy)
   {

      return add_box_native(GdipAddPathEllipseI, GdipAddPathEllipse, x, y, cx, cy);

   }


   template < typename ADD_INTEGER, typename ADD_FLOAT >
   bool path::add_box_native(ADD_INTEGER add_integer, ADD_FLOAT add_float, double x, double y, double cx, double cy)
   {

      if (!m_ppath)
      {

         return false;

      }

      if (are_whole_coordinates(x, y, cx, cy))
      {

         return record(add_integer(m_ppath, (INT) x, (INT) y, (INT) cx, (INT) cy));

      }

      return record(add_float(m_ppath, (REAL) x, (REAL) y, (REAL) cx, (REAL) cy));

   }


   bool path::add_arc_native(const ::rectangle_type < double > & rectangle, double dBegin, double dEnd)
   {

      if (!m_ppath)
      {

         return false;

      }

      record(GdipAddPathArc(m_ppath, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height(),
         (REAL) (dBegin * 180.0 / g_dNativePathPi), (REAL) ((dEnd - dBegin) * 180.0 / g_dNativePathPi)));

      PointF point;

      if (record(GdipGetPathLastPoint(m_ppath, &point)))
      {

         m_fLastX = point.X;

         m_fLastY = point.Y;

      }

      return true;

   }


   bool path::realize_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::polygon_item & polygon)
   {

      if (!m_ppath)
      {

         return false;

      }

      auto pointa = single_precision(polygon.m_polygon.m_begin, polygon.m_polygon.get_count());

      record(GdipAddPathPolygon(m_ppath, pointa.data(), (INT) pointa.size()));

      return true;

   }


   bool path::realize_ellipse(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle)
   {

      return add_ellipse_native(rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

   }


   bool path::realize_rectangle(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle)
   {

      return add_rectangle_native(rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

   }


   bool path::realize_lines(::draw2d::graphics * pgraphics, const ::lines_base < double > & lines)
   {

      if (!m_ppath)
      {

         return false;

      }

      auto pointa = single_precision(lines.m_begin, lines.get_count());

      record(GdipAddPathLine2(m_ppath, pointa.data(), (INT) pointa.size()));

      return true;

   }


   bool path::realize_line(::draw2d::graphics * pgraphics, const ::line_type < double > & line)
   {

      return add_line_native(line.p1.x, line.p1.y, line.p2.x, line.p2.y);

   }


   bool path::realize_arc(::draw2d::graphics * pgraphics, const ::arc_type < double > & arc)
   {

      return add_arc_native(arc.rectangle, arc.dBeginAngle, arc.dEndAngle);

   }


   bool path::realize_text_out(::draw2d::graphics * pgraphics, const ::write_text::text_out & textout)
   {

      if (!m_ppath)
      {

         return false;

      }

      auto pfont = native_of < GpFont >(textout.m_pfont, pgraphics);

      auto pgraphicsNative = (GpGraphics *) (pgraphics ? pgraphics->os_data(0) : nullptr);

      // The outline needs the native font's family and style.
      if (!pfont || !pgraphicsNative)
      {

         return false;

      }

      auto pformat = new_typographic_format(StringFormatFlagsNoFitBlackBox | StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);

      GdipSetStringFormatLineAlign(pformat, StringAlignmentNear);

      ::wstring wstrText(textout.m_strText.c_str());

      auto fEmSize = (REAL) textout.m_pfont->size_number();

      Unit unit = UnitPixel;

      GdipGetPageUnit(pgraphicsNative, &unit);

      REAL fDpiY = 96.0f;

      GdipGetDpiY(pgraphicsNative, &fDpiY);

      switch (unit)
      {
      case UnitPoint:
         fEmSize = fEmSize * 72.0f / fDpiY;
         break;
      case UnitInch:
         fEmSize = fEmSize / fDpiY;
         break;
      case UnitMillimeter:
         fEmSize = fEmSize * 25.4f / fDpiY;
         break;
      default:
         break;
      }

      INT iStyle = 0;

      GdipGetFontStyle(pfont, &iStyle);

      GpFontFamily * pfamily = nullptr;

      GdipGetFamily(pfont, &pfamily);

      Rect rect((INT) textout.x, (INT) textout.y, 0, 0);

      record(GdipAddPathStringI(m_ppath, (const WCHAR *) wstrText.c_str(), (INT) wstrText.length(), pfamily, iStyle, fEmSize, &rect, pformat));

      GdipDeleteStringFormat(pformat);

      if (pfamily)
      {

         GdipDeleteFontFamily(pfamily);

      }

      return true;

   }


   bool path::realize_draw_text(::draw2d::graphics * pgraphics, const ::write_text::draw_text & drawtext)
   {

      auto pgraphicsGdiplus = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphics);

      if (!m_ppath || !pgraphicsGdiplus || !drawtext.m_pfont)
      {

         return true;

      }

      ::rectangle_type < double > rectangle{ (double) drawtext.m_rectangle.left, (double) drawtext.m_rectangle.top, (double) drawtext.m_rectangle.right, (double) drawtext.m_rectangle.bottom };

      draw_text_gdiplus(pgraphicsGdiplus, this, drawtext.m_strText, rectangle, drawtext.m_ealign, drawtext.m_edrawtext, drawtext.m_pfont, 1.0, nullptr, false);

      return true;

   }


   bool path::realize_poly_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::poly_polygon_item & polypolygon)
   {

      if (!m_ppath)
      {

         return false;

      }

      for (auto & ppolygon : polypolygon.m_polypolygon)
      {

         auto pointa = single_precision(ppolygon->m_begin, ppolygon->get_count());

         if (pointa.size() >= 2)
         {

            record(GdipAddPathPolygon(m_ppath, pointa.data(), (INT) pointa.size()));

         }

      }

      return true;

   }


   bool path::realize_figure_marker(::draw2d::graphics * pgraphics, ::geometry2d::enum_item eitem)
   {

      switch (eitem)
      {
      case ::geometry2d::e_item_close_figure:
         close_native_figure();
         return true;
      case ::geometry2d::e_item_begin_figure:
         start_figure();
         return true;
      case ::geometry2d::e_item_end_figure:
         return true;
      default:
         return false;
      }

   }


} // namespace draw2d_gdiplus
