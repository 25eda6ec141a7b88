#include "innate_ui_win32/innate_ui/innate_ui.h"

#include "innate_ui_win32/innate_ui/window_message.h"

#include <windows.h>


namespace innate_ui_win32
{


   innate_ui::innate_ui() = default;


   innate_ui::~innate_ui()
   {

      // The quit request goes only to the interface's own thread, as a thread message.
      if (m_iThreadId != 0)
      {

         ::PostThreadMessageW(m_iThreadId, ::innate_ui_win32::WM_QUIT_INTERFACE_THREAD, 0, 0);

      }

   }


   ::innate_ui_win32::innate_ui * system_service()
   {

      return dynamic_cast < ::innate_ui_win32::innate_ui * >(::innate_ui::system_innate_ui());

   }


} // namespace innate_ui_win32
