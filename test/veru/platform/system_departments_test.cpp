#include "veru/datetime/datetime.h"
#include "veru/platform/system.h"
#include "veru/text_table/table.h"
#include "veru/task/message_queue.h"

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


TEST(SystemDepartments, TaskMessageQueueIsMadeOnceAndDestroyedOnce)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_FALSE(psystem->m_ptaskmessagequeue);

   psystem->create_task_message_queue();

   auto ptaskmessagequeue = psystem->m_ptaskmessagequeue.m_p;

   ASSERT_NE(ptaskmessagequeue, nullptr);

   EXPECT_EQ(ptaskmessagequeue->m_pcontext, psystem->m_pcontext) << "initialized with the system";

   psystem->create_task_message_queue();

   EXPECT_EQ(psystem->m_ptaskmessagequeue.m_p, ptaskmessagequeue) << "an existing anchor is kept";

   psystem->destroy_task_message_queue();

   EXPECT_FALSE(psystem->m_ptaskmessagequeue);

   EXPECT_NO_THROW(psystem->destroy_task_message_queue());

}
