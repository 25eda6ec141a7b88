#include "veru/collection/pointer_array.h"
#include "veru/trace/trace_category.h"

#include <gtest/gtest.h>


TEST(TraceCategories, TableHoldsTheThirtyNineCategoriesInIndexOrder)
{

   ::create_trace_categories(nullptr);

   auto ptracecategorya = ::trace_categories();

   ASSERT_NE(ptracecategorya, nullptr);

   ASSERT_EQ(ptracecategorya->get_count(), 39);

   for (int i = 0; i < 39; i++)
   {

      EXPECT_EQ(ptracecategorya->element_at(i)->m_iIndex, i) << "position " << i;

   }

   struct case_name { int m_iIndex; const char * m_pszName; };

   const case_name casea[] = { { 0, "general" }, { 5, "windowing" }, { 13, "exception" }, { 37, "colorertake5" }, { 38, "prodevian" } };

   for (auto & c : casea)
   {

      EXPECT_STREQ(ptracecategorya->element_at(c.m_iIndex)->m_strName.c_str(), c.m_pszName) << "index " << c.m_iIndex;

   }

   ::destroy_trace_categories();

}


TEST(TraceCategories, RebuildingReleasesTheOldTableAndDestroyingTwiceIsHarmless)
{

   ::create_trace_categories(nullptr);

   ::pointer < ::trace_category > ptracecategoryOld = ::trace_categories()->element_at(0);

   ASSERT_EQ(ptracecategoryOld->m_countReference, 2);

   ::create_trace_categories(nullptr);

   ASSERT_NE(::trace_categories(), nullptr);

   EXPECT_NE(::trace_categories()->element_at(0).m_p, ptracecategoryOld.m_p);

   EXPECT_EQ(ptracecategoryOld->m_countReference, 1) << "the old table let go of its categories";

   ::destroy_trace_categories();

   EXPECT_EQ(::trace_categories(), nullptr);

   ::destroy_trace_categories();

   EXPECT_EQ(::trace_categories(), nullptr);

}
