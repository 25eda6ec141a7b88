#pragma once


#include "veru/string/string.h"
#include "veru/user/interaction/user_message.h"


namespace user { class interaction; }


// The typed window messages that carry a window's state changes. They add data only; the
// factory fills it from the native parameters.
namespace message
{


   class create :
      public ::user::message
   {
   public:


      create();
      ~create() override;


      // Refuses the window: result -1, and the text as an error trace of the message.
      virtual void failed(const ::string & strText);


   };


   class activate :
      public ::user::message
   {
   public:


      // 0 inactive, 1 active, 2 activated by a click.
      int m_iActivation = 0;
      // The element of the window on the other side of the change; null when none is ours.
      ::user::interaction * m_pinteractionOther = nullptr;
      bool m_bMinimized = false;


      activate();
      ~activate() override;


   };


   class nc_activate :
      public ::user::message
   {
   public:


      bool m_bActive = false;


      nc_activate();
      ~nc_activate() override;


   };


   class show_window :
      public ::user::message
   {
   public:


      bool m_bShow = false;
      int m_iStatus = 0;


      show_window();
      ~show_window() override;


   };


   class kill_keyboard_focus :
      public ::user::message
   {
   public:


      // The native handle of the window that receives the focus.
      unsigned long long m_oswindowNew = 0;


      kill_keyboard_focus();
      ~kill_keyboard_focus() override;


   };


   class timer :
      public ::user::message
   {
   public:


      int m_iTimer = 0;


      timer();
      ~timer() override;


   };


   // The messages below keep their data in the parameters, as the system passes them.
   class set_keyboard_focus : public ::user::message { public: set_keyboard_focus(); ~set_keyboard_focus() override; };
   class enable : public ::user::message { public: enable(); ~enable() override; };
   class mouse_activate : public ::user::message { public: mouse_activate(); ~mouse_activate() override; };
   class erase_bkgnd : public ::user::message { public: erase_bkgnd(); ~erase_bkgnd() override; };
   class set_cursor : public ::user::message { public: set_cursor(); ~set_cursor() override; };
   // Built by the element's right-button handling, never by the factory; the position is m_point.
   class context_menu : public ::user::message { public: context_menu(); ~context_menu() override; };


} // namespace message
