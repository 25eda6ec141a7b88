#include "veru_windowing_win32/windowing/display.h"

#include <windows.h>


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         namespace
         {


            constexpr ::size_i32 SMALLEST_SCREEN{ 800, 600 };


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


      } // namespace windowing


   } // namespace veru


} // namespace win32
