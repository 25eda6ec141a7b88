#include "../task/task_test_support.h"

#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/system.h"
#include "veru/task/os_thread.h"
#include "veru/task/thread_map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


namespace
{


   // What the task's own thread saw of the system while it ran.
   struct thread_storage_gate
   {

      std::atomic < unsigned long long > m_uThreadId{ 0 };
      std::atomic < bool > m_bFoundItselfOnItsThread{ false };
      std::atomic < bool > m_bInside{ false };
      std::atomic < bool > m_bRelease{ false };

   };


   ::task * thread_storage_task_under_lock(::platform::system * psystem, unsigned long long uThreadId)
   {

      auto pcriticalsection = psystem->system_lock();

      ::critical_section_lock lock(&pcriticalsection);

      auto precord = psystem->thread_storage(uThreadId);

      return precord ? precord->m_ptask.m_p : nullptr;

   }


} // namespace


TEST(SystemThreadStorage, ARunningTaskIsFoundByItsThreadAndIsGoneOnceItEnded)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   thread_storage_gate gate;

   auto ptask = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker);

   ::task * ptaskRaw = ptask.m_p;

   ::platform::system * psystemRaw = psystem.m_p;

   ptask->m_procedure = ::task_test::make_procedure([&gate, ptaskRaw, psystemRaw]()
   {

      gate.m_uThreadId = ::os_thread::current_id();

      gate.m_bFoundItselfOnItsThread = psystemRaw->thread_storage_locked(::os_thread::current_id()).m_p == ptaskRaw;

      gate.m_bInside = true;

      while (!gate.m_bRelease)
      {

         ::sleep({ 0, 1'000'000 });

      }

   });

   ptask->create_thread(false, {});

   while (!gate.m_bInside)
   {

      ::sleep({ 0, 1'000'000 });

   }

   auto uThreadId = gate.m_uThreadId.load();

   ASSERT_NE(uThreadId, ::os_thread::current_id());

   EXPECT_TRUE(gate.m_bFoundItselfOnItsThread);

   EXPECT_TRUE(psystem->has_task_for_thread(uThreadId)) << "asked from another thread";

   EXPECT_EQ(psystem->thread_storage_locked(uThreadId).m_p, ptaskRaw);

   EXPECT_EQ(thread_storage_task_under_lock(psystem, uThreadId), ptaskRaw);

   gate.m_bRelease = true;

   ASSERT_TRUE(::task_test::wait_thread_end(ptaskRaw));

   EXPECT_FALSE(psystem->has_task_for_thread(uThreadId));

   EXPECT_FALSE(psystem->thread_storage_locked(uThreadId));

   EXPECT_EQ(thread_storage_task_under_lock(psystem, uThreadId), nullptr);

}


TEST(SystemThreadStorage, ThreadsWithoutATaskHaveNone)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   // The test's own thread runs no task, id 0 names no thread, and a thread no task started
   // is not the framework's.
   std::atomic < unsigned long long > uForeignThreadId{ 0 };

   std::thread thread([&uForeignThreadId]()
   {

      uForeignThreadId = ::os_thread::current_id();

   });

   thread.join();

   for (auto uThreadId : { ::os_thread::current_id(), 0ull, uForeignThreadId.load() })
   {

      EXPECT_FALSE(psystem->has_task_for_thread(uThreadId)) << uThreadId;

      EXPECT_EQ(thread_storage_task_under_lock(psystem, uThreadId), nullptr) << uThreadId;

   }

}
