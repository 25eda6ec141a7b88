#include "innate_ui_win32/innate_ui/still.h"

#include "innate_ui_win32/innate_ui/icon.h"
#include "veru/function/callable_procedure.h"

#include <windows.h>


namespace innate_ui_win32
{


   still::still() = default;


   still::~still() = default;


   const wchar_t * still::native_class()
   {

      return L"STATIC";

   }


   unsigned int still::native_style(bool bChild)
   {

      return ::innate_ui_win32::window::native_style(bChild) | SS_LEFT;

   }


   void still::create_icon_still(::innate_ui::window * pwindowParent)
   {

      ::pointer < still > pstill(this);

      ::pointer < ::innate_ui_win32::window > pwindowParentWin32(dynamic_cast < ::innate_ui_win32::window * >(pwindowParent));

      send(::procedure_of([pstill, pwindowParentWin32]()
      {

         pstill->_create_child(pwindowParentWin32, pstill->::innate_ui_win32::window::native_style(true) | SS_ICON);

      }));

   }


   void still::_set_icon(::innate_ui_win32::icon * picon)
   {

      // A text still becomes a picture.
      auto uStyle = (unsigned int) ::GetWindowLongW(m_hwnd, GWL_STYLE);

      ::SetWindowLongW(m_hwnd, GWL_STYLE, (LONG) ((uStyle & ~SS_TYPEMASK) | SS_ICON));

      ::SendMessageW(m_hwnd, STM_SETICON, (WPARAM) picon->m_hicon, 0);

   }


} // namespace innate_ui_win32
