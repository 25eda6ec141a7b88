#include "windowing_win32/windowing/window.h"

#include "veru/message/dispatcher.h"
#include "veru/message/message.h"

#include <dwmapi.h>


namespace windowing_win32
{


   bool window::extend_composition_frame()
   {

      BOOL bComposition = FALSE;

      // No composition, or no answer: the system draws the frame as it is.
      if (FAILED(::DwmIsCompositionEnabled(&bComposition)) || !bComposition)
      {

         return false;

      }

      const MARGINS margins{ 0, 0, 0, 0 };

      const bool bExtended = SUCCEEDED(::DwmExtendFrameIntoClientArea(m_hwnd, &margins));

      const DWORD dwPolicy = DWMNCRP_ENABLED;

      const bool bPolicy = SUCCEEDED(::DwmSetWindowAttribute(m_hwnd, DWMWA_NCRENDERING_POLICY, &dwPolicy, sizeof(dwPolicy)));

      return bExtended && bPolicy;

   }


   void window::on_message_activate_composition(::message::message *)
   {

      extend_composition_frame();

   }


   void window::on_message_composition_rendering_changed(::message::message * pmessage)
   {

      extend_composition_frame();

      pmessage->m_bHandled = true;

      pmessage->m_lresult = 0;

   }


} // namespace windowing_win32
