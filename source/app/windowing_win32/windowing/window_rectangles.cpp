#include "windowing_win32/windowing/window.h"

#include "veru/geometry/rectangle_difference.h"


namespace windowing_win32
{


   namespace
   {


      ::rectangle_i32 stacked_rectangle_of(const RECT & rect)
      {

         return { (int) rect.left, (int) rect.top, (int) rect.right, (int) rect.bottom };

      }


   } // namespace


   std::vector < ::rectangle_i32 > window::list_window_rectangles()
   {

      RECT rectWindow{};

      if (!::IsWindowVisible(m_hwnd) || ::IsIconic(m_hwnd) || !::GetWindowRect(m_hwnd, &rectWindow))
      {

         return {};

      }

      // Every shown window above this one in the z-order, of any process, hides what it covers.
      std::vector < ::rectangle_i32 > rectangleaAbove;

      for (HWND hwnd = ::GetWindow(m_hwnd, GW_HWNDPREV); hwnd; hwnd = ::GetWindow(hwnd, GW_HWNDPREV))
      {

         RECT rect{};

         if (::IsWindowVisible(hwnd) && !::IsIconic(hwnd) && ::GetWindowRect(hwnd, &rect))
         {

            rectangleaAbove.push_back(stacked_rectangle_of(rect));

         }

      }

      return ::rectangle_difference(stacked_rectangle_of(rectWindow), rectangleaAbove);

   }


} // namespace windowing_win32
