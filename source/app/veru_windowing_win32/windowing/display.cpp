#include "veru_windowing_win32/windowing/display.h"

#include <windows.h>

#include <vector>


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         namespace
         {


            constexpr ::size_i32 SMALLEST_SCREEN{ 800, 600 };


            BOOL CALLBACK add_monitor(HMONITOR hmonitor, HDC, LPRECT, LPARAM lparam)
            {

               MONITORINFO monitorinfo{};

               monitorinfo.cbSize = sizeof(monitorinfo);

               if (::GetMonitorInfoW(hmonitor, &monitorinfo))
               {

                  ((std::vector < RECT > *) lparam)->push_back(monitorinfo.rcMonitor);

               }

               return TRUE;

            }


         } // namespace


         ::size_i32 main_screen_size_of_desktop(const ::size_i32 & sizeDesktop)
         {

            if (sizeDesktop.cx < SMALLEST_SCREEN.cx || sizeDesktop.cy < SMALLEST_SCREEN.cy)
            {

               return SMALLEST_SCREEN;

            }

            return sizeDesktop;

         }


         display::display() = default;


         display::~display() = default;


         ::size_i32 display::get_main_screen_size()
         {

            RECT rectangle{};

            ::GetWindowRect(::GetDesktopWindow(), &rectangle);

            return main_screen_size_of_desktop({ rectangle.right - rectangle.left, rectangle.bottom - rectangle.top });

         }


         bool display::get_monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle)
         {

            std::vector < RECT > recta;

            ::EnumDisplayMonitors(nullptr, nullptr, &add_monitor, (LPARAM) &recta);

            if (iMonitor < 0 || iMonitor >= (::collection::index) recta.size())
            {

               return false;

            }

            auto & rect = recta[(size_t) iMonitor];

            rectangle = { rect.left, rect.top, rect.right, rect.bottom };

            return true;

         }


      } // namespace windowing


   } // namespace veru


} // namespace win32
