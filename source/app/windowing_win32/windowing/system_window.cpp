#include "windowing_win32/windowing/system_window.h"


namespace windowing_win32
{


   system_window::system_window() = default;


   system_window::~system_window() = default;


   void system_window::get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle)
   {

      // A popup: an overlapped window would get a caption and the system's least size.
      uExStyle = WS_EX_TOOLWINDOW;

      uStyle = WS_POPUP;

   }


   bool system_window::window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      // The interaction's handler tells the system of a font change: once, not again here.
      if (uMessage == WM_FONTCHANGE)
      {

         ::pointer < window > pwindowHold(this);

         lresult = 0;

         return guarded_route_typed_message(lresult, uMessage, wparam, lparam);

      }

      return ::windowing_win32::window::window_procedure(lresult, uMessage, wparam, lparam);

   }


} // namespace windowing_win32
