#pragma once


#include "windowing_win32/windowing/window.h"


namespace windowing_win32
{


   // The system interaction's native window: top level, so that broadcasts reach it, with
   // zero size, a popup without frame or system menu, never shown, and a tool window's place
   // outside the task bar.
   class system_window :
      public ::windowing_win32::window
   {
   public:


      system_window();
      ~system_window() override;


      void get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle) override;
      bool window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam) override;


   };


} // namespace windowing_win32
