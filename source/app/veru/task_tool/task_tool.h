#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/object.h"

#include <atomic>
#include <condition_variable>
#include <mutex>


class task;
class task_tool_item;


// Worker tasks that run a set of items at once: each item's run is called once, on one of
// the workers, and the call returns when all have run. The workers wait between runs and
// stop when the tool is finalized or destroyed.
class task_tool :
   virtual public ::object
{
public:


   task_tool();
   ~task_tool() override;


   // Starts the workers: the processor count when iWorkerCount is 0 or less.
   void start_workers(int iWorkerCount = 0);
   int worker_count() const;

   // Runs every item once; one run at a time, whatever thread calls.
   void run_items(::task_tool_item * const * ppitem, ::collection::count cItem);

   long long finalize() override;


protected:


   ::pointer_array < ::task > m_taskaWorker;
   int m_iWorkerCount = 0;
   std::mutex m_mutexRun;
   std::mutex m_mutex;
   std::condition_variable m_conditionWork;
   std::condition_variable m_conditionDone;
   ::task_tool_item * const * m_ppitem = nullptr;
   ::collection::count m_cItem = 0;
   std::atomic < long long > m_iNextItem{ 0 };
   long long m_iItemsLeft = 0;
   unsigned long long m_uRun = 0;
   int m_iWorkersRunning = 0;
   bool m_bStop = false;


   void worker_loop(unsigned long long uRunSeen);
   void run_available_items();
   void stop_workers();


};
