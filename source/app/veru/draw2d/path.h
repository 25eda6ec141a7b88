#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/draw2d/object.h"
#include "veru/geometry/item.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/nano/graphics/enum_draw_text.h"


template < typename COORDINATE > struct line_type;
template < typename COORDINATE > struct arc_type;
template < typename COORDINATE > class lines_base;
namespace geometry2d { class polygon_item; class poly_polygon_item; }
namespace write_text { class font; class text_out; class draw_text; }


namespace draw2d
{


   class graphics;


   // The sides of a rounded rectangle that are drawn.
   enum enum_border : int
   {
      e_border_none = 0,
      e_border_left = 1,
      e_border_top = 2,
      e_border_right = 4,
      e_border_bottom = 8,
      e_border_all = 15,
   };


   // A drawing path: the shapes added to it, in order. It answers geometric questions
   // itself; a back-end replays the list into its native path through the realize hooks.
   class path :
      virtual public ::draw2d::object
   {
   public:


      ::pointer_array < ::geometry2d::item > m_itema;
      bool m_bHasCurrentPoint = false;
      ::point_type < double > m_pointBegin;
      ::point_type < double > m_pointCurrent;
      // 0 is the non-zero winding rule, any other value the even-odd rule.
      int m_iFillMode = 0;


      path();
      ~path() override;


      virtual bool has_current_point() const;
      virtual ::point_type < double > get_current_point() const;
      virtual bool is_empty() const;
      virtual bool set_current_point(const ::point_type < double > & point);
      virtual void set_fill_mode(int iFillMode);
      virtual int get_fill_mode() const;


      virtual bool begin_figure();
      virtual bool close_figure();
      virtual bool end_figure();


      // Fully rounded short ends; the width is not checked against the height.
      virtual bool add_capsule(const ::rectangle_type < double > & rectangle);
      virtual bool contains(const ::point_type < double > & point);
      // A back-end may answer from its native path; the base answers from the items.
      virtual bool contains(::draw2d::graphics * pgraphics, const ::point_type < double > & point);
      virtual bool add_rectangle(const ::rectangle_type < double > & rectangle);
      virtual bool add_rectangle_rotated(const ::rectangle_type < double > & rectangle, double dAngle);
      virtual bool add_rectangle_rotated_about(const ::rectangle_type < double > & rectangle, const ::point_type < double > & pointCentre, double dAngle);
      virtual bool add_ellipse(const ::rectangle_type < double > & rectangle);
      // An empty or inverted rectangle adds nothing (and answers true).
      virtual bool add_arc(const ::rectangle_type < double > & rectangle, double dStart, double dSweep);
      virtual bool add_lines(const ::point_type < double > * ppoints, long long iCount);
      virtual bool add_polygon(const ::point_type < double > * ppoints, long long iCount);
      virtual bool add_line(const ::point_type < double > & point1, const ::point_type < double > & point2);
      virtual bool line_to(const ::point_type < double > & point);
      virtual bool add_text_out(const ::point_type < double > & point, const ::string & strText, ::write_text::font * pfont);
      virtual bool add_draw_text(const ::string & strText, const ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, ::write_text::font * pfont);


      // From the first item's own box; false without an item that has points.
      virtual bool get_bounding_box(::rectangle_type < double > & rectangle) const;


      // Replays every item in order; stops at the first hook that fails.
      virtual bool realize(::draw2d::graphics * pgraphics);
      virtual bool realize_draw_text(::draw2d::graphics * pgraphics, const ::write_text::draw_text & drawtext);
      virtual bool realize_text_out(::draw2d::graphics * pgraphics, const ::write_text::text_out & textout);
      virtual bool realize_poly_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::poly_polygon_item & polypolygon);
      virtual bool realize_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::polygon_item & polygon);
      virtual bool realize_ellipse(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle);
      virtual bool realize_rectangle(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle);
      virtual bool realize_lines(::draw2d::graphics * pgraphics, const ::lines_base < double > & lines);
      virtual bool realize_line(::draw2d::graphics * pgraphics, const ::line_type < double > & line);
      virtual bool realize_arc(::draw2d::graphics * pgraphics, const ::arc_type < double > & arc);
      virtual bool realize_figure_marker(::draw2d::graphics * pgraphics, ::geometry2d::enum_item eitem);
      // Kinds a path cannot hold throw "unexpected simple os graphics matter type".
      virtual bool realize_item(::draw2d::graphics * pgraphics, ::geometry2d::item * pitem);


      // Only the sides in the set are drawn; a diameter above the width or the height throws.
      bool add_round_rectangle(const ::rectangle_type < double > & rectangle, double dRadius, ::draw2d::enum_border eborder = e_border_all);


      long long finalize() override;


   protected:


      // Every addition goes through here, so that a realised path is rebuilt with it.
      bool add_item(::geometry2d::item * pitem);


   };


} // namespace draw2d
