#include "windowing_win32/windowing/window.h"

#include <windows.h>


namespace windowing_win32
{


   // The caret belongs to the thread; failing when there is none is harmless.
   void window::destroy_caret()
   {

      ::DestroyCaret();

   }


} // namespace windowing_win32
