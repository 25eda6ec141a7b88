#pragma once


#include "veru_windowing_win32/windowing/windows_windowing.h"


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         // The windowing of Win32: its thread pumps the native messages of the main loop.
         class windowing :
            public ::windows::windowing
         {
         public:


            windowing();
            ~windowing() override;


            // The current user's Windows theme preference; unreadable values read as light.
            virtual bool is_app_dark_mode();
            virtual bool is_system_dark_mode();
            virtual bool is_os_dark_mode();
            virtual void set_system_dark_mode(bool bDark);
            virtual void set_app_dark_mode(bool bDark);


            void initialize_windowing() override;
            void windowing_main_loop() override;
            void windowing_post_quit() override;
            // False once the quit message was taken; a kick-idle message ends the pass early.
            bool pump_available_messages() override;
            // A message still queued ends the wait at once: the wait wakes only for new ones.
            bool wait_for_synchronization(const ::veru::time & time) override;
            void _main_send(const ::function < void() > & procedure) override;
            void _main_post(const ::function < void() > & procedure) override;
            void kick_idle() override;
            ::pointer < ::user::activation_token > create_activation_token() override;
            void show_native_message_box(const ::pointer < ::particle > & pparticle) override;
            ::color::color get_background_color() override;
            bool is_dark_mode() override;
            void set_dark_mode(bool bDark) override;
            void update_background_color() override;
            // A theme change the system announced: the colour follows the current setting.
            void refresh_window_background_color() override;
            // This windowing serves the upper layer too.
            ::veru::windowing::windowing * upper_windowing() override;


         };


      } // namespace windowing


   } // namespace veru


} // namespace win32
