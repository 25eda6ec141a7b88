#include "windowing_win32/windowing/window.h"


namespace windowing_win32
{


   bool window::hands_input_to_appearance()
   {

      return true;

   }


} // namespace windowing_win32
