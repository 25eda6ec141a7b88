#include "plain_edit_test_support.h"


#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;
using ::plain_edit_test::composing_client;
using ::plain_edit_test::test_edit;


namespace
{


   // A control over the text with an input method attached.
   ::pointer < test_edit > composing_edit(const char * pszText, ::pointer < composing_client > & pclient)
   {

      auto pedit = new_edit(pszText);

      pclient = ::pointer < composing_client >::adopt(new composing_client());

      pedit->m_ptextcompositionclient = pclient;

      return pedit;

   }


   ::action_context composition_user_context()
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::user::e_source_user;

      return actioncontext;

   }


   // Lines of a text: CR LF, CR and LF each end one.
   long long composition_line_count(const std::string & str)
   {

      long long iLines = 1;

      for (size_t i = 0; i < str.size(); i++)
      {

         if (str[i] == '\n' || (str[i] == '\r' && (i + 1 >= str.size() || str[i + 1] != '\n')))
         {

            iLines++;

         }

      }

      return iLines;

   }


   int composition_undo_all(test_edit * pedit)
   {

      int iSteps = 0;

      while (iSteps < 10 && pedit->edit_undo())
      {

         pedit->run_frame();

         iSteps++;

      }

      return iSteps;

   }


} // namespace


TEST(PlainEditComposition, TheInputMethodComposesInPlaceAndOneUndoRemovesTheCommittedText)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("xy", pclient);

   pedit->select(2, 2);

   pclient->m_bActive = true;

   pedit->on_text_composition("k");

   pedit->run_frame();

   EXPECT_EQ("k", std::string(pedit->get_composing_text().c_str()));

   pedit->on_text_composition("ka");

   pedit->run_frame();

   EXPECT_EQ("xyka", pedit->text());

   EXPECT_EQ(std::make_pair(4LL, 4LL), pedit->selection());

   pedit->on_text_commit("\xE3\x81\x8B");

   pedit->run_frame();

   EXPECT_EQ("xy\xE3\x81\x8B", pedit->text());

   EXPECT_EQ(std::make_pair(5LL, 5LL), pedit->selection());

   EXPECT_EQ("", std::string(pedit->get_composing_text().c_str()));

   // The composed text never reaches a trace, only its size.
   for (auto & str : pedit->m_straTrace)
   {

      EXPECT_EQ(std::string::npos, str.find("ka")) << str;

   }

   ASSERT_TRUE(pedit->edit_undo());

   pedit->run_frame();

   EXPECT_EQ("xy", pedit->text());

   release_edit(pedit);

}


TEST(PlainEditComposition, ALineBreakIsNeverMergedIntoTheComposition)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("", pclient);

   pclient->m_bActive = true;

   pedit->on_text_composition("ab");

   pedit->run_frame();

   // A commit with a break is dropped; the composition stays open.
   pedit->on_text_commit("a\r\nb");

   pedit->run_frame();

   EXPECT_EQ("ab", pedit->text());

   EXPECT_EQ("ab", std::string(pedit->get_composing_text().c_str()));

   // A composition text with a break goes in as new text at the caret.
   pedit->on_text_composition("c\r\nd");

   pedit->run_frame();

   EXPECT_EQ("abc\r\nd", pedit->text());

   EXPECT_EQ("ab", std::string(pedit->get_composing_text().c_str()));

   release_edit(pedit);

}


TEST(PlainEditComposition, SettingTheComposingTextKeepsWhatWasTypedBeforeIt)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("", pclient);

   pedit->insert_text("a", false, composition_user_context());

   pedit->insert_text("b", false, composition_user_context());

   pedit->run_frame();

   pedit->InputConnectionSetComposingText("c", 1, false);

   pedit->run_frame();

   EXPECT_TRUE(pclient->m_bActive);

   pedit->InputConnectionSetComposingText("cd", 1, false);

   pedit->run_frame();

   EXPECT_EQ("abcd", pedit->text());

   EXPECT_EQ("cd", std::string(pedit->get_composing_text().c_str()));

   release_edit(pedit);

}


TEST(PlainEditComposition, TheCursorPositionCountsUtf16UnitsAfterTheComposition)
{

   struct cursor_case { long long iNewCursorPosition; long long iCaret; };

   // After "ab" come a character outside the basic plane (4 bytes, 2 units) and "z".
   for (auto c : { cursor_case{ 0, 2 }, cursor_case{ 1, 2 }, cursor_case{ 2, 6 }, cursor_case{ 3, 6 }, cursor_case{ 4, 7 }, cursor_case{ 9, 7 } })
   {

      ::pointer < composing_client > pclient;

      auto pedit = composing_edit("\xF0\x9F\x98\x80z", pclient);

      pedit->select(0, 0);

      pedit->InputConnectionSetComposingText("ab", c.iNewCursorPosition, false);

      pedit->run_frame();

      EXPECT_EQ("ab\xF0\x9F\x98\x80z", pedit->text());

      EXPECT_EQ(std::make_pair(c.iCaret, c.iCaret), pedit->selection()) << c.iNewCursorPosition;

      release_edit(pedit);

   }

}


TEST(PlainEditComposition, CommittingFinishesTheCompositionAndTheNextCharacterIsANewStep)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("", pclient);

   pedit->InputConnectionCommitText("ka", 1, false);

   pedit->run_frame();

   EXPECT_EQ("ka", pedit->text());

   EXPECT_EQ("", std::string(pedit->get_composing_text().c_str()));

   EXPECT_FALSE(pclient->m_bActive);

   pedit->insert_text("x", false, composition_user_context());

   pedit->run_frame();

   EXPECT_EQ("kax", pedit->text());

   EXPECT_EQ(2, composition_undo_all(pedit));

   release_edit(pedit);

}


TEST(PlainEditComposition, AComposingRegionMakesExistingTextTheCompositionUnchanged)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("abcde", pclient);

   pedit->select(1, 1);

   EXPECT_TRUE(pedit->InputConnectionSetComposingRegion(5, 2, false));

   pedit->run_frame();

   EXPECT_EQ("abcde", pedit->text());

   EXPECT_EQ("cde", std::string(pedit->get_composing_text().c_str()));

   EXPECT_EQ(std::make_pair(1LL, 1LL), pedit->selection());

   long long iSelBeg = 0, iSelEnd = 0, iComposeBeg = 0, iComposeEnd = 0;

   pedit->get_selection_and_composition(iSelBeg, iSelEnd, iComposeBeg, iComposeEnd);

   EXPECT_EQ(std::vector < long long >({ 1, 1, 2, 5 }), std::vector < long long >({ iSelBeg, iSelEnd, iComposeBeg, iComposeEnd }));

   // The region can then be composed over.
   pedit->InputConnectionSetComposingText("XY", 1, false);

   pedit->run_frame();

   EXPECT_EQ("abXY", pedit->text());

   // The region and what was composed over it go back in one step.
   ASSERT_TRUE(pedit->edit_undo());

   pedit->run_frame();

   EXPECT_EQ("abcde", pedit->text());

   EXPECT_FALSE(pedit->edit_undo()) << "nothing before the region";

   release_edit(pedit);

}


TEST(PlainEditComposition, DeletingSurroundingTextCountsWholeCharacters)
{

   struct surrounding_case { const char * pszText; long long iCaret; long long iBefore; long long iAfter; const char * pszLeft; long long iCaretAfter; };

   for (auto c : {
      surrounding_case{ "abc", 1, 1, 1, "c", 0 },
      surrounding_case{ "a\xC3\xA9z", 3, 1, 0, "az", 1 },
      surrounding_case{ "a\xF0\x9F\x98\x80z", 1, 0, 1, "az", 1 },
      surrounding_case{ "ab", 1, 5, 5, "", 0 },
      surrounding_case{ "a\r\nb", 1, 0, 1, "a\nb", 1 },
      surrounding_case{ "a\r\nb\r\nc", 4, 2, 2, "a\rc", 2 },
      // The break goes after the caret, a letter before it: the line index is rebuilt.
      surrounding_case{ "ab\r\nc", 2, 1, 2, "ac", 1 } })
   {

      ::pointer < composing_client > pclient;

      auto pedit = composing_edit(c.pszText, pclient);

      pedit->select(c.iCaret, c.iCaret);

      EXPECT_TRUE(pedit->InputConnectionDeleteSurroundingText(c.iBefore, c.iAfter, false));

      pedit->run_frame();

      EXPECT_EQ(c.pszLeft, pedit->text()) << c.pszText;

      EXPECT_EQ(std::make_pair(c.iCaretAfter, c.iCaretAfter), pedit->selection()) << c.pszText;

      // The line index follows the text.
      long long iTotal = 0;

      for (auto iLength : pedit->lengths())
      {

         iTotal += iLength;

      }

      EXPECT_EQ((long long) std::string(c.pszLeft).size(), iTotal) << c.pszText;

      EXPECT_EQ(composition_line_count(c.pszLeft), (long long) pedit->lengths().size()) << c.pszText;

      release_edit(pedit);

   }

   // Deleting around an open composition ends it, its text kept: the next composition text
   // starts anew at the caret instead of resizing text the deletion cut into.
   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("ab", pclient);

   pedit->select(2, 2);

   pedit->InputConnectionSetComposingText("xy", 1, false);

   pedit->run_frame();

   ASSERT_TRUE(pedit->m_pitemComposing);

   pedit->InputConnectionDeleteSurroundingText(1, 0, false);

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "abx");
   EXPECT_FALSE(pedit->m_pitemComposing) << "the deletion ended the composition";
   EXPECT_EQ(pedit->m_iCaretColumn, 3) << "the caret's column follows the deletion";

   pedit->InputConnectionSetComposingText("z", 1, false);

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "abxz");
   EXPECT_EQ(pedit->selection(), std::make_pair(4LL, 4LL));
   EXPECT_EQ((long long) pedit->read_stored().size(), pedit->get_text_length());

   release_edit(pedit);

}


TEST(PlainEditComposition, TheSelectionIsSetInUtf16UnitsAsAnUndoableStep)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("a\xF0\x9F\x98\x80" "b", pclient);

   pedit->select(0, 0);

   EXPECT_TRUE(pedit->InputConnectionSetSelection(3, 3));

   EXPECT_EQ(std::make_pair(5LL, 5LL), pedit->selection());

   // In the given order, not sorted.
   pedit->InputConnectionSetSelection(4, 1);

   EXPECT_EQ(std::make_pair(6LL, 1LL), pedit->selection());

   ASSERT_TRUE(pedit->edit_undo());

   pedit->run_frame();

   EXPECT_EQ(std::make_pair(5LL, 5LL), pedit->selection());

   release_edit(pedit);

}


TEST(PlainEditComposition, ANestedBatchEditSynchronisesOnlyWhenTheOutermostEnds)
{

   ::plain_edit_test::system_with_text_input system;

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("abcde", pclient);

   pedit->select(1, 1);

   pedit->InputConnectionSetComposingRegion(2, 4, false);

   pedit->run_frame();

   system.take();

   pedit->InputConnectionBeginBatchEdit();

   pedit->InputConnectionBeginBatchEdit();

   pedit->InputConnectionEndBatchEdit();

   pedit->run_frame();

   EXPECT_TRUE(system.take().empty());

   pedit->InputConnectionEndBatchEdit();

   pedit->run_frame();

   EXPECT_EQ(std::vector < std::string >({ "composition 1 1 2 4" }), system.take());

   // One end too many changes nothing.
   EXPECT_TRUE(pedit->InputConnectionEndBatchEdit());

   EXPECT_EQ(0u, pedit->m_iBatchEditNesting);

   release_edit(pedit);

}


TEST(PlainEditComposition, ClearingOrCancellingClosesTheCompositionKeepingItsText)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("", pclient);

   pedit->InputConnectionSetComposingText("ka", 1, false);

   pedit->run_frame();

   pedit->clear_text_composition();

   EXPECT_EQ("", std::string(pedit->get_composing_text().c_str()));

   EXPECT_EQ(0, pclient->m_iCancelled);

   pedit->InputConnectionSetComposingText("mo", 1, false);

   pedit->run_frame();

   EXPECT_EQ("kamo", pedit->text());

   pedit->cancel_text_composition();

   EXPECT_EQ("", std::string(pedit->get_composing_text().c_str()));

   EXPECT_EQ(1, pclient->m_iCancelled);

   EXPECT_EQ("kamo", pedit->text());

   // The input method's end of a composition closes it too.
   EXPECT_TRUE(pedit->InputConnectionSetComposingText("su", 1, false));

   pedit->run_frame();

   EXPECT_EQ("su", std::string(pedit->get_composing_text().c_str()));

   pedit->on_text_composition_done();

   EXPECT_EQ("", std::string(pedit->get_composing_text().c_str()));

   EXPECT_TRUE(pedit->InputConnectionFinishComposingText(false));

   EXPECT_EQ(4, pedit->text_input_kind());

   // A text set by the program while a composition is open ends it: the next composition
   // starts afresh in the new text.
   EXPECT_TRUE(pedit->InputConnectionSetComposingText("ta", 1, false));

   pedit->run_frame();

   pedit->set_text("new", {});

   pedit->run_frame();

   EXPECT_EQ("", std::string(pedit->get_composing_text().c_str()));

   pedit->select(3, 3);

   EXPECT_TRUE(pedit->InputConnectionSetComposingText("xyz", 1, false));

   pedit->run_frame();

   EXPECT_EQ("newxyz", pedit->text());

   EXPECT_EQ((long long) pedit->read_stored().size(), pedit->get_text_length());

   pedit->clear_text_composition();

   release_edit(pedit);

   long long iSelBeg = -1;
   long long iSelEnd = -1;
   long long iComposeBeg = -1;
   long long iComposeEnd = -1;

   pedit->get_selection_and_composition(iSelBeg, iSelEnd, iComposeBeg, iComposeEnd);

   EXPECT_EQ((std::vector < long long > { iSelBeg, iSelEnd, iComposeBeg, iComposeEnd }), (std::vector < long long > { 0, 0, 0, 0 })) << "no tree: nothing selected or composed";

}


// Cancelled on one thread while the control's own thread drops and sets its client again: the
// client is read under its lock once, never as it goes.
TEST(PlainEditComposition, CancellingWhileTheClientIsReplacedReadsItOnceUnderItsLock)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("", pclient);

   std::atomic < bool > bDone{ false };

   std::thread threadCancelling([&]()
   {

      while (!bDone)
      {

         pedit->cancel_text_composition();

      }

   });

   for (int i = 0; i < 2'000; i++)
   {

      std::lock_guard lock(pedit->m_mutexTextCompositionClient);

      if (pedit->m_ptextcompositionclient)
      {

         pedit->m_ptextcompositionclient.release();

      }
      else
      {

         pedit->m_ptextcompositionclient = pclient;

      }

   }

   bDone = true;

   threadCancelling.join();

   pedit->cancel_text_composition();

   EXPECT_EQ(pclient.m_p, pedit->m_ptextcompositionclient.m_p) << "set again last";

   EXPECT_GE(pclient->m_iCancelled, 1);

   release_edit(pedit);

}


TEST(PlainEditComposition, AReadOnlyControlRefusesEveryComposedEdit)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("abc", pclient);

   pedit->select(1, 1);

   pclient->m_bActive = true;

   pedit->InputConnectionSetComposingRegion(0, 3, false);

   pedit->run_frame();

   pedit->m_bReadOnly = true;

   pedit->on_text_composition("x");

   pedit->on_text_commit("y");

   // Each call answers true, also when it changes nothing.
   EXPECT_TRUE(pedit->InputConnectionSetComposingText("z", 1, false));

   EXPECT_TRUE(pedit->InputConnectionCommitText("w", 1, false));

   EXPECT_TRUE(pedit->InputConnectionSetComposingRegion(0, 1, false));

   EXPECT_TRUE(pedit->InputConnectionDeleteSurroundingText(1, 1, false));

   pedit->run_frame();

   EXPECT_EQ("abc", pedit->text());

   // The program's own text still goes in.
   pedit->set_text("def", {});

   pedit->run_frame();

   EXPECT_EQ("def", pedit->text());

   release_edit(pedit);

}


TEST(PlainEditComposition, TheCaretRectangleIsTheCaretLineFromItsColumnToTheRight)
{

   ::pointer < composing_client > pclient;

   auto pedit = composing_edit("ab\r\ncd", pclient);

   pedit->m_iSelEndLine = 1;

   pedit->m_iSelEndColumn = 20;

   ::rectangle_i32 rectangle;

   pedit->get_caret_screen_rectangle(rectangle);

   EXPECT_EQ(20, rectangle.left);

   EXPECT_EQ((int) pedit->m_dLineHeight, rectangle.top);

   EXPECT_EQ((int) (2.0 * pedit->m_dLineHeight), rectangle.bottom);

   EXPECT_EQ(200, rectangle.right);

   release_edit(pedit);

   // Scrolled by two lines: the caret's line stands two lines higher, once.
   std::string strLines;

   for (int i = 0; i < 20; i++)
   {

      strLines += "line\n";

   }

   auto peditScrolled = composing_edit(strLines.c_str(), pclient);

   peditScrolled->set_scroll_offset(0.0, 2.0 * peditScrolled->m_dLineHeight, ::user::e_layout_design);

   ASSERT_EQ(peditScrolled->scroll_y(), 2.0 * peditScrolled->m_dLineHeight);

   peditScrolled->m_iSelEndLine = 5;

   peditScrolled->m_iSelEndColumn = 20;

   peditScrolled->get_caret_screen_rectangle(rectangle);

   EXPECT_EQ((int) (3.0 * peditScrolled->m_dLineHeight), rectangle.top);

   // A composition on the last line, scrolled out of view, brings its line back.
   pclient->m_bActive = true;

   peditScrolled->select((long long) strLines.size(), (long long) strLines.size());

   peditScrolled->on_text_composition("ka");

   peditScrolled->run_frame();

   ASSERT_TRUE(peditScrolled->m_pitemComposing);

   peditScrolled->set_scroll_offset(0.0, 0.0, ::user::e_layout_design);

   peditScrolled->on_text_composition("kan");

   peditScrolled->run_frame();

   EXPECT_GT(peditScrolled->scroll_y(), 0.0) << "the composing line is scrolled into view";

   release_edit(peditScrolled);

}
