#include "plain_edit_test_support.h"

#include "../../draw2d/recording_graphics.h"

#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/user/plain_edit/plain_edit_style.h"
#include "veru/user/control/style.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/factory.h"
#include "veru/file/memory_file.h"
#include "veru/message/key.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;
using ::plain_edit_test::test_edit;


namespace
{


   struct line_index_case
   {
      const char * m_pszText;
      std::vector < long long > m_iaLength;
      std::vector < long long > m_iaKind;
      std::vector < long long > m_iaStart;
   };


} // namespace


TEST(PlainEditLineIndex, SplitLinesByEveryKindOfTerminator)
{

   const line_index_case cases[] =
   {
      { "", { 0 }, { 0 }, { 0 } },
      { "a\r\nb\rc\n", { 3, 2, 2, 0 }, { 98, 33, 65, 0 }, { 0, 3, 5, 7 } },
      { "ab\r", { 3, 0 }, { 33, 0 }, { 0, 3 } },
      { "\r\r\n\n", { 1, 2, 1, 0 }, { 33, 98, 65, 0 }, { 0, 1, 3, 4 } },
      { "abc", { 3 }, { 0 }, { 0 } },
   };

   for (auto & c : cases)
   {

      auto pedit = new_edit(c.m_pszText);

      EXPECT_EQ(pedit->lengths(), c.m_iaLength) << c.m_pszText;
      EXPECT_EQ(pedit->kinds(), c.m_iaKind) << c.m_pszText;
      EXPECT_EQ(pedit->starts(), c.m_iaStart) << c.m_pszText;

      release_edit(pedit);

   }

}


TEST(PlainEditLineIndex, RemovedBytesJoinTheirFirstAndLastLines)
{

   auto pedit = new_edit("ab\ncd\nef");

   std::string strRemoved = "b\ncd\ne";

   long long iFirst = -1;
   long long iLast = -1;

   auto pgraphics = pedit->graphics();

   pedit->on_lines_removed(pgraphics, strRemoved.data(), strRemoved.data() + strRemoved.size(), 1, iFirst, iLast);

   EXPECT_EQ(iFirst, 0);
   EXPECT_EQ(iLast, 2);
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 2 }));
   EXPECT_EQ(pedit->kinds(), (std::vector < long long > { 0 }));

   release_edit(pedit);

}


TEST(PlainEditLineIndex, InsertedBreaksSplitTheLineAndKeepItsTerminator)
{

   auto pedit = new_edit("ab\n");

   std::string strInserted = "x\ny";

   long long iFirst = -1;
   long long iLast = -1;

   auto pgraphics = pedit->graphics();

   pedit->on_lines_inserted(pgraphics, strInserted.data(), strInserted.data() + strInserted.size(), 1, iFirst, iLast);

   pedit->update_line_starts(iFirst, -1);

   EXPECT_EQ(iFirst, 0);
   EXPECT_EQ(iLast, 1);
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 3, 3, 0 }));
   EXPECT_EQ(pedit->kinds(), (std::vector < long long > { 65, 65, 0 }));
   EXPECT_EQ(pedit->starts(), (std::vector < long long > { 0, 3, 6 }));

   release_edit(pedit);

}


TEST(PlainEditLineIndex, IncrementalRepairAgreesWithAFullSplit)
{

   struct edit_case { const char * m_pszText; long long iPosition; const char * m_pszBytes; bool m_bInsert; };

   const edit_case cases[] =
   {
      { "ab\r\ncd", 2, "\r\n", false },
      { "ab\rcd\n", 1, "x\r\ny\rz\n", true },
      { "a\nb\nc", 0, "a\nb\n", false },
      { "", 0, "\n\n", true },
      { "abc", 3, "\r", true },
      { "ab\ncd", 4, "x\ny", true },
      // Edits that pair a CR with an LF or part a pair.
      { "a\rb", 2, "\n", true },
      { "a\r", 2, "\n", true },
      { "a\rb\nc", 2, "b", false },
      { "a\r\nb", 2, "x", true },
      { "a\r\nb", 2, "\n", true },
      { "a\r\nb", 2, "\r", true },
      { "\r\n", 1, "\n\r", true },
      { "ab\n", 2, "\r", true },
      { "a\r\nb", 1, "\r", false },
      { "a\r\nb", 2, "\n", false },
      { "a\rxy\r\nb", 2, "xy\r", false },
   };

   for (auto & c : cases)
   {

      auto pedit = new_edit(c.m_pszText);

      std::string str(c.m_pszBytes);

      long long iFirst = -1;
      long long iLast = -1;

      auto pgraphics = pedit->graphics();

      std::string strText(c.m_pszText);

      if (c.m_bInsert)
      {

         pedit->on_lines_inserted(pgraphics, str.data(), str.data() + str.size(), c.iPosition, iFirst, iLast);

         strText.insert((size_t) c.iPosition, str);

      }
      else
      {

         pedit->on_lines_removed(pgraphics, str.data(), str.data() + str.size(), c.iPosition, iFirst, iLast);

         strText.erase((size_t) c.iPosition, str.size());

      }

      pedit->update_line_starts(iFirst, -1);

      auto pfull = new_edit(strText.c_str());

      EXPECT_EQ(pedit->lengths(), pfull->lengths()) << c.m_pszText << " / " << c.m_pszBytes;
      EXPECT_EQ(pedit->kinds(), pfull->kinds()) << c.m_pszText << " / " << c.m_pszBytes;
      EXPECT_EQ(pedit->starts(), pfull->starts()) << c.m_pszText << " / " << c.m_pszBytes;

      release_edit(pfull);

      release_edit(pedit);

   }

}


// What the user's edits leave is what a control given the resulting text lays out: the same
// lines, and every line the x of its own bytes (a tab is three columns wide).
TEST(PlainEditLayout, AnEditAndItsUndoLeaveTheLinesAndTheirXAsAFreshLayoutOfTheText)
{

   struct case_t { const char * pszText; long long iSelBeg; long long iSelEnd; const char * pszInsert; };

   const case_t cases[] =
   {
      { "q\n\t\t\nab\n", 0, 2, "" },
      { "q\n\t\t\nab\n", 0, 2, "z" },
      { "\t\t\nab\n", 0, 0, "q\n" },
      { "a\n\tb\nc\tc\nd", 1, 6, "" },
      { "a\rb", 2, 2, "\n" },
      { "a\rb\nc", 2, 3, "" },
      { "a\rb\nc", 2, 3, "y" },
      { "a\r\nb", 2, 2, "x" },
      { "a\r", 2, 2, "\n" },
   };

   for (const auto & c : cases)
   {

      auto pedit = new_edit(c.pszText);

      pedit->select(c.iSelBeg, c.iSelEnd);

      if (*c.pszInsert)
      {

         pedit->insert_text(c.pszInsert, true, {});

      }
      else
      {

         pedit->_001DeleteSel(false, {});

      }

      pedit->run_frame();

      for (int iUndo = 0; iUndo < 2; iUndo++)
      {

         const auto strWhy = ::testing::PrintToString(c.pszText) + " " + ::testing::PrintToString(c.pszInsert) + (iUndo ? " undone" : "");

         auto pfresh = new_edit(pedit->text().c_str());

         EXPECT_EQ(pedit->lengths(), pfresh->lengths()) << strWhy;
         EXPECT_EQ(pedit->kinds(), pfresh->kinds()) << strWhy;

         auto pgraphics = pedit->graphics();

         auto pgraphicsFresh = pfresh->graphics();

         for (long long iLine = 0; iLine < pfresh->get_line_count(); iLine++)
         {

            for (long long n = 1; n <= 3; n++)
            {

               EXPECT_EQ(pedit->get_line_prefix_x(pgraphics, iLine, n), pfresh->get_line_prefix_x(pgraphicsFresh, iLine, n)) << strWhy << " line " << iLine << " bytes " << n;

            }

         }

         release_edit(pfresh);

         if (iUndo == 0)
         {

            ASSERT_TRUE(pedit->edit_undo()) << strWhy;

            pedit->run_frame();

         }

      }

      EXPECT_EQ(pedit->text(), c.pszText);

      release_edit(pedit);

   }

}


TEST(PlainEditLayout, VisibleLinesFollowTheClientHeightAndTheScrollOffset)
{

   std::string strText;

   for (int i = 0; i < 20; i++)
   {

      strText += "line\n";

   }

   auto pedit = new_edit(strText.c_str());

   EXPECT_EQ(pedit->m_dLineHeight, 18.0);
   EXPECT_EQ(pedit->m_iVisibleLineCount, 6) << "ceil(100 / 18)";
   EXPECT_EQ(pedit->m_iLineStart, 0);
   EXPECT_EQ(pedit->m_iLineEnd, 6);
   EXPECT_EQ(pedit->m_straLines.get_count(), 6);
   EXPECT_EQ(pedit->m_sizeContent.cy, (int) (22 * 18.0)) << "(21 lines + 1) x 18";
   EXPECT_EQ(pedit->m_sizeContent.cx, 40);

   pedit->set_scroll_offset_y(40.0, ::user::e_layout_design);

   auto pgraphics = pedit->graphics();

   pedit->layout_lines(pgraphics, -1, -1);

   EXPECT_EQ(pedit->m_iLineOffset, 2);
   EXPECT_EQ(pedit->m_iLineStart, 2);
   EXPECT_EQ(pedit->m_iViewOffset, 10);
   EXPECT_EQ(pedit->m_straLines[0], "line");
   EXPECT_EQ(std::string(pedit->get_line_text(0).c_str()), "line") << "a line above the window is read from the file";
   EXPECT_EQ(std::string(pedit->get_line_text(20).c_str()), "") << "the empty last line";
   EXPECT_EQ(std::string(pedit->get_line_text(21).c_str()), "") << "no such line";

   // Lines 6 and 7 lie in the view of lines 6 to 11: the view stays; a line below it or above
   // it brings it along.
   pedit->set_scroll_offset(0.0, 108.0, ::user::e_layout_design);

   pedit->ensure_line_visible(pgraphics, 7);

   EXPECT_EQ(pedit->scroll_y(), 108.0) << "a visible line";

   pedit->ensure_line_visible(pgraphics, 12);

   EXPECT_EQ(pedit->scroll_y(), 13 * 18.0 - 100.0 + 18.0 / 4.0) << "a line below the view ends a quarter line above its bottom";

   pedit->ensure_line_visible(pgraphics, 2);

   EXPECT_EQ(pedit->scroll_y(), 36.0) << "a line above the view starts it";

   pedit->set_scroll_offset(0.0, 1.0e9, ::user::e_layout_design);

   EXPECT_LE(pedit->scroll_y(), 22 * 18.0) << "the offset stays in the content";

   release_edit(pedit);

}


TEST(PlainEditLayout, OneLaidOutLineHasNoContentHeightAndABadFontGetsEighteen)
{

   auto pedit = ::interaction_test::new_element < test_edit >();

   pedit->m_bMultiLine = true;

   pedit->m_layout.state(::user::e_layout_design).m_size = { 200, 100 };

   pedit->m_pgraphics->m_dLineAdvance = 0.0;

   pedit->initialize_own_tree();

   pedit->set_text("one", {});

   pedit->run_frame();

   EXPECT_EQ(pedit->m_dLineHeight, 18.0);
   EXPECT_EQ(pedit->m_sizeContent.cy, 0);
   EXPECT_EQ(pedit->m_sizeContent.cx, 30);

   release_edit(pedit);

}


TEST(PlainEditLayout, TabsExpandToTheNextStopAndEveryByteKeepsItsX)
{

   std::vector < long long > iaSpaces;

   EXPECT_EQ(::user::plain_edit_expand_tabs("ab\t", 3, iaSpaces), "ab ");
   EXPECT_EQ(iaSpaces, (std::vector < long long > { 1 }));

   EXPECT_EQ(::user::plain_edit_expand_tabs("abc\t", 3, iaSpaces), "abc   ");
   EXPECT_EQ(iaSpaces, (std::vector < long long > { 3 }));

   EXPECT_EQ(::user::plain_edit_expand_tabs("\xC3\xA9\t|", 3, iaSpaces), "\xC3\xA9  |") << "characters, not bytes, count";

   auto pedit = new_edit("\xC3\xA9\tb");

   auto & daX = pedit->m_daaCharX[0];

   // é (2 bytes) ends at 20; the tab becomes two spaces (40); b ends at 50.
   EXPECT_EQ(daX, (std::vector < double > { 20.0, 20.0, 40.0, 50.0, 50.0 }));

   auto pgraphics = pedit->graphics();

   EXPECT_EQ(pedit->get_line_prefix_x(pgraphics, 0, 3), 40.0);
   EXPECT_EQ(pedit->get_line_prefix_x(pgraphics, 0, 0), 0.0);
   EXPECT_EQ(pedit->get_line_prefix_x(pgraphics, 0, 9), 0.0) << "beyond the line";

   release_edit(pedit);

}


// The file shorter than the index claims: what is there is laid out, and the traces say where
// it ran short.
TEST(PlainEditLayout, AnIndexLongerThanItsFileLaysOutWhatIsThere)
{

   auto pedit = new_edit("ab\ncd\nef");

   pedit->m_ptree->m_peditfile->seek(0);

   pedit->m_ptree->m_peditfile->remove(5);

   auto pgraphics = pedit->graphics();

   pedit->layout_lines(pgraphics, -1, -1);

   EXPECT_EQ(pedit->count_of("3 ops1"), 1) << "fewer bytes than the lines";
   EXPECT_EQ(pedit->count_of("3 ops3"), 1) << "the second line cut";
   EXPECT_EQ(pedit->count_of("3 ops4"), 1) << "and nothing left of it";
   EXPECT_EQ(pedit->count_of("3 ops2"), 0);
   EXPECT_EQ(pedit->m_straLines[0], "\ne");
   EXPECT_EQ(pedit->m_straLines[1], "cd") << "the line nothing was read for keeps its text";

   release_edit(pedit);

}


// One line of 100 bytes is 1,000 pixels in a client 200 wide.
TEST(PlainEditLayout, AnIndexAndTheCaretAreScrolledIntoViewSideways)
{

   auto pedit = new_edit(std::string(100, 'x').c_str());

   auto pgraphics = pedit->graphics();

   pedit->ensure_index_visible(pgraphics, 100);

   EXPECT_EQ(pedit->scroll_x(), 1000.0 - 200.0) << "the end, as far as the content reaches";

   pedit->ensure_index_visible(pgraphics, 90);

   EXPECT_EQ(pedit->scroll_x(), 800.0) << "in view: no scroll";

   pedit->ensure_index_visible(pgraphics, 5);

   EXPECT_EQ(pedit->scroll_x(), 50.0) << "left of the view: its x at the left edge";

   pedit->set_scroll_offset(0.0, 0.0, ::user::e_layout_design);

   pedit->select(50, 50);

   pedit->ensure_caret_visible_and_keep_column(pgraphics);

   EXPECT_EQ(pedit->scroll_x(), 500.0) << "the caret's x at the left edge";
   EXPECT_EQ(pedit->m_iCaretColumn, 50);

   release_edit(pedit);

   for (bool bMultiLine : { false, true })
   {

      auto peditTyped = new_edit(std::string(100, 'x').c_str(), bMultiLine);

      peditTyped->select(100, 100);

      peditTyped->insert_text("y", false, {});

      peditTyped->run_frame();

      EXPECT_EQ(peditTyped->scroll_x(), 1010.0 - 200.0) << "typing at the end of the text keeps the caret in view; multi-line " << bMultiLine;

      release_edit(peditTyped);

   }

}


TEST(PlainEditLayout, IndexesColumnsAndLinesConvert)
{

   auto pedit = new_edit("ab\ncd");

   auto pgraphics = pedit->graphics();

   EXPECT_EQ(pedit->get_index_column(2), 2) << "the LF";
   EXPECT_EQ(pedit->get_index_column(3), 0);
   EXPECT_EQ(pedit->get_index_column(5), -1);
   EXPECT_EQ(pedit->get_index_line(4), 1);
   EXPECT_EQ(pedit->get_index_line(99), 1) << "the last line";
   EXPECT_EQ(pedit->get_line_column_index(pgraphics, 0, -1), 2) << "just before the terminator";
   EXPECT_EQ(pedit->get_line_column_index(pgraphics, 1, 7), 5);

   double x = -1.0;

   EXPECT_EQ(pedit->get_index_x(pgraphics, 5, x), 2) << "the last line also takes its end";
   EXPECT_EQ(x, 20.0);

   EXPECT_EQ(pedit->get_index_line_and_x(pgraphics, 1, x), 0);
   EXPECT_EQ(x, 10.0);
   EXPECT_EQ(pedit->get_index_line_and_x(pgraphics, 4, x), 1);
   EXPECT_EQ(x, 10.0);
   EXPECT_EQ(pedit->get_index_line_by_start(3), 1) << "a line's start is its own";
   EXPECT_EQ(pedit->get_index_line_by_start(5), 2) << "the text's end is in no line: the line count";

   release_edit(pedit);

}


TEST(PlainEditLayout, MalformedUtf8LaysOutAndHugeLinesStayLinear)
{

   // A stray 0xF8, a cut sequence and a NUL inside a sequence.
   const char text[] = "a\xF8" "bcdef\n\xE2\x82" "x\n\xC3";

   auto pedit = new_edit(text);

   EXPECT_FALSE(pedit->m_bNeedLayout);
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 8, 4, 1 }));
   EXPECT_EQ(pedit->m_daaCharX[0], (std::vector < double > { 10, 20, 30, 40, 50, 60, 70, 70 })) << "each malformed byte is one character";
   EXPECT_EQ(pedit->m_daaCharX[1].back(), 30.0);

   release_edit(pedit);

   std::string strHuge(200000, 'x');

   strHuge += "\xE2\x82\xAC";

   auto pedithuge = new_edit(strHuge.c_str());

   ASSERT_EQ(pedithuge->m_daaCharX[0].size(), strHuge.size() + 1);
   EXPECT_EQ(pedithuge->m_daaCharX[0].back(), 10.0 * (double) (strHuge.size()));
   EXPECT_EQ(pedithuge->m_daaCharX[0][200000], pedithuge->m_daaCharX[0][200002]) << "one x for all three bytes of the euro sign";

   release_edit(pedithuge);

}


TEST(PlainEditCharacter, StepsOverMalformedUtf8OneByteAtATime)
{

   struct step_case { std::string m_str; long long m_iNext; long long m_iPrevious; };

   const step_case cases[] =
   {
      { "a", 1, 1 },
      { "\r\n", 2, 2 },
      { "\r", 1, 1 },
      { "\n", 1, 1 },
      { "\xE2\x82\xAC", 3, 3 },
      { "\xF0\x9F\x98\x80", 4, 4 },
      { "\xF8" "abcde", 1, 1 },
      { "\xC3", 1, 1 },
      { std::string("\xE2\x00\xAC", 3), 1, 1 },
      { "\xE2\x82", 1, 1 },
      { "\x82\xAC", 1, 1 },
      { "a\xC3\xA9", 1, 2 },
   };

   for (auto & c : cases)
   {

      auto p = c.m_str.data();

      auto n = (long long) c.m_str.size();

      EXPECT_EQ(::user::plain_edit_next_character_length(p, n), c.m_iNext) << ::testing::PrintToString(c.m_str);
      EXPECT_EQ(::user::plain_edit_previous_character_length(p, p + n), c.m_iPrevious) << ::testing::PrintToString(c.m_str);

   }

}


TEST(PlainEdit, AFreshControlHasOneEmptyLineAndAnEmptySelection)
{

   auto pedit = ::interaction_test::new_element < test_edit >();

   EXPECT_EQ(pedit->get_text_length(), 0) << "no tree yet";
   EXPECT_EQ(pedit->text(), "");
   EXPECT_EQ(pedit->get_index_line(0), 0) << "no lines yet";

   pedit->send_message(::e_message_create);

   ASSERT_TRUE(pedit->m_ptree) << "the creation attaches the control's own tree";
   EXPECT_EQ(pedit->selection(), (std::pair < long long, long long > { 0, 0 })) << "before any update";
   EXPECT_EQ(pedit->queued_calls(), 1) << "the first update waits for the graphics thread";

   std::vector < unsigned long long > uaSource;

   pedit->m_functionOnAfterChangeText = ::function_of < void(::user::plain_edit *, const ::action_context &) >([&](::user::plain_edit *, const ::action_context & actioncontext) { uaSource.push_back(actioncontext.m_uFlags); });

   pedit->run_frame();

   EXPECT_EQ(uaSource, (std::vector < unsigned long long > { ::user::e_source_initialize })) << "the first update tells of a creation";

   EXPECT_EQ(pedit->get_line_count(), 1);
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 0 }));
   EXPECT_EQ(pedit->get_text_length(), 0);
   EXPECT_EQ(pedit->selection(), (std::pair < long long, long long > { 0, 0 }));
   EXPECT_EQ(pedit->text(), "");
   EXPECT_EQ(pedit->m_iTabWidth, 3u);
   EXPECT_EQ(pedit->m_dLayoutScrollY, -1.0);

   auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

   pkey->m_emessage = ::e_message_key_down;

   pedit->m_pmessagekeyLast = pkey;

   pedit->send_message(::e_message_destroy);

   EXPECT_FALSE(pedit->m_pmessagekeyLast) << "the destruction lets the last key go";

   pedit->m_functionOnAfterChangeText = {};

   release_edit(pedit);

   long long iBeg = -1;

   long long iEnd = -1;

   pedit->get_selection(iBeg, iEnd);

   EXPECT_EQ((std::pair < long long, long long > { iBeg, iEnd }), (std::pair < long long, long long > { 0, 0 })) << "no tree: an empty selection";

}


TEST(PlainEdit, PropertiesGiveRangesSelectionEndsAndTheLength)
{

   auto pedit = new_edit("0123456789");

   pedit->select(7, 3);

   auto property = [&](std::vector < ::atom > atoma)
   {

      ::data::property_path path;

      for (auto & atom : atoma)
      {

         path.add(atom);

      }

      ::payload payload;

      pedit->get_property(payload, path);

      return payload;

   };

   ::atom atomId("edit");

   EXPECT_EQ(property({ atomId, ::atom(1, 25), ::atom(1, 2), ::atom(1, 5) }).as_string(), "234");
   EXPECT_EQ(property({ atomId, ::atom(1, 25) }).as_string(), "0123456789");
   EXPECT_EQ(property({ atomId, ::atom(1, 25), ::atom("x"), ::atom(1, 4) }).as_string(), "0123") << "a text element reads as unset";
   EXPECT_EQ(property({ atomId, ::atom(1, 25), ::atom(1, 8), ::atom(1, 3) }).as_string(), "34567") << "an inverted range is ordered";
   EXPECT_EQ(property({ atomId, ::atom(1, 25), ::atom(1, 4), ::atom(1, 500) }).as_string(), "456789") << "clamped to the text";
   EXPECT_EQ(property({ atomId, ::atom(1, 26) }).as_int64(), 7) << "stored order";
   EXPECT_EQ(property({ atomId, ::atom(1, 27) }).as_int64(), 3);
   EXPECT_EQ(property({ atomId, ::atom(1, 30) }).as_int64(), 10);

   auto path_of = [](std::vector < ::atom > atoma)
   {

      ::data::property_path path;

      for (auto & atom : atoma)
      {

         path.add(atom);

      }

      return path;

   };

   EXPECT_TRUE(pedit->set_property(path_of({ atomId, ::atom(1, 25) }), ::payload("new\ntext"), nullptr));

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "new\ntext") << "key 25 sets the whole text";
   EXPECT_EQ(pedit->get_line_count(), 2);

   EXPECT_TRUE(pedit->set_property(path_of({ atomId, ::atom("hint") }), ::payload("kept"), nullptr));

   EXPECT_EQ(property({ atomId, ::atom("hint") }).as_string(), "kept") << "any other path is the general property set";
   EXPECT_EQ(property({ atomId, ::atom(1, 31) }).as_string(), "") << "an integer key the control does not answer";
   EXPECT_EQ(pedit->text(), "new\ntext");

   release_edit(pedit);

}


namespace
{


   class revision_style :
      public ::user::style_base
   {
   public:


      unsigned int get_color(::user::interaction *, long long, int iState) override
      {

         return 0xFF000000u | (unsigned int) (iState + 1);

      }


   };


} // namespace


TEST(PlainEditStyle, ControlsWithOneKeyShareTheObjectsUntilTheStyleChanges)
{

   ::draw2d_test::fixture fixture;

   auto pstyle = ::pointer < revision_style >::adopt(new revision_style());

   auto pA = new_edit("a");
   auto pB = new_edit("b");

   pA->m_pstyle = pstyle;
   pB->m_pstyle = pstyle;

   pA->set_text("a", {});
   pA->run_frame();
   pB->set_text("b", {});
   pB->run_frame();

   ASSERT_TRUE(pA->m_pplaineditstyle);
   EXPECT_EQ(pA->m_pplaineditstyle, pB->m_pplaineditstyle);

   auto pplaineditstyle = pA->m_pplaineditstyle;

   ASSERT_TRUE(pplaineditstyle->m_ppenCaret && pplaineditstyle->m_pbrushText && pplaineditstyle->m_pbrushTextNormal && pplaineditstyle->m_pbrushTextSelected && pplaineditstyle->m_pbrushTextEmpty);
   EXPECT_EQ(pplaineditstyle->m_pbrushTextNormal->m_color.m_uchRed, 1);
   EXPECT_EQ(pplaineditstyle->m_pbrushTextSelected->m_color.m_uchRed, 2);
   EXPECT_EQ(pplaineditstyle->m_pbrushTextEmpty->m_color.m_uchRed, 17);

   auto objects = [&]()
   {

      return std::vector < ::particle * > { pplaineditstyle->m_ppenCaret.m_p, pplaineditstyle->m_pbrushText.m_p, pplaineditstyle->m_pbrushTextNormal.m_p, pplaineditstyle->m_pbrushTextSelected.m_p, pplaineditstyle->m_pbrushTextEmpty.m_p };

   };

   // Held so that a new object cannot take a released one's address.
   std::vector < ::pointer < ::particle > > objectaBefore;

   for (auto pobject : objects())
   {

      objectaBefore.push_back(pobject);

   }

   pA->set_text("a", {});
   pA->run_frame();

   EXPECT_EQ(objects(), std::vector < ::particle * > (objectaBefore.begin(), objectaBefore.end())) << "no change, same objects";

   pstyle->on_style_changed();

   pA->set_text("a", {});
   pA->run_frame();

   EXPECT_EQ(pA->m_pplaineditstyle, pplaineditstyle);

   auto objectaAfter = objects();

   for (size_t i = 0; i < objectaAfter.size(); i++)
   {

      EXPECT_NE(objectaAfter[i], objectaBefore[i].m_p) << "a new revision replaces every object: " << i;

   }

   pA->m_iColorText = 0x00000009;
   pA->m_iColorTextStatus = 0;

   pstyle->on_style_changed();

   pA->set_text("a", {});
   pA->run_frame();

   EXPECT_EQ(pplaineditstyle->m_ppenCaret->m_color.m_uchRed, 9) << "the control's own colour for every state";
   EXPECT_EQ(pplaineditstyle->m_pbrushTextNormal->m_color.m_uchRed, 9);
   EXPECT_EQ(pplaineditstyle->m_pbrushTextSelected->m_color.m_uchRed, 9);
   EXPECT_EQ(pplaineditstyle->m_pbrushTextEmpty->m_color.m_uchRed, 9);

   release_edit(pA);
   release_edit(pB);

   EXPECT_FALSE(pA->m_pplaineditstyle) << "the ending lets the shared style go";

}


TEST(PlainEditLineIndex, MeasureLineReadsOneLineAgainFromTheEditFile)
{

   auto pedit = new_edit("ab\ncd\r\nef");

   // Bytes added inside the middle line, the index not yet told.
   pedit->m_ptree->m_peditfile->seek(4);
   pedit->m_ptree->m_peditfile->insert("xy\r", 3);

   pedit->measure_line(1);

   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 3, 4, 2 })) << "the line now ends at the inserted CR";
   EXPECT_EQ(pedit->kinds(), (std::vector < long long > { 65, 33, 0 }));
   EXPECT_EQ(pedit->starts(), (std::vector < long long > { 0, 3, 7 }));

   release_edit(pedit);

}


TEST(PlainEditLayout, ANulInsideASequenceOfAnAttachedFileStillLaysOut)
{

   auto pedit = new_edit();

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   pfile->write("a\xE2\x00\xAC" "b\nc", 7);

   pfile->seek_to_begin();

   pedit->set_edit_file(pfile);

   pedit->run_frame();

   EXPECT_FALSE(pedit->m_bNeedLayout);
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 6, 1 }));
   EXPECT_EQ(pedit->m_daaCharX[0], (std::vector < double > { 10, 20, 30, 40, 50, 50 }));

   release_edit(pedit);

}


TEST(PlainEditLayout, TheLayoutTopicRebuildsTheIndexAndForcesAFreshLayout)
{

   auto pedit = new_edit("ab");

   pedit->m_ptree->m_peditfile->seek(2);
   pedit->m_ptree->m_peditfile->insert("\rc", 2);

   pedit->on_relayout_topic(0x100038);

   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 2 })) << "another topic is ignored";
   EXPECT_NE(pedit->m_dLayoutScrollY, -1.0);

   pedit->on_relayout_topic(0x100039);

   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 3, 1 }));
   EXPECT_EQ(pedit->kinds(), (std::vector < long long > { 33, 0 }));
   EXPECT_EQ(pedit->m_dLayoutScrollY, -1.0);

   release_edit(pedit);

}
