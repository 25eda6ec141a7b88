#include "veru/object/object.h"
#include "veru/platform/application.h"
#include "veru/task_pool/create_task_pool.h"
#include "veru/task_pool/task_pool.h"

#include <gtest/gtest.h>


TEST(CreateTaskPool, EachCallReplacesThePoolAndTheNewOneTakesTheOwnersContext)
{

   ::pointer < ::object > powner = ::pointer < ::object >::adopt(new ::object());

   // A context to take: two empty ones would compare equal without any initialisation.
   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   powner->m_pcontext = papplication;

   ::pointer < ::task_pool > ptaskpool;

   ::create_task_pool(powner, ptaskpool);

   ASSERT_TRUE(ptaskpool);

   ::pointer < ::task_pool > ptaskpoolFirst(ptaskpool);

   EXPECT_EQ(ptaskpoolFirst->m_countReference, 2);

   ::create_task_pool(powner, ptaskpool);

   ASSERT_TRUE(ptaskpool);
   EXPECT_NE(ptaskpool.m_p, ptaskpoolFirst.m_p);
   EXPECT_EQ(ptaskpoolFirst->m_countReference, 1);
   EXPECT_EQ(ptaskpool->m_pcontext, papplication.m_p);

   powner->m_pcontext = nullptr;

}
