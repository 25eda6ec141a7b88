#pragma once


#include "veru/object/particle.h"


namespace windowing
{


   class window;


   // The system's record of its top-level native windows: each one is handed to it as it
   // is made; nothing is kept here.
   class top_level_windows :
      virtual public ::particle
   {
   public:


      top_level_windows();
      ~top_level_windows() override;


      virtual void add_window(::windowing::window * pwindow);


   };


} // namespace windowing
