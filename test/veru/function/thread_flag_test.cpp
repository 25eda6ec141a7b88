#include "veru/function/thread_flag.h"

#include <gtest/gtest.h>

#include <thread>


TEST(ThreadFlag, ApplyPutsTheRecordedValueBack)
{

   for (int iBit : { 0, 6, 63, 64, 130 })
   {

      ::set_thread_flag_bit(iBit, true);

      ::thread_flag threadflag(iBit);

      EXPECT_TRUE(threadflag.m_bValue) << "bit " << iBit;

      ::set_thread_flag_bit(iBit, false);

      EXPECT_FALSE(::thread_flag_bit(iBit)) << "bit " << iBit;

      threadflag.apply();

      EXPECT_TRUE(::thread_flag_bit(iBit)) << "bit " << iBit;

      ::set_thread_flag_bit(iBit, false);

   }

}


TEST(ThreadFlag, BitsBelongToTheCallingThread)
{

   ::set_thread_flag_bit(6, true);

   bool bOtherThread = true;

   std::thread thread([&bOtherThread]() { bOtherThread = ::thread_flag_bit(6); ::set_thread_flag_bit(7, true); });

   thread.join();

   EXPECT_FALSE(bOtherThread);

   EXPECT_FALSE(::thread_flag_bit(7));

   EXPECT_TRUE(::thread_flag_bit(6));

   ::set_thread_flag_bit(6, false);

}


TEST(ThreadFlag, BitsOutsideTheWordsReadFalse)
{

   ::set_thread_flag_bit(-1, true);

   ::set_thread_flag_bit(100000, true);

   // The words hold 256 bits: the last one is kept, the one past it is not.
   ::set_thread_flag_bit(255, true);

   ::set_thread_flag_bit(256, true);

   EXPECT_TRUE(::thread_flag_bit(255));

   EXPECT_FALSE(::thread_flag_bit(256));

   ::set_thread_flag_bit(255, false);

   EXPECT_FALSE(::thread_flag_bit(-1));

   EXPECT_FALSE(::thread_flag_bit(100000));

}
