#include "windowing_win32/user/message_window.h"

#include "veru/message/message.h"
#include "windowing_win32/user/message_only_window.h"
#include "windowing_win32/windowing/calling_thread_window.h"
#include "windowing_win32/windowing/window.h"

#include <windows.h>


namespace windowing_win32
{


   message_window::message_window() = default;


   message_window::~message_window() = default;


   bool message_window::create_with_listener(const ::string & strName, ::user::interaction_listener * plistener)
   {

      m_plistener = plistener;

      m_strWindowText = strName;

      bool bCreated = true;

      if (!m_pwindow)
      {

         auto pwindow = ::pointer < message_only_window >::adopt(new message_only_window());

         ::windowing_win32::create_on_calling_thread(this, pwindow);

         bCreated = ::is_set(get_window_handle());

      }

      if (m_plistener)
      {

         return m_plistener->on_listener_attached(this);

      }

      return bCreated;

   }


   void message_window::forward_to_listener(::message::message * pmessage, long long iA, long long iB)
   {

      // Held for the call: the listener may be replaced while it handles the message.
      ::pointer < ::user::interaction_listener > plistener(m_plistener);

      if (plistener)
      {

         plistener->on_interaction_message(pmessage, iA, iB);

      }

   }


   bool message_window::get_interaction_state_flag()
   {

      return (m_eflag & ::user::e_flag_created) != 0;

   }


   ::user::interaction * message_window::forward_to_native_window()
   {

      return m_pwindow ? m_pwindow->m_pinteractionHost : nullptr;

   }


   void * message_window::get_window_handle()
   {

      return m_pwindow ? m_pwindow->native_handle() : nullptr;

   }


   void message_window::message_handler(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return;

      }

      forward_to_listener(pmessage, 0, 0);

      if (!pmessage->m_bHandled)
      {

         ::user::interaction::message_handler(pmessage);

      }

   }


   long long message_window::finalize()
   {

      m_plistener.release();

      return ::user::interaction::finalize();

   }


} // namespace windowing_win32
