#pragma once


#include "veru/geometry/rectangle_type.h"


namespace draw2d { class graphics; }
namespace user { class interaction; }
class item;


namespace user
{


   // Where an outlined control-box symbol goes and how wide its pen is.
   class control_box_outline
   {
   public:

      ::rectangle_type < double > m_rectangle;
      double m_dPenWidth = 0.0;

   };


   // The shorter side, the width unless it exceeds the height by more than the epsilon.
   double control_box_minimum(const ::rectangle_type < double > & rectangle);
   control_box_outline large_maximize_outline(const ::rectangle_type < double > & rectangle);
   control_box_outline large_minimize_outline(const ::rectangle_type < double > & rectangle);
   control_box_outline small_button_outline(const ::rectangle_type < double > & rectangle);


   // False for an item of no control-box kind; the flags value 2 marks the item under the mouse.
   bool draw_control_box_item(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);

   void draw_close_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);
   void draw_maximize_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);
   void draw_minimize_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);
   void draw_close_button_small(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);
   void draw_maximize_button_small(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);
   void draw_minimize_button_small(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);
   void draw_corner_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags);


} // namespace user
