#include "string_test_support.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// A block may be shared freely between threads: its count changes only atomically.
TEST(StringThreads, CopiesOnManyThreadsLeaveTheCountExact)
{
   string str("shared between threads", 22);
   std::vector < std::thread > threads;
   for (int iThread = 0; iThread < 8; iThread++)
   {
      threads.emplace_back([&str]()
      {
         for (int i = 0; i < 20000; i++)
         {
            string strCopy(str);
            string strSecond;
            strSecond = strCopy;
            if (i % 100 == 0)
            {
               strSecond.append("!", 1);
            }
         }
      });
   }
   for (auto & thread : threads)
   {
      thread.join();
   }
   EXPECT_EQ(reference_count_of(str), 1);
   EXPECT_STREQ(str.c_str(), "shared between threads");
}
