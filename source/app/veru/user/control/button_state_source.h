#pragma once


#include "veru/object/particle.h"


namespace user
{


   // Tells a frame button drawn by one element whether another thing holds it pressed or
   // hovered, for a button whose state lives elsewhere.
   class button_state_source :
      virtual public ::particle
   {
   public:


      virtual bool is_button_pressed() = 0;
      virtual bool is_button_hover() = 0;


   };


} // namespace user
