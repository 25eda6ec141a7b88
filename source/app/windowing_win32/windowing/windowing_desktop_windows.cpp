#include "windowing_win32/windowing/windowing.h"

#include "windowing_win32/windowing/hwnd_array.h"

#include <windows.h>


namespace windowing_win32
{


   bool windowing::is_point_over_other_window(const ::point_i32 & pointScreen, void * oswindowExcluded, int iMargin)
   {

      auto phwnda = list_visible_desktop_windows();

      for (auto hwnd : *phwnda)
      {

         if (hwnd == (HWND) oswindowExcluded)
         {

            continue;

         }

         RECT rect{};

         if (!::GetWindowRect(hwnd, &rect))
         {

            continue;

         }

         // In 64 bits: a margin at the end of int neither wraps nor moves the edges past the end.
         const long long iGrow = (long long) iMargin + 1;

         if (pointScreen.x >= rect.left - iGrow && pointScreen.x <= rect.right + iGrow
            && pointScreen.y >= rect.top - iGrow && pointScreen.y <= rect.bottom + iGrow)
         {

            return true;

         }

      }

      return false;

   }


} // namespace windowing_win32
