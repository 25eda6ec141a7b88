#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/line_type.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace draw2d_gdiplus
{


   namespace
   {


      // GDI+ under Wine costs by the area of a stroke's bounding box: a piece is cut once its
      // box passes this many pixels.
      constexpr double PIECE_AREA = 16384.0;

      // GDI+'s default miter limit, in half pen widths.
      constexpr double MITER_LIMIT = 10.0;


      struct piece_box
      {

         double l = 0.0, t = 0.0, r = 0.0, b = 0.0;

         void start(const ::point_type < double > & point) { l = r = point.x; t = b = point.y; }

         piece_box with(const ::point_type < double > & point) const
         {

            return { std::min(l, point.x), std::min(t, point.y), std::max(r, point.x), std::max(b, point.y) };

         }

         double area(double dWidth) const { return (r - l + dWidth) * (b - t + dWidth); }

      };


      bool is_plain_opaque_pen(const ::draw2d::pen * ppen)
      {

         return ppen && ppen->m_etype == ::draw2d::e_pen_solid && !ppen->m_pbrush && ppen->m_color.m_uchAlpha == 255
            && ppen->m_elinecapBeg == ::draw2d::e_line_cap_flat && ppen->m_elinecapEnd == ::draw2d::e_line_cap_flat
            && ppen->m_elinejoin == ::draw2d::e_line_join_miter && ppen->m_epenalign == ::draw2d::e_pen_align_center
            && ppen->m_dWidth > 1.0 && ppen->m_dWidth < 1e4;

      }


      // One open poly-line of touching segments, or nothing.
      bool polyline_of(::draw2d::path * ppath, std::vector < ::point_type < double > > & points)
      {

         points.clear();

         auto & itema = ppath->m_itema;

         for (long long i = 0; i < itema.get_count(); i++)
         {

            auto pitem = itema[i].get();

            const auto eitem = pitem ? pitem->get_type() : ::geometry2d::e_item_none;

            if ((eitem == ::geometry2d::e_item_begin_figure && i == 0) || (eitem == ::geometry2d::e_item_end_figure && i == itema.get_count() - 1))
            {

               continue;

            }

            if (eitem != ::geometry2d::e_item_line)
            {

               return false;

            }

            auto & line = static_cast < ::geometry2d::line_item * >(pitem)->m_shape;

            if (points.empty())
            {

               points.push_back(line.p1);

            }
            else if (points.back() != line.p1)
            {

               return false;

            }

            points.push_back(line.p2);

         }

         return points.size() >= 3;

      }


      // A whole-pixel point of an axis-aligned segment far enough from both ends that no
      // miter of their joins reaches it; there a flat cut leaves every pixel as it was.
      bool cut_point(const ::point_type < double > & a, const ::point_type < double > & b, double dWidth, ::point_type < double > & point)
      {

         const double dMargin = MITER_LIMIT * dWidth / 2.0 + 2.0;

         const bool bHorizontal = a.y == b.y;

         if (!bHorizontal && a.x != b.x)
         {

            return false;

         }

         const double dA = bHorizontal ? a.x : a.y;

         const double dB = bHorizontal ? b.x : b.y;

         const double dCut = std::floor((dA + dB) / 2.0);

         if (std::fabs(dCut - dA) < dMargin || std::fabs(dB - dCut) < dMargin)
         {

            return false;

         }

         point = bHorizontal ? ::point_type < double >{ dCut, a.y } : ::point_type < double >{ a.x, dCut };

         return true;

      }


   } // namespace


   bool graphics::draw_path_in_pieces(::draw2d::path * ppath, ::draw2d::pen * ppen)
   {

      std::vector < ::point_type < double > > points;

      if (!m_pgraphics || !ppath || !is_plain_opaque_pen(ppen) || !polyline_of(ppath, points))
      {

         return false;

      }

      const double dWidth = ppen->m_dWidth;

      piece_box boxWhole;

      boxWhole.start(points[0]);

      for (auto & point : points)
      {

         boxWhole = boxWhole.with(point);

      }

      if (boxWhole.area(dWidth) <= 4.0 * PIECE_AREA)
      {

         return false;

      }

      ::point_type < double > pointShift;

      // Under a turn or a scale the cut would not fall on whole pixels.
      if (!untransformed_shift(pointShift) || pointShift.x != std::floor(pointShift.x) || pointShift.y != std::floor(pointShift.y))
      {

         return false;

      }

      auto pnativepen = native_of < GpPen >(ppen, this);

      if (!pnativepen)
      {

         return false;

      }

      std::vector < ::point_type < double > > piece{ points[0] };

      piece_box box;

      box.start(points[0]);

      bool bOk = true;

      const auto draw_piece = [&]()
      {

         ::pointer < ::draw2d::path > ppathPiece;

         ::factory::__øconstruct(this, factory_map(), ppathPiece);

         ppathPiece->begin_figure();

         for (size_t i = 1; i < piece.size(); i++)
         {

            ppathPiece->add_line(piece[i - 1], piece[i]);

         }

         const auto iStatus = GdipDrawPath(m_pgraphics, pnativepen, native_of < GpPath >(ppathPiece.get(), this));

         record(iStatus);

         bOk = bOk && iStatus == Ok;

      };

      for (size_t i = 1; i < points.size(); i++)
      {

         ::point_type < double > pointCut;

         if (box.with(points[i]).area(dWidth) > PIECE_AREA && cut_point(points[i - 1], points[i], dWidth, pointCut))
         {

            piece.push_back(pointCut);

            draw_piece();

            piece = { pointCut };

            box.start(pointCut);

         }

         piece.push_back(points[i]);

         box = box.with(points[i]);

      }

      draw_piece();

      return bOk;

   }


} // namespace draw2d_gdiplus
