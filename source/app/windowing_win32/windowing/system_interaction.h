#pragma once


#include "veru/user/interaction/interaction.h"


namespace windowing_win32
{


   // The windowing's hidden window that hears the system's settings: the theme, the
   // installed fonts, the work area. A top-level window, never shown, so that the system's
   // broadcasts reach it.
   class system_interaction :
      public ::user::interaction
   {
   public:


      system_interaction();
      ~system_interaction() override;


      void install_message_routing(::channel * pchannel) override;
      bool is_system_interaction() override;

      // Makes the hidden native window on the calling thread.
      virtual void create_system_window();
      virtual void * get_window_handle();

      void on_message_destroy(::message::message * pmessage);
      void on_message_setting_change(::message::message * pmessage);


   };


   // The setting whose change tells that the system's colour set (light or dark) changed.
   constexpr char SYSTEM_COLOR_SET_TEXT[] = "ImmersiveColorSet";


   // The text a WM_SETTINGCHANGE carries: for wParam 0 the lParam's UTF-16 text when it is an
   // address (0x10000 and above); empty otherwise.
   ::string setting_change_text(unsigned int uMessage, unsigned long long wparam, long long lparam);


} // namespace windowing_win32
