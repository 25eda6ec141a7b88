#include "veru/memory/block.h"
#include "veru/platform/system.h"
#include "veru/random/mathematics.h"

#include <gtest/gtest.h>


TEST(SystemMathematics, MadeInitializedOnFirstRequestAndKept)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_FALSE(psystem->m_pmathematics);

   auto pmathematics = psystem->mathematics();

   ASSERT_NE(pmathematics, nullptr);

   EXPECT_EQ(psystem->mathematics(), pmathematics);

   unsigned char ucha[16] = {};

   EXPECT_NO_THROW(pmathematics->random(::block(ucha, sizeof(ucha)))) << "initialized: it has its source";

   EXPECT_EQ(pmathematics->random_alphanumeric(8).length(), 8);

}
