#include "veru/operating_system/a_system_menu.h"

#include <gtest/gtest.h>

#include <iterator>


TEST(SystemMenu, KeepsEntriesAndSeparatorsInTheOrderAdded)
{

   auto pmenu = ::pointer < ::operating_system::a_system_menu >::adopt(new ::operating_system::a_system_menu());

   EXPECT_EQ(pmenu->get_count(), 0);

   pmenu->add_item("Minimize", "minimize");

   pmenu->add_separator();

   pmenu->add_separator();

   pmenu->add_item("", "(separator)");

   pmenu->add_item("Close", "close");

   struct system_menu_entry { const char * pszLabel; const char * pszCommand; };

   const system_menu_entry entrya[] =
   {
      { "Minimize", "minimize" },
      { "", "(separator)" },
      { "", "(separator)" },
      { "", "(separator)" },
      { "Close", "close" },
   };

   ASSERT_EQ(pmenu->get_count(), (long long) std::size(entrya));

   for (long long i = 0; i < pmenu->get_count(); i++)
   {

      auto & pitem = pmenu->element_at(i);

      ASSERT_TRUE(pitem) << i;

      EXPECT_STREQ(pitem->m_strLabel.c_str(), entrya[i].pszLabel) << i;

      EXPECT_STREQ(pitem->m_strCommand.c_str(), entrya[i].pszCommand) << i;

      EXPECT_EQ(pitem->m_countReference, 1) << "the menu holds the only count of entry " << i;

   }

}


TEST(SystemMenu, AnEntryHeldElsewhereOutlivesTheMenu)
{

   auto pmenu = ::pointer < ::operating_system::a_system_menu >::adopt(new ::operating_system::a_system_menu());

   pmenu->add_item("About...", "about_box");

   ::pointer < ::operating_system::a_system_menu_item > pitem = pmenu->element_at(0);

   pmenu.release();

   ASSERT_TRUE(pitem);

   EXPECT_EQ(pitem->m_countReference, 1);

   EXPECT_STREQ(pitem->m_strCommand.c_str(), "about_box");

}
