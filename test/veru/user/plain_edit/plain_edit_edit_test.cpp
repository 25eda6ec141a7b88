#include "plain_edit_test_support.h"

#include "veru/file/memory_file.h"
#include "veru/function/callable_function.h"
#include "veru/handler/topic.h"

#include <gtest/gtest.h>

#include <stdexcept>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;
using ::plain_edit_test::test_edit;


namespace
{


   using selection = std::pair < long long, long long >;


   // The line index after the edit equals the one a full split of the text gives.
   void expect_line_index_of_text(test_edit * pedit)
   {

      auto pfull = new_edit(pedit->text().c_str());

      EXPECT_EQ(pedit->lengths(), pfull->lengths()) << ::testing::PrintToString(pedit->text());
      EXPECT_EQ(pedit->kinds(), pfull->kinds()) << ::testing::PrintToString(pedit->text());
      EXPECT_EQ(pedit->starts(), pfull->starts()) << ::testing::PrintToString(pedit->text());

      release_edit(pfull);

   }


   ::user::plain_text_command * top_command(test_edit * pedit, ::collection::index i)
   {

      return ::user::plain_text_tree::object_of(pedit->m_ptree->get_child_at(i));

   }


} // namespace


TEST(PlainEditDelete, BackspaceIsOneStepThatUndoesSelectionThenText)
{

   auto pedit = new_edit("abc");

   pedit->select(3, 3);

   pedit->_001DeleteSel(true, {});

   EXPECT_EQ(pedit->text(), "abc") << "queued until the frame";

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "ab");
   EXPECT_EQ(pedit->selection(), selection(2, 2));
   EXPECT_EQ(pedit->count_of("3 plain_edit_on_delete: back (2, 3)"), 1);

   ASSERT_EQ(pedit->m_ptree->get_children_count(), 1);

   auto pgroup = dynamic_cast < ::user::plain_text_group_command * >(top_command(pedit, 0));

   ASSERT_NE(pgroup, nullptr);
   ASSERT_EQ(pgroup->m_commanda.get_count(), 2);
   EXPECT_EQ(pgroup->m_commanda[0]->get_command_kind(), 2);

   auto psel = dynamic_cast < ::user::plain_text_set_sel_command * >(pgroup->m_commanda[1].m_p);

   ASSERT_NE(psel, nullptr);
   EXPECT_EQ(selection(psel->m_iPreviousSelBeg, psel->m_iPreviousSelEnd), selection(3, 3));
   EXPECT_EQ(selection(psel->m_iSelBeg, psel->m_iSelEnd), selection(2, 2));

   EXPECT_TRUE(pedit->edit_undo());

   EXPECT_EQ(pedit->text(), "abc") << "the edit file changes at once";
   EXPECT_EQ(pedit->selection(), selection(3, 3));

   pedit->run_frame();

   expect_line_index_of_text(pedit);

   EXPECT_TRUE(pedit->edit_redo());

   EXPECT_EQ(pedit->text(), "ab");
   EXPECT_EQ(pedit->selection(), selection(2, 2));

   pedit->run_frame();

   expect_line_index_of_text(pedit);

   release_edit(pedit);

}


TEST(PlainEditDelete, OneCharacterNextToTheCaretByItsBytes)
{

   struct delete_case { std::string m_strText; long long m_iCaret; bool m_bBackspace; std::string m_strAfter; };

   const delete_case cases[] =
   {
      { "a\r\nb", 1, false, "ab" },
      { "a\r\nb", 3, true, "ab" },
      { "a\rb", 2, true, "ab" },
      { "a\nb", 2, true, "ab" },
      { "a\xE2\x82\xAC" "b", 1, false, "ab" },
      { "a\xF0\x9F\x98\x80" "b", 5, true, "ab" },
      // A stray lead byte takes only itself, not the text after it.
      { "a\xF8" "bcdef", 1, false, "abcdef" },
      { "a\xC3" "bc", 2, true, "abc" },
      { "\xE2\x82\xAC\xAC", 4, true, "\xE2\x82\xAC" },
      { "ab", 0, true, "ab" },
      { "ab", 2, false, "ab" },
   };

   for (auto & c : cases)
   {

      auto pedit = new_edit(c.m_strText.c_str());

      pedit->select(c.m_iCaret, c.m_iCaret);

      pedit->_001DeleteSel(c.m_bBackspace, {});

      pedit->run_frame();

      EXPECT_EQ(pedit->text(), c.m_strAfter) << ::testing::PrintToString(c.m_strText) << " at " << c.m_iCaret;

      expect_line_index_of_text(pedit);

      auto bDeleted = c.m_strAfter != c.m_strText;

      EXPECT_EQ(pedit->m_ptree->get_children_count(), bDeleted ? 1 : 0) << "nothing deleted, nothing recorded";

      release_edit(pedit);

   }

}


TEST(PlainEditDelete, ForwardDeleteRecordsNoSelectionAndABackwardSelectionIsNormalised)
{

   auto pedit = new_edit("abcdef");

   pedit->select(2, 2);

   pedit->_001DeleteSel(false, {});

   pedit->run_frame();

   auto pgroup = dynamic_cast < ::user::plain_text_group_command * >(top_command(pedit, 0));

   ASSERT_NE(pgroup, nullptr);
   EXPECT_EQ(pgroup->m_commanda.get_count(), 1) << "the caret did not move";

   pedit->select(4, 1);

   pedit->_001DeleteSel(false, {});

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "af");

   pgroup = dynamic_cast < ::user::plain_text_group_command * >(top_command(pedit, 1));

   ASSERT_NE(pgroup, nullptr);
   ASSERT_EQ(pgroup->m_commanda.get_count(), 2);

   auto psel = dynamic_cast < ::user::plain_text_set_sel_command * >(pgroup->m_commanda[1].m_p);

   ASSERT_NE(psel, nullptr);
   EXPECT_EQ(selection(psel->m_iPreviousSelBeg, psel->m_iPreviousSelEnd), selection(1, 4));

   release_edit(pedit);

   // A selection reaching past either end of the text deletes the text's own bytes only,
   // whichever of its ends comes first.
   struct case_t { long long iBeg; long long iEnd; const char * pszAfter; };

   const case_t cases[] = { { 1, 99, "a" }, { -1, 2, "c" }, { 2, -1, "c" }, { 99, 1, "a" } };

   for (auto & c : cases)
   {

      auto peditClamped = new_edit("abc");

      peditClamped->select(c.iBeg, c.iEnd);

      peditClamped->_001DeleteSel(false, {});

      peditClamped->run_frame();

      EXPECT_EQ(peditClamped->text(), c.pszAfter) << c.iBeg << ", " << c.iEnd;

      EXPECT_TRUE(peditClamped->edit_undo());

      EXPECT_EQ(peditClamped->text(), "abc") << c.iBeg << ", " << c.iEnd;

      release_edit(peditClamped);

   }

}


TEST(PlainEditDelete, AReadOnlyControlKeepsTextSelectionAndTree)
{

   auto pedit = new_edit("abc");

   pedit->m_bReadOnly = true;

   pedit->select(1, 2);

   int iAfterChange = 0;

   pedit->m_functionOnAfterChangeText = ::function_of < void(::user::plain_edit *, const ::action_context &) >([&](::user::plain_edit *, const ::action_context &) { iAfterChange++; });

   pedit->_001DeleteSel(true, {});

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "abc");
   EXPECT_EQ(pedit->selection(), selection(1, 2));
   EXPECT_EQ(pedit->m_ptree->get_children_count(), 0);
   EXPECT_FALSE(pedit->m_ptree->m_pgroupcommandOpen);
   EXPECT_EQ(iAfterChange, 1) << "the notification still happens";

   release_edit(pedit);

}


TEST(PlainEditDelete, TwoBackspacesQueuedBeforeOneFrameRemoveTwoCharacters)
{

   auto pedit = new_edit("abcd");

   pedit->select(4, 4);

   pedit->_001DeleteSel(true, {});
   pedit->_001DeleteSel(true, {});

   EXPECT_EQ(pedit->queued_calls(), 2);

   pedit->run_frame();

   EXPECT_EQ(pedit->queued_calls(), 0);
   EXPECT_EQ(pedit->text(), "ab");
   EXPECT_EQ(pedit->selection(), selection(2, 2));

   release_edit(pedit);

}


TEST(PlainEditCalls, AThrowingCallDoesNotStopTheNextOne)
{

   auto pedit = new_edit("abc");

   int iRan = 0;

   pedit->queue_graphics_call(::function_of < void(::pointer < ::draw2d::graphics > &) >([](::pointer < ::draw2d::graphics > &) { throw std::runtime_error("call"); }));

   pedit->queue_graphics_call(::function_of < void(::pointer < ::draw2d::graphics > &) >([&](::pointer < ::draw2d::graphics > & pgraphics) { iRan += pgraphics.is_set() ? 1 : 100; }));

   pedit->run_frame();

   EXPECT_EQ(iRan, 1);

   release_edit(pedit);

}


TEST(PlainEditDelete, ACaretOutsideTheTextDeletesAndRecordsNothing)
{

   struct case_t { const char * pszText; long long iCaret; bool bBackspace; };

   const case_t cases[] = { { "x", 3, true }, { "x", 3, false }, { "abc", -1, false }, { "abc", -1, true } };

   for (const auto & c : cases)
   {

      auto strCase = std::string(c.pszText) + " caret " + std::to_string(c.iCaret) + (c.bBackspace ? " back" : " forward");

      auto pedit = new_edit(c.pszText);

      // A real step first: the next undo must undo it.
      pedit->select(0, 1);
      pedit->_001DeleteSel(false, {});
      pedit->run_frame();

      auto strAfterStep = pedit->text();
      auto iSteps = pedit->m_ptree->get_children_count();
      auto pitemCurrent = pedit->m_ptreeitemCurrent;

      pedit->select(c.iCaret, c.iCaret);
      pedit->_001DeleteSel(c.bBackspace, {});
      pedit->run_frame();

      EXPECT_EQ(pedit->text(), strAfterStep) << strCase;
      EXPECT_EQ(pedit->selection(), selection(c.iCaret, c.iCaret)) << strCase;
      EXPECT_EQ(pedit->m_ptree->get_children_count(), iSteps) << strCase;
      EXPECT_EQ(pedit->m_ptreeitemCurrent, pitemCurrent) << strCase;

      EXPECT_TRUE(pedit->edit_undo()) << strCase;
      EXPECT_EQ(pedit->text(), c.pszText) << strCase << ": the undo gives back the real step";

      release_edit(pedit);

   }

}


TEST(PlainEditUndo, UndoAndRedoWithNothingToDoAnswerFalseAndDoNotRedraw)
{

   auto pedit = new_edit("abc");

   auto iPosts = pedit->m_iRedrawPosts;

   EXPECT_FALSE(pedit->edit_undo());
   EXPECT_FALSE(pedit->edit_redo());

   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts);
   EXPECT_EQ(pedit->queued_calls(), 0);

   release_edit(pedit);

}


TEST(PlainEditUndo, RedoAsksForTheFrameThatRepairsTheLineIndex)
{

   auto pedit = new_edit("ab\ncd");

   pedit->select(3, 3);

   pedit->_001DeleteSel(true, {});

   pedit->run_frame();

   ASSERT_EQ(pedit->text(), "abcd");

   pedit->edit_undo();

   pedit->run_frame();

   auto iPosts = pedit->m_iRedrawPosts;

   EXPECT_TRUE(pedit->edit_redo());

   EXPECT_GT(pedit->m_iRedrawPosts, iPosts) << "a redo would otherwise wait for an unrelated frame";

   pedit->run_frame();

   EXPECT_EQ(pedit->get_line_count(), 1);

   expect_line_index_of_text(pedit);

   release_edit(pedit);

}


TEST(PlainEditText, SetTextAndSelectionClampsAtTheUpdateAndScrollsToTheCaret)
{

   auto pedit = new_edit();

   pedit->set_text_and_selection("0123456789", 5, 99, {});

   EXPECT_EQ(pedit->selection(), selection(5, 99)) << "not clamped before the update";
   EXPECT_TRUE(pedit->m_bEnsureVisibleCaret);

   pedit->run_frame();

   EXPECT_EQ(pedit->selection(), selection(5, 10));
   EXPECT_FALSE(pedit->m_bEnsureVisibleCaret);

   pedit->set_text("", {});

   pedit->run_frame();

   EXPECT_EQ(pedit->selection(), selection(0, 0));
   EXPECT_EQ(pedit->get_line_count(), 1);

   release_edit(pedit);

}


TEST(PlainEditText, SettingTheWholeTextIsABaselineThatUndoDoesNotCross)
{

   auto pedit = new_edit("abc");

   pedit->select(3, 3);

   pedit->_001DeleteSel(true, {});

   pedit->run_frame();

   pedit->set_text("xyz\nw", {});

   pedit->run_frame();

   EXPECT_EQ(pedit->m_ptree->get_children_count(), 0);
   EXPECT_FALSE(pedit->edit_undo()) << "the old step would undo the new text";
   EXPECT_FALSE(pedit->m_ptree->m_peditfile->undo());

   pedit->set_text("xyz\nw", {});

   EXPECT_EQ(pedit->m_ptree->get_children_count(), 0) << "the same text twice records nothing";

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "xyz\nw");

   expect_line_index_of_text(pedit);

   pedit->select(5, 5);

   pedit->_001DeleteSel(true, {});

   pedit->run_frame();

   pedit->set_text_and_selection("uv", 1, 1, {});

   pedit->run_frame();

   EXPECT_EQ(pedit->m_ptree->get_children_count(), 0) << "with a selection too";
   EXPECT_FALSE(pedit->edit_undo());
   EXPECT_EQ(pedit->text(), "uv");

   release_edit(pedit);

}


TEST(PlainEditText, ASetEditFileIsABaselineToo)
{

   auto pedit = new_edit("abc");

   pedit->select(3, 3);

   pedit->_001DeleteSel(true, {});

   pedit->run_frame();

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   pfile->write("one\r\ntwo", 8);

   pfile->seek_to_begin();

   pedit->set_edit_file(pfile);

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "one\r\ntwo");
   EXPECT_EQ(pedit->kinds(), (std::vector < long long > { 98, 0 }));
   EXPECT_FALSE(pedit->edit_undo());
   EXPECT_EQ(pedit->selection(), selection(2, 2)) << "clamped into the new text";

   release_edit(pedit);

}


TEST(PlainEditText, DataUriPayloadsAreKeptAsKeysAndReadBackWhole)
{

   auto pedit = new_edit();

   pedit->m_bSubstituteText = true;

   const char * pszText = "<img src=\"data:image/png;base64,iVBORw0KGgo=\"> end";

   pedit->set_text(pszText, {});

   pedit->run_frame();

   EXPECT_EQ(pedit->read_stored(), "<img src=\"data:image/png;base64,%pack1%\"> end");
   EXPECT_EQ(pedit->text(), pszText);

   ::string strRange;

   pedit->get_text_range(strRange, 10, 39);

   EXPECT_EQ(std::string(strRange.c_str()), "data:image/png;base64,iVBORw0KGgo=") << "a range that holds the key reads the payload";

   pedit->set_text("data:text/plain;base64,QUJD", {});

   EXPECT_EQ(pedit->read_stored(), "data:text/plain;base64,%pack1%") << "numbering starts again";
   EXPECT_EQ(pedit->m_mapTextSubstitution.size(), 1u);

   release_edit(pedit);

}


TEST(PlainEditText, ReplaceSelectionIsOneStepThatGivesTheDeletedTextBack)
{

   auto pedit = new_edit("0123456");

   pedit->select(4, 2);

   bool bRemovedLineBreak = true;

   long long iLine = -1;

   EXPECT_TRUE(pedit->replace_selection("x\ny", bRemovedLineBreak, iLine));

   EXPECT_EQ(pedit->text(), "01x\ny456");
   EXPECT_EQ(pedit->selection(), selection(2, 2)) << "the caret at the start of the insertion";
   EXPECT_FALSE(bRemovedLineBreak);
   EXPECT_EQ(iLine, 0);

   auto pgroup = dynamic_cast < ::user::plain_text_group_command * >(top_command(pedit, 0));

   ASSERT_NE(pgroup, nullptr);

   auto psel = dynamic_cast < ::user::plain_text_set_sel_command * >(pgroup->m_commanda[0].m_p);

   ASSERT_NE(psel, nullptr);
   EXPECT_EQ(selection(psel->m_iPreviousSelBeg, psel->m_iPreviousSelEnd), selection(4, 2));

   pedit->split_lines();

   EXPECT_TRUE(pedit->edit_undo());

   EXPECT_EQ(pedit->text(), "0123456") << "both the insertion and the deletion come back";
   EXPECT_EQ(pedit->selection(), selection(4, 2));

   pedit->run_frame();

   expect_line_index_of_text(pedit);

   EXPECT_TRUE(pedit->edit_redo());

   EXPECT_EQ(pedit->text(), "01x\ny456");

   pedit->select(-1, 3);

   EXPECT_FALSE(pedit->replace_selection("z", bRemovedLineBreak, iLine)) << "a begin of -1 with an end inside the text";

   release_edit(pedit);

}


TEST(PlainEditText, TheControlsTextNeverReachesATrace)
{

   for (bool bPassword : { true, false })
   {

      auto pedit = new_edit();

      pedit->m_bPassword = bPassword;

      pedit->set_text("s3cr3t\npass", {});

      pedit->run_frame();

      pedit->select(11, 11);

      pedit->_001DeleteSel(true, {});

      pedit->run_frame();

      pedit->edit_undo();

      pedit->run_frame();

      pedit->edit_redo();

      pedit->run_frame();

      bool bRemovedLineBreak = false;

      long long iLine = -1;

      pedit->select(0, 2);

      pedit->replace_selection("S3", bRemovedLineBreak, iLine);

      pedit->run_frame();

      ASSERT_FALSE(pedit->m_straTrace.empty());

      for (auto & str : pedit->m_straTrace)
      {

         EXPECT_EQ(str.find("s3cr3t"), std::string::npos) << str;
         EXPECT_EQ(str.find("pas"), std::string::npos) << str;
         EXPECT_EQ(str.find("S3"), std::string::npos) << str;

      }

      release_edit(pedit);

   }

}


TEST(PlainEditText, ASingleLineControlDropsLineBreaksAsANewBaseline)
{

   auto pedit = new_edit("ab\r\ncd\n", false);

   EXPECT_EQ(pedit->text(), "abcd");
   EXPECT_EQ(pedit->get_line_count(), 1);
   EXPECT_FALSE(pedit->edit_undo());
   EXPECT_FALSE(pedit->m_ptree->m_peditfile->undo());

   release_edit(pedit);

}


TEST(PlainEditText, TheDataUpdateTopicRereadsTheTextAndOtherTopicsPassOn)
{

   auto pedit = new_edit("ab");

   // The edit file changed under the control, outside its own operations.
   pedit->m_ptree->m_peditfile->seek(2);
   pedit->m_ptree->m_peditfile->insert("\ncd", 3);

   auto ptopicOther = ::pointer < ::topic >::adopt(new ::topic(::atom(1, 0x100026)));

   pedit->handle_topic(ptopicOther, nullptr);

   EXPECT_EQ(pedit->queued_calls(), 0);

   auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(1, 0x100025)));

   auto iPosts = pedit->m_iRedrawPosts;

   pedit->handle_topic(ptopic, nullptr);

   EXPECT_EQ(pedit->queued_calls(), 1);
   EXPECT_GT(pedit->m_iRedrawPosts, iPosts) << "the update must not wait for an unrelated frame";

   pedit->run_frame();

   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 3, 2 }));
   EXPECT_EQ(pedit->m_straLines.get_count(), 2);

   release_edit(pedit);

}


TEST(PlainEditText, TheTextAsAPayloadTheModifiedStateAndABaseCommand)
{

   auto pedit = new_edit("ab\ncd");

   auto payload = pedit->get_text_payload();

   EXPECT_EQ(payload.get_type(), ::e_payload_string);
   EXPECT_EQ(std::string(payload.as_string().c_str()), "ab\ncd");

   EXPECT_FALSE(pedit->is_modified()) << "a new text is the saved state";

   pedit->select(5, 5);

   pedit->_001DeleteSel(true, {});

   pedit->run_frame();

   EXPECT_TRUE(pedit->is_modified());

   EXPECT_TRUE(pedit->edit_undo());

   EXPECT_FALSE(pedit->is_modified()) << "undone back to the saved state";

   auto pcommand = pedit->create_command();

   ASSERT_TRUE(pcommand);
   EXPECT_EQ(pcommand->get_command_kind(), 0);
   EXPECT_EQ(pedit->m_ptree->get_children_count(), 1) << "a created command is not recorded";

   release_edit(pedit);

}
