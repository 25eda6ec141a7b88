#include "plain_edit_test_support.h"

#include "../shell/memory_copydesk.h"
#include "../frame/menu_entries_test_support.h"
#include "veru/channel/channel.h"
#include "veru/menu/application_menu.h"
#include "veru/menu/track_popup.h"
#include "veru/message/command.h"
#include "veru/message/window_message.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/user_message.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::test_edit;


namespace
{


   // The menu document as the program's resources hold it, read from the source tree.
   std::string context_menu_document_path()
   {

      std::string strFile(__FILE__);

      auto iTest = strFile.rfind("test/veru/user/");

      return strFile.substr(0, iTest) + "matter/app/_matter/main/_std/_std/plain_edit_context_menu.menu";

   }


   // The context of the control: its menus come from the committed document, and its
   // popup-menu service shows one popup until the user picks an entry.
   class menu_application :
      public ::platform::application
   {
   public:


      std::vector < std::string > m_straMenuPath;
      ::pointer < ::menu::track_popup > m_ptrackpopupShown;
      int m_iShown = 0;
      bool m_bCanShow = true;
      bool m_bHasMenu = true;


      ::pointer < ::menu::menu > create_menu(const ::file::path & path, ::user::interaction * pinteraction) override
      {

         m_straMenuPath.push_back(path.c_str());

         if (!m_bHasMenu)
         {

            return nullptr;

         }

         return ::platform::application::create_menu(::file::path(context_menu_document_path().c_str()), pinteraction);

      }


      bool track_popup(::menu::track_popup * ptrackpopup) override
      {

         if (!m_bCanShow)
         {

            return false;

         }

         m_iShown++;

         m_ptrackpopupShown = ptrackpopup;

         return true;

      }


      // The user picks the entry of that command (none: closes the menu); the menu goes.
      void choose(const char * pszCommand)
      {

         auto ptrackpopup = m_ptrackpopupShown;

         m_ptrackpopupShown.release();

         if (pszCommand)
         {

            auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(::atom(pszCommand), nullptr));

            ptrackpopup->m_pchannelNotify->route_command(pcommand);

         }

         ptrackpopup->m_functionOnFinished();

      }


   };


   struct context_menu_fixture
   {

      menu_application m_application;
      ::pointer < test_edit > m_pedit;
      ::pointer < ::copydesk_test::memory_copydesk > m_pclipboard = ::pointer < ::copydesk_test::memory_copydesk >::adopt(new ::copydesk_test::memory_copydesk());


      explicit context_menu_fixture(const char * pszText)
      {

         m_pedit = new_edit(pszText, true);

         m_pedit->m_pcontext = &m_application;

         m_pedit->m_pcopydesk = m_pclipboard;

      }


      ~context_menu_fixture()
      {

         if (m_application.m_ptrackpopupShown)
         {

            m_application.choose(nullptr);

         }

         m_pedit->m_pcopydesk.release();

         ::plain_edit_test::release_edit(m_pedit);

         m_pedit->m_pcontext = nullptr;

      }


      // A context-menu message as the system sends it: the screen point in the parameter.
      void right_click_menu(int x, int y)
      {

         auto pmessage = ::pointer < ::user::message >::adopt(new ::user::message());

         pmessage->m_emessage = ::e_message_context_menu;

         pmessage->m_lparam = (long long) (((unsigned long long) (unsigned short) y << 16) | (unsigned short) x);

         m_pedit->message_handler(pmessage);

      }


   };


} // namespace


TEST(PlainEditContextMenu, TheMenuDocumentOffersCutCopyAndPasteInOrder)
{

   menu_application application;

   auto pmenu = application.::platform::application::create_menu(::file::path(context_menu_document_path().c_str()), nullptr);

   EXPECT_EQ(std::vector < std::string >({ "edit_cut=Cut", "edit_copy=Copy", "edit_paste=Paste" }), ::menu_test::menu_entries(pmenu));

   // A document that does not parse, or names no entry, makes no menu.
   auto pmenuBroken = ::pointer < ::application_menu >::adopt(new ::application_menu());

   EXPECT_FALSE(pmenuBroken->load_menu_document("<menubar><item id='edit_cut'>Cut</menubar"));

   EXPECT_FALSE(pmenuBroken->load_menu_document("<menubar><item>Nameless</item></menubar>"));

   // The root's very first child is an entry too.
   auto pmenuTight = ::pointer < ::application_menu >::adopt(new ::application_menu());

   EXPECT_TRUE(pmenuTight->load_menu_document("<menubar><item id='edit_cut'>Cut</item></menubar>"));

   EXPECT_EQ(std::vector < std::string >({ "edit_cut=Cut" }), ::menu_test::menu_entries(pmenuTight));

   EXPECT_FALSE(application.::platform::application::create_menu(::file::path((context_menu_document_path() + ".missing").c_str()), nullptr));

}


TEST(PlainEditContextMenu, ASecondRequestWhileTheMenuIsShownShowsNothing)
{

   context_menu_fixture fixture("abc");

   fixture.right_click_menu(300, -20);

   ASSERT_EQ(1, fixture.m_application.m_iShown);

   auto ptrackpopup = fixture.m_application.m_ptrackpopupShown;

   EXPECT_EQ(std::vector < std::string >({ "matter://plain_edit_context_menu.menu" }), fixture.m_application.m_straMenuPath);

   EXPECT_EQ(ptrackpopup.m_p, fixture.m_pedit->m_ptrackpopup.m_p);

   EXPECT_EQ((::user::interaction *) fixture.m_pedit.m_p, ptrackpopup->m_pinteractionOwner.m_p);

   EXPECT_EQ((::channel *) fixture.m_pedit.m_p, ptrackpopup->m_pchannelNotify.m_p);

   EXPECT_EQ(300, ptrackpopup->m_point.x);

   EXPECT_EQ(-20, ptrackpopup->m_point.y);

   EXPECT_EQ(::rectangle_i32(INT_MIN, INT_MIN, INT_MIN, INT_MIN), ptrackpopup->m_rectangle);

   EXPECT_EQ(0, ptrackpopup->m_iFlags);

   fixture.right_click_menu(10, 10);

   EXPECT_EQ(1, fixture.m_application.m_iShown) << "dropped, not queued";

   fixture.m_application.choose(nullptr);

   EXPECT_FALSE(fixture.m_pedit->m_ptrackpopup);

   fixture.right_click_menu(10, 10);

   EXPECT_EQ(2, fixture.m_application.m_iShown) << "after the menu closed";

}


TEST(PlainEditContextMenu, TheChosenEntryRunsItsCommandOnTheControl)
{

   context_menu_fixture fixture("abcdef");

   fixture.m_pedit->select(1, 3);

   fixture.right_click_menu(5, 5);

   fixture.m_application.choose("edit_copy");

   EXPECT_EQ("bc", std::string(fixture.m_pclipboard->m_str.c_str()));

   fixture.right_click_menu(5, 5);

   fixture.m_application.choose("edit_cut");

   fixture.m_pedit->run_frame();

   EXPECT_EQ("adef", fixture.m_pedit->text());

   fixture.m_pclipboard->m_str = "XY";

   fixture.right_click_menu(5, 5);

   fixture.m_application.choose("edit_paste");

   fixture.m_pedit->run_frame();

   EXPECT_EQ("aXYdef", fixture.m_pedit->text());

}


TEST(PlainEditContextMenu, AServiceThatShowsNothingLeavesTheNextRequestFree)
{

   context_menu_fixture fixture("abc");

   fixture.m_application.m_bCanShow = false;

   fixture.right_click_menu(5, 5);

   EXPECT_FALSE(fixture.m_pedit->m_ptrackpopup) << "no menu shown, none kept";

   fixture.m_application.m_bCanShow = true;

   fixture.right_click_menu(5, 5);

   EXPECT_EQ(1, fixture.m_application.m_iShown);

   // Without a context there is no service to ask.
   fixture.m_application.choose(nullptr);

   fixture.m_pedit->m_pcontext = nullptr;

   fixture.right_click_menu(5, 5);

   EXPECT_EQ(1, fixture.m_application.m_iShown);

   fixture.m_pedit->m_pcontext = &fixture.m_application;

   // Without the menu document there is nothing to show.
   fixture.m_application.m_bHasMenu = false;

   fixture.right_click_menu(5, 5);

   EXPECT_EQ(1, fixture.m_application.m_iShown);
   EXPECT_FALSE(fixture.m_pedit->m_ptrackpopup);

   // Without a clipboard, copying, cutting and pasting reach none.
   fixture.m_pedit->m_pcopydesk.release();

   fixture.m_pedit->select(0, 1);

   fixture.m_pedit->clipboard_copy();

   fixture.m_pedit->clipboard_paste();

   fixture.m_pedit->clipboard_cut({});

   fixture.m_pedit->run_frame();

   EXPECT_EQ(fixture.m_pedit->text(), "bc") << "the cut still deletes";

}
