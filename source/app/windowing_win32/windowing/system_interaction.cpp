#include "windowing_win32/windowing/system_interaction.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/message/dispatcher.h"
#include "veru/message/message.h"
#include "veru/text/utf16_to_utf8.h"
#include "veru/windowing/windowing.h"
#include "veru_windowing_win32/windowing/font_list_change.h"
#include "windowing_win32/windowing/calling_thread_window.h"
#include "windowing_win32/windowing/system_window.h"

#include <windows.h>

#include <vector>


namespace windowing_win32
{


   ::string setting_change_text(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      // Signed: a negative value is no address a text lies at.
      if (uMessage != WM_SETTINGCHANGE || wparam != 0 || lparam < 0x10000)
      {

         return {};

      }

      auto pwide = (const wd16_character *) (::INT_PTR) lparam;

      const long long iLength = utf16_to_utf8_length(pwide, -1);

      ::std::vector < char > bytes((::std::size_t) iLength + 1);

      utf16_to_utf8(bytes.data(), pwide, -1);

      return ::string(bytes.data(), iLength);

   }


   system_interaction::system_interaction()
   {

      // Not a window the system object registers, and no frame decoration.
      m_eflag &= ~::user::e_flag_pending_os_window;

      m_bFrameWindow = false;

   }


   system_interaction::~system_interaction() = default;


   void system_interaction::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      if (::is_null(pchannel))
      {

         return;

      }

      pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &system_interaction::on_message_destroy));

      pchannel->add_message_handler(::e_message_display_change, ::message::dispatcher(this, &system_interaction::on_message_setting_change));

      pchannel->add_message_handler((::enum_message) WM_SETTINGCHANGE, ::message::dispatcher(this, &system_interaction::on_message_setting_change));

      pchannel->add_message_handler((::enum_message) WM_FONTCHANGE, ::message::dispatcher(this, &system_interaction::on_message_setting_change));

   }


   bool system_interaction::is_system_interaction()
   {

      return true;

   }


   void system_interaction::create_system_window()
   {

      if (m_pwindow)
      {

         return;

      }

      auto pwindow = ::pointer < ::windowing_win32::system_window >::adopt(new ::windowing_win32::system_window());

      ::windowing_win32::create_on_calling_thread(this, pwindow);

   }


   void * system_interaction::get_window_handle()
   {

      return m_pwindow ? m_pwindow->native_handle() : nullptr;

   }


   void system_interaction::on_message_destroy(::message::message *)
   {

      ::output_debug_string("system_interaction::on_message_destroy");

   }


   void system_interaction::on_message_setting_change(::message::message * pmessage)
   {

      const auto uMessage = (unsigned int) pmessage->m_emessage;

      if (uMessage == WM_FONTCHANGE)
      {

         ::windows::signal_font_list_changed();

         return;

      }

      if (setting_change_text(uMessage, pmessage->m_wparam, pmessage->m_lparam) == SYSTEM_COLOR_SET_TEXT)
      {

         if (auto pwindowing = ::veru::windowing::system_windowing_if_any())
         {

            pwindowing->refresh_window_background_color();

         }

         return;

      }

      if (uMessage == ::e_message_display_change || (uMessage == WM_SETTINGCHANGE && pmessage->m_wparam == SPI_SETWORKAREA))
      {

         ::output_debug_string("WM_SETTINGCHANGE SPI_SETWORKAREA");

      }

   }


} // namespace windowing_win32
