#include "../veru/nanoui/nanoui_test_support.h"
#include "veru/nanoui/numeric_box.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>


TEST(FloatBoxFormat, ExponentsOfEitherCaseAreNumbersAndTextBesideOrWithoutDigitsIsNot)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   ::nanoui_test::fixture fixture;
   auto pbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 0.f));
   struct case_t { const char * m_psz; bool m_bValid; };
   for (auto c : { case_t{ "1E5", true }, case_t{ "1e5", true }, case_t{ "-2.5e-3", true }, case_t{ ".5", true }, case_t{ "abc", false }, case_t{ "e", false }, case_t{ "-", false }, case_t{ "1.5x", false }, case_t{ "x1.5", false }, case_t{ "1 2", false }, case_t{ "2\n", false } })
   {
      EXPECT_EQ(pbox->check_format(c.m_psz), c.m_bValid) << c.m_psz;
   }
}


TEST(FloatBoxFormat, CommittedTextWithoutADigitLeavesTheValue)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   ::nanoui_test::fixture fixture;
   auto pbox = ::pointer < ::nanoui::FloatBox < float > >::adopt(new ::nanoui::FloatBox < float >(fixture.m_pscreen.get(), 2.5f));
   pbox->m_bEditable = true;
   pbox->request_focus();
   pbox->m_strEdit = "ab";
   pbox->m_iCaret = -1;
   pbox->m_iSelectionAnchor = -1;
   pbox->keyboard_character_event('c');
   EXPECT_STREQ(pbox->m_strEdit.c_str(), "abc");
   pbox->release_focus();
   EXPECT_STREQ(pbox->m_strValue.c_str(), "2.5");
}
