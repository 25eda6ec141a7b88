#pragma once


#include "veru/object/pointer.h"
#include "veru/task/task.h"


namespace platform
{


   class application;


   // The thread an application lives on: its start runs the application's start steps, its
   // end the application's end steps; in between it loops until it is asked to finish.
   class application_task :
      public ::task
   {
   public:


      // Held while the thread runs, so that the application outlives its own end steps.
      ::pointer < ::platform::application > m_papplication;


      application_task();
      ~application_task() override;


      // The requests queued on the application's handler, handled here on its thread.
      void handle_application_requests();

      void init_thread() override;
      void term_thread() override;


   };


} // namespace platform
