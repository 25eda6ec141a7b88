#include "veru/task_tool/task_tool.h"
#include "veru/task_tool/task_tool_item.h"

#include "veru/atom/atom.h"
#include "veru/function/callable_procedure.h"
#include "veru/parallel/processor.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"

#include <chrono>


namespace
{


   // How often an idle worker looks whether its task was asked to finish.
   constexpr auto c_durationWorkerIdleCheck = std::chrono::milliseconds(100);


} // namespace


task_tool::task_tool() = default;


task_tool::~task_tool()
{

   stop_workers();

}


void task_tool::start_workers(int iWorkerCount)
{

   std::lock_guard lockRun(m_mutexRun);

   if (m_iWorkerCount > 0)
   {

      return;

   }

   if (iWorkerCount <= 0)
   {

      iWorkerCount = (int) ::operating_system::processor_count();

   }

   for (int i = 0; i < iWorkerCount; i++)
   {

      auto ptask = ::pointer < ::task >::initialize_new(this, new ::task);

      ptask->m_id = ::atom(::string("task_tool"));

      // The runs so far are not the worker's: one issued before its thread is up is.
      const auto uRunSeen = m_uRun;

      ptask->m_procedure = ::procedure_of([this, uRunSeen]() { worker_loop(uRunSeen); });

      // The tool is the workers' parent: whoever started them, they end with the tool.
      add_task(ptask);

      {

         std::lock_guard lock(m_mutex);

         m_iWorkersRunning++;

      }

      m_taskaWorker.add(ptask);

      ::task_start_attributes attributes;

      ptask->create_thread(true, attributes);

   }

   m_iWorkerCount = iWorkerCount;

}


int task_tool::worker_count() const
{

   return m_iWorkerCount;

}


void task_tool::run_items(::task_tool_item * const * ppitem, ::collection::count cItem)
{

   if (cItem <= 0)
   {

      return;

   }

   std::lock_guard lockRun(m_mutexRun);

   {

      std::lock_guard lock(m_mutex);

      m_ppitem = ppitem;

      m_cItem = cItem;

      m_iNextItem = 0;

      m_iItemsLeft = cItem;

      m_uRun++;

   }

   m_conditionWork.notify_all();

   // The caller takes items too: the run ends even when no worker is left to take them.
   run_available_items();

   std::unique_lock lock(m_mutex);

   m_conditionDone.wait(lock, [this]() { return m_iItemsLeft == 0; });

   m_ppitem = nullptr;

   m_cItem = 0;

}


void task_tool::run_available_items()
{

   while (true)
   {

      ::task_tool_item * pitem = nullptr;

      {

         std::lock_guard lock(m_mutex);

         if (m_iNextItem >= m_cItem)
         {

            return;

         }

         pitem = m_ppitem[m_iNextItem++];

      }

      try
      {

         pitem->run();

      }
      catch (...)
      {

         global_trace_warning_format("task_tool: an item's run threw; the other items go on");

      }

      bool bLast = false;

      {

         std::lock_guard lock(m_mutex);

         bLast = --m_iItemsLeft == 0;

      }

      if (bLast)
      {

         m_conditionDone.notify_all();

      }

   }

}


void task_tool::worker_loop(unsigned long long uRunSeen)
{

   auto ptask = ::current_task();

   while (true)
   {

      {

         std::unique_lock lock(m_mutex);

         m_conditionWork.wait_for(lock, c_durationWorkerIdleCheck, [&]() { return m_bStop || m_uRun != uRunSeen; });

         if (m_bStop || (ptask && !ptask->task_get_run()))
         {

            m_iWorkersRunning--;

            m_conditionDone.notify_all();

            return;

         }

         if (m_uRun == uRunSeen)
         {

            continue;

         }

         uRunSeen = m_uRun;

      }

      run_available_items();

   }

}


void task_tool::stop_workers()
{

   {

      std::lock_guard lock(m_mutex);

      m_bStop = true;

   }

   m_conditionWork.notify_all();

   std::unique_lock lock(m_mutex);

   m_conditionDone.wait(lock, [this]() { return m_iWorkersRunning == 0; });

}


long long task_tool::finalize()
{

   stop_workers();

   m_taskaWorker.clear();

   return ::object::finalize();

}
