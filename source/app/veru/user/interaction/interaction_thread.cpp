#include "veru/user/interaction/interaction.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task.h"
#include "veru/task/thread_record.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      // The wait of host_send when the procedure names none.
      constexpr ::veru::time HOST_SEND_DEFAULT_TIMEOUT{ 15, 0 };


   } // namespace


   bool interaction::on_user_thread_start()
   {

      return false;

   }


   ::task * interaction::get_user_thread()
   {

      auto puserinteractionHost = get_host_or_self();

      // Held: a thread posting to a window that is going may see it let go of meanwhile.
      auto pwindow = ::is_set(puserinteractionHost) ? puserinteractionHost->held_native_window() : nullptr;

      if (!pwindow)
      {

         return nullptr;

      }

      return pwindow->m_puserthread;

   }


   bool interaction::is_user_thread()
   {

      // Without a host window no thread is the element's; serials start at 1, so a task not
      // running (serial 0) matches no thread.
      auto ptask = get_user_thread();

      return ::is_set(ptask) && ptask->m_iThreadSerial == ::current_thread_serial();

   }


   bool interaction::is_on_user_thread()
   {

      auto ptask = get_user_thread();

      return ::is_set(ptask) && ptask->is_current_task();

   }


   void interaction::send_to_user_thread(const ::function < void() > & procedure)
   {

      ::pointer < ::task > ptask(get_user_thread());

      if (!ptask || ptask->is_current_task())
      {

         procedure();

         return;

      }

      ptask->_send(procedure, nullptr, 0);

   }


   void interaction::post_to_user_thread(const ::function < void() > & procedure)
   {

      ::pointer < ::task > ptask(get_user_thread());

      if (!ptask)
      {

         // A host window without a user thread queues it on its native window's thread.
         if (auto pwindow = windowing_window())
         {

            pwindow->post_procedure(procedure);

            return;

         }

         procedure();

         return;

      }

      // Queued also when called on the user thread itself.
      ptask->post_procedure(procedure);

   }


   void interaction::schedule_on_user_thread(const ::function < void() > & procedure)
   {

      ::pointer < ::task > ptask(get_user_thread());

      if (!ptask)
      {

         procedure();

         return;

      }

      ptask->call_by_kind(::windowing::e_window_route_schedule, procedure);

   }


   void interaction::host_send(const ::function < void() > & procedure)
   {

      auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

      // The wrapper holds its own references: after a time-out the caller is gone, and a late
      // run still finds the procedure and the event alive.
      schedule_on_user_thread(::procedure_of([procedure, phappening]()
      {

         procedure();

         phappening->set_happening();

      }));

      auto timeTimeout = procedure.m_pbase ? procedure.m_pbase->timeout() : HOST_SEND_DEFAULT_TIMEOUT;

      bool bSet = false;

      try
      {

         bSet = phappening->_timed_wait(timeTimeout);

      }
      catch (const ::exception &)
      {

      }

      if (!bSet)
      {

         throw ::exception(::e_status(-2), "host_send: the procedure did not run in time");

      }

   }


   void interaction::hide_and_then_destroy()
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         throw ::exception(::e_status(-2), "hide_and_then_destroy: the element has no window");

      }

      ::pointer < ::user::interaction > pinteraction(this);

      ::pointer < ::windowing::window > pwindowHold(pwindow);

      pwindow->call_by_kind(::windowing::e_window_route_schedule, ::procedure_of([pinteraction, pwindowHold]()
      {

         // The destruction follows from the show-window handling once the hide has reached
         // the native window.
         if (pinteraction->m_eflag & e_flag_parent_link_only)
         {

            pwindowHold->m_uchStateFlags |= 7;

         }
         else
         {

            pinteraction->m_uchInteractionFlags |= 2;

         }

         pinteraction->display(::e_display_hide);

         pinteraction->set_need_redraw({}, {});

         pinteraction->post_redraw();

      }));

   }


   float interaction::get_native_window_dpi()
   {

      auto pwindow = windowing_window();

      return ::is_set(pwindow) ? pwindow->get_dpi_value() : 0.0f;

   }


} // namespace user
