#include "veru/datetime/datetime.h"
#include "veru/platform/system.h"
#include "veru/text_table/table.h"

#include <gtest/gtest.h>


TEST(SystemDepartments, DateTimeAndTextTableAreMadeOnFirstRequestAndKept)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_FALSE(psystem->m_pdatetime);

   ASSERT_FALSE(psystem->m_ptexttable);

   auto pdatetime = psystem->datetime();

   auto ptable = psystem->translator();

   ASSERT_NE(pdatetime, nullptr);

   ASSERT_NE(ptable, nullptr);

   EXPECT_EQ(psystem->datetime(), pdatetime);

   EXPECT_EQ(psystem->translator(), ptable);

   EXPECT_NE(ptable->find_locale("en"), nullptr) << "initialized with the system";

   EXPECT_NE(ptable->find_locale("_std"), nullptr) << "initialized with the system";

}
