#pragma once


#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_listener.h"


namespace windowing_win32
{


   // An interaction whose native window only receives messages (parent HWND_MESSAGE): never
   // shown, no input, not a top-level window. Its listener hears every message first.
   class message_window :
      virtual public ::user::interaction_listener,
      public ::user::interaction
   {
   public:


      ::pointer < ::user::interaction_listener > m_plistener;


      message_window();
      ~message_window() override;


      // Binds the listener in place of any earlier one and makes the window on the calling
      // thread; with a listener the answer is its attachment's, else the creation's.
      virtual bool create_with_listener(const ::string & strName, ::user::interaction_listener * plistener);
      virtual void forward_to_listener(::message::message * pmessage, long long iA, long long iB);
      // Bit 0 of the interaction's flags: its window was made.
      virtual bool get_interaction_state_flag();
      // The interaction the native window reports.
      virtual ::user::interaction * forward_to_native_window();
      virtual void * get_window_handle();

      void message_handler(::message::message * pmessage) override;
      long long finalize() override;


   };


} // namespace windowing_win32
