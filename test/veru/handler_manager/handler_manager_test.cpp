#include "veru/handler_manager/handler_manager.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/handler_manager/single_threaded_handler_manager.h"
#include "veru/exception/exception.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "../task/task_test_support.h"
#include "../thread/thread_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>


namespace
{


   // What the procedures saw: their order and the task they ran on.
   struct run_log
   {

      std::mutex m_mutex;
      std::vector < int > m_ia;
      std::vector < ::task * > m_taska;


      void add(int i)
      {

         std::lock_guard guard(m_mutex);

         m_ia.push_back(i);

         m_taska.push_back(::current_task());

      }


      size_t count()
      {

         std::lock_guard guard(m_mutex);

         return m_ia.size();

      }


      // Polls, never a timed assertion.
      bool wait_count(size_t uCount)
      {

         for (int i = 0; i < 2000 && count() < uCount; i++)
         {

            ::sleep({ 0, 5'000'000 });

         }

         return count() >= uCount;

      }


   };


   ::procedure logging_procedure(run_log * plog, int i)
   {

      return ::task_test::make_procedure([plog, i] { plog->add(i); });

   }


   ::pointer < ::task > worker_of(::handler_manager * pmanager)
   {

      ::critical_section_lock lock(&pmanager->m_pcriticalsection);

      return pmanager->m_ptask;

   }


   // Tells the worker to stop and waits until the manager has let it go and its thread has ended.
   void stop_worker(::handler_manager * pmanager)
   {

      auto ptask = worker_of(pmanager);

      if (!ptask)
      {

         return;

      }

      ptask->request_finish();

      pmanager->m_phappening->set_happening();

      for (int i = 0; i < 2000 && worker_of(pmanager); i++)
      {

         ::sleep({ 0, 5'000'000 });

      }

      EXPECT_FALSE(worker_of(pmanager));

      EXPECT_TRUE(::task_test::wait_thread_end(ptask));

   }


   ::pointer < ::handler_manager > new_manager()
   {

      auto pmanager = ::pointer < ::handler_manager >::adopt(new ::handler_manager);

      pmanager->initialize(nullptr, "handler_manager_test", 1);

      return pmanager;

   }


} // namespace


TEST(HandlerManager, ProceduresFromTwoThreadsRunInCallOrderOnOneWorker)
{

   auto pmanager = new_manager();

   run_log log;

   std::atomic < bool > bFirstHandedOver{ false };

   std::thread threadFirst([&] { pmanager->handle_asynchronously(logging_procedure(&log, 1)); bFirstHandedOver = true; });

   std::thread threadSecond([&] { while (!bFirstHandedOver) std::this_thread::yield(); pmanager->handle_asynchronously(logging_procedure(&log, 2)); });

   threadFirst.join();

   threadSecond.join();

   ASSERT_TRUE(log.wait_count(2));

   EXPECT_EQ(log.m_ia, (std::vector < int >{ 1, 2 }));

   EXPECT_NE(log.m_taska[0], nullptr);

   EXPECT_EQ(log.m_taska[0], log.m_taska[1]);

   EXPECT_EQ(log.m_taska[0], worker_of(pmanager).m_p);

   stop_worker(pmanager);

}


TEST(HandlerManager, ConcurrentFirstCallsStartExactlyOneWorker)
{

   auto pmanager = new_manager();

   run_log log;

   constexpr int THREAD_COUNT = 8;

   std::atomic < bool > bGo{ false };

   std::vector < std::thread > threada;

   for (int i = 0; i < THREAD_COUNT; i++)
   {

      threada.emplace_back([&, i] { while (!bGo) std::this_thread::yield(); pmanager->handle_asynchronously(logging_procedure(&log, i)); });

   }

   bGo = true;

   for (auto & thread : threada)
   {

      thread.join();

   }

   ASSERT_TRUE(log.wait_count(THREAD_COUNT));

   for (auto ptask : log.m_taska)
   {

      EXPECT_EQ(ptask, log.m_taska[0]);

   }

   stop_worker(pmanager);

}


TEST(HandlerManager, CallAfterTheWorkerStoppedStartsANewWorker)
{

   auto pmanager = new_manager();

   run_log log;

   pmanager->handle_asynchronously(logging_procedure(&log, 1));

   ASSERT_TRUE(log.wait_count(1));

   // Held so that the new worker cannot reuse the old one's address.
   auto ptaskFirst = worker_of(pmanager);

   stop_worker(pmanager);

   pmanager->handle_asynchronously(logging_procedure(&log, 2));

   ASSERT_TRUE(log.wait_count(2));

   EXPECT_NE(log.m_taska[1], ptaskFirst.m_p);

   EXPECT_EQ(log.m_taska[1], worker_of(pmanager).m_p);

   stop_worker(pmanager);

}


// The program's application is its own context and no task: the image loader's managers
// hang below it, and their first load must still get a worker.
TEST(HandlerManager, AWorkerStartsWhenNoTaskServesTheContext)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pcontext = papplication.m_p;

   auto pmanager = ::pointer < ::handler_manager >::adopt(new ::handler_manager);

   pmanager->initialize(papplication.m_p, "handler_manager_test", 1);

   ASSERT_EQ(pmanager->m_pcontext, papplication.m_p);

   run_log log;

   EXPECT_NO_THROW(pmanager->handle_asynchronously(logging_procedure(&log, 1)));

   ASSERT_TRUE(log.wait_count(1));

   EXPECT_EQ(log.m_taska[0], worker_of(pmanager).m_p);

   stop_worker(pmanager);

   papplication->m_pcontext = nullptr;

}


// An application that is also a thread serves its managers' starts: the worker's start is
// posted to it, and comes.
TEST(HandlerManager, AWorkerStartsThroughTheTaskServingTheContext)
{

   auto papplication = ::pointer < ::thread_test::threaded_application >::adopt(new ::thread_test::threaded_application);

   papplication->m_pcontext = papplication.m_p;

   papplication->create_thread(false, {});

   auto pmanager = ::pointer < ::handler_manager >::adopt(new ::handler_manager);

   pmanager->initialize(papplication.m_p, "handler_manager_test", 1);

   run_log log;

   pmanager->handle_asynchronously(logging_procedure(&log, 1));

   ASSERT_TRUE(log.wait_count(1));

   EXPECT_EQ(log.m_taska[0], worker_of(pmanager).m_p);

   EXPECT_NE(log.m_taska[0], (::task *) papplication.m_p) << "on the worker, not on the application's thread";

   stop_worker(pmanager);

   ::thread_test::finish(papplication.m_p);

   papplication->m_pcontext = nullptr;

}


TEST(HandlerManager, ThrowingProcedureDoesNotStrandTheNextOnes)
{

   auto pmanager = new_manager();

   run_log log;

   pmanager->handle_asynchronously(::task_test::make_procedure([] { throw ::exception(::error_failed, "procedure fails"); }));

   pmanager->handle_asynchronously(::task_test::make_procedure([] { throw 5; }));

   pmanager->handle_asynchronously(logging_procedure(&log, 3));

   ASSERT_TRUE(log.wait_count(1));

   EXPECT_EQ(log.m_ia, (std::vector < int >{ 3 }));

   stop_worker(pmanager);

}


TEST(HandlerManager, SendOnTheTargetsThreadRunsInlineElsewhereWaitsForTheWorker)
{

   auto pmanager = new_manager();

   auto ptaskTarget = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker);

   std::atomic < int > iInline{ -1 };

   run_log log;

   ptaskTarget->m_procedure = ::task_test::make_procedure([&]
   {

      ::task * ptaskRan = nullptr;

      ::__matter_send_procedure(ptaskTarget, pmanager, &::handler_manager::handle_asynchronously, ::task_test::make_procedure([&ptaskRan] { ptaskRan = ::current_task(); }));

      // Run, and on this very thread rather than handed to the worker.
      iInline = ptaskRan == ptaskTarget.m_p ? 1 : 0;

   });

   ptaskTarget->create_thread(false, {});

   ASSERT_TRUE(::task_test::wait_thread_end(ptaskTarget));

   EXPECT_EQ(iInline.load(), 1);

   EXPECT_FALSE(worker_of(pmanager));

   ::__matter_send_procedure(ptaskTarget, pmanager, &::handler_manager::handle_asynchronously, logging_procedure(&log, 1));

   // A send: it returns once the worker has run the procedure.
   ASSERT_EQ(log.count(), 1u);

   EXPECT_EQ(log.m_taska[0], worker_of(pmanager).m_p);

   EXPECT_THROW(::__matter_send_procedure(nullptr, pmanager, &::handler_manager::handle_asynchronously, logging_procedure(&log, 2)), ::exception) << "no target to wait on";

   EXPECT_EQ(log.count(), 1u);

   stop_worker(pmanager);

}


TEST(HandlerManager, IsCurrentThreadOnlyOnTheWorker)
{

   auto pmanager = new_manager();

   EXPECT_FALSE(pmanager->is_current_thread());

   std::atomic < int > iOnWorker{ -1 };

   pmanager->handle_asynchronously(::task_test::make_procedure([&] { iOnWorker = pmanager->is_current_thread() ? 1 : 0; }));

   for (int i = 0; i < 2000 && iOnWorker < 0; i++)
   {

      ::sleep({ 0, 5'000'000 });

   }

   EXPECT_EQ(iOnWorker.load(), 1);

   EXPECT_FALSE(pmanager->is_current_thread());

   stop_worker(pmanager);

}


TEST(HandlerManager, SingleThreadedWorkerEntersItsApartmentAndRuns)
{

   auto pmanager = ::pointer < ::single_threaded_handler_manager >::adopt(new ::single_threaded_handler_manager);

   pmanager->initialize(nullptr, "imaging_load_image", 1);

   std::atomic < int > iApartment{ -1 };

   pmanager->handle_asynchronously(::task_test::make_procedure([&] { iApartment = ::operating_system::initialize_single_threaded_apartment() ? 1 : 0; }));

   for (int i = 0; i < 2000 && iApartment < 0; i++)
   {

      ::sleep({ 0, 5'000'000 });

   }

   EXPECT_EQ(iApartment.load(), 1);

   stop_worker(pmanager);

}


TEST(HandlerManager, EndedWorkerGivesItsHoldOnTheManagerBack)
{

   auto pmanager = new_manager();

   run_log log;

   pmanager->handle_asynchronously(logging_procedure(&log, 1));

   ASSERT_TRUE(log.wait_count(1));

   stop_worker(pmanager);

   for (int i = 0; i < 2000 && pmanager->m_countReference != 1; i++)
   {

      ::sleep({ 0, 5'000'000 });

   }

   EXPECT_EQ(pmanager->m_countReference, 1);

}
