#include "apex/interprocess/communication.h"

#include "apex/launcher/app_launcher.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/task_list.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"

#include <chrono>
#include <thread>


namespace interprocess
{


   namespace
   {


      constexpr int START_PERIOD_COUNT = 8;

      constexpr auto START_SLEEP = std::chrono::milliseconds(100);


      bool current_task_asked_to_stop()
      {

         auto ptask = ::current_task();

         return ptask && ptask->is_finishing();

      }


   } // namespace


   std::mutex * communication::start_mutex(const ::string & strApp)
   {

      std::lock_guard lock(m_mutexCommunication);

      auto & pmutex = m_mapStartMutex[std::string(strApp.c_str(), (size_t) strApp.length())];

      if (!pmutex)
      {

         pmutex = std::make_unique < std::mutex >();

      }

      return pmutex.get();

   }


   void communication::launch(const ::string & strApp)
   {

      ::pointer < ::apex::app_launcher > plauncher;

      ::factory::__øconstruct(this, factory_map(), plauncher);

      plauncher->setup(this, "x64", strApp);

      auto ptask = ::pointer < ::task >::adopt(new ::task());

      ptask->m_procedure = ::procedure_of([plauncher]() { plauncher->run(); });

      m_ptasklistLauncher->add(ptask);

      ptask->create_thread(false, ::task_start_attributes());

   }


   void communication::ensure_started(const ::scoped_string & scopedstrApp)
   {

      ::string strApp(scopedstrApp);

      std::lock_guard lockStart(*start_mutex(strApp));

      auto iaPid = get_pids(strApp);

      if (iaPid.empty())
      {

         launch(strApp);

         iaPid = get_pids(strApp);

      }

      // Periods of 10, 20, ... 80 sleeps: 36 s in all, for a program that starts slowly.
      for (int iPeriod = 1; iaPid.empty(); iPeriod++)
      {

         if (iPeriod > START_PERIOD_COUNT || current_task_asked_to_stop())
         {

            throw ::exception(::error_failed);

         }

         for (int iSleep = 0; iSleep < iPeriod * 10 && !current_task_asked_to_stop(); iSleep++)
         {

            std::this_thread::sleep_for(START_SLEEP);

         }

         iaPid = get_pids(strApp);

      }

      get_caller(strApp, iaPid.front());

   }


} // namespace interprocess
