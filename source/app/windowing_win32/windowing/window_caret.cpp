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


   ::point_i32 window::get_caret_position()
   {

      POINT point{ 0, 0 };

      ::GetCaretPos(&point);

      return { (int) point.x, (int) point.y };

   }


   bool window::show_caret()
   {

      return ::ShowCaret(m_hwnd) != FALSE;

   }


   bool window::hide_caret()
   {

      return ::HideCaret(m_hwnd) != FALSE;

   }



} // namespace windowing_win32
