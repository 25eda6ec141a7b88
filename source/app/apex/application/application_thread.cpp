#include "apex/application/application.h"

#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/message/message.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "veru/task/task_start_attributes.h"


namespace apex
{


   namespace
   {


      constexpr unsigned long long CLOSE_ASKING_FIRST = 1;


      // The finished event is set however the run ends.
      class finished_event_guard
      {
      public:


         ::task * m_ptask;


         explicit finished_event_guard(::task * ptask) : m_ptask(ptask) {}


         ~finished_event_guard()
         {

            if (m_ptask->m_phappeningFinalized)
            {

               m_ptask->m_phappeningFinalized->set_happening();

            }

         }


      };


   } // namespace


   void application::install_message_routing(::channel * pchannel)
   {

      pchannel->add_message_handler(::e_message_close, ::message::dispatcher(this, &application::on_message_close));

      add_command_handler("try_close_application", ::message::dispatcher(this, &application::on_command_try_close_application));

      add_command_handler("switch_context_theme", ::message::dispatcher(this, &application::on_command_switch_context_theme));

      add_command_handler("show_about_box", ::message::dispatcher(this, &application::on_command_show_about_box));

   }


   void application::on_message_close(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

      if (pmessage->m_wparam != CLOSE_ASKING_FIRST)
      {

         close();

         return;

      }

      if (!close_if_allowed(0, 0))
      {

         pmessage->m_lresult = -1;

      }

   }


   void application::on_command_try_close_application(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

      try_close_application();

   }


   void application::on_command_switch_context_theme(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

      on_switch_context_theme();

   }


   void application::on_switch_context_theme()
   {

   }


   void application::on_command_show_about_box(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

      // No command of this program carries an activation token.
      show_about_box(nullptr);

   }


   void application::try_close_application()
   {

      post_message(::e_message_close_id, CLOSE_ASKING_FIRST, 0);

   }


   void application::close_without_asking()
   {

      post_message(::e_message_close_id, 0, 0);

   }


   bool application::can_close(long long, long long)
   {

      return true;

   }


   bool application::close_if_allowed(long long iA, long long iB)
   {

      if (!can_close(iA, iB))
      {

         return false;

      }

      close();

      return true;

   }


   void application::close()
   {

      request_finish();

   }


   void application::exit_application()
   {

      close_if_allowed(0, 0);

   }


   void application::start_task()
   {

      if (has_running_thread())
      {

         return;

      }

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      create_thread_synchronously(attributes);

   }


   ::task * application::application_thread()
   {

      return this;

   }


   void application::init_thread()
   {

      ::thread::init_thread();

      // The start steps include the single-instance check: a refused copy ends its main loop.
      try
      {

         on_task_start();

      }
      catch (const ::exit_exception & exitexception)
      {

         m_iExitLevel = exitexception.m_iExit;

         release_failed_start();

         on_start_refused();

         throw;

      }
      catch (...)
      {

         release_failed_start();

         throw;

      }

      handle_queued_requests();

   }


   void application::release_failed_start()
   {

      release_interprocess_channel();

      clear_exclusives();

   }


   void application::on_start_refused()
   {

   }


   void application::term_thread()
   {

      try
      {

         on_task_end();

      }
      catch (...)
      {

      }

      ::thread::term_thread();

   }


   void application::main()
   {

      notify_thread_started();

      m_bHandlingEnabled = true;

      run_application_thread();

   }


   void application::run_application_thread()
   {

      finished_event_guard guard(this);

      if (auto pchannel = dynamic_cast < ::channel * >(::current_task()))
      {

         install_message_routing(pchannel);

      }

      m_bMessageRoutingInstalled = true;

      try
      {

         ::thread::run();

      }
      catch (const ::exit_exception &)
      {

         // The run ends with it; the guard still sets the finished event.
         throw;

      }
      catch (const ::exception & exception)
      {

         // Shown; an exit status is thrown on, and ends the run too.
         handle_exception(exception);

      }
      catch (...)
      {

      }

   }


} // namespace apex
