#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"


namespace user
{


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


      style() = default;
      ~style() override = default;


      virtual bool get_int(::user::interaction * pinteraction, int iMetric, int iState, int & i);
      virtual bool get_double(::user::interaction * pinteraction, int iMetric, int iState, double & d);
      virtual bool get_color(::user::interaction * pinteraction, long long eelement, int iState, unsigned int & uColor);
      // Left, top, right and bottom margins around the element; none here.
      virtual ::rectangle_i32 get_margin_rectangle(::user::interaction * pinteraction);
      // Bit 8 (e_style_flag_background_bypass): the element draws no background.
      virtual unsigned int get_style_flags(::user::interaction * pinteraction);
      // 0 opaque, 2 blended, 3 and above wholly translucent.
      virtual int get_translucency(::user::interaction * pinteraction);


   };


} // namespace user
