#include "veru/geometry/item_type.h"
#include "veru/geometry/expand_bounding_box.h"
#include "veru/geometry/segment_distance.h"
#include "veru/write_text/text_item.h"

#include <cmath>


namespace geometry2d
{


   namespace
   {


      // The single-precision 0.001 that the hit tests of segments and poly-lines allow.
      constexpr double g_dHitTolerance = (double) 0.001f;


      constexpr double g_dTwoPi = 6.283185307179586;


      bool shape_contains(const ::rectangle_type < double > & rectangle, const ::point_type < double > & point)
      {

         return rectangle.left <= point.x && point.x <= rectangle.right
            && rectangle.top <= point.y && point.y <= rectangle.bottom;

      }


      // The ellipse inscribed in the rectangle; a flat one has no inside, not even its centre.
      bool ellipse_contains(const ::rectangle_type < double > & rectangle, const ::point_type < double > & point)
      {

         if (!shape_contains(rectangle, point))
         {

            return false;

         }

         auto rx = (rectangle.right - rectangle.left) * 0.5;

         auto ry = (rectangle.bottom - rectangle.top) * 0.5;

         if (rx <= 0.0 || ry <= 0.0)
         {

            return false;

         }

         auto dx = point.x - (rectangle.left + rectangle.right) * 0.5;

         auto dy = point.y - (rectangle.top + rectangle.bottom) * 0.5;

         if (rx == ry)
         {

            return rx * rx >= dx * dx + dy * dy;

         }

         return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0;

      }


      bool shape_contains(const ::ellipse_type < double > & ellipse, const ::point_type < double > & point)
      {

         return ellipse_contains(ellipse, point);

      }


      bool segment_contains(const ::point_type < double > & p1, const ::point_type < double > & p2, const ::point_type < double > & point)
      {

         return ::distance_squared_to_segment(point.x, point.y, p1.x, p1.y, p2.x, p2.y) < g_dHitTolerance * g_dHitTolerance;

      }


      bool shape_contains(const ::line_type < double > & line, const ::point_type < double > & point)
      {

         return segment_contains(line.p1, line.p2, point);

      }


      bool shape_contains(const ::lines_base < double > & lines, const ::point_type < double > & point)
      {

         auto c = lines.get_count();

         if (c <= 0)
         {

            return false;

         }

         if (c == 1)
         {

            return std::abs(lines[0].x - point.x) < g_dHitTolerance && std::abs(lines[0].y - point.y) < g_dHitTolerance;

         }

         if (segment_contains(lines[0], lines[c - 1], point))
         {

            return true;

         }

         for (::collection::index i = 1; i < c; i++)
         {

            if (segment_contains(lines[i - 1], lines[i], point))
            {

               return true;

            }

         }

         return false;

      }


      // The angle lies on the sweep from the start, whichever way it turns and across ±π.
      bool sweep_contains_angle(double dBegin, double dSweep, double dAngle)
      {

         if (std::abs(dSweep) >= g_dTwoPi)
         {

            return true;

         }

         auto dLow = dSweep >= 0.0 ? dBegin : dBegin + dSweep;

         auto dOffset = std::fmod(dAngle - dLow, g_dTwoPi);

         if (dOffset < 0.0)
         {

            dOffset += g_dTwoPi;

         }

         // An angle just below the low end is the same direction as the low end itself.
         constexpr double dEpsilon = 1e-12;

         return dOffset <= std::abs(dSweep) + dEpsilon || dOffset >= g_dTwoPi - dEpsilon;

      }


      bool shape_contains(const ::arc_type < double > & arc, const ::point_type < double > & point)
      {

         if (!ellipse_contains(arc.rectangle, point))
         {

            return false;

         }

         auto dx = point.x - (arc.rectangle.left + arc.rectangle.right) * 0.5;

         auto dy = point.y - (arc.rectangle.top + arc.rectangle.bottom) * 0.5;

         return sweep_contains_angle(arc.dBeginAngle, arc.dSweepAngle, std::atan2(dy, dx));

      }


      bool shape_contains(const ::write_text::text_out & textout, const ::point_type < double > & point)
      {

         return textout.contains(point);

      }


      void shape_translate(::rectangle_type < double > & rectangle, const ::point_type < double > & pointOffset)
      {

         rectangle.left += pointOffset.x;

         rectangle.right += pointOffset.x;

         rectangle.top += pointOffset.y;

         rectangle.bottom += pointOffset.y;

      }


      void shape_translate(::line_type < double > & line, const ::point_type < double > & pointOffset)
      {

         line.p1 += pointOffset;

         line.p2 += pointOffset;

      }


      void shape_translate(::arc_type < double > & arc, const ::point_type < double > & pointOffset)
      {

         shape_translate(arc.rectangle, pointOffset);

         arc.pointBegin += pointOffset;

         arc.pointEnd += pointOffset;

      }


      void shape_translate(::lines_base < double > & lines, const ::point_type < double > & pointOffset)
      {

         for (auto & point : lines)
         {

            point += pointOffset;

         }

      }


      void shape_translate(::write_text::text_out & textout, const ::point_type < double > & pointOffset)
      {

         textout.offset(pointOffset.x, pointOffset.y);

      }


      void shape_expand(const ::rectangle_type < double > & rectangle, ::point_type < double > & pointLow, ::point_type < double > & pointHigh)
      {

         ::expand_bounding_box_by_point(pointLow, pointHigh, rectangle.top_left());

         ::expand_bounding_box_by_point(pointLow, pointHigh, { rectangle.right, rectangle.bottom });

      }


      void shape_expand(const ::line_type < double > & line, ::point_type < double > & pointLow, ::point_type < double > & pointHigh)
      {

         ::expand_bounding_box_by_point(pointLow, pointHigh, line.p1);

         ::expand_bounding_box_by_point(pointLow, pointHigh, line.p2);

      }


      void shape_expand(const ::arc_type < double > & arc, ::point_type < double > & pointLow, ::point_type < double > & pointHigh)
      {

         shape_expand(arc.rectangle, pointLow, pointHigh);

      }


      void shape_expand(const ::lines_base < double > & lines, ::point_type < double > & pointLow, ::point_type < double > & pointHigh)
      {

         ::expand_bounding_box_by_points(pointLow, pointHigh, lines);

      }


      void shape_expand(const ::write_text::text_out & textout, ::point_type < double > & pointLow, ::point_type < double > & pointHigh)
      {

         textout.expand_bounding_box(pointLow, pointHigh);

      }


   } // namespace


   template < typename SHAPE, int t_iType >
   item_type < SHAPE, t_iType >::item_type() = default;


   template < typename SHAPE, int t_iType >
   item_type < SHAPE, t_iType >::~item_type() = default;


   template < typename SHAPE, int t_iType >
   ::geometry2d::enum_item item_type < SHAPE, t_iType >::get_type() const
   {

      return (::geometry2d::enum_item) t_iType;

   }


   template < typename SHAPE, int t_iType >
   void item_type < SHAPE, t_iType >::translate(const ::point_type < double > & pointOffset)
   {

      shape_translate(m_shape, pointOffset);

   }


   template < typename SHAPE, int t_iType >
   bool item_type < SHAPE, t_iType >::contains(const ::point_type < double > & point) const
   {

      return shape_contains(m_shape, point);

   }


   template < typename SHAPE, int t_iType >
   void item_type < SHAPE, t_iType >::expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const
   {

      shape_expand(m_shape, pointLow, pointHigh);

   }


   template < typename SHAPE, int t_iType >
   ::pointer < ::subparticle > item_type < SHAPE, t_iType >::clone()
   {

      auto pitem = ::pointer < item_type >::initialize_new(this, new item_type);

      pitem->m_shape = m_shape;

      return pitem;

   }


   template class item_type < ::rectangle_type < double >, ::geometry2d::e_item_rectangle >;
   template class item_type < ::ellipse_type < double >, ::geometry2d::e_item_ellipse >;
   template class item_type < ::line_type < double >, ::geometry2d::e_item_line >;
   template class item_type < ::arc_type < double >, ::geometry2d::e_item_arc >;
   template class item_type < ::lines_base < double >, ::geometry2d::e_item_lines >;
   template class item_type < ::write_text::text_out, ::geometry2d::e_item_text_out >;
   template class item_type < ::write_text::draw_text, ::geometry2d::e_item_draw_text >;


} // namespace geometry2d
