#pragma once


#include "veru/thread/thread.h"


namespace windowing { class window; }


namespace user
{


   // The thread of a top-level element's native window: it runs the window's messages and the
   // procedures handed to the window.
   class thread :
      public ::thread
   {
   public:


      ::pointer < ::windowing::window > m_pwindow;


      thread();
      ~thread() override;


      virtual void initialize_user_thread(::windowing::window * pwindow);

      // Redraws belong to the graphics thread: one meant for a framework window is refused here,
      // traced, and the loop goes on.
      bool pump_message() override;


      long long finalize() override;


   };


} // namespace user
