#include "networking_test_support.h"

#include "veru/exception/exception.h"
#include "veru/object/synchronous_lock.h"
#include "veru/synchronization/mutex.h"
#include "veru/task/task.h"

#include <chrono>
#include <thread>


namespace
{


   class reverse_fixture
   {
   public:


      networking_test::network_system m_system;
      ::pointer < networking_test::counting_networking > m_pnetworking = networking_test::new_counting_networking(m_system.m_psystem);
      ::pointer < ::networking::address > m_paddressLoopback = m_pnetworking->create_address("127.0.0.1", 0, 80);


      ~reverse_fixture()
      {

         m_pnetworking->m_bHoldNameInfo = false;

         m_pnetworking->finalize();

      }


      ::networking_bsd::networking::reverse_cache_item * loopback_item()
      {

         return m_pnetworking->m_mapReverseCache["127.0.0.1"].get();

      }


      // The background lookup of the loopback address is done.
      bool wait_for_lookup()
      {

         for (int i = 0; i < 1000; i++)
         {

            {

               ::synchronous_lock synchronouslock(m_pnetworking->m_pmutexReverseCache);

               synchronouslock.lock();

               auto pitem = loopback_item();

               if (pitem && !pitem->m_bPending)
               {

                  return true;

               }

            }

            std::this_thread::sleep_for(std::chrono::milliseconds(10));

         }

         return false;

      }


   };


} // namespace


TEST(ReverseLookup, TheFirstLookupAnswersAtOnceAndRunsInTheBackground)
{

   reverse_fixture f;

   ::string strName("unchanged");

   EXPECT_TRUE(f.m_pnetworking->reverse(strName, f.m_paddressLoopback));

   EXPECT_STREQ(strName.c_str(), "unchanged");

   ::pointer < ::task > ptask = f.m_pnetworking->m_ptaskReverse;

   ASSERT_TRUE(ptask) << "a reverse task was started";

   ASSERT_TRUE(f.wait_for_lookup());

   EXPECT_STREQ(ptask->m_strThreadName.c_str(), "reverse___dns");

   EXPECT_EQ(f.m_pnetworking->m_iNameInfoCalls, 1);

   for (int i = 0; i < 3; i++)
   {

      strName = "unchanged";

      EXPECT_TRUE(f.m_pnetworking->reverse(strName, f.m_paddressLoopback));

      EXPECT_STREQ(strName.c_str(), "127.0.0.1");

   }

   EXPECT_EQ(f.m_pnetworking->m_iNameInfoCalls, 1) << "answered from the cache";

   EXPECT_EQ(f.m_pnetworking->m_ptaskReverse.get(), ptask.get()) << "one task runs the lookups";

}


TEST(ReverseLookup, AnswersAreKeptForSixHours)
{

   reverse_fixture f;

   ::string strName;

   f.m_pnetworking->reverse(strName, f.m_paddressLoopback);

   ASSERT_TRUE(f.wait_for_lookup());

   f.loopback_item()->m_time = ::veru::time::now() - ::veru::time(21599, 0);

   EXPECT_TRUE(f.m_pnetworking->reverse(strName, f.m_paddressLoopback));

   EXPECT_EQ(f.m_pnetworking->m_iNameInfoCalls, 1);

   f.loopback_item()->m_time = ::veru::time::now() - ::veru::time(21600, 0);

   strName = "unchanged";

   EXPECT_TRUE(f.m_pnetworking->reverse(strName, f.m_paddressLoopback));

   EXPECT_STREQ(strName.c_str(), "unchanged") << "six hours old: looked up again";

   ASSERT_TRUE(f.wait_for_lookup());

   EXPECT_EQ(f.m_pnetworking->m_iNameInfoCalls, 2);

}


// Every call used to queue one more lookup while the first was still pending.
TEST(ReverseLookup, APendingLookupIsNotQueuedAgain)
{

   reverse_fixture f;

   f.m_pnetworking->m_bHoldNameInfo = true;

   ::string strName;

   for (int i = 0; i < 20; i++)
   {

      EXPECT_TRUE(f.m_pnetworking->reverse(strName, f.m_paddressLoopback));

   }

   auto pitem = f.loopback_item();

   f.m_pnetworking->m_bHoldNameInfo = false;

   ASSERT_TRUE(f.wait_for_lookup());

   EXPECT_EQ(f.loopback_item(), pitem) << "the pending item stayed the entry's";

   std::this_thread::sleep_for(std::chrono::milliseconds(300));

   EXPECT_EQ(f.m_pnetworking->m_iNameInfoCalls, 1);

   ::synchronous_lock synchronouslock(f.m_pnetworking->m_pmutex);

   synchronouslock.lock();

   EXPECT_TRUE(f.m_pnetworking->m_reverseitemaQueue.empty());

}


TEST(ReverseLookup, SchedulingAnItemWithoutAddressThrows)
{

   reverse_fixture f;

   auto pitem = ::pointer < ::networking_bsd::networking::reverse_cache_item >::adopt(new ::networking_bsd::networking::reverse_cache_item());

   try
   {

      f.m_pnetworking->reverse_schedule(pitem);

      FAIL() << "an item without address was scheduled";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "reverse_schedule: pitem->m_paddress is null.");

   }

   EXPECT_FALSE(f.m_pnetworking->m_ptaskReverse);

   EXPECT_THROW(f.m_pnetworking->reverse_text(nullptr), ::exception);

}


TEST(ReverseLookup, AnAddressOfAnotherClassIsRefusedAndRetried)
{

   reverse_fixture f;

   auto paddressPlain = ::pointer < ::networking::address >::adopt(new ::networking::address());

   ::string strName;

   EXPECT_THROW(f.m_pnetworking->reverse(strName, paddressPlain), ::exception);

   EXPECT_THROW(f.m_pnetworking->reverse(strName, paddressPlain), ::exception) << "a refused item is not left pending in the cache";

}


TEST(ReverseLookup, SchedulesCloseTogetherStartOneLoop)
{

   reverse_fixture f;

   f.m_pnetworking->m_bHoldNameInfo = true;

   auto paddressOther = f.m_pnetworking->create_address("127.0.0.2", 0, 80);

   ::string strName;

   std::thread thread([&] { f.m_pnetworking->reverse(strName, paddressOther); });

   ::string strNameHere;

   f.m_pnetworking->reverse(strNameHere, f.m_paddressLoopback);

   thread.join();

   // A second loop would take the second item while the first lookup is held.
   std::this_thread::sleep_for(std::chrono::milliseconds(300));

   f.m_pnetworking->m_bHoldNameInfo = false;

   ASSERT_TRUE(f.wait_for_lookup());

   for (int i = 0; i < 100 && f.m_pnetworking->m_iNameInfoCalls < 2; i++)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(10));

   }

   EXPECT_EQ(f.m_pnetworking->m_iNameInfoCalls, 2);

   std::lock_guard lock(f.m_pnetworking->m_mutexNameInfo);

   EXPECT_EQ(f.m_pnetworking->m_dwaNameInfoThread.size(), 1u) << "both lookups ran in one loop";

}


TEST(ReverseLookup, FinalizeEndsTheLoop)
{

   reverse_fixture f;

   ::string strName;

   f.m_pnetworking->reverse(strName, f.m_paddressLoopback);

   ASSERT_TRUE(f.wait_for_lookup());

   ::pointer < ::task > ptask = f.m_pnetworking->m_ptaskReverse;

   ASSERT_TRUE(ptask);

   HANDLE hThread = nullptr;

   ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), (HANDLE) ptask->m_hThread, ::GetCurrentProcess(), &hThread, SYNCHRONIZE, FALSE, 0));

   EXPECT_EQ(::WaitForSingleObject(hThread, 0), (DWORD) WAIT_TIMEOUT) << "the loop waits for more work";

   f.m_pnetworking->finalize();

   EXPECT_EQ(::WaitForSingleObject(hThread, 5000), (DWORD) WAIT_OBJECT_0) << "the loop's thread ended";

   ::CloseHandle(hThread);

   EXPECT_FALSE(f.m_pnetworking->m_ptaskReverse);

}
