#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/synchronization/happening.h"
#include "veru/synchronization/notify_lock.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include "synchronization_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


using synchronization_test::POLL;
using synchronization_test::new_happening;


namespace
{


   // Made while the process starts, before any test: the process's first happening.
   int g_iFirstHappeningSerial = ::manual_reset_happening().m_iSerial;


   class stopping_task :
      virtual public ::task
   {
   public:


      bool should_keep_running() override { return false; }


   };


} // namespace


TEST(Happening, Serial_FirstIsOneAndTheNextFollows)
{

   EXPECT_EQ(g_iFirstHappeningSerial, 1);

   ::manual_reset_happening happeningA;

   ::manual_reset_happening happeningB;

   EXPECT_EQ(happeningB.m_iSerial, happeningA.m_iSerial + 1);

   EXPECT_GT(happeningA.m_iSerial, g_iFirstHappeningSerial);

}


TEST(Happening, TimedWait_PollsUntilSetAndPassesEveryCallUntilReset)
{

   ::manual_reset_happening happening;

   EXPECT_NE(happening.os_handle(), nullptr);

   EXPECT_FALSE(happening._timed_wait(POLL));

   EXPECT_TRUE(happening.set_happening());

   for (int i = 0; i < 3; i++)
   {

      EXPECT_TRUE(happening._timed_wait(POLL)) << "call " << i;

   }

   EXPECT_TRUE(happening.lock()) << "a set happening locks at once";

   EXPECT_TRUE(happening.reset_happening());

   EXPECT_FALSE(happening._timed_wait(POLL));

}


TEST(Happening, GenericTimedWait_GivesSuccessOrTheTimeOutStatus)
{

   ::manual_reset_happening happening;

   EXPECT_EQ(happening.timed_wait({ 0, 50'000'000 }), ::error_wait_timeout);

   happening.set_happening();

   EXPECT_EQ(happening.timed_wait({ 0, 50'000'000 }), ::success);

   EXPECT_EQ(happening.timed_wait({ 1, 0 }), ::success);

}


TEST(Happening, SameName_SharesOneEvent)
{

   ::happening happeningA("x");

   ::happening happeningB("x");

   ::happening happeningOther("y");

   happeningA.set_happening();

   EXPECT_TRUE(happeningB._timed_wait(POLL));

   EXPECT_FALSE(happeningOther._timed_wait(POLL));

   happeningB.reset_happening();

   EXPECT_FALSE(happeningA._timed_wait(POLL));

}


TEST(Happening, Wait_ReturnsWhenSetFromAnotherThread)
{

   auto phappening = new_happening();

   std::thread thread([phappening]()
   {

      // Longer than one stop-check slice, so the wait loops at least once.
      phappening->_timed_wait({ 0, 350'000'000 });

      phappening->set_happening();

   });

   phappening->_wait();

   EXPECT_TRUE(phappening->_timed_wait(POLL));

   thread.join();

   // A thread whose task keeps running waits on too.
   auto phappeningTask = new_happening();

   std::atomic < bool > bReturned = false;

   std::thread threadTask([&]()
   {

      ::task task;

      ::set_current_task(&task);

      try
      {

         phappeningTask->_wait();

         bReturned = true;

      }
      catch (...)
      {

      }

      ::set_current_task(nullptr);

   });

   phappening->reset_happening();

   phappening->_timed_wait({ 0, 350'000'000 });

   phappeningTask->set_happening();

   threadTask.join();

   EXPECT_TRUE(bReturned);

}


TEST(Happening, Wait_OnAThreadWhoseTaskMustStopThrows)
{

   ::manual_reset_happening happening;

   std::atomic < bool > bThrew = false;

   std::thread thread([&]()
   {

      stopping_task task;

      ::set_current_task(&task);

      try
      {

         happening._wait();

      }
      catch (const ::exception &)
      {

         bThrew = true;

      }

      ::set_current_task(nullptr);

   });

   thread.join();

   EXPECT_TRUE(bThrew);

   EXPECT_FALSE(happening._timed_wait(POLL));

}


TEST(NotifyLock, AddedTwiceRemovedOnce_BothEntriesGoneAndTheLockListsTheNotifierOnce)
{

   ::manual_reset_happening happening;

   auto pnotifylock = ::pointer < ::notify_lock >::adopt(new ::notify_lock);

   happening.add_notify_lock(pnotifylock);

   happening.add_notify_lock(pnotifylock);

   EXPECT_EQ(happening.m_notifylocka.get_count(), 2);

   EXPECT_EQ(pnotifylock->m_notifiera.get_count(), 1);

   happening.remove_notify_lock(pnotifylock);

   EXPECT_EQ(happening.m_notifylocka.get_count(), 0);

   // The notifier stays with the lock; let it go so nothing holds the stack object.
   pnotifylock->m_notifiera.clear();

}


TEST(NotifyLock, NotifyLocks_SetsTheHappeningOfEveryLockButSettingDoesNotNotify)
{

   ::manual_reset_happening happening;

   auto pnotifylock = ::pointer < ::notify_lock >::adopt(new ::notify_lock);

   pnotifylock->m_phappening = new_happening();

   happening.add_notify_lock(pnotifylock);

   happening.set_happening();

   EXPECT_FALSE(pnotifylock->m_phappening->_timed_wait(POLL));

   happening.notify_locks();

   EXPECT_TRUE(pnotifylock->m_phappening->_timed_wait(POLL));

   happening.remove_notify_lock(pnotifylock);

   pnotifylock->m_notifiera.clear();

}


TEST(NotifyLock, NotifyLocks_OnAnEmptyListDoesNothing)
{

   ::manual_reset_happening happening;

   happening.notify_locks();

   EXPECT_EQ(happening.m_notifylocka.get_count(), 0);

   EXPECT_FALSE(happening._timed_wait(POLL));

}


TEST(Happening, FromTheFactoryByTypeName_IsUnnamedAndNotSignaled)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   pfactory->add_factory_item < ::manual_reset_happening, ::manual_reset_happening >();

   auto phappening = pfactory->create < ::manual_reset_happening >(nullptr);

   ASSERT_TRUE(phappening);

   EXPECT_EQ(phappening->m_bManualReset, 1);

   EXPECT_FALSE(phappening->_timed_wait(POLL));

   phappening->set_happening();

   // Unnamed: a second one from the factory is a different event.
   auto phappeningOther = pfactory->create < ::manual_reset_happening >(nullptr);

   EXPECT_FALSE(phappeningOther->_timed_wait(POLL));

}
