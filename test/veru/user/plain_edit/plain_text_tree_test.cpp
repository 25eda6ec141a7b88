#include "plain_edit_test_support.h"

#include "veru/file/memory_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;
using ::plain_edit_test::test_edit;


namespace
{


   // A command that writes its name into a log when it is undone or redone.
   class logging_command :
      public ::user::plain_text_command
   {
   public:


      std::string m_strName;
      std::vector < std::string > * m_pstraLog;


      logging_command(const char * pszName, std::vector < std::string > * pstraLog) : m_strName(pszName), m_pstraLog(pstraLog) {}


      void undo(::user::plain_text_tree *) override { m_pstraLog->push_back("undo " + m_strName); }
      void redo(::user::plain_text_tree *) override { m_pstraLog->push_back("redo " + m_strName); }


   };


   // A tree that records the edit items its file commands hand it.
   class recording_tree :
      public ::user::plain_text_tree
   {
   public:


      std::vector < ::file::edit_item_base * > m_pitemaUndone;
      std::vector < ::file::edit_item_base * > m_pitemaRedone;


      void _on_undo_edit_item(::file::edit_item_base * pedititem) override { m_pitemaUndone.push_back(pedititem); }
      void _on_redo_edit_item(::file::edit_item_base * pedititem) override { m_pitemaRedone.push_back(pedititem); }


   };


   class PlainTextTree :
      public ::testing::Test
   {
   public:


      ::pointer < test_edit > m_pedit;
      std::vector < std::string > m_straLog;


      void SetUp() override { m_pedit = new_edit(); }

      void TearDown() override { release_edit(m_pedit); }


      ::user::plain_text_command * record(const char * pszName)
      {

         auto pcommand = ::pointer < logging_command >::adopt(new logging_command(pszName, &m_straLog));

         m_pedit->record_command(pcommand);

         return pcommand;

      }


      ::user::plain_text_command * command_of(::data::tree_item_base * pitem) { return ::user::plain_text_tree::object_of(pitem); }


      ::user::plain_text_command * current() { return command_of(m_pedit->m_ptreeitemCurrent); }


      std::vector < ::user::plain_text_command * > children_of(::data::tree_item_base * pitem)
      {

         std::vector < ::user::plain_text_command * > commanda;

         for (::collection::index i = 0; i < pitem->get_children_count(); i++)
         {

            commanda.push_back(command_of(pitem->get_child_at(i)));

         }

         return commanda;

      }


      ::data::tree_item_base * item_of(::user::plain_text_command * pcommand)
      {

         return m_pedit->m_ptree->find_tree_item(pcommand, nullptr);

      }


   };


} // namespace


TEST_F(PlainTextTree, UndoAtTheRootAnswersFalseAndChangesNothing)
{

   EXPECT_EQ(m_pedit->m_ptreeitemCurrent, m_pedit->m_ptree.m_p);

   EXPECT_FALSE(m_pedit->_undo_step());

   EXPECT_FALSE(m_pedit->can_redo());

   EXPECT_EQ(m_pedit->m_ptreeitemCurrent, m_pedit->m_ptree.m_p);

   EXPECT_TRUE(m_straLog.empty());

}


TEST_F(PlainTextTree, ANewStepAfterUndoOpensTheBranchThatRedoFollows)
{

   auto pP = record("P");
   auto pQ = record("Q");
   auto pR = record("R");

   EXPECT_EQ(children_of(m_pedit->m_ptree), (std::vector < ::user::plain_text_command * > { pP, pQ, pR }));

   EXPECT_TRUE(m_pedit->_undo_step());
   EXPECT_TRUE(m_pedit->_undo_step());

   EXPECT_EQ(current(), pP);

   auto pS = record("S");

   EXPECT_EQ(children_of(item_of(pP)), (std::vector < ::user::plain_text_command * > { pS }));

   EXPECT_EQ(children_of(m_pedit->m_ptree), (std::vector < ::user::plain_text_command * > { pP, pQ, pR })) << "older steps stay";

   EXPECT_TRUE(m_pedit->_undo_step());

   EXPECT_EQ(current(), pP) << "undo of S goes to its parent";

   EXPECT_TRUE(m_pedit->_redo_step());

   EXPECT_EQ(current(), pS) << "redo enters the newest branch, not Q";

   EXPECT_FALSE(m_pedit->can_redo());

   EXPECT_FALSE(m_pedit->_redo_step());

   EXPECT_EQ(m_straLog, (std::vector < std::string > { "undo R", "undo Q", "undo S", "redo S" }));

}


TEST_F(PlainTextTree, StepsABEUndoneTwiceThenDHangBelowA)
{

   auto pA = record("A");
   auto pB = record("B");
   auto pE = record("E");

   m_pedit->_undo_step();
   m_pedit->_undo_step();

   auto pD = record("D");

   EXPECT_EQ(children_of(m_pedit->m_ptree), (std::vector < ::user::plain_text_command * > { pA, pB, pE }));

   EXPECT_EQ(children_of(item_of(pA)), (std::vector < ::user::plain_text_command * > { pD }));

   EXPECT_TRUE(m_pedit->_undo_step());

   EXPECT_EQ(current(), pA);

   EXPECT_TRUE(m_pedit->_redo_step());

   EXPECT_EQ(current(), pD);

   EXPECT_FALSE(m_pedit->can_redo());

}


// A recorded step takes its level and index where it is inserted: the history is not walked
// again for them, and what a walk would give is what each step holds.
TEST_F(PlainTextTree, EachRecordedStepHoldsTheLevelAndIndexAWalkOfTheHistoryGives)
{

   record("P");
   record("Q");
   record("R");

   m_pedit->_undo_step();
   m_pedit->_undo_step();

   record("S");
   record("T");

   for (const char * pszUndone : { "T", "S", "P" })
   {

      EXPECT_TRUE(m_pedit->_undo_step()) << pszUndone;

   }

   ASSERT_EQ(m_pedit->m_ptreeitemCurrent, m_pedit->m_ptree.m_p);

   // In front of the root's older steps: their indices move.
   record("U");
   record("V");

   std::vector < long long > iaLevel;

   std::vector < long long > iaIndex;

   // At most twice the steps: an index gone stale would send the walk round for ever.
   int iWalked = 0;

   for (auto pitem = m_pedit->m_ptree->get_next_in_tree(nullptr); pitem && iWalked < 14; pitem = pitem->get_next_in_tree(nullptr), iWalked++)
   {

      iaLevel.push_back(pitem->m_iLevel);

      iaIndex.push_back(pitem->get_index());

      EXPECT_EQ(pitem->get_index(), pitem->get_parent()->find_child_index(pitem)) << command_of(pitem);

   }

   // U with V below it (U has later siblings), P with S and T below it, Q and R.
   EXPECT_EQ(iaLevel, (std::vector < long long > { 0, 1, 0, 1, 1, 0, 0 }));

   EXPECT_EQ(iaIndex, (std::vector < long long > { 0, 0, 1, 0, 1, 2, 3 }));

   m_pedit->m_ptree->update_tree_item_levels();

   std::vector < long long > iaLevelWalked;

   for (auto pitem = m_pedit->m_ptree->get_next_in_tree(nullptr); pitem; pitem = pitem->get_next_in_tree(nullptr))
   {

      iaLevelWalked.push_back(pitem->m_iLevel);

   }

   EXPECT_EQ(iaLevelWalked, iaLevel);

}


TEST_F(PlainTextTree, RedoFromAnItemWithoutChildrenStepsToItsNextSibling)
{

   auto pP = record("P");
   auto pQ = record("Q");

   m_pedit->_undo_step();
   m_pedit->_undo_step();

   EXPECT_EQ(m_pedit->m_ptreeitemCurrent, m_pedit->m_ptree.m_p);

   // The root has one successor, its first child: only branch 0 lies below that count.
   struct branch_t { long long iRedoBranch; bool bCanRedo; };

   const branch_t brancha[] = { { -1, false }, { 1, false }, { LLONG_MAX, false }, { LLONG_MIN, false }, { 0, true } };

   for (const auto & branch : brancha)
   {

      m_pedit->m_ptree->m_iRedoBranch = branch.iRedoBranch;

      EXPECT_EQ(m_pedit->can_redo(), branch.bCanRedo) << "redo branch " << branch.iRedoBranch;

   }

   EXPECT_TRUE(m_pedit->_redo_step());
   EXPECT_EQ(current(), pP);

   EXPECT_TRUE(m_pedit->_redo_step());
   EXPECT_EQ(current(), pQ);

}


TEST_F(PlainTextTree, CommandsInsideAGroupGoIntoTheGroupOnly)
{

   m_pedit->begin_command_group();

   auto pOpen = m_pedit->m_ptree->m_pgroupcommandOpen.m_p;

   auto pA = record("A");

   m_pedit->begin_command_group();

   auto pInner = m_pedit->m_ptree->m_pgroupcommandOpen.m_p;

   auto pB = record("B");

   m_pedit->end_command_group();

   EXPECT_EQ(m_pedit->m_ptree->get_children_count(), 0) << "nothing in the tree while the group is open";

   ASSERT_EQ(pOpen->m_commanda.get_count(), 2);
   EXPECT_EQ(pOpen->m_commanda[0], pA);
   EXPECT_EQ(pOpen->m_commanda[1], pInner) << "the nested group lands in the outer list";
   ASSERT_EQ(pInner->m_commanda.get_count(), 1);
   EXPECT_EQ(pInner->m_commanda[0], pB);

   m_pedit->end_command_group();

   EXPECT_EQ(children_of(m_pedit->m_ptree), (std::vector < ::user::plain_text_command * > { pOpen }));

   EXPECT_FALSE(m_pedit->m_ptree->m_pgroupcommandOpen);

   EXPECT_TRUE(m_pedit->_undo_step());

   EXPECT_EQ(m_straLog, (std::vector < std::string > { "undo B", "undo A" })) << "one step, last first";

   EXPECT_TRUE(m_pedit->_redo_step());

   EXPECT_EQ(m_straLog, (std::vector < std::string > { "undo B", "undo A", "redo A", "redo B" }));

}


TEST_F(PlainTextTree, ACancelledGroupRecordsNothingAndAnEmptyGroupIsAStepThatDoesNothing)
{

   m_pedit->begin_command_group();

   record("A");

   m_pedit->cancel_command_group();

   EXPECT_EQ(m_pedit->m_ptree->get_children_count(), 0);

   EXPECT_FALSE(m_pedit->m_ptree->m_pgroupcommandOpen);

   m_pedit->begin_command_group();

   m_pedit->end_command_group();

   EXPECT_EQ(m_pedit->m_ptree->get_children_count(), 1);

   auto strText = m_pedit->text();

   EXPECT_TRUE(m_pedit->_undo_step());

   EXPECT_EQ(m_pedit->m_ptreeitemCurrent, m_pedit->m_ptree.m_p);

   EXPECT_EQ(m_pedit->text(), strText);

   EXPECT_TRUE(m_straLog.empty());

}


TEST_F(PlainTextTree, AnUndoRedoOrPasteBehindQueuedEditsTakesItsTurnAndTheLineIndexFollows)
{

   // Pasting lays out with a context of its own, here one that measures like the frame's.
   class pasting_edit :
      public test_edit
   {
   public:


      void create_draw2d_graphics(::pointer < ::draw2d::graphics > & pgraphics) override
      {

         pgraphics = ::pointer < ::plain_edit_test::measuring_graphics >::adopt(new ::plain_edit_test::measuring_graphics());

      }


   };

   // From "ab\ncd" with one step already made (Backspace at the end: "ab\nc"), these
   // operations before the next frame: i types, d deletes back, u undoes, r redoes, p pastes
   // "z\n", s sets the text "new", f runs a frame. Typing and deleting wait for the frame;
   // the others ran at once, ahead of them.
   struct case_t { const char * pszOperations; const char * pszText; bool bCanRedo; };

   const case_t cases[] =
   {
      { "iu", "ab\nc", true },
      { "i\nu", "ab\nc", true },
      { "du", "ab\nc", true },
      { "uir", "ab\ncdx", false },
      { "ip", "ab\ncxz\n", false },
      { "iuu", "ab\ncd", true },
      { "ddup", "ab\nz\n", false },
      { "ifsi", "newx", false },
   };

   for (const auto & c : cases)
   {

      auto pedit = new_edit < pasting_edit >("ab\ncd");

      pedit->select(5, 5);

      pedit->_001DeleteSel(true, {});

      pedit->run_frame();

      for (auto psz = c.pszOperations; *psz; psz++)
      {

         switch (*psz)
         {
         case 'i': pedit->insert_text(psz[1] == '\n' ? "x\n" : "x", true, {}); break;
         case 'd': pedit->_001DeleteSel(true, {}); break;
         case 'u': EXPECT_TRUE(pedit->edit_undo()) << c.pszOperations; break;
         case 'r': pedit->edit_redo(); break;
         case 'p': pedit->paste_text("z\n"); break;
         case 's': pedit->set_text("new", {}); break;
         case 'f': pedit->run_frame(); break;
         default: break;
         }

      }

      pedit->run_frame();

      EXPECT_EQ(pedit->text(), c.pszText) << ::testing::PrintToString(std::string(c.pszOperations));
      EXPECT_EQ(pedit->can_redo(), c.bCanRedo) << ::testing::PrintToString(std::string(c.pszOperations));

      auto pfull = new_edit(pedit->text().c_str());

      EXPECT_EQ(pedit->lengths(), pfull->lengths()) << ::testing::PrintToString(std::string(c.pszOperations)) << ": the line index of the text";
      EXPECT_EQ(pedit->starts(), pfull->starts()) << ::testing::PrintToString(std::string(c.pszOperations));

      release_edit(pfull);

      release_edit(pedit);

   }


   // A redo that waited its turn still ends with the full update: the text-input service
   // learns the text and the caret it left.
   ::plain_edit_test::system_with_text_input system;

   auto pedit = new_edit < pasting_edit >("ab");

   pedit->select(2, 2);

   system.take();

   pedit->insert_text("x", true, {});

   pedit->edit_undo();

   pedit->edit_redo();

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "abx");

   auto straCall = system.take();

   ASSERT_FALSE(straCall.empty());
   EXPECT_EQ(straCall.back(), "selection 3 3") << ::testing::PrintToString(straCall);

   release_edit(pedit);

}


// The message thread types, undoes and redoes while the graphics thread runs the frames: the
// steps that wait in the queue and those made at once share one history, and the line index
// always ends as the text's.
TEST_F(PlainTextTree, UndoAndRedoOnTheMessageThreadWhileFramesRunKeepTheLineIndexOfTheText)
{

   // Both threads ask for redraws: the test's count of them is not for two threads.
   class two_thread_edit :
      public test_edit
   {
   public:


      void post_redraw(bool bAscendants) override { ::user::plain_edit::post_redraw(bAscendants); }


   };

   auto pedit = new_edit < two_thread_edit >();

   std::atomic < bool > bDone{ false };

   std::thread threadMessages([pedit, &bDone]()
   {

      for (int i = 0; i < 400; i++)
      {

         if (i % 6 == 0)
         {

            pedit->insert_text(i % 12 ? "ab" : "c\n", true, {});

         }

         pedit->edit_undo();

         if (i % 2)
         {

            pedit->edit_redo();

         }

         if (i % 5 == 3)
         {

            pedit->_001DeleteSel(true, {});

         }

      }

      bDone = true;

   });

   // The frames type too, so that steps are recorded while the other thread's are made.
   for (int i = 0; !bDone; i++)
   {

      if (i % 2)
      {

         pedit->insert_text("d", true, {});

      }

      pedit->run_frame();

   }

   threadMessages.join();

   pedit->run_frame();

   auto pfull = new_edit(pedit->text().c_str());

   EXPECT_EQ(pedit->lengths(), pfull->lengths());
   EXPECT_EQ(pedit->starts(), pfull->starts());

   release_edit(pfull);

   release_edit(pedit);

}


TEST_F(PlainTextTree, WithoutAnOpenGroupOrATreeTheGroupAndStepOperationsDoNothing)
{

   record("A");

   m_pedit->end_command_group();

   m_pedit->cancel_command_group();

   EXPECT_EQ(children_of(m_pedit->m_ptree).size(), 1u) << "no group was open: nothing recorded, nothing dropped";
   EXPECT_FALSE(m_pedit->m_ptree->m_pgroupcommandOpen);

   auto pedit = ::interaction_test::new_element < test_edit >();

   ASSERT_FALSE(pedit->m_ptree);

   pedit->begin_command_group();

   pedit->record_command(::pointer < ::user::plain_text_command >::adopt(new ::user::plain_text_command()));

   pedit->end_command_group();

   pedit->cancel_command_group();

   EXPECT_FALSE(pedit->_undo_step());
   EXPECT_FALSE(pedit->can_redo());
   EXPECT_FALSE(pedit->_redo_step());
   EXPECT_EQ(pedit->m_ptreeitemCurrent, nullptr);

   release_edit(pedit);

}


TEST_F(PlainTextTree, AHistoryTenThousandLevelsDeepIsResetAndReleasedWithoutRunningOutOfStack)
{

   // Each step recorded after an undo hangs one level below the last, in the history and in
   // the edit file's steps alike: ten thousand levels ran out of stack at release natively,
   // three thousand in the windows lane.
   constexpr long long LEVELS = 10'000;

   for (bool bReset : { true, false })
   {

      auto pedit = new_edit();

      auto peditfile = pedit->m_ptree->m_peditfile;

      for (long long i = 0; i < LEVELS; i++)
      {

         for (auto psz : { "x", "y" })
         {

            peditfile->insert(psz, 1);

            pedit->record_command(::pointer < ::user::plain_text_file_command >::adopt(new ::user::plain_text_file_command()));

         }

         pedit->_undo_step();

      }

      ASSERT_EQ(pedit->m_ptreeitemCurrent->get_level(), LEVELS - 1) << "one level a step after an undo, the root's children at 0";
      ASSERT_EQ(pedit->read_stored().size(), (size_t) LEVELS) << "one x a level";

      peditfile.release();

      if (bReset)
      {

         pedit->set_text("new", {});

         pedit->run_frame();

         EXPECT_EQ(pedit->m_ptree->get_children_count(), 0) << "a new baseline drops the history";
         EXPECT_FALSE(pedit->_undo_step());

      }

      release_edit(pedit);

   }

}


TEST(PlainTextCommand, SelectionCommandsCopyTheirValuesMinusOneIncluded)
{

   auto ptree = ::pointer < ::user::plain_text_tree >::adopt(new ::user::plain_text_tree());

   auto pcommand = ::pointer < ::user::plain_text_set_sel_command >::adopt(new ::user::plain_text_set_sel_command());

   pcommand->m_iPreviousSelBeg = -1;
   pcommand->m_iPreviousSelEnd = 7;
   pcommand->m_iSelBeg = 99;
   pcommand->m_iSelEnd = -1;

   ptree->m_iSelBeg = 3;
   ptree->m_iSelEnd = 3;

   pcommand->undo(ptree);

   EXPECT_EQ(ptree->m_iSelBeg, -1);
   EXPECT_EQ(ptree->m_iSelEnd, 7);

   pcommand->redo(ptree);

   EXPECT_EQ(ptree->m_iSelBeg, 99) << "not checked against any text length";
   EXPECT_EQ(ptree->m_iSelEnd, -1);

   EXPECT_EQ(pcommand->get_command_kind(), 1);

   ptree->finalize();

}


TEST(PlainTextCommand, AFileCommandWithNothingToUndoStillReportsAnEmptyChange)
{

   auto ptree = ::pointer < recording_tree >::adopt(new recording_tree());

   ::pointer < ::file::file > pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ptree->m_peditfile->set_file(pfile);

   ::user::plain_text_file_command command;

   command.undo(ptree);
   command.redo(ptree);

   ASSERT_EQ(ptree->m_pitemaUndone.size(), 1u);
   EXPECT_EQ(ptree->m_pitemaUndone[0], nullptr);
   ASSERT_EQ(ptree->m_pitemaRedone.size(), 1u);
   EXPECT_EQ(ptree->m_pitemaRedone[0], nullptr);

   ptree->m_peditfile->insert("ab", 2);

   command.undo(ptree);

   ASSERT_EQ(ptree->m_pitemaUndone.size(), 2u);
   ASSERT_NE(ptree->m_pitemaUndone[1], nullptr);
   EXPECT_EQ(ptree->m_peditfile->m_iSize, 0);

   command.redo(ptree);

   EXPECT_EQ(ptree->m_pitemaRedone[1], ptree->m_pitemaUndone[1]) << "the same step comes back";
   EXPECT_EQ(ptree->m_peditfile->m_iSize, 2);

   EXPECT_EQ(command.get_command_kind(), 2);

   ptree->finalize();

   // A tree no edit control has taken passes its changes to nobody.
   auto ptreeAlone = ::pointer < ::user::plain_text_tree >::adopt(new ::user::plain_text_tree());

   ::pointer < ::file::file > pfileAlone = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ptreeAlone->m_peditfile->set_file(pfileAlone);

   ptreeAlone->m_peditfile->insert("ab", 2);

   command.undo(ptreeAlone);

   EXPECT_EQ(ptreeAlone->m_peditfile->m_iSize, 0);

   command.redo(ptreeAlone);

   EXPECT_EQ(ptreeAlone->m_peditfile->m_iSize, 2);

   ptreeAlone->finalize();

}


// A group of a file command and a selection command, as one deletion records it: the
// selection each edit-file change meets shows the order.
TEST(PlainTextCommand, AGroupUndoesTheSelectionBeforeTheTextAndRedoesTheTextFirst)
{

   class ordering_tree :
      public ::user::plain_text_tree
   {
   public:


      std::vector < std::string > m_straStep;


      void _on_undo_edit_item(::file::edit_item_base *) override { m_straStep.push_back("text undone at " + std::to_string(m_iSelBeg)); }
      void _on_redo_edit_item(::file::edit_item_base *) override { m_straStep.push_back("text redone at " + std::to_string(m_iSelBeg)); }


   };

   auto ptree = ::pointer < ordering_tree >::adopt(new ordering_tree());

   ::pointer < ::file::file > pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   pfile->write("abc", 3);

   ptree->m_peditfile->set_file(pfile);

   ptree->m_peditfile->seek(2);

   ptree->m_peditfile->remove(1);

   ::user::plain_text_group_command group;

   group.m_commanda.add(::pointer < ::user::plain_text_file_command >::adopt(new ::user::plain_text_file_command()).m_p);

   auto psel = ::pointer < ::user::plain_text_set_sel_command >::adopt(new ::user::plain_text_set_sel_command());

   psel->m_iPreviousSelBeg = psel->m_iPreviousSelEnd = 3;
   psel->m_iSelBeg = psel->m_iSelEnd = 2;

   group.m_commanda.add(psel.m_p);

   ptree->m_iSelBeg = ptree->m_iSelEnd = 2;

   group.undo(ptree);

   EXPECT_EQ(ptree->m_peditfile->m_iSize, 3);
   EXPECT_EQ(ptree->m_iSelBeg, 3);

   group.redo(ptree);

   EXPECT_EQ(ptree->m_peditfile->m_iSize, 2);
   EXPECT_EQ(ptree->m_iSelBeg, 2);

   EXPECT_EQ(ptree->m_straStep, (std::vector < std::string > { "text undone at 3", "text redone at 3" })) << "undo: selection, then text; redo: text, then selection";

   ptree->finalize();

}


TEST(PlainTextCommand, KindsOfTheFourClasses)
{

   ::user::plain_text_command command;
   ::user::plain_text_group_command group;

   EXPECT_EQ(command.get_command_kind(), 0);
   EXPECT_EQ(group.get_command_kind(), 3);

}
