#include "veru_windowing_win32/windowing/windowing.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/message_box/message_box.h"
#include "veru/platform/system.h"
#include "veru/task/current_task.h"
#include "veru/windowing/message_box_style.h"
#include "veru_windows_common/registry/registry_key.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "veru_windowing_win32/windowing/message_box_result.h"

#include <windows.h>


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         namespace
         {


            constexpr const char * PERSONALIZE_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
            constexpr const char * APPS_USE_LIGHT_THEME = "AppsUseLightTheme";
            constexpr const char * SYSTEM_USES_LIGHT_THEME = "SystemUsesLightTheme";
            // Carries no work: it only ends the pump's current pass.
            constexpr UINT KICK_IDLE_MESSAGE = 0x36A;
            constexpr UINT BROADCAST_TIMEOUT_MILLISECONDS = 1000;
            constexpr ::color::color DARK_BACKGROUND{ 0, 0, 0, 255 };
            constexpr ::color::color LIGHT_BACKGROUND{ 255, 255, 255, 255 };


            ::platform::system * process_system()
            {

               return dynamic_cast < ::platform::system * >(::process_platform);

            }


            // A missing key or value, a value of another type and any failure read as light.
            bool read_dark_value(const char * pszName)
            {

               try
               {

                  ::veru_windows::registry::key key;

                  unsigned int uValue = 0;

                  return key.open(HKEY_CURRENT_USER, PERSONALIZE_KEY, false) && key.get_dword(pszName, uValue) && uValue == 0;

               }
               catch (...)
               {

                  return false;

               }

            }


            void write_dark_value(const char * pszName, bool bDark)
            {

               ::veru_windows::registry::key key;

               key.open(HKEY_CURRENT_USER, PERSONALIZE_KEY, true);

               key.set_dword(pszName, (unsigned int) ((unsigned char) bDark ^ 1));

            }


            ::wstring wide(const ::string & str)
            {

               return ::wstring(str.c_str(), str.length());

            }


         } // namespace


         windowing::windowing()
         {

            m_eflagTask |= e_task_flag_has_message_loop | e_task_flag_keep_looping;

         }


         windowing::~windowing() = default;


         bool windowing::is_app_dark_mode()
         {

            return read_dark_value(APPS_USE_LIGHT_THEME);

         }


         bool windowing::is_system_dark_mode()
         {

            return read_dark_value(SYSTEM_USES_LIGHT_THEME);

         }


         bool windowing::is_os_dark_mode()
         {

            return is_app_dark_mode() || is_system_dark_mode();

         }


         void windowing::set_system_dark_mode(bool bDark)
         {

            write_dark_value(SYSTEM_USES_LIGHT_THEME, bDark);

         }


         void windowing::set_app_dark_mode(bool bDark)
         {

            write_dark_value(APPS_USE_LIGHT_THEME, bDark);

         }


         void windowing::initialize_windowing()
         {

            trace_information_format("windowing_system_win32::windowing::initialize_windowing_system");

            trace_information_format("windowing_system_win32::windowing::initialize_windowing_system going to call init_threads");

            auto psystem = process_system();

            if (!psystem || !psystem->veru_windowing()->init_threads())
            {

               throw ::exception(::error_failed, "Failed to init threads for initializing windowing");

            }

            update_background_color();

         }


         void windowing::windowing_main_loop()
         {

            init_thread();

            on_start_main_loop();

            if (auto psystem = process_system())
            {

               psystem->post_application_start_request();

               psystem->defer_post_initial_request();

               psystem->post_application_started_request();

            }

            // The thread-start trace is the first step of the task's body.
            main();

            // The thread that ran the loop no longer names this task.
            unregister_thread();

            ::set_current_task(nullptr);

         }


         void windowing::windowing_post_quit()
         {

            _main_post(::procedure_of([]() { ::PostQuitMessage(0); }));

         }


         bool windowing::pump_available_messages()
         {

            MSG msg{};

            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {

               if (msg.message == WM_QUIT)
               {

                  request_finish();

                  return false;

               }

               if (msg.message == KICK_IDLE_MESSAGE)
               {

                  return true;

               }

               ::TranslateMessage(&msg);

               ::DispatchMessageW(&msg);

            }

            return true;

         }


         // The pump stops at a kick-idle message and leaves what follows it queued; the task's
         // wait would not count those as arrived and let them lie until the next input.
         bool windowing::wait_for_synchronization(const ::veru::time & time)
         {

            MSG msg{};

            if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            {

               return true;

            }

            return ::task::wait_for_synchronization(time);

         }


         void windowing::_main_send(const ::function < void() > & procedure)
         {

            procedure();

         }


         void windowing::_main_post(const ::function < void() > & procedure)
         {

            post_procedure(procedure);

         }


         void windowing::kick_idle()
         {

            ::PostThreadMessageW((DWORD) m_uThreadId, KICK_IDLE_MESSAGE, 0, 0);

         }


         ::pointer < ::user::activation_token > windowing::create_activation_token()
         {

            auto pactivationtoken = ::pointer < ::win32::veru::windowing::activation_token >::initialize_new(this, new ::win32::veru::windowing::activation_token(::current_task()));

            return ::pointer < ::user::activation_token >(pactivationtoken.m_p);

         }


         void windowing::show_native_message_box(const ::pointer < ::particle > & pparticle)
         {

            auto pmessagebox = ::is_set(pparticle.m_p) ? dynamic_cast < ::message_box * >(pparticle.m_p) : nullptr;

            if (!pmessagebox)
            {

               return;

            }

            auto uStyle = ::veru::windowing::message_box_style(pmessagebox->m_iBoxFlags);

            auto wstrMessage = wide(pmessagebox->m_strMessage);

            auto wstrTitle = wide(pmessagebox->m_strTitle);

            auto iAnswer = ::MessageBoxW(nullptr, wstrMessage.c_str(), wstrTitle.c_str(), uStyle);

            pmessagebox->m_payloadResult = ::atom(10, ::message_box_result(iAnswer));

         }


         ::color::color windowing::get_background_color()
         {

            return is_dark_mode() ? DARK_BACKGROUND : LIGHT_BACKGROUND;

         }


         bool windowing::is_dark_mode()
         {

            return is_os_dark_mode();

         }


         void windowing::set_dark_mode(bool bDark)
         {

            set_system_dark_mode(bDark);

            set_app_dark_mode(bDark);

            ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM) L"ImmersiveColorSet", SMTO_NORMAL, BROADCAST_TIMEOUT_MILLISECONDS, nullptr);

         }


         void windowing::update_background_color()
         {

            auto color = get_background_color();

            ::string strTrace;

            strTrace.format("\n\n\nWindow Background Color rgb(%d,%d,%d)\n\n", color.m_uchRed, color.m_uchGreen, color.m_uchBlue);

            ::output_debug_string(strTrace);

            if (auto psystem = process_system())
            {

               psystem->set_background_color(color);

            }

            set_theme_change_time(::veru::time::now());

         }


         void windowing::refresh_window_background_color()
         {

            update_background_color();

         }


         ::veru::windowing::windowing * windowing::upper_windowing()
         {

            return this;

         }


      } // namespace windowing


   } // namespace veru


} // namespace win32
