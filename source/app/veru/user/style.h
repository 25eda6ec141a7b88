#pragma once


#include "veru/object/particle.h"


namespace user
{


   class interaction;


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


   };


} // namespace user
