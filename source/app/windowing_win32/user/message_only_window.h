#pragma once


#include "windowing_win32/windowing/window.h"


namespace windowing_win32
{


   // Made under HWND_MESSAGE, with no styles: it takes no placement and no input.
   class message_only_window :
      public ::windowing_win32::window
   {
   public:


      void get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle) override;
      ::HWND__ * creation_parent() override;


   };


} // namespace windowing_win32
