#include "veru/platform/system.h"

#include "veru/datetime/datetime.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/object/critical_section_lock.h"
#include "veru/datetime/sleep.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/payload_text/url_context.h"
#include "veru/platform/session.h"
#include "veru/regular_expression/context.h"
#include "veru/task/os_thread.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"

#include <utility>


namespace platform
{


   namespace
   {


      // Priority 50, nothing else: the start record of the system's and session 0's threads.
      void branch_task(::task * ptask)
      {

         ::task_start_attributes attributes;

         attributes.m_iPriority = 50;

         // A fresh start event for this start: the branch waits on it until the thread began.
         ptask->m_phappeningInitialization.release();

         // A session is a plain task: it runs until it is asked to finish, as threads do.
         ptask->m_eflagTask |= e_task_flag_keep_looping;

         ptask->create_thread(false, attributes);

      }


   } // namespace


   bool wait_for_task_end(::task * ptask, const ::veru::time & timeWait)
   {

      auto timeStart = ::veru::time::now();

      // The running flag goes down before the thread's end steps; its handle is cleared after
      // them, so only then has the task let go of what it holds.
      while (ptask->has_running_thread() || ptask->m_hThread)
      {

         if (::veru::time::now() - timeStart >= timeWait)
         {

            return false;

         }

         ::operating_system::sleep_milliseconds(10);

      }

      return true;

   }


   ::task * system::system_task_part()
   {

      return dynamic_cast < ::task * >(this);

   }


   void system::on_before_system_task_main()
   {

   }


   void system::on_after_system_task_main()
   {

   }


   void system::branch_system_from_main_thread()
   {

      on_branch_system_from_main_thread_startup(nullptr);

   }


   void system::on_branch_system_from_main_thread_startup(::particle *)
   {

      auto ptask = system_task_part();

      // A system without a task part has no thread of its own: its start-up ran on the main one.
      if (!ptask || ptask->has_running_thread())
      {

         return;

      }

      trace_information_format("platform::system::on_branch_system_from_main_thread_startup START");

      branch_task(ptask);

      // A start that failed leaves no task to wait for.
      if (ptask->has_running_thread())
      {

         m_ptaskSystem = ptask;

      }

      trace_information_format("platform::system::on_branch_system_from_main_thread_startup END");

   }


   void system::on_system_thread_start_hook()
   {

      m_uSystemThreadId = ::os_thread::current_id();

      start_system();

      on_system_thread_start();

   }


   void system::on_system_thread_start()
   {

      check_dedication();

      create_departments();

      if (!m_papplication || !m_papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_session_start))
      {

         return;

      }

      create_session(0);

      auto psession = session(0);

      if (psession && !psession->has_running_thread())
      {

         branch_task(psession);

      }

   }


   void system::on_system_thread_end()
   {

      release_services_step();

   }


   void system::release_services_step()
   {

      release_services();

   }


   void system::release_services()
   {

      {

         // Engine contexts are asked for from any thread, under this lock.
         ::critical_section_lock lock(&m_pcriticalsectionFactory);

         m_mapregularexpressioncontext.clear();

      }

      ::pointer < ::directory_system > pdirectorysystem;

      ::pointer < ::file_system > pfilesystem;

      ::pointer < ::path_system > ppathsystem;

      ::pointer < ::url::url_context > purlcontext;

      ::pointer < ::datetime::datetime > pdatetime;

      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         m_bServicesReleased = true;

         pdirectorysystem = ::std::move(m_pdirectorysystem);

         pfilesystem = ::std::move(m_pfilesystem);

         ppathsystem = ::std::move(m_ppathsystem);

         purlcontext = ::std::move(m_purlcontext);

         pdatetime = ::std::move(m_pdatetime);

      }

      // Outside the lock: a service's end may ask the system for another.
      pdirectorysystem.release();

      pfilesystem.release();

      ppathsystem.release();

      purlcontext.release();

      pdatetime.release();

      release_networking();

      release_node();

      destroy_task_message_queue();

   }


   void system::finish_system_thread()
   {

      auto ptask = m_ptaskSystem.m_p;

      if (!ptask || !ptask->has_running_thread())
      {

         return;

      }

      // Session 0 first: its end posts its erasure to the system, which must still run then.
      if (auto psessionHeld = held_session(0))
      {

         psessionHeld->request_finish();

         wait_for_task_end(psessionHeld, m_timeSystemTaskWait);

      }

      ptask->request_finish();

      // The member is the system's own task part: kept, it would keep the system alive.
      if (wait_for_task_end(ptask, m_timeSystemTaskWait))
      {

         m_ptaskSystem.release();

      }

   }


} // namespace platform
