#include "windowing_win32/user/message_only_window.h"

#include <windows.h>


namespace windowing_win32
{


   void message_only_window::get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle)
   {

      uExStyle = 0;

      uStyle = 0;

   }


   ::HWND__ * message_only_window::creation_parent()
   {

      return HWND_MESSAGE;

   }


} // namespace windowing_win32
