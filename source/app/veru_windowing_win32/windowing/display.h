#pragma once


#include "veru/windowing/display.h"


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         // A desktop smaller than 800 x 600 on either side counts as 800 x 600.
         ::size_i32 main_screen_size_of_desktop(const ::size_i32 & sizeDesktop);


         // The display of Win32: the screen size is the desktop window's.
         class display :
            public ::veru::windowing::display
         {
         public:


            display();
            ~display() override;


            // The desktop's size, or 800 x 600 when either side is smaller than that.
            ::size_i32 get_main_screen_size() override;
            // In the order the system enumerates the monitors.
            bool get_monitor_rectangle(::collection::index iMonitor, ::rectangle_i32 & rectangle) override;


         };


      } // namespace windowing


   } // namespace veru


} // namespace win32
