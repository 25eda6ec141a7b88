#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"

#include <gtest/gtest.h>

#include <thread>


TEST(CriticalSectionLock, NullVariableAddressLocksNothing)
{

   ::critical_section_lock lock(nullptr);

   EXPECT_FALSE(lock.m_bLocked);

   lock.unlock();

   EXPECT_FALSE(lock.m_bLocked);

   ::critical_section * pcriticalsectionNone = nullptr;

   ::critical_section_lock lockNone(&pcriticalsectionNone);

   EXPECT_FALSE(lockNone.m_bLocked);

}


TEST(CriticalSectionLock, HoldsUntilUnlockAndLetsOtherThreadsInAfterwards)
{

   ::critical_section * pcriticalsection = nullptr;

   ::new_critical_section(&pcriticalsection);

   ASSERT_NE(pcriticalsection, nullptr);

   int iCounter = 0;

   {

      ::critical_section_lock lock(&pcriticalsection);

      EXPECT_TRUE(lock.m_bLocked);

      ::critical_section_lock lockAgain(&pcriticalsection);

      EXPECT_TRUE(lockAgain.m_bLocked) << "re-entrant on the same thread";

      lockAgain.unlock();

      EXPECT_FALSE(lockAgain.m_bLocked);

      lockAgain.lock();

      EXPECT_TRUE(lockAgain.m_bLocked) << "taken again after its unlock";

   }

   std::thread thread([&]
   {

      ::critical_section_lock lock(&pcriticalsection);

      iCounter++;

   });

   thread.join();

   EXPECT_EQ(iCounter, 1);

   ::delete_critical_section(pcriticalsection);

}
