#include "plain_edit_test_support.h"

#include "../shell/memory_copydesk.h"
#include "veru/message/command.h"
#include "veru/user/plain_edit/editing_command.h"

#include <gtest/gtest.h>

#include <string>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::test_edit;


namespace
{


   // The control with a clipboard in memory; commands go through its channel.
   struct command_fixture
   {

      ::pointer < test_edit > m_pedit;
      ::pointer < ::copydesk_test::memory_copydesk > m_pclipboard = ::pointer < ::copydesk_test::memory_copydesk >::adopt(new ::copydesk_test::memory_copydesk());


      explicit command_fixture(const char * pszText)
      {

         m_pedit = new_edit(pszText, true);

         m_pedit->m_pcopydesk = m_pclipboard;

      }


      ~command_fixture()
      {

         m_pedit->m_pcopydesk.release();

         ::plain_edit_test::release_edit(m_pedit);

      }


      // Whether the update handlers enable the command, and whether one marked it handled.
      std::pair < bool, bool > update(const char * pszCommand)
      {

         auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(pszCommand, nullptr));

         m_pedit->route_to_command_update_handlers(pcommand);

         EXPECT_TRUE(pcommand->m_bEnableWasSet) << pszCommand;

         return { pcommand->m_bEnabled, pcommand->m_bHandled };

      }


      bool run(const char * pszCommand)
      {

         auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(pszCommand, nullptr));

         m_pedit->route_to_command_handlers(pcommand);

         m_pedit->run_frame();

         return pcommand->m_bHandled;

      }


   };


} // namespace


TEST(PlainEditCommand, AnEmptySelectionDisablesCutCopyAndDeleteAndPasteFollowsTheClipboard)
{

   command_fixture fixture("abc");

   fixture.m_pedit->select(1, 1);

   EXPECT_EQ(fixture.update("edit_cut"), std::make_pair(false, false));
   EXPECT_EQ(fixture.update("edit_copy"), std::make_pair(false, false));
   EXPECT_EQ(fixture.update("edit_delete"), std::make_pair(false, true)) << "the delete update is marked handled";
   EXPECT_EQ(fixture.update("edit_paste").first, false) << "an empty clipboard";

   fixture.m_pclipboard->_set_plain_text("x");

   EXPECT_EQ(fixture.update("edit_paste").first, true);

   fixture.m_pedit->select(0, 2);

   EXPECT_EQ(fixture.update("edit_cut").first, true);
   EXPECT_EQ(fixture.update("edit_copy").first, true);
   EXPECT_EQ(fixture.update("edit_delete").first, true);

}


TEST(PlainEditCommand, TheCommandsCopyCutPasteAndDelete)
{

   command_fixture fixture("abcdef");

   auto pedit = fixture.m_pedit;

   pedit->select(1, 3);

   EXPECT_TRUE(fixture.run("edit_copy"));
   EXPECT_EQ(std::string(fixture.m_pclipboard->m_str.c_str()), "bc");

   EXPECT_TRUE(fixture.run("edit_cut"));
   EXPECT_EQ(pedit->text(), "adef");

   pedit->select(4, 4);

   EXPECT_TRUE(fixture.run("edit_paste"));
   EXPECT_EQ(pedit->text(), "adefbc");

   pedit->select(0, 1);

   pedit->m_timeStamp = {};

   auto iPosts = pedit->m_iRedrawPosts;

   EXPECT_TRUE(fixture.run("edit_delete"));
   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 1) << "the deletion asks for the frame that makes it";
   EXPECT_EQ(pedit->text(), "defbc");
   EXPECT_GT(pedit->m_timeStamp.m_iSecond, 0) << "the deletion renews the activity stamp: the caret shows at once";

   pedit->m_eflag &= ~(unsigned long long) ::user::e_flag_enabled;

   EXPECT_TRUE(fixture.run("edit_paste")) << "handled, though nothing happens";
   EXPECT_EQ(pedit->text(), "defbc") << "a disabled control takes no paste command";

}


TEST(PlainEditCommand, APasswordCopyIsEnabledButLeavesTheClipboardAndCutOnlyDeletes)
{

   command_fixture fixture("secret");

   auto pedit = fixture.m_pedit;

   pedit->m_bPassword = true;

   fixture.m_pclipboard->_set_plain_text("kept");

   pedit->select(0, 3);

   EXPECT_TRUE(fixture.update("edit_copy").first);

   fixture.run("edit_copy");

   EXPECT_EQ(std::string(fixture.m_pclipboard->m_str.c_str()), "kept");

   fixture.run("edit_cut");

   EXPECT_EQ(pedit->text(), "ret");
   EXPECT_EQ(std::string(fixture.m_pclipboard->m_str.c_str()), "kept");

}


TEST(PlainEditCommand, ControlWithAcVOrXIsAnEditingCommandAndEveryOtherKeyNone)
{

   auto pedit = new_edit();

   const long long iControl = ::user::e_key_control;

   struct case_t { long long iKey; long long iModifiers; long long iCommand; };

   const case_t cases[] =
   {
      { ::user::e_key_a, iControl, ::user::e_command_select_all },
      { ::user::e_key_c, iControl, ::user::e_command_copy },
      { ::user::e_key_v, iControl, ::user::e_command_paste },
      { ::user::e_key_x, iControl, ::user::e_command_cut },
      { ::user::e_key_b, iControl, 0 },
      { ::user::e_key_z, iControl, 0 },
      { ::user::e_key_a, 0, 0 },
      { ::user::e_key_c, iControl | ::user::e_key_alt, 0 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pedit->key_command(c.iKey, c.iModifiers), c.iCommand) << "key " << c.iKey << " with modifiers " << c.iModifiers;

   }

   EXPECT_EQ(::user::editing_command_of_key(::user::e_key_b), 0);

   ::plain_edit_test::release_edit(pedit);

}
