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


      // The thread is named after the window's element.
      virtual void initialize_user_thread(::windowing::window * pwindow);

      // A message object meant for a window goes to the window's element: 1 when it went
      // there, the thread's own routing otherwise.
      virtual long long route_message_object(::message::message * pmessage);

      void process_message(::message::message * pmessage) override;
      // Each loop pass also dispatches the message objects posted to the thread.
      bool task_iteration() override;

      // Redraws belong to the graphics thread: one meant for a framework window is refused here,
      // traced, and the loop goes on.
      bool pump_message() override;

      // The queue shares its input with the main thread's; a thread the system refuses does
      // not run.
      void init_thread() override;
      bool run() override;
      // A window whose element still wants destruction goes with its finishing thread.
      void term_thread() override;


      long long finalize() override;


   protected:


      ::string window_element_name();


   };


} // namespace user
