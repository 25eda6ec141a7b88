#include "windowing_win32/windowing/window.h"

#include <windows.h>


namespace windowing_win32
{


   // The caret belongs to the thread; failing when there is none is harmless.
   void window::destroy_caret()
   {

      ::DestroyCaret();

   }


   void window::set_caret_position(const ::point_i32 & point)
   {

      ::SetCaretPos(point.x, point.y);

   }


} // namespace windowing_win32
