#include "windowing_win32/windowing/appearance_change.h"

#include "veru/atom/atom.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/windowing/windowing.h"
#include "windowing_win32/windowing/system_interaction.h"

#include <windows.h>


namespace windowing_win32
{


   namespace
   {


      constexpr long long TOPIC_APPEARANCE_CHANGE = 0x10008C;


   } // namespace


   bool is_appearance_change_message(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      if (uMessage == WM_THEMECHANGED || uMessage == WM_SYSCOLORCHANGE)
      {

         return true;

      }

      return setting_change_text(uMessage, wparam, lparam) == SYSTEM_COLOR_SET_TEXT;

   }


   void on_appearance_change_message(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      if (!is_appearance_change_message(uMessage, wparam, lparam))
      {

         return;

      }

      if (auto pwindowing = ::veru::windowing::system_windowing_if_any())
      {

         pwindowing->refresh_window_background_color();

      }

      if (auto pmanager = dynamic_cast < ::manager * >(::platform::current_system()))
      {

         pmanager->signal_default(::atom(1, TOPIC_APPEARANCE_CHANGE));

      }

   }


} // namespace windowing_win32
