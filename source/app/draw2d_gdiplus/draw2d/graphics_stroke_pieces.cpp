#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/conversion.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/line_type.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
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

         return points.size() >= 2;

      }


      // The pixels an axis-aligned poly-line's stroke covers, as rectangles: each segment
      // with the pen's half width on both sides, flat caps at the end points, and at a
      // right-angle join either half a width further (a square miter corner) or nothing more
      // (the outer corner left open), as the back-end was seen to draw it. Nothing when a
      // segment is slanted or empty, the line turns back, or an edge is not a whole pixel.
      bool axis_stroke_rectangles(const std::vector < ::point_type < double > > & points, double dWidth, bool bCorners, std::vector < ::rectangle_type < double > > & rectangles)
      {

         const double h = dWidth / 2.0;

         rectangles.clear();

         for (size_t i = 1; i < points.size(); i++)
         {

            const auto & a = points[i - 1];

            const auto & b = points[i];

            const bool bHorizontal = a.y == b.y;

            if (bHorizontal == (a.x == b.x))
            {

               return false;

            }

            // Half a width more at an end that turns at a right angle; none where it goes on.
            const auto extension = [&](size_t iOther, const ::point_type < double > & pointJoin, const ::point_type < double > & pointFar) -> double
            {

               if (iOther >= points.size())
               {

                  return 0.0;

               }

               const auto & c = points[iOther];

               const bool bTurns = bHorizontal ? c.x == pointJoin.x && c.y != pointJoin.y : c.y == pointJoin.y && c.x != pointJoin.x;

               if (bTurns)
               {

                  return bCorners ? h : 0.0;

               }

               // Going on along the same line, away from the far end: no extension.
               const double dAlong = bHorizontal ? (c.x - pointJoin.x) * (pointJoin.x - pointFar.x) : (c.y - pointJoin.y) * (pointJoin.y - pointFar.y);

               return (bHorizontal ? c.y == pointJoin.y : c.x == pointJoin.x) && dAlong > 0.0 ? 0.0 : -1.0;

            };

            const double dBefore = i >= 2 ? extension(i - 2, a, b) : 0.0;

            const double dAfter = extension(i + 1, b, a);

            if (dBefore < 0.0 || dAfter < 0.0)
            {

               return false;

            }

            ::rectangle_type < double > rectangle;

            if (bHorizontal)
            {

               const bool bRight = b.x > a.x;

               rectangle = { bRight ? a.x - dBefore : b.x - dAfter, a.y - h, bRight ? b.x + dAfter : a.x + dBefore, a.y + h };

            }
            else
            {

               const bool bDown = b.y > a.y;

               rectangle = { a.x - h, bDown ? a.y - dBefore : b.y - dAfter, a.x + h, bDown ? b.y + dAfter : a.y + dBefore };

            }

            for (double dEdge : { rectangle.left, rectangle.top, rectangle.right, rectangle.bottom })
            {

               if (dEdge != std::floor(dEdge) || std::fabs(dEdge) > 1e9)
               {

                  return false;

               }

            }

            rectangles.push_back(rectangle);

         }

         return true;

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


      enum enum_join_rule
      {
         e_join_rule_unknown,
         e_join_rule_none,
         e_join_rule_open_corner,
         e_join_rule_square_corner,
      };


      constexpr int PROBE_SIZE = 96;


      // Turns both ways along both axes, and a point on the way, inside the probe picture.
      std::vector < ::point_type < double > > probe_points(double dWidth)
      {

         const double f = dWidth / 2.0 - std::floor(dWidth / 2.0);

         std::vector < ::point_type < double > > points;

         for (auto & point : { ::point_type < double >{ 20, 20 }, { 70, 20 }, { 70, 75 }, { 45, 75 }, { 30, 75 }, { 30, 40 }, { 55, 40 }, { 55, 55 } })
         {

            points.push_back({ point.x + f, point.y + f });

         }

         return points;

      }


      // How this GDI+ strokes right-angle joins of this pen under these modes: drawn once on
      // a picture of its own and compared with both corner rules.
      // The path is the probe's points as this component's own path makes it natively.
      enum_join_rule probe_join_rule(GpPen * pnativepen, GpPath * pnativepath, double dWidth, unsigned int uPixel, SmoothingMode esmoothing, PixelOffsetMode epixeloffset)
      {

         std::vector < unsigned int > pixels((size_t) PROBE_SIZE * PROBE_SIZE, 0u);

         GpBitmap * pbitmap = nullptr;

         GpGraphics * pgraphics = nullptr;

         const auto points = probe_points(dWidth);

         bool bDrawn = pnativepath && GdipCreateBitmapFromScan0(PROBE_SIZE, PROBE_SIZE, PROBE_SIZE * 4, PixelFormat32bppPARGB, (BYTE *) pixels.data(), &pbitmap) == Ok
            && GdipGetImageGraphicsContext(pbitmap, &pgraphics) == Ok && GdipSetSmoothingMode(pgraphics, esmoothing) == Ok
            && GdipSetPixelOffsetMode(pgraphics, epixeloffset) == Ok && GdipDrawPath(pgraphics, pnativepen, pnativepath) == Ok
            && GdipFlush(pgraphics, FlushIntentionSync) == Ok;

         GdipDeleteGraphics(pgraphics);

         GdipDisposeImage(pbitmap);

         if (!bDrawn)
         {

            return e_join_rule_none;

         }

         for (auto erule : { e_join_rule_open_corner, e_join_rule_square_corner })
         {

            std::vector < ::rectangle_type < double > > rectangles;

            if (!axis_stroke_rectangles(points, dWidth, erule == e_join_rule_square_corner, rectangles))
            {

               return e_join_rule_none;

            }

            std::vector < unsigned int > pixelsRule(pixels.size(), 0u);

            for (auto & r : rectangles)
            {

               for (int y = std::max(0, (int) r.top); y < std::min(PROBE_SIZE, (int) r.bottom); y++)
               {

                  for (int x = std::max(0, (int) r.left); x < std::min(PROBE_SIZE, (int) r.right); x++)
                  {

                     pixelsRule[(size_t) y * PROBE_SIZE + x] = uPixel;

                  }

               }

            }

            if (pixelsRule == pixels)
            {

               return erule;

            }

         }

         return e_join_rule_none;

      }


      struct join_rule_key
      {

         double dWidth;
         int iSmoothing;
         int iPixelOffset;

         bool operator < (const join_rule_key & key) const
         {

            return std::tie(dWidth, iSmoothing, iPixelOffset) < std::tie(key.dWidth, key.iSmoothing, key.iPixelOffset);

         }

      };


      std::mutex g_mutexJoinRule;

      std::map < join_rule_key, enum_join_rule > g_mapJoinRule;


   } // namespace


   int graphics::join_rule(::draw2d::pen * ppen)
   {

      SmoothingMode esmoothing = SmoothingModeDefault;

      PixelOffsetMode epixeloffset = PixelOffsetModeDefault;

      GdipGetSmoothingMode(m_pgraphics, &esmoothing);

      GdipGetPixelOffsetMode(m_pgraphics, &epixeloffset);

      const join_rule_key key{ ppen->m_dWidth, (int) esmoothing, (int) epixeloffset };

      std::lock_guard lock(g_mutexJoinRule);

      auto & erule = g_mapJoinRule[key];

      if (erule == e_join_rule_unknown)
      {

         auto pnativepen = native_of < GpPen >(ppen, this);

         ::pointer < ::draw2d::path > ppath;

         ::factory::__øconstruct(this, factory_map(), ppath);

         const auto points = probe_points(ppen->m_dWidth);

         ppath->begin_figure();

         for (size_t i = 1; i < points.size(); i++)
         {

            ppath->add_line(points[i - 1], points[i]);

         }

         erule = pnativepen ? probe_join_rule(pnativepen, native_of < GpPath >(ppath.get(), this), ppen->m_dWidth, argb(ppen->m_color), esmoothing, epixeloffset) : e_join_rule_none;

      }

      return erule;

   }


   bool graphics::draw_opaque_axis_polyline(const ::point_type < double > * ppoints, long long iCount, ::draw2d::pen * ppen)
   {

      const std::vector < ::point_type < double > > points(ppoints, ppoints + iCount);

      std::vector < ::rectangle_type < double > > rectangles;

      ::point_type < double > pointOffset;

      device_clip clip;

      if (!m_pgraphics || !is_plain_opaque_pen(ppen) || !axis_stroke_rectangles(points, ppen->m_dWidth, false, rectangles))
      {

         return false;

      }

      const auto erule = join_rule(ppen);

      if (erule == e_join_rule_none || (erule == e_join_rule_square_corner && !axis_stroke_rectangles(points, ppen->m_dWidth, true, rectangles)))
      {

         return false;

      }

      if (!opaque_pixel_offset(ppen->m_color, pointOffset, clip) || pointOffset.x != std::floor(pointOffset.x) || pointOffset.y != std::floor(pointOffset.y))
      {

         return false;

      }

      for (auto & rectangle : rectangles)
      {

         write_opaque_pixels(rectangle, pointOffset, ppen->m_color, clip);

      }

      return true;

   }


   bool graphics::draw_path_in_pieces(::draw2d::path * ppath, ::draw2d::pen * ppen)
   {

      std::vector < ::point_type < double > > points;

      if (!m_pgraphics || !ppath || !is_plain_opaque_pen(ppen) || !polyline_of(ppath, points))
      {

         return false;

      }

      if (draw_opaque_axis_polyline(points.data(), (long long) points.size(), ppen))
      {

         return true;

      }

      if (points.size() < 3)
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
