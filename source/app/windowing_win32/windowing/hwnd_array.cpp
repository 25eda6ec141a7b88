#include "windowing_win32/windowing/hwnd_array.h"

#include <windows.h>


namespace windowing_win32
{


   namespace
   {


      BOOL CALLBACK add_visible_window(HWND hwnd, LPARAM lparam)
      {

         if (::IsWindowVisible(hwnd))
         {

            ((::windows::hwnd_array *) lparam)->add(hwnd);

         }

         return TRUE;

      }


   } // namespace


   ::pointer < ::windows::hwnd_array > list_visible_desktop_windows()
   {

      auto phwnda = ::pointer < ::windows::hwnd_array >::adopt(new ::windows::hwnd_array());

      ::EnumDesktopWindows(nullptr, &add_visible_window, (LPARAM) phwnda.m_p);

      return phwnda;

   }


} // namespace windowing_win32
