#include "apex/session/savings.h"

#include <gtest/gtest.h>


TEST(SessionSavings, FreshSetsHoldOnlyTheEmptyMask)
{

   auto psavings = ::pointer < ::apex::savings >::adopt(new ::apex::savings());

   EXPECT_TRUE(psavings->has_saving_flags(0));
   EXPECT_TRUE(psavings->has_second_flags(0));
   EXPECT_FALSE(psavings->has_saving_flags(1));
   EXPECT_FALSE(psavings->has_second_flags(4));

}


TEST(SessionSavings, TheTwoSetsAreIndependentAndTestEveryBitOfTheMask)
{

   auto psavings = ::pointer < ::apex::savings >::adopt(new ::apex::savings());

   psavings->set_saving_flags(5);

   EXPECT_TRUE(psavings->has_saving_flags(5));
   EXPECT_TRUE(psavings->has_saving_flags(4));
   EXPECT_FALSE(psavings->has_saving_flags(7)) << "bit 2 of the mask is not set";
   EXPECT_FALSE(psavings->has_second_flags(5));

   psavings->set_second_flags(2);

   EXPECT_TRUE(psavings->has_second_flags(2));
   EXPECT_FALSE(psavings->has_saving_flags(2));

   psavings->clear_saving_flags(1u);

   EXPECT_EQ(psavings->m_iSavingFlags, 4);
   EXPECT_EQ(psavings->m_iSecondFlags, 2);

   psavings->set_saving_flags(0x80000000u);

   EXPECT_TRUE(psavings->has_saving_flags(0x80000004u));

   psavings->clear_second_flags(2);

   EXPECT_EQ(psavings->m_iSecondFlags, 0);

}
