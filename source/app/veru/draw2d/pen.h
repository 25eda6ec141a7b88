#pragma once


#include "veru/color/color.h"
#include "veru/draw2d/object.h"


namespace draw2d
{


   class brush;


   enum enum_pen : int
   {
      e_pen_null = 0,
      e_pen_solid = 1,
      e_pen_dot = 2,
      e_pen_brush = 3,
      e_pen_dash = 4,
   };


   enum enum_line_cap : int
   {
      e_line_cap_flat = 0,
      e_line_cap_round = 1,
      e_line_cap_square = 2,
   };


   enum enum_line_join : int
   {
      e_line_join_miter = 0,
      e_line_join_bevel = 1,
      e_line_join_round = 2,
      e_line_join_miter_clipped = 3,
   };


   enum enum_pen_align : int
   {
      e_pen_align_center = 0,
      e_pen_align_inset = 1,
   };


   // A stroke description; starts as a solid black pen of width 1 at alpha 127.
   class pen :
      virtual public ::draw2d::object
   {
   public:


      ::draw2d::enum_pen m_etype = e_pen_solid;
      ::draw2d::enum_line_cap m_elinecapBeg = e_line_cap_flat;
      ::draw2d::enum_line_cap m_elinecapEnd = e_line_cap_flat;
      ::draw2d::enum_line_join m_elinejoin = e_line_join_miter;
      ::draw2d::enum_pen_align m_epenalign = e_pen_align_center;
      double m_dWidth = 1.0;
      ::color::color m_color{ 0, 0, 0, 127 };
      ::pointer < ::draw2d::brush > m_pbrush;


      pen();
      ~pen() override;


      virtual bool create_null();
      // A width within 0.1 of a solid pen's of the same colour keeps what was built.
      virtual bool create_solid(double dWidth, const ::color::color & color);
      virtual bool create_brush(double dWidth, ::draw2d::brush * pbrush);

      // Caps take effect at once: a stale native pen would keep drawing the old ones.
      virtual ::draw2d::enum_line_cap get_start_cap() const;
      virtual bool set_start_cap(::draw2d::enum_line_cap elinecap);
      virtual ::draw2d::enum_line_cap get_end_cap() const;
      virtual bool set_end_cap(::draw2d::enum_line_cap elinecap);
      virtual ::draw2d::enum_line_join get_line_join() const;
      virtual bool set_line_join(::draw2d::enum_line_join elinejoin);

      long long finalize() override;


   };


} // namespace draw2d
