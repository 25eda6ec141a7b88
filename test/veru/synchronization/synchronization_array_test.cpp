#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"
#include "veru/synchronization/multiple_lock.h"
#include "veru/synchronization/synchronization_array.h"
#include "veru/task/time.h"

#include "synchronization_test_support.h"
#include "../exception/thrown_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>


using synchronization_test::POLL;
using synchronization_test::new_happening;


namespace
{


   // A synchronization object without an operating-system handle that counts unlocks.
   class handleless :
      virtual public ::particle
   {
   public:


      int m_iUnlock = 0;
      int m_iCountReleased = 0;


      void unlock() override { m_iUnlock++; }


      // Refuses a release of three holds, as a semaphore refuses one beyond its maximum.
      bool unlock(int iCount, int * piPreviousCount) override
      {

         if (piPreviousCount)
         {

            *piPreviousCount = 40 + m_iCountReleased;

         }

         if (iCount == 3)
         {

            return false;

         }

         m_iCountReleased += iCount;

         return true;

      }


   };


   class counting_happening :
      public ::manual_reset_happening
   {
   public:


      int m_iUnlock = 0;


      void unlock() override { m_iUnlock++; }


   };


} // namespace


TEST(SynchronizationArray, AddItem_RefusesADuplicateAndKeepsOneHandle)
{

   ::synchronization_array synchronizationarray;

   auto phappening = new_happening();

   EXPECT_TRUE(synchronizationarray.add_item(phappening));

   EXPECT_FALSE(synchronizationarray.add_item(phappening));

   EXPECT_EQ(synchronizationarray.m_synchronizationa.get_count(), 1);

   ASSERT_EQ(synchronizationarray.handle_count(), 1);

   EXPECT_EQ(synchronizationarray.m_handlea[0], phappening->os_handle());

   EXPECT_EQ(synchronizationarray.m_byteaIndex[0], 1);

}


TEST(SynchronizationArray, AddItem_RefusesThe65thObject)
{

   ::synchronization_array synchronizationarray;

   for (int i = 0; i < 64; i++)
   {

      ASSERT_TRUE(synchronizationarray.add_item(new_happening())) << "object " << i;

   }

   EXPECT_FALSE(synchronizationarray.add_item(new_happening()));

   EXPECT_EQ(synchronizationarray.m_synchronizationa.get_count(), 64);

   EXPECT_EQ(synchronizationarray.handle_count(), 64);

}


TEST(SynchronizationArray, AddItem_HoldsAnObjectWithoutHandleButNeverWaitsOnIt)
{

   ::synchronization_array synchronizationarray;

   auto phandleless = ::pointer < handleless >::adopt(new handleless);

   EXPECT_TRUE(synchronizationarray.add_item(phandleless));

   EXPECT_EQ(synchronizationarray.m_synchronizationa.get_count(), 1);

   EXPECT_EQ(synchronizationarray.handle_count(), 0);

   auto phappening = new_happening();

   synchronizationarray.add_item(phappening);

   // The happening is the second object but the first handle.
   EXPECT_EQ(synchronizationarray.m_byteaIndex[0], 2);

}


TEST(SynchronizationArray, WaitAny_GivesTheSignaledPosition)
{

   ::synchronization_array synchronizationarray;

   ::pointer < ::manual_reset_happening > phappeninga[3] = { new_happening(), new_happening(), new_happening() };

   for (auto & phappening : phappeninga)
   {

      synchronizationarray.add_item(phappening);

   }

   EXPECT_EQ(synchronizationarray.wait(POLL, false, 0), ::error_wait_timeout);

   phappeninga[1]->set_happening();

   EXPECT_EQ(synchronizationarray.wait({ 1, 0 }, false, 0).as_i64(), 0x10000001LL);

}


TEST(SynchronizationArray, WaitAll_WithOnlySomeSetTimesOut)
{

   ::synchronization_array synchronizationarray;

   ::pointer < ::manual_reset_happening > phappeninga[3] = { new_happening(), new_happening(), new_happening() };

   for (auto & phappening : phappeninga)
   {

      synchronizationarray.add_item(phappening);

   }

   phappeninga[0]->set_happening();

   phappeninga[2]->set_happening();

   EXPECT_EQ(synchronizationarray.wait({ 0, 50'000'000 }, true, 0).as_i64(), (long long) 0xFFFFFFFF80000045ull);

   phappeninga[1]->set_happening();

   EXPECT_EQ(synchronizationarray.wait(POLL, true, 0).as_i64(), signaled_base);

   EXPECT_EQ(synchronizationarray.wait_forever(), ::success);

}


TEST(SynchronizationArray, WaitAny_WakesWhenAnotherThreadSets)
{

   ::synchronization_array synchronizationarray;

   auto phappening = new_happening();

   synchronizationarray.add_item(new_happening());

   synchronizationarray.add_item(phappening);

   std::thread thread([phappening]() { phappening->set_happening(); });

   EXPECT_EQ(synchronizationarray.wait(::veru::time::infinite(), false, 0).as_i64(), signaled_base + 1);

   thread.join();

}


TEST(SynchronizationArray, Wait_WithNothingToWaitForThrows)
{

   ::synchronization_array synchronizationarray;

   EXPECT_THROW(synchronizationarray.wait(POLL, false, 0), ::exception);

   synchronizationarray.add_item(::pointer < handleless >::adopt(new handleless));

   EXPECT_THROW(synchronizationarray.wait(POLL, false, 0), ::exception);

   EXPECT_THROW(synchronizationarray.not_implemented_operation(), ::exception) << "the operation without a behaviour";

}


TEST(SynchronizationArray, Unlock_ForwardsToTheObjectAtThePosition)
{

   ::synchronization_array synchronizationarray;

   auto phandleless = ::pointer < handleless >::adopt(new handleless);

   synchronizationarray.add_item(phandleless);

   synchronizationarray.unlock(0);

   EXPECT_EQ(phandleless->m_iUnlock, 1);

   auto phandlelessSecond = ::pointer < handleless >::adopt(new handleless);

   synchronizationarray.add_item(phandlelessSecond);

   int iPrevious = -1;

   EXPECT_TRUE(synchronizationarray.unlock(1, 2, &iPrevious));
   EXPECT_EQ(iPrevious, 40);
   EXPECT_EQ(phandlelessSecond->m_iCountReleased, 2);
   EXPECT_FALSE(synchronizationarray.unlock(1, 3, &iPrevious)) << "the object's answer comes back";
   EXPECT_EQ(iPrevious, 42);
   EXPECT_TRUE(synchronizationarray.unlock(1, 1, nullptr));
   EXPECT_EQ(phandlelessSecond->m_iCountReleased, 3);
   EXPECT_EQ(phandleless->m_iCountReleased, 0);
   EXPECT_EQ(phandlelessSecond->m_iUnlock, 0);

}


TEST(SynchronizationArray, Unlock_OutsideTheObjectListIsRefused)
{

   ::synchronization_array synchronizationarray;

   auto phandleless = ::pointer < handleless >::adopt(new handleless);

   synchronizationarray.add_item(phandleless);

   synchronizationarray.add_item(new_happening());

   const ::collection::index iaPosition[] = { 2, 3, 64, -1, LLONG_MIN };

   for (auto iPosition : iaPosition)
   {

      EXPECT_EQ(::thrown_test::thrown_status([&]() { synchronizationarray.unlock(iPosition); }), ::error_index_out_of_bounds) << iPosition;

      int iPrevious = -7;

      EXPECT_EQ(::thrown_test::thrown_status([&]() { synchronizationarray.unlock(iPosition, 1, &iPrevious); }), ::error_index_out_of_bounds) << "counted, " << iPosition;

      EXPECT_EQ(iPrevious, -7) << iPosition;

   }

   EXPECT_EQ(phandleless->m_iUnlock, 0);

}


TEST(MultipleLock, End_UnlocksTheObjectsWhoseBitIsSetAndOnlyThose)
{

   struct case_mask { unsigned long long m_bitsLocked; int m_iaUnlock[3]; };

   const case_mask casemaska[] = { { 0, { 0, 0, 0 } }, { 0b101, { 1, 0, 1 } }, { 0b010, { 0, 1, 0 } } };

   for (auto & casemask : casemaska)
   {

      ::synchronization_array synchronizationarray;

      ::pointer < counting_happening > phappeninga[3];

      for (auto & phappening : phappeninga)
      {

         phappening = ::pointer < counting_happening >::adopt(new counting_happening);

         synchronizationarray.add_item(phappening);

      }

      {

         ::multiple_lock multiplelock(&synchronizationarray);

         multiplelock.m_bitsLocked = casemask.m_bitsLocked;

      }

      for (int i = 0; i < 3; i++)
      {

         EXPECT_EQ(phappeninga[i]->m_iUnlock, casemask.m_iaUnlock[i]) << "mask " << casemask.m_bitsLocked << " position " << i;

      }

   }

}
