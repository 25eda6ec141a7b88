#include "innate_ui_win32/innate_ui/button.h"

#include "innate_ui_win32/innate_ui/activation_context.h"
#include "veru/function/callable_procedure.h"

#include <windows.h>


namespace innate_ui_win32
{


   namespace
   {


      constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;


   } // namespace


   button::button() = default;


   button::~button() = default;


   void button::_create_child_window(::innate_ui_win32::window * pwindowParent)
   {

      auto hinstance = (HINSTANCE) ::GetWindowLongPtrW(pwindowParent->m_hwnd, GWLP_HINSTANCE);

      m_hwnd = ::innate_ui_win32::isolation_aware_create_window(0, L"BUTTON", L"", BUTTON_STYLE, 10, 10, 100, 100, pwindowParent->m_hwnd, nullptr, hinstance, nullptr);

   }


   bool button::on_command()
   {

      if (!m_procedureClick.is_set())
      {

         return false;

      }

      on_click();

      return true;

   }


   void button::set_icon(::innate_ui::icon * picon)
   {

      main_send(::procedure_of([]() {}));

   }


} // namespace innate_ui_win32
