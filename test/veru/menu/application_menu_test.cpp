#include "veru/exception/exception.h"
#include "veru/menu/application_menu.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <iterator>


namespace
{


   ::pointer < ::application_menu > appmenu_new_root()
   {

      return ::pointer < ::application_menu >::adopt(new ::application_menu());

   }


   // What one child should look like.
   struct appmenu_expected
   {

      const char * pszName;
      ::atom atomCommand;
      bool bFlag;
      bool bPopup;

   };


   template < std::size_t N >
   void appmenu_expect_children(::application_menu * pmenu, const appmenu_expected (& expecteda)[N])
   {

      ASSERT_EQ(pmenu->get_count(), (long long) N);

      for (long long i = 0; i < (long long) N; i++)
      {

         auto pchild = pmenu->element_at(i).get();

         ASSERT_TRUE(pchild) << i;

         EXPECT_STREQ(pchild->m_strName.c_str(), expecteda[i].pszName) << i;

         EXPECT_TRUE(pchild->m_atomCommand == expecteda[i].atomCommand) << i;

         EXPECT_EQ(pchild->m_bFlag, expecteda[i].bFlag) << i;

         EXPECT_EQ(pchild->m_bPopup, expecteda[i].bPopup) << i;

      }

   }


   const ::atom appmenu_separator_command(1, APPLICATION_MENU_SEPARATOR_ID);


   // The application chain's title, as the root's text.
   class appmenu_titled_application :
      public ::platform::application
   {
   public:


      ::string title() override { return "Vestrel Pro"; }


   };


} // namespace


TEST(ApplicationMenu, PopupFindsItsSubMenuByExactTextElseAppends)
{

   auto proot = appmenu_new_root();

   auto pfile = proot->popup("File");

   ASSERT_TRUE(pfile);

   EXPECT_EQ(proot->popup("File"), pfile);

   EXPECT_NE(proot->popup("file"), pfile) << "the text is compared with letter case";

   // A leaf entry of the same text is no sub-menu.
   proot->add_entry(false, "Edit", ::atom("edit"), "", "");

   auto pedit = proot->popup("Edit");

   appmenu_expect_children(proot, { { "File", {}, false, true }, { "file", {}, false, true }, { "Edit", ::atom("edit"), false, false }, { "Edit", {}, false, true } });

   EXPECT_EQ(proot->element_at(3).get(), pedit);

   EXPECT_EQ(pfile->m_countReference, 1) << "returned nodes are held by their parent only";

}


TEST(ApplicationMenu, EntryRefreshesTheEntryOfItsCommandAndKeepsFlagAndPlace)
{

   auto proot = appmenu_new_root();

   proot->add_flagged_entry("Open", ::atom("open"), "Ctrl+O", "a");

   proot->add_separator();

   auto pentry = proot->entry("Open Project...", ::atom("open"), "Ctrl+Shift+O", "b");

   ASSERT_EQ(pentry, proot->element_at(0).get());

   EXPECT_STREQ(pentry->m_strExtra1.c_str(), "Ctrl+Shift+O");

   EXPECT_STREQ(pentry->m_strExtra2.c_str(), "b");

   // A new command, and a command compared by kind and value: the integer 7 is not the text "7".
   proot->entry("Seven", ::atom(0, 7), "", "");

   proot->entry("Text seven", ::atom("7"), "", "");

   proot->entry("Seven again", ::atom(0, 7), "", "");

   appmenu_expect_children(proot, { { "Open Project...", ::atom("open"), true, false }, { "", appmenu_separator_command, false, false }, { "Seven again", ::atom(0, 7), false, false }, { "Text seven", ::atom("7"), false, false } });

}


TEST(ApplicationMenu, EntryNeverTakesASubMenuOfTheSameCommand)
{

   auto proot = appmenu_new_root();

   auto pparent = proot->add_entry(false, "Recent", ::atom("recent"), "", "");

   pparent->add_entry(false, "a.hvnx", ::atom("open_a"), "", "");

   auto pentry = proot->entry("Recent files", ::atom("recent"), "", "");

   EXPECT_NE(pentry, pparent) << "a node with children counts as a sub-menu";

   EXPECT_STREQ(pparent->m_strName.c_str(), "Recent");

   EXPECT_EQ(proot->get_count(), 2);

}


TEST(ApplicationMenu, PositionedInsertionsAdvanceThePosition)
{

   auto proot = appmenu_new_root();

   proot->add_entry(false, "First", ::atom("first"), "", "");

   proot->add_entry(false, "Last", ::atom("last"), "", "");

   long long iPosition = 1;

   proot->separator_at(iPosition);

   proot->separator_at(iPosition);

   proot->plain_entry_at(iPosition, "Plain", ::atom("plain"), "x", "y");

   proot->flagged_entry_at(iPosition, "Flagged", ::atom("flagged"), "", "");

   auto ppopup = proot->popup_at(iPosition, "More");

   EXPECT_EQ(iPosition, 6);

   appmenu_expect_children(proot, {
      { "First", ::atom("first"), false, false },
      { "", appmenu_separator_command, false, false },
      { "", appmenu_separator_command, false, false },
      { "Plain", ::atom("plain"), false, false },
      { "Flagged", ::atom("flagged"), true, false },
      { "More", {}, false, true },
      { "Last", ::atom("last"), false, false } });

   EXPECT_EQ(proot->element_at(5).get(), ppopup);

   EXPECT_TRUE(ppopup->m_atomCommand == ::atom()) << "a sub-menu has no command";

}


TEST(ApplicationMenu, AddSeparatorOnAnEmptyNodeGivesOneSeparator)
{

   auto proot = appmenu_new_root();

   auto pseparator = proot->add_separator();

   appmenu_expect_children(proot, { { "", appmenu_separator_command, false, false } });

   EXPECT_EQ(pseparator->m_atomCommand.m_etype, 1);

   EXPECT_EQ(pseparator->m_atomCommand.m_iId, 0x4000003E);

   EXPECT_TRUE(pseparator->m_strExtra1.is_empty() && pseparator->m_strExtra2.is_empty());

}


TEST(ApplicationMenu, APositionOutsideTheChildrenIsRefusedAndTheTreeStays)
{

   auto proot = appmenu_new_root();

   proot->add_separator();

   for (long long iStart : { -1LL, 2LL })
   {

      long long iPosition = iStart;

      EXPECT_THROW(proot->popup_at(iPosition, "Nowhere"), ::exception) << iStart;

      EXPECT_EQ(iPosition, iStart);

      EXPECT_EQ(proot->get_count(), 1) << iStart;

   }

}


TEST(ApplicationMenu, NodesTakeTheContextOfTheNodeTheyAreMadeIn)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pcontext = papplication;

   auto proot = appmenu_new_root();

   proot->initialize(papplication);

   auto pentry = proot->popup("File")->add_entry(false, "Open", ::atom("open"), "", "");

   EXPECT_EQ(pentry->m_pcontext, papplication.get());

}


TEST(ApplicationMenu, ReleasingTheRootTearsDownSubTreesHeldElsewhere)
{

   auto proot = appmenu_new_root();

   ::pointer < ::application_menu > pfile = proot->popup("File");

   ::pointer < ::application_menu > precent = pfile->popup("Recent");

   precent->add_entry(false, "a.hvnx", ::atom("open_a"), "", "");

   proot.release();

   EXPECT_EQ(pfile->get_count(), 0);

   EXPECT_EQ(precent->get_count(), 0) << "depth first: the grandchild's children go as well";

   EXPECT_EQ(precent->m_countReference, 1);

}


TEST(ApplicationMenu, TheApplicationMakesItsRootOnceNamedWithItsTitle)
{

   auto papplication = ::pointer < appmenu_titled_application >::adopt(new appmenu_titled_application());

   papplication->m_pcontext = papplication;

   auto proot = papplication->get_application_menu();

   ASSERT_TRUE(proot);

   EXPECT_STREQ(proot->m_strName.c_str(), "Vestrel Pro");

   EXPECT_TRUE(proot->m_bPopup);

   EXPECT_EQ(proot->m_pcontext, papplication.get());

   proot->m_strName = "renamed";

   EXPECT_EQ(papplication->get_application_menu(), proot);

   EXPECT_STREQ(proot->m_strName.c_str(), "renamed") << "the title is given on the first request only";

}
