#include "innate_ui_win32/innate_ui/dialog.h"

#include "innate_ui_win32/innate_ui/activation_context.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru_windowing_win32/windowing/window_procedure.h"

#include <windows.h>


namespace innate_ui_win32
{


   dialog::dialog() = default;


   dialog::~dialog() = default;


   void dialog::fill_window_class(::tagWNDCLASSEXW & wndclass)
   {

      ::innate_ui_win32::window::fill_window_class(wndclass);

      wndclass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);

   }


   void dialog::_create_window()
   {

      auto wstrClass = get_class_name_wide();

      m_hwnd = ::innate_ui_win32::isolation_aware_create_window(0, wstrClass.c_str(), L"", WS_POPUPWINDOW | WS_DLGFRAME, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, ::windows::framework_window_module(), static_cast < ::windows::window * >(this));

      if (m_hwnd)
      {

         ::innate_ui::system_innate_ui()->add_window(this);

      }

   }


} // namespace innate_ui_win32
