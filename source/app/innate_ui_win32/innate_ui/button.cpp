#include "innate_ui_win32/innate_ui/button.h"

#include "innate_ui_win32/innate_ui/icon.h"

#include <windows.h>


namespace innate_ui_win32
{


   button::button() = default;


   button::~button() = default;


   const wchar_t * button::native_class()
   {

      return L"BUTTON";

   }


   unsigned int button::native_style(bool bChild)
   {

      return ::innate_ui_win32::window::native_style(bChild) | WS_TABSTOP | BS_PUSHBUTTON;

   }


   void button::_set_icon(::innate_ui_win32::icon * picon)
   {

      // The button control takes an icon only with the icon style.
      ::SetWindowLongW(m_hwnd, GWL_STYLE, ::GetWindowLongW(m_hwnd, GWL_STYLE) | BS_ICON);

      ::SendMessageW(m_hwnd, BM_SETIMAGE, IMAGE_ICON, (LPARAM) picon->m_hicon);

   }


   void button::on_control_notification()
   {

      on_click();

   }


} // namespace innate_ui_win32
