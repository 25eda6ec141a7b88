#if defined(_WIN32)

#include "veru/synchronization/happening.h"
#include "veru/synchronization/synchronization_array.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>


namespace
{


   // The task loop's wake mask: QS_ALLINPUT | QS_TOUCH | QS_POINTER.
   constexpr unsigned int TASK_WAKE_MASK = 7423;


} // namespace


TEST(MessageWait, PostedThreadMessage_WakesTheWaitWithInputAvailable)
{

   auto phappeningQueueReady = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening);

   auto phappeningPostTried = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening);

   std::atomic < DWORD > dwThreadId = 0;

   ::e_status estatusWait;

   ::collection::count cHandle = 0;

   std::thread thread([&]()
   {

      dwThreadId = ::GetCurrentThreadId();

      // The first post is tried before this thread has a message queue.
      phappeningPostTried->_wait();

      MSG msg;

      ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);

      ::synchronization_array synchronizationarray;

      synchronizationarray.add_item(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening));

      synchronizationarray.add_item(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening));

      cHandle = synchronizationarray.handle_count();

      phappeningQueueReady->set_happening();

      estatusWait = synchronizationarray.wait({ 30, 0 }, false, TASK_WAKE_MASK);

   });

   while (!dwThreadId)
   {

      std::this_thread::yield();

   }

   EXPECT_FALSE(::PostThreadMessageW(dwThreadId, WM_APP, 0, 0));

   phappeningPostTried->set_happening();

   phappeningQueueReady->_wait();

   EXPECT_TRUE(::PostThreadMessageW(dwThreadId, WM_APP, 0, 0));

   thread.join();

   EXPECT_EQ(cHandle, 2);

   EXPECT_EQ(estatusWait.as_i64(), 27);

}


TEST(MessageWait, WakeMaskWithoutHandles_WaitsForInputAlone)
{

   ::synchronization_array synchronizationarray;

   EXPECT_EQ(synchronizationarray.wait({ 0, 20'000'000 }, false, TASK_WAKE_MASK), ::error_wait_timeout);

   ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP, 0, 0);

   EXPECT_EQ(synchronizationarray.wait({ 5, 0 }, false, TASK_WAKE_MASK), ::success_input_available);

   MSG msg;

   while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
   {

   }

}


// A message wait holds one slot for the queue: 63 handles are the most it takes. The plain
// wait takes all 64; with the mask the 64th makes the wait fail, reported as a failure.
TEST(MessageWait, WakeMaskTakesSixtyThreeHandlesAndFailsOnSixtyFour)
{

   struct case_count { int m_iCount; long long m_iMasked; };

   const case_count casea[] = { { 1, 0x10000000LL }, { 63, 0x10000000LL + 62 }, { 64, (long long) 0xFFFFFFFF80000044ull } };

   for (auto & c : casea)
   {

      ::synchronization_array synchronizationarray;

      ::pointer < ::manual_reset_happening > phappeningLast;

      for (int i = 0; i < c.m_iCount; i++)
      {

         phappeningLast = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening);

         synchronizationarray.add_item(phappeningLast);

      }

      phappeningLast->set_happening();

      EXPECT_EQ(synchronizationarray.wait({ 0, 0 }, false, TASK_WAKE_MASK).as_i64(), c.m_iMasked) << c.m_iCount;

      EXPECT_EQ(synchronizationarray.wait({ 0, 0 }, false, 0).as_i64(), 0x10000000LL + c.m_iCount - 1) << c.m_iCount;

   }

}

#endif
