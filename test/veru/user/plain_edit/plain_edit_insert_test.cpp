#include "plain_edit_test_support.h"

#include "veru/file/edit_file.h"
#include "veru/file/file.h"
#include "veru/message/key.h"

#include <gtest/gtest.h>

#include <climits>
#include <ios>
#include <random>
#include <string>
#include <utility>
#include <vector>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;
using ::plain_edit_test::test_edit;


namespace
{


   using insert_selection = std::pair < long long, long long >;


   ::action_context insert_user_context()
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::user::e_source_user;

      return actioncontext;

   }


   // Typed as the user types: one character, then the frame.
   void type(test_edit * pedit, const char * pszText)
   {

      pedit->insert_text(pszText, false, insert_user_context());

      pedit->run_frame();

   }


   // A caret move by the user.
   void move_caret(test_edit * pedit, long long iPosition)
   {

      pedit->set_selection(iPosition, iPosition, insert_user_context());

   }


   // How many undo steps take the control back to the empty text.
   int undo_steps_to_empty(test_edit * pedit)
   {

      int iSteps = 0;

      while (pedit->text() != "" && iSteps < 10 && pedit->edit_undo())
      {

         pedit->run_frame();

         iSteps++;

      }

      return iSteps;

   }


   // The edit file written out into the file under it, as a save does.
   void save(test_edit * pedit)
   {

      auto str = pedit->read_stored();

      auto peditfile = pedit->m_ptree->m_peditfile;

      peditfile->m_pfile->set_size(0);

      peditfile->m_pfile->seek(0);

      peditfile->m_pfile->write(str.data(), (memsize) str.size());

      peditfile->m_pitemSaved = peditfile->m_pitemCurrent;

   }


   ::pointer < ::message::key > character_message(const char * pszText, long long iKey = 1)
   {

      auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

      pkey->m_emessage = ::e_message_char;

      pkey->m_ekey = (::user::enum_key) iKey;

      pkey->m_strText = pszText;

      pkey->m_lresult = 7;

      return pkey;

   }


} // namespace


TEST(PlainEditInsert, TypingARunIsOneUndoStepAndAnythingBetweenStartsAnother)
{

   struct case_t { std::vector < std::string > straAction; std::string strText; int iSteps; };

   // "<" and ">" move the caret one to the left and back to the right; "save" marks the
   // edit file written out.
   const case_t cases[] =
   {
      { { "a", "b", "c" }, "abc", 1 },
      { { "a", "<", "b" }, "ba", 2 },
      { { "a", "<", ">", "b" }, "ab", 1 },
      { { "a", "\n", "b" }, "a\nb", 2 },
   };

   for (const auto & c : cases)
   {

      auto pedit = new_edit();

      for (auto & strAction : c.straAction)
      {

         auto selection = pedit->selection();

         if (strAction == "<")
         {

            move_caret(pedit, selection.second - 1);

         }
         else if (strAction == ">")
         {

            move_caret(pedit, selection.second + 1);

         }
         else if (strAction == "save")
         {

            save(pedit);

         }
         else
         {

            type(pedit, strAction.c_str());

         }

      }

      EXPECT_EQ(pedit->text(), c.strText) << ::testing::PrintToString(c.straAction);

      EXPECT_EQ(undo_steps_to_empty(pedit), c.iSteps) << ::testing::PrintToString(c.straAction);

      EXPECT_EQ(pedit->text(), "") << ::testing::PrintToString(c.straAction);

      EXPECT_EQ(pedit->selection(), insert_selection(0, 0)) << ::testing::PrintToString(c.straAction);

      release_edit(pedit);

   }

}


TEST(PlainEditInsert, TypingAfterASaveStartsANewStep)
{

   auto pedit = new_edit();

   type(pedit, "a");

   type(pedit, "b");

   auto pinsertBeforeSave = pedit->m_pinsertCurrent;

   save(pedit);

   type(pedit, "c");

   EXPECT_EQ(pedit->text(), "abc");
   EXPECT_NE(pedit->m_pinsertCurrent.m_p, pinsertBeforeSave.m_p) << "a new insert item";

   ASSERT_TRUE(pedit->edit_undo());

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "ab") << "the typing after the save is a step of its own";
   EXPECT_EQ(pedit->selection(), insert_selection(2, 2));

   release_edit(pedit);

}


TEST(PlainEditInsert, TypingOverASelectionReplacesItAndOneUndoGivesItBack)
{

   auto pedit = new_edit("hello world");

   pedit->select(6, 11);

   type(pedit, "W");

   type(pedit, "!");

   EXPECT_EQ(pedit->text(), "hello W!");
   EXPECT_EQ(pedit->selection(), insert_selection(8, 8));

   ASSERT_TRUE(pedit->edit_undo());

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "hello world");
   EXPECT_EQ(pedit->selection(), insert_selection(6, 11));

   release_edit(pedit);

}


TEST(PlainEditInsert, ASelectionSetPastEitherEndOfTheTextTypesAtThatEnd)
{

   struct case_t { long long iSelBeg; long long iSelEnd; const char * pszText; long long iCaret; };

   const case_t cases[] =
   {
      { 10, 10, "abc\ndefXY", 9 },
      { LLONG_MAX, LLONG_MAX, "abc\ndefXY", 9 },
      { -1, -1, "XYabc\ndef", 2 },
      { LLONG_MIN, LLONG_MIN, "XYabc\ndef", 2 },
      { 1, LLONG_MAX, "aXY", 3 },
      { LLONG_MAX, 5, "abc\ndXY", 7 },
      { -5, 2, "XYc\ndef", 2 },
   };

   for (const auto & c : cases)
   {

      auto pedit = new_edit("abc\ndef");

      pedit->set_selection(c.iSelBeg, c.iSelEnd, {});

      type(pedit, "X");

      type(pedit, "Y");

      EXPECT_EQ(pedit->text(), c.pszText) << c.iSelBeg << " " << c.iSelEnd;
      EXPECT_EQ(pedit->selection(), insert_selection(c.iCaret, c.iCaret)) << c.iSelBeg << " " << c.iSelEnd;

      long long iLineBytes = 0;

      for (auto iLength : pedit->lengths())
      {

         iLineBytes += iLength;

      }

      EXPECT_EQ(iLineBytes, pedit->get_text_length()) << c.iSelBeg << " " << c.iSelEnd;

      release_edit(pedit);

   }

}


TEST(PlainEditInsert, LineBreaksAreDroppedInOneLineAndMadeWholeInMany)
{

   struct case_t { bool bMultiLine; const char * pszInsert; const char * pszText; std::vector < long long > iaLength; };

   const case_t cases[] =
   {
      { false, "x\r\ny", "xy", { 2 } },
      { false, "x\ry\nz", "xyz", { 3 } },
      { true, "a\rb", "a\r\nb", { 3, 1 } },
      { true, "a\r\nb", "a\r\nb", { 3, 1 } },
      { true, "a\nb", "a\nb", { 2, 1 } },
      { true, "a\tb", "a\tb", { 3 } },
   };

   for (const auto & c : cases)
   {

      auto pedit = new_edit("", c.bMultiLine);

      pedit->insert_text(c.pszInsert, true, {});

      pedit->run_frame();

      EXPECT_EQ(pedit->text(), c.pszText) << ::testing::PrintToString(c.pszInsert);
      EXPECT_EQ(pedit->lengths(), c.iaLength) << ::testing::PrintToString(c.pszInsert);

      release_edit(pedit);

   }

}


TEST(PlainEditInsert, ACharacterMessageTypesItsTextButNotBackspaceNorIntoAReadOnlyControl)
{

   struct case_t { const char * pszText; long long iKey; bool bReadOnly; const char * pszResult; long long iResult; };

   const case_t cases[] =
   {
      { "a", 1, false, "a", 1 },
      { "\t", 1, false, "\t", 1 },
      { "\xE2\x82\xAC", 1, false, "\xE2\x82\xAC", 1 },
      { "\x08", 1, false, "", 7 },
      { "a", 0, false, "", 7 },
      { "a", 1, true, "", 7 },
   };

   for (const auto & c : cases)
   {

      auto pedit = new_edit();

      pedit->m_bReadOnly = c.bReadOnly;

      auto pkey = character_message(c.pszText, c.iKey);

      pedit->on_message_char(pkey);

      pedit->run_frame();

      EXPECT_EQ(pedit->text(), c.pszResult) << ::testing::PrintToString(c.pszText) << " key " << c.iKey << " read-only " << c.bReadOnly;
      EXPECT_EQ(pkey->m_lresult, c.iResult) << ::testing::PrintToString(c.pszText);

      release_edit(pedit);

   }

}


TEST(PlainEditInsert, ACharacterCodeTypesItsUtf8ButNoHalfOfAPairNorACodeBeyondUnicode)
{

   struct case_t { unsigned int uCharacter; bool bTaken; const char * pszText; };

   const case_t cases[] =
   {
      { 'a', true, "a" },
      { 0x20AC, true, "\xE2\x82\xAC" },
      { 0x1F600, true, "\xF0\x9F\x98\x80" },
      { 0x10FFFF, true, "\xF4\x8F\xBF\xBF" },
      { 0xD800, false, "" },
      { 0xDBFF, false, "" },
      { 0xDC00, false, "" },
      { 0xDFFF, false, "" },
      { 0, false, "" },
      { 0x110000, false, "" },
      { 0xFFFFFFFF, false, "" },
   };

   for (const auto & c : cases)
   {

      auto pedit = new_edit("", false);

      EXPECT_EQ(pedit->on_message_character(c.uCharacter), c.bTaken) << std::hex << c.uCharacter;

      pedit->run_frame();

      EXPECT_EQ(pedit->text(), c.pszText) << std::hex << c.uCharacter;

      release_edit(pedit);

   }

}


TEST(PlainEditInsert, AReadOnlyControlRefusesTheUsersInsertionsButNotTheProgramsOwn)
{

   auto pedit = new_edit("ab");

   pedit->m_bReadOnly = true;

   pedit->select(1, 1);

   pedit->insert_text("X", true, insert_user_context());

   EXPECT_EQ(pedit->queued_calls(), 0) << "nothing queued";

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "ab");

   pedit->insert_text("Y", true, {});

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "aYb");

   release_edit(pedit);

}


TEST(PlainEditInsert, InsertedDataAddressesAreKeptAsKeysThatNoTextAlreadyHolds)
{

   auto pedit = new_edit();

   pedit->set_text("%pack1% ", {});

   pedit->run_frame();

   pedit->select(8, 8);

   pedit->insert_text("data:image/png;base64,QUJD", true, {});

   pedit->run_frame();

   EXPECT_EQ(pedit->read_stored(), "%pack1% data:image/png;base64,%pack2%") << "the user's own text is no key";
   EXPECT_EQ(pedit->text(), "%pack1% data:image/png;base64,QUJD");

   pedit->insert_text(" data:text/plain;base64,REVG %pack3%", true, {});

   pedit->run_frame();

   EXPECT_EQ(pedit->read_stored(), "%pack1% data:image/png;base64,%pack2% data:text/plain;base64,%pack4% %pack3%");
   EXPECT_EQ(pedit->text(), "%pack1% data:image/png;base64,QUJD data:text/plain;base64,REVG %pack3%");
   EXPECT_EQ(pedit->m_mapTextSubstitution.size(), 2u) << "the map keeps the keys of earlier insertions";

   release_edit(pedit);

}


TEST(PlainEditInsert, EnterStartsAStepAndAddsALineAndTheCaretColumnIsRecorded)
{

   auto pedit = new_edit("abc\ndef");

   pedit->select(2, 2);

   pedit->insert_text("\n", true, insert_user_context());

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "ab\nc\ndef");
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 3, 2, 3 }));
   EXPECT_EQ(pedit->selection(), insert_selection(3, 3));
   EXPECT_EQ(pedit->m_iCaretColumn, 0);

   type(pedit, "xy");

   EXPECT_EQ(pedit->m_iCaretColumn, 2);
   EXPECT_EQ(pedit->m_iColumnX, 20) << "two bytes of 10 pixels";

   release_edit(pedit);

}


TEST(PlainEditInsert, TheTraceCountsBytesAndNeverHoldsTheText)
{

   for (bool bPassword : { false, true })
   {

      auto pedit = new_edit();

      pedit->m_bPassword = bPassword;

      type(pedit, "s3cr3t\nline");

      type(pedit, "1");

      ASSERT_FALSE(pedit->m_straTrace.empty());

      for (auto & str : pedit->m_straTrace)
      {

         EXPECT_EQ(str.find("s3cr3t"), std::string::npos) << str;
         EXPECT_EQ(str.find("'1'"), std::string::npos) << str;

      }

      EXPECT_EQ(pedit->count_of("3 insert_text: 11 bytes"), bPassword ? 0 : 1) << "password " << bPassword;

      release_edit(pedit);

   }

}


TEST(PlainEditInsert, ANewStepAfterUndoingEverythingLeavesNothingToRedoAndUndoKeepsStep)
{

   auto pedit = new_edit();

   type(pedit, "a");
   type(pedit, "b");
   type(pedit, "c");

   ASSERT_TRUE(pedit->edit_undo());
   pedit->run_frame();
   ASSERT_EQ(pedit->text(), "");

   type(pedit, "x");

   EXPECT_FALSE(pedit->can_redo()) << "the undone \"abc\" is no longer the text's future";
   EXPECT_FALSE(pedit->edit_redo());
   EXPECT_EQ(pedit->text(), "x");

   EXPECT_TRUE(pedit->edit_undo());
   pedit->run_frame();
   EXPECT_EQ(pedit->text(), "");
   EXPECT_FALSE(pedit->edit_undo()) << "nothing before \"x\"";
   EXPECT_EQ(pedit->text(), "");

   release_edit(pedit);

}


// Backspace, then an undo of the text typed after it and of the backspace: the insert typed
// first is the text again, and what is typed next must not go into the undone one.
TEST(PlainEditInsert, UndoAndRedoEndTheTypingRunSoTheNextTextIsAStepOfItsOwn)
{

   auto pedit = new_edit();

   for (auto psz : { "h", "e", "l", "l", "o" })
   {

      type(pedit, psz);

   }

   pedit->_001DeleteSel(true, {});
   pedit->run_frame();

   type(pedit, "p");

   ASSERT_EQ(pedit->text(), "hellp");

   for (int i = 0; i < 2; i++)
   {

      ASSERT_TRUE(pedit->edit_undo());
      pedit->run_frame();

   }

   ASSERT_EQ(pedit->text(), "hello");

   type(pedit, "!");

   EXPECT_EQ(pedit->text(), "hello!");
   EXPECT_EQ(pedit->selection(), insert_selection(6, 6));
   EXPECT_FALSE(pedit->can_redo()) << "the undone steps are no longer the text's future";

   ASSERT_TRUE(pedit->edit_undo());
   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "hello") << "the \"!\" was a step of its own";
   EXPECT_EQ(pedit->selection(), insert_selection(5, 5));

   // After a redo, too, the next text starts a step.
   ASSERT_TRUE(pedit->edit_redo());
   pedit->run_frame();

   ASSERT_EQ(pedit->text(), "hello!");

   type(pedit, "?");

   ASSERT_EQ(pedit->text(), "hello!?");

   ASSERT_TRUE(pedit->edit_undo());
   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "hello!");

   release_edit(pedit);

}


// Typing, backspaces, caret moves, undos and redos in a seeded random order: typed text lands
// at the caret, every undo gives back the text before its step and every redo the text
// after it.
TEST(PlainEditInsert, ARandomHistoryUndoesAndRedoesEachStepToTheTextAroundIt)
{

   for (unsigned int uSeed = 1; uSeed <= 40; uSeed++)
   {

      std::mt19937 random(uSeed);

      auto pedit = new_edit();

      // The text before and after each recorded step; the first iDone are applied.
      std::vector < std::pair < std::string, std::string > > history;

      size_t iDone = 0;

      for (int iAction = 0; iAction < 40; iAction++)
      {

         const auto strCase = "seed " + std::to_string(uSeed) + " action " + std::to_string(iAction);

         const auto strBefore = pedit->text();

         const auto pitemBefore = pedit->m_ptreeitemCurrent;

         const auto selection = pedit->selection();

         ASSERT_EQ(selection.first, selection.second) << strCase;

         const auto iCaret = (size_t) selection.second;

         ASSERT_LE(iCaret, strBefore.size()) << strCase << ": the caret is in the text";

         const auto uAction = random() % 6;

         if (uAction <= 1)
         {

            const std::string strTyped(1, (char) ('a' + random() % 26));

            type(pedit, strTyped.c_str());

            ASSERT_EQ(pedit->text(), strBefore.substr(0, iCaret) + strTyped + strBefore.substr(iCaret)) << strCase;

         }
         else if (uAction == 2)
         {

            pedit->_001DeleteSel(true, {});

            pedit->run_frame();

            ASSERT_EQ(pedit->text(), iCaret == 0 ? strBefore : strBefore.substr(0, iCaret - 1) + strBefore.substr(iCaret)) << strCase;

         }
         else if (uAction == 3)
         {

            move_caret(pedit, (long long) (random() % (strBefore.size() + 1)));

            continue;

         }
         else if (uAction == 4)
         {

            ASSERT_EQ(pedit->edit_undo(), iDone > 0) << strCase;

            if (iDone > 0)
            {

               pedit->run_frame();

               iDone--;

               ASSERT_EQ(pedit->text(), history[iDone].first) << strCase << ": undo";

            }

            continue;

         }
         else
         {

            ASSERT_EQ(pedit->can_redo(), iDone < history.size()) << strCase;

            ASSERT_EQ(pedit->edit_redo(), iDone < history.size()) << strCase;

            if (iDone < history.size())
            {

               pedit->run_frame();

               ASSERT_EQ(pedit->text(), history[iDone].second) << strCase << ": redo";

               iDone++;

            }

            continue;

         }

         if (pedit->m_ptreeitemCurrent != pitemBefore)
         {

            history.resize(iDone);

            history.push_back({ strBefore, pedit->text() });

            iDone++;

         }
         else if (pedit->text() != strBefore)
         {

            ASSERT_GT(iDone, 0u) << strCase << ": text typed into a run";

            ASSERT_EQ(history[iDone - 1].second, strBefore) << strCase << ": a run goes on only from its own end";

            history[iDone - 1].second = pedit->text();

         }

      }

      release_edit(pedit);

   }

}
