#pragma once


#include "veru/atom/atom.h"
#include "veru/micro/elemental.h"


namespace micro
{


   // The top-level window of the built-in interface: it pairs the presses and releases of
   // the mouse buttons on its children into clicks.
   class main_window :
      virtual public ::micro::elemental
   {
   public:


      ::atom m_atomLeftPress;
      ::atom m_atomLeftRelease;
      ::atom m_atomRightPress;
      ::atom m_atomRightRelease;


      main_window();
      ~main_window() override;


      ::micro::main_window * get_main_window() override;


   };


} // namespace micro
