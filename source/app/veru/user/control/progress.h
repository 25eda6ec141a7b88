#pragma once


#include "veru/scalar/scalar.h"
#include "veru/user/interaction/interaction.h"


namespace user
{


   // A light field with a frame and a bar whose length is a rate between 0 and 1, read from
   // the control's scalar each time it is drawn.
   class progress :
      virtual public ::user::interaction
   {
   public:


      ::scalar m_scalar;
      // The rate of the last drawing.
      double m_dRate = 0.0;


      progress();
      ~progress() override;


      // The bar's rectangle inside the frame of the rectangle for the rate, kept to the frame.
      static ::rectangle_i32 bar_rectangle(const ::rectangle_i32 & rectangle, double dRate);

      void _001OnDraw(::draw2d::graphics * pgraphics) override;


   };


} // namespace user
