#include "veru/heap/critical_section.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CriticalSection, IsReEnterableByItsOwnerAndExcludesOthers)
{
   ::critical_section * p = nullptr;
   new_critical_section(&p);
   ASSERT_NE(p, nullptr);

   enter_critical_section(p);
   enter_critical_section(p);
   int iShared = 0;
   std::thread other([&] { ::heap::critical_section_guard guard(p); iShared++; });
   leave_critical_section(p);
   iShared = 10;
   leave_critical_section(p);
   other.join();

   EXPECT_EQ(iShared, 11);
   delete_critical_section(p);
   EXPECT_EQ(p, nullptr);
}
