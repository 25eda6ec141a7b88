#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace draw2d { class graphics; }


namespace user
{


   class control_style_map;
   class plain_edit_style;


   class interaction;


   constexpr unsigned int e_style_flag_background_bypass = 1u << 8;
   constexpr int e_translucency_blend = 2;
   constexpr int e_translucency_total = 3;


   // The interface style an element draws with: the element answers its fonts for it, and the
   // style answers metrics and colours by element, metric and state. Each query answers whether
   // the style has a value; this base has none.
   class style :
      virtual public ::particle
   {
   public:


      // Changes whenever the style changes; control styles refresh when theirs differs.
      long long m_iStyleRevision = 0;
      ::pointer < ::user::control_style_map > m_pcontrolstylemap;


      style();
      ~style() override;


      virtual bool get_int(::user::interaction * pinteraction, int iMetric, int iState, int & i);
      virtual bool get_double(::user::interaction * pinteraction, int iMetric, int iState, double & d);
      virtual bool get_color(::user::interaction * pinteraction, long long eelement, int iState, unsigned int & uColor);
      // Left, top, right and bottom margins around the element; none here.
      virtual ::rectangle_i32 get_margin_rectangle(::user::interaction * pinteraction);
      // Bit 8 (e_style_flag_background_bypass): the element draws no background.
      virtual unsigned int get_style_flags(::user::interaction * pinteraction);
      // 0 opaque, 2 blended, 3 and above wholly translucent.
      virtual int get_translucency(::user::interaction * pinteraction);
      virtual void on_style_changed();
      // The drawing objects of an edit control under this style, shared by the controls with
      // the same key and refreshed when the style's revision changed.
      virtual void get_plain_edit_style(::pointer < ::user::plain_edit_style > & pplaineditstyle, ::draw2d::graphics * pgraphics, ::user::interaction * pinteraction);


   };


} // namespace user
