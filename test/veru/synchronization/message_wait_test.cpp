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

#endif
