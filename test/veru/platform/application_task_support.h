#pragma once


#include "../windowing/recording_windowing.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/factory/factory.h"
#include "veru/platform/application.h"
#include "veru/platform/application_task.h"
#include "veru/platform/system.h"
#include "veru/datetime/sleep.h"


namespace application_task_test
{


   // The windowing an application's menu step tells about the menu.
   inline void add_windowing(::platform::system * psystem)
   {

      psystem->m_pfactoryProcess->add_factory_item < ::windowing_test::recording_windowing, ::veru::windowing::windowing >();

      // What the windowing's loading makes first: with it, no component is looked for.
      psystem->m_pfactoryProcess->add_factory_item < ::nano::graphics::graphics, ::nano::graphics::graphics >();

   }


   // Until its end steps are over (the thread's handle goes last).
   inline bool task_runs(::platform::application * papplication)
   {

      return papplication->m_papplicationtask && papplication->m_papplicationtask->m_hThread;

   }


   // Closes the application and waits until its thread has run its end steps.
   inline void close_and_wait(::platform::application * papplication)
   {

      papplication->try_close_application();

      while (task_runs(papplication))
      {

         ::sleep({ 0, 1'000'000 });

      }

   }


} // namespace application_task_test
