#include "object_test_types.h"

#include "veru/exception/exception.h"
#include "veru/object/synchronous_lock.h"

#include <gtest/gtest.h>


namespace
{


   class counting_lock :
      virtual public ::particle
   {
   public:


      int m_iLock = 0;
      int m_iUnlock = 0;
      bool m_bThrowOnLock = false;


      bool lock_for(const ::veru::time &) override
      {

         if (m_bThrowOnLock)
         {

            throw ::exception(::error_failed);

         }

         m_iLock++;

         return true;

      }


      void unlock() override { m_iUnlock++; }


   };


} // namespace


TEST(SynchronousLock, Lock_TwiceThrowsOnTheSecondCall)
{

   counting_lock countinglock;

   ::synchronous_lock synchronouslock(&countinglock);

   EXPECT_TRUE(synchronouslock.lock());

   EXPECT_THROW(synchronouslock.lock(), ::exception);

   EXPECT_TRUE(synchronouslock.m_bLocked) << "misuse leaves the guard's state unchanged";

   EXPECT_EQ(countinglock.m_iLock, 1);

}


TEST(SynchronousLock, Wait_WithoutObjectSucceedsAndStaysUnlocked)
{

   ::synchronous_lock synchronouslock(nullptr);

   EXPECT_EQ(synchronouslock.wait({ 1, 0 }), ::success);

   EXPECT_FALSE(synchronouslock.m_bLocked);

   EXPECT_FALSE(synchronouslock.lock());

}


TEST(SynchronousLock, Wait_WhileLockedThrowsWrongState)
{

   counting_lock countinglock;

   ::synchronous_lock synchronouslock(&countinglock);

   synchronouslock.lock();

   try
   {

      synchronouslock.wait({ 0, 0 });

      FAIL() << "wait while locked returned";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_wrong_state);

   }

}


TEST(SynchronousLock, Unlock_WhileNotLockedThrows)
{

   counting_lock countinglock;

   ::synchronous_lock synchronouslock(&countinglock);

   EXPECT_THROW(synchronouslock.unlock(), ::exception);

   EXPECT_EQ(countinglock.m_iUnlock, 0);

}


TEST(SynchronousLock, Destruction_WhileLockedUnlocksTheObject)
{

   counting_lock countinglock;

   {

      ::synchronous_lock synchronouslock(&countinglock);

      EXPECT_EQ(synchronouslock.wait({ 0, 0 }), ::success);

      EXPECT_TRUE(synchronouslock.m_bLocked);

   }

   EXPECT_EQ(countinglock.m_iUnlock, 1);

}


TEST(SynchronousLock, Lock_ThatThrowsLeavesTheGuardUnlocked)
{

   counting_lock countinglock;

   countinglock.m_bThrowOnLock = true;

   {

      ::synchronous_lock synchronouslock(&countinglock);

      EXPECT_FALSE(synchronouslock.lock());

      EXPECT_FALSE(synchronouslock.m_bLocked);

   }

   EXPECT_EQ(countinglock.m_iUnlock, 0) << "a lock never taken is never released";

}


TEST(SynchronousLock, Wait_ThatThrowsAnswersFailed)
{

   counting_lock countinglock;

   countinglock.m_bThrowOnLock = true;

   ::synchronous_lock synchronouslock(&countinglock);

   EXPECT_EQ(synchronouslock.wait({ 0, 0 }), ::error_failed);

   EXPECT_FALSE(synchronouslock.m_bLocked);

}
