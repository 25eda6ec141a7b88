#include "veru/draw2d/path.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/throw_exception.h"
#include "veru/geometry/figure_item.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/poly_polygon_item.h"
#include "veru/geometry/polygon_item.h"
#include "veru/write_text/font.h"
#include "veru/write_text/text_item.h"

#include <cmath>
#include <limits>


namespace draw2d
{


   namespace
   {


      constexpr double g_dPathPi = 3.141592653589793;


      // The point of the ellipse inscribed in the rectangle at the polar angle.
      ::point_type < double > ellipse_point_at(const ::rectangle_type < double > & rectangle, double dAngle)
      {

         auto rx = rectangle.width() / 2.0;

         auto ry = rectangle.height() / 2.0;

         auto cx = rectangle.left + rx;

         auto cy = rectangle.top + ry;

         auto s = rx * std::sin(dAngle);

         auto c = ry * std::cos(dAngle);

         auto r = rx * ry / std::sqrt(s * s + c * c);

         return { cx + r * std::cos(dAngle), cy + r * std::sin(dAngle) };

      }


      template < typename ITEM >
      ::pointer < ITEM > new_path_item(::particle * pparticleOwner)
      {

         return ::pointer < ITEM >::initialize_new(pparticleOwner, new ITEM);

      }


      template < typename POINTS >
      void copy_path_points(POINTS & points, const ::point_type < double > * ppoints, long long iCount)
      {

         points.set_size(iCount > 0 ? iCount : 0);

         for (long long i = 0; i < iCount; i++)
         {

            points[i] = ppoints[i];

         }

      }


   } // namespace


   path::path() = default;


   path::~path() = default;


   bool path::has_current_point() const
   {

      return m_bHasCurrentPoint;

   }


   ::point_type < double > path::get_current_point() const
   {

      if (!m_bHasCurrentPoint)
      {

         throw ::exception(::error_wrong_state, "there is no current point");

      }

      return m_pointCurrent;

   }


   bool path::is_empty() const
   {

      return m_itema.is_empty();

   }


   bool path::set_current_point(const ::point_type < double > & point)
   {

      m_pointCurrent = point;

      m_bHasCurrentPoint = true;

      return true;

   }


   void path::set_fill_mode(int iFillMode)
   {

      m_iFillMode = iFillMode;

      set_modified();

   }


   int path::get_fill_mode() const
   {

      return m_iFillMode;

   }


   bool path::add_item(::geometry2d::item * pitem)
   {

      m_itema.add(pitem);

      set_modified();

      return true;

   }


   bool path::begin_figure()
   {

      m_bHasCurrentPoint = false;

      return add_item(new_path_item < ::geometry2d::begin_figure_item >(this));

   }


   bool path::close_figure()
   {

      return add_item(new_path_item < ::geometry2d::close_figure_item >(this));

   }


   bool path::end_figure()
   {

      return add_item(new_path_item < ::geometry2d::end_figure_item >(this));

   }


   bool path::add_capsule(const ::rectangle_type < double > & rectangle)
   {

      auto h = rectangle.height();

      add_arc({ rectangle.left, rectangle.top, rectangle.left + h, rectangle.bottom }, g_dPathPi / 2.0, g_dPathPi);

      add_arc({ rectangle.right - h, rectangle.top, rectangle.right, rectangle.bottom }, -g_dPathPi / 2.0, g_dPathPi);

      return line_to({ rectangle.left + h / 2.0, rectangle.bottom });

   }


   bool path::contains(const ::point_type < double > & point)
   {

      int iCount = 0;

      for (auto & pitem : m_itema)
      {

         if (!pitem->contains(point))
         {

            continue;

         }

         if (m_iFillMode == 0)
         {

            return true;

         }

         iCount++;

      }

      return (iCount & 1) != 0;

   }


   bool path::contains(::draw2d::graphics * pgraphics, const ::point_type < double > & point)
   {

      return contains(point);

   }


   bool path::add_rectangle(const ::rectangle_type < double > & rectangle)
   {

      auto pitem = new_path_item < ::geometry2d::rectangle_item >(this);

      pitem->m_shape = rectangle;

      return add_item(pitem);

   }


   bool path::add_rectangle_rotated(const ::rectangle_type < double > & rectangle, double dAngle)
   {

      if (dAngle == 0.0)
      {

         return add_rectangle(rectangle);

      }

      return add_rectangle_rotated_about(rectangle, { (rectangle.left + rectangle.right) / 2.0, (rectangle.top + rectangle.bottom) / 2.0 }, dAngle);

   }


   bool path::add_rectangle_rotated_about(const ::rectangle_type < double > & rectangle, const ::point_type < double > & pointCentre, double dAngle)
   {

      const ::point_type < double > pointa[] =
      {
         { rectangle.left, rectangle.top },
         { rectangle.right, rectangle.top },
         { rectangle.right, rectangle.bottom },
         { rectangle.left, rectangle.bottom },
      };

      auto c = std::cos(dAngle);

      auto s = std::sin(dAngle);

      auto pitem = new_path_item < ::geometry2d::polygon_item >(this);

      for (auto & point : pointa)
      {

         auto dx = point.x - pointCentre.x;

         auto dy = point.y - pointCentre.y;

         // Whole offsets, truncated toward zero in doubles: an int would wrap for corners past its range.
         pitem->m_polygon.add({ pointCentre.x + std::trunc(dx * c - dy * s), pointCentre.y + std::trunc(dy * c + dx * s) });

      }

      return add_item(pitem);

   }


   bool path::add_ellipse(const ::rectangle_type < double > & rectangle)
   {

      auto pitem = new_path_item < ::geometry2d::ellipse_item >(this);

      static_cast < ::rectangle_type < double > & >(pitem->m_shape) = rectangle;

      return add_item(pitem);

   }


   bool path::add_arc(const ::rectangle_type < double > & rectangle, double dStart, double dSweep)
   {

      // Written so that a NaN extent counts as not positive too.
      if (!(rectangle.width() > 0.0) || !(rectangle.height() > 0.0))
      {

         return true;

      }

      auto pitem = new_path_item < ::geometry2d::arc_item >(this);

      auto & arc = pitem->m_shape;

      arc.rectangle = rectangle;

      arc.dBeginAngle = dStart;

      arc.dSweepAngle = dSweep;

      arc.dEndAngle = dStart + dSweep;

      arc.pointBegin = ellipse_point_at(rectangle, arc.dBeginAngle);

      arc.pointEnd = ellipse_point_at(rectangle, arc.dEndAngle);

      add_item(pitem);

      m_bHasCurrentPoint = true;

      m_pointBegin = arc.pointBegin;

      m_pointCurrent = arc.pointEnd;

      return true;

   }


   bool path::add_lines(const ::point_type < double > * ppoints, long long iCount)
   {

      auto pitem = new_path_item < ::geometry2d::lines_item >(this);

      copy_path_points(pitem->m_shape, ppoints, iCount);

      return add_item(pitem);

   }


   bool path::add_polygon(const ::point_type < double > * ppoints, long long iCount)
   {

      auto pitem = new_path_item < ::geometry2d::polygon_item >(this);

      copy_path_points(pitem->m_polygon, ppoints, iCount);

      return add_item(pitem);

   }


   bool path::add_line(const ::point_type < double > & point1, const ::point_type < double > & point2)
   {

      auto pitem = new_path_item < ::geometry2d::line_item >(this);

      pitem->m_shape = { point1, point2 };

      add_item(pitem);

      m_pointBegin = point1;

      m_pointCurrent = point2;

      return true;

   }


   bool path::line_to(const ::point_type < double > & point)
   {

      return add_line(m_pointCurrent, point);

   }


   bool path::add_text_out(const ::point_type < double > & point, const ::string & strText, ::write_text::font * pfont)
   {

      auto pitem = new_path_item < ::write_text::text_out_item >(this);

      pitem->m_shape.m_strText = strText;

      pitem->m_shape.m_pfont = pfont;

      pitem->m_shape.x = point.x;

      pitem->m_shape.y = point.y;

      return add_item(pitem);

   }


   bool path::add_draw_text(const ::string & strText, const ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, ::write_text::font * pfont)
   {

      auto pitem = new_path_item < ::write_text::draw_text_item >(this);

      auto & drawtext = pitem->m_shape;

      drawtext.m_strText = strText;

      drawtext.m_pfont = pfont;

      drawtext.m_rectangle = { (int) rectangle.left, (int) rectangle.top, (int) rectangle.right, (int) rectangle.bottom };

      drawtext.m_ealign = ealign;

      drawtext.m_edrawtext = edrawtext;

      return add_item(pitem);

   }


   bool path::get_bounding_box(::rectangle_type < double > & rectangle) const
   {

      // Inverted to start with, so that the first point of the first item sets both corners.
      ::point_type < double > pointLow{ std::numeric_limits < double >::max(), std::numeric_limits < double >::max() };

      ::point_type < double > pointHigh{ std::numeric_limits < double >::lowest(), std::numeric_limits < double >::lowest() };

      for (auto & pitem : m_itema)
      {

         pitem->expand_bounding_box(pointLow, pointHigh);

      }

      if (pointLow.x > pointHigh.x || pointLow.y > pointHigh.y)
      {

         return false;

      }

      rectangle = { pointLow.x, pointLow.y, pointHigh.x, pointHigh.y };

      return true;

   }


   bool path::realize(::draw2d::graphics * pgraphics)
   {

      for (auto & pitem : m_itema)
      {

         if (!realize_item(pgraphics, pitem))
         {

            return false;

         }

      }

      return true;

   }


   bool path::realize_draw_text(::draw2d::graphics * pgraphics, const ::write_text::draw_text & drawtext)
   {

      throw ::interface_only();

   }


   bool path::realize_text_out(::draw2d::graphics * pgraphics, const ::write_text::text_out & textout)
   {

      throw ::interface_only();

   }


   bool path::realize_poly_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::poly_polygon_item & polypolygon)
   {

      throw ::interface_only();

   }


   bool path::realize_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::polygon_item & polygon)
   {

      throw ::interface_only();

   }


   bool path::realize_ellipse(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle)
   {

      throw ::interface_only();

   }


   bool path::realize_rectangle(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle)
   {

      throw ::interface_only();

   }


   bool path::realize_lines(::draw2d::graphics * pgraphics, const ::lines_base < double > & lines)
   {

      throw ::interface_only();

   }


   bool path::realize_line(::draw2d::graphics * pgraphics, const ::line_type < double > & line)
   {

      throw ::interface_only();

   }


   bool path::realize_arc(::draw2d::graphics * pgraphics, const ::arc_type < double > & arc)
   {

      throw ::interface_only();

   }


   bool path::realize_figure_marker(::draw2d::graphics * pgraphics, ::geometry2d::enum_item eitem)
   {

      return false;

   }


   bool path::realize_item(::draw2d::graphics * pgraphics, ::geometry2d::item * pitem)
   {

      // A poly-polygon item answers kind 0: it is found by its class.
      if (auto ppolypolygon = dynamic_cast < ::geometry2d::poly_polygon_item * >(pitem))
      {

         return realize_poly_polygon(pgraphics, *ppolypolygon);

      }

      switch (pitem->get_type())
      {
      case ::geometry2d::e_item_line:
         return realize_line(pgraphics, static_cast < ::geometry2d::line_item * >(pitem)->m_shape);
      case ::geometry2d::e_item_rectangle:
         return realize_rectangle(pgraphics, static_cast < ::geometry2d::rectangle_item * >(pitem)->m_shape);
      case ::geometry2d::e_item_ellipse:
         return realize_ellipse(pgraphics, static_cast < ::geometry2d::ellipse_item * >(pitem)->m_shape);
      case ::geometry2d::e_item_arc:
         return realize_arc(pgraphics, static_cast < ::geometry2d::arc_item * >(pitem)->m_shape);
      case ::geometry2d::e_item_lines:
         return realize_lines(pgraphics, static_cast < ::geometry2d::lines_item * >(pitem)->m_shape);
      case ::geometry2d::e_item_polygon:
         return realize_polygon(pgraphics, *static_cast < ::geometry2d::polygon_item * >(pitem));
      case ::geometry2d::e_item_poly_polygon:
         return realize_poly_polygon(pgraphics, *static_cast < ::geometry2d::poly_polygon_item * >(pitem));
      case ::geometry2d::e_item_text_out:
         return realize_text_out(pgraphics, static_cast < ::write_text::text_out_item * >(pitem)->m_shape);
      case ::geometry2d::e_item_draw_text:
         return realize_draw_text(pgraphics, static_cast < ::write_text::draw_text_item * >(pitem)->m_shape);
      case ::geometry2d::e_item_close_figure:
      case ::geometry2d::e_item_begin_figure:
      case ::geometry2d::e_item_end_figure:
         return realize_figure_marker(pgraphics, pitem->get_type());
      default:
         // A framework exception, so that callers catching exceptions see it.
         throw ::exception(::error_failed, "unexpected simple os graphics matter type");
      }

   }


   bool path::add_round_rectangle(const ::rectangle_type < double > & rectangle, double dRadius, ::draw2d::enum_border eborder)
   {

      auto d = 2.0 * dRadius;

      if (d > rectangle.width() || d > rectangle.height())
      {

         throw ::exception(::error_failed, "diameter of round rect should be greater or equal than any of its dimensions.");

      }

      if (d <= 0.0)
      {

         return add_rectangle(rectangle);

      }

      if ((eborder & e_border_all) == 0)
      {

         return true;

      }

      ::rectangle_type < double > r{ rectangle.left, rectangle.top, rectangle.right - 1.0, rectangle.bottom - 1.0 };

      ::rectangle_type < double > a{ r.left, r.top, r.right - d, r.bottom - d };

      struct corner_step
      {
         int m_iSideA;
         int m_iSideB;
         ::point_type < double > m_pointSquare;
         double m_dStart;
         ::point_type < double > m_pointOuter;
      };

      const corner_step stepa[] =
      {
         { e_border_left, e_border_top, { a.left, a.top }, g_dPathPi, { r.left, r.top } },
         { e_border_top, e_border_right, { a.right, a.top }, 3.0 * g_dPathPi / 2.0, { r.right, r.top } },
         { e_border_right, e_border_bottom, { a.right, a.bottom }, 0.0, { r.right, r.bottom } },
         { e_border_bottom, e_border_left, { a.left, a.bottom }, g_dPathPi / 2.0, { r.left, r.bottom } },
      };

      begin_figure();

      bool bPenDown = false;

      int iStart = !(eborder & e_border_right) ? 2 : !(eborder & e_border_bottom) ? 3 : (eborder & e_border_left) ? 1 : 0;

      for (int i = 0; i < 4; i++)
      {

         auto & step = stepa[(iStart + i) % 4];

         bool bA = (eborder & step.m_iSideA) != 0;

         bool bB = (eborder & step.m_iSideB) != 0;

         if (bA && bB)
         {

            add_arc({ step.m_pointSquare.x, step.m_pointSquare.y, step.m_pointSquare.x + d, step.m_pointSquare.y + d }, step.m_dStart, g_dPathPi / 2.0);

            bPenDown = true;

         }
         else if (!bA && !bB)
         {

            bPenDown = false;

         }
         else if (bPenDown)
         {

            line_to(step.m_pointOuter);

            bPenDown = false;

         }
         else
         {

            set_current_point(step.m_pointOuter);

            bPenDown = true;

         }

      }

      return close_figure();

   }


   long long path::finalize()
   {

      m_itema.free_all();

      m_itema.clear();

      return ::draw2d::object::finalize();

   }


} // namespace draw2d
