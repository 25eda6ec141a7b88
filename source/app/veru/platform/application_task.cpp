#include "veru/platform/application_task.h"

#include "veru/platform/application.h"


namespace platform
{


   application_task::application_task()
   {

      m_eflagTask |= e_task_flag_keep_looping;

   }


   application_task::~application_task() = default;


   void application_task::init_thread()
   {

      ::task::init_thread();

      m_papplication->on_task_start();

      // What the session queued before the thread ran.
      handle_application_requests();

   }


   void application_task::handle_application_requests()
   {

      m_papplication->handle_queued_requests();

   }


   void application_task::term_thread()
   {

      ::pointer < ::platform::application > papplication(m_papplication);

      try
      {

         papplication->on_task_end();

      }
      catch (...)
      {

      }

      ::task::term_thread();

      m_papplication.release();

   }


} // namespace platform
