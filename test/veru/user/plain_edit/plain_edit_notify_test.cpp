#include "plain_edit_test_support.h"

#include "veru/file/memory_file.h"
#include "veru/handler/topic.h"
#include "veru/platform/text_input_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::release_edit;
using ::plain_edit_test::test_edit;


namespace
{


   using notify_selection = std::pair < long long, long long >;


   constexpr long long NOTIFY_TEXT_CHANGED = 0x100015;


   // A listener of the control: what it received, and whether it throws or stops delivery.
   class change_listener :
      public ::particle
   {
   public:


      enum enum_behaviour { e_behaviour_receive, e_behaviour_throw, e_behaviour_handle };


      enum_behaviour m_ebehaviour = e_behaviour_receive;
      std::vector < long long > m_iaTopic;
      std::vector < int > m_iaTopicKind;
      std::vector < ::particle * > m_particleaElement;
      std::vector < unsigned long long > m_uaFlags;
      std::vector < std::string > m_straText;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_iaTopic.push_back(ptopic->m_atom.m_iId);

         m_iaTopicKind.push_back(ptopic->m_atom.m_etype);

         m_particleaElement.push_back(ptopic->m_pparticleElement.m_p);

         m_uaFlags.push_back(ptopic->m_actioncontext.m_uFlags);

         // Listeners may read the control while it notifies.
         if (auto pedit = dynamic_cast < test_edit * >(ptopic->m_pparticleElement.m_p))
         {

            m_straText.push_back(pedit->text());

         }

         if (m_ebehaviour == e_behaviour_throw)
         {

            throw std::runtime_error("listener failure");

         }

         if (m_ebehaviour == e_behaviour_handle)
         {

            ptopic->m_iTopicWord |= 1;

         }

      }


   };


   // Pasting lays out with a context the control makes itself: here one that measures like
   // the frame's, counted.
   class paste_edit :
      public test_edit
   {
   public:


      int m_iGraphicsMade = 0;


      void create_draw2d_graphics(::pointer < ::draw2d::graphics > & pgraphics) override
      {

         m_iGraphicsMade++;

         pgraphics = ::pointer < ::plain_edit_test::measuring_graphics >::adopt(new ::plain_edit_test::measuring_graphics());

      }


   };


   ::pointer < change_listener > listen_to(test_edit * pedit, change_listener::enum_behaviour ebehaviour = change_listener::e_behaviour_receive)
   {

      auto plistener = ::pointer < change_listener >::adopt(new change_listener());

      plistener->m_ebehaviour = ebehaviour;

      pedit->add_listener(plistener);

      return plistener;

   }


} // namespace


TEST(PlainEditNotify, AChangeReachesTheListenersWithTheControlAndItsContext)
{

   auto pedit = new_edit("abc");

   auto plistenerA = listen_to(pedit);

   auto plistenerB = listen_to(pedit);

   ::action_context actioncontext;

   actioncontext.m_uFlags = ::user::e_source_user;

   pedit->select(3, 3);

   pedit->_001DeleteSel(true, actioncontext);

   pedit->run_frame();

   for (auto plistener : { plistenerA, plistenerB })
   {

      ASSERT_EQ(plistener->m_iaTopic, (std::vector < long long > { NOTIFY_TEXT_CHANGED }));
      EXPECT_EQ(plistener->m_iaTopicKind, (std::vector < int > { 1 })) << "the framework's integer topic ids are atoms of kind 1";
      EXPECT_EQ(plistener->m_particleaElement[0], static_cast < ::particle * >(pedit.m_p));
      EXPECT_EQ(plistener->m_uaFlags[0], (unsigned long long) ::user::e_source_user) << "the context of the change travels with the topic";
      ASSERT_EQ(plistener->m_straText.size(), 1u) << "the topic names the control";
      EXPECT_EQ(plistener->m_straText[0], "ab") << "the change is in the text when the topic arrives";

   }

   ::action_context actioncontextSync;

   actioncontextSync.m_uFlags = ::user::e_source_sync;

   pedit->set_text("xyz", actioncontextSync);

   pedit->run_frame();

   ASSERT_EQ(plistenerA->m_uaFlags.size(), 2u);
   EXPECT_EQ(plistenerA->m_uaFlags[1], (unsigned long long) ::user::e_source_sync) << "the update passes the caller's context on";
   ASSERT_EQ(plistenerA->m_straText.size(), 2u);
   EXPECT_EQ(plistenerA->m_straText[1], "xyz");

   release_edit(pedit);

}


TEST(PlainEditNotify, AThrowingListenerStopsNeitherTheLayoutNorTheNextListener)
{

   auto pedit = new_edit();

   auto plistenerThrowing = listen_to(pedit, change_listener::e_behaviour_throw);

   auto plistenerNext = listen_to(pedit);

   pedit->set_text("one\ntwo", {});

   pedit->run_frame();

   EXPECT_EQ(plistenerThrowing->m_iaTopic.size(), 1u);
   EXPECT_EQ(plistenerNext->m_iaTopic.size(), 1u) << "the next listener still receives the topic";
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 4, 3 }));
   EXPECT_EQ(pedit->m_straLines.get_count(), 2) << "the layout was made";

   release_edit(pedit);

}


TEST(PlainEditNotify, DeliveryStopsAtTheListenerThatHandlesTheTopic)
{

   auto pedit = new_edit();

   auto plistenerHandling = listen_to(pedit, change_listener::e_behaviour_handle);

   auto plistenerAfter = listen_to(pedit);

   pedit->set_text("a", {});

   pedit->run_frame();

   EXPECT_EQ(plistenerHandling->m_iaTopic.size(), 1u);
   EXPECT_TRUE(plistenerAfter->m_iaTopic.empty());

   release_edit(pedit);

}


TEST(PlainEditTextInput, TheUpdateHandsOverTheTextThenTheSelection)
{

   ::plain_edit_test::system_with_text_input system;

   auto pedit = new_edit("abc");

   system.take();

   pedit->set_text_and_selection("hello", 1, 99, {});

   EXPECT_TRUE(system.take().empty()) << "nothing before the update runs";

   pedit->run_frame();

   // The change notification hands over the text, then the update the text and the clamped
   // selection.
   EXPECT_EQ(system.take(), (std::vector < std::string > { "text hello", "text hello", "selection 1 5" }));

   pedit->select(4, 4);

   pedit->_001DeleteSel(true, {});

   pedit->run_frame();

   EXPECT_EQ(system.take(), (std::vector < std::string > { "text helo" })) << "a deletion notifies the change";

   // A selection of -2 is a selection like any other, clamped by the update.
   pedit->set_text_and_selection("hey", -2, -2, {});

   pedit->run_frame();

   EXPECT_EQ(system.take(), (std::vector < std::string > { "text hey", "text hey", "selection 0 0" }));

   ASSERT_FALSE(pedit->m_bSubstituteText);

   pedit->set_text("data:text/plain;base64,QUJD", {});

   EXPECT_EQ(pedit->read_stored(), "data:text/plain;base64,QUJD") << "without substitution a data address is stored whole";

   pedit->run_frame();

   system.take();

   ::pointer < ::file::file > pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   pfile->write("file", 4);

   auto iPosts = pedit->m_iRedrawPosts;

   pedit->set_edit_file(pfile);

   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 1) << "a new file asks for the frame that shows it";

   pedit->run_frame();

   EXPECT_EQ(system.take(), (std::vector < std::string > { "text file", "text file", "selection 0 0" }));

   release_edit(pedit);

}


TEST(PlainEditTextInput, TheSelectionGoesToTheServiceForUserActionsAndSynchronisation)
{

   ::plain_edit_test::system_with_text_input system;

   auto pedit = new_edit("abcdef");

   system.take();

   pedit->set_selection(1, 2, {});

   EXPECT_TRUE(system.take().empty()) << "a selection the program sets";

   ::action_context actioncontext;

   actioncontext.m_uFlags = ::user::e_source_user;

   pedit->set_selection(4, 2, actioncontext);

   EXPECT_EQ(system.take(), (std::vector < std::string > { "selection 4 2" }));

   auto iPosts = pedit->m_iRedrawPosts;

   pedit->queue_selection_synchronization();

   EXPECT_GT(pedit->m_iRedrawPosts, iPosts);

   EXPECT_TRUE(system.take().empty()) << "queued for the next frame";

   pedit->select(5, 3);

   pedit->run_frame();

   EXPECT_EQ(system.take(), (std::vector < std::string > { "composition 5 3 5 3" })) << "the selection as it is when the call runs";

   release_edit(pedit);

}


TEST(PlainEditTextInput, WithoutAServiceSynchronisationOnlyRedraws)
{

   auto pedit = new_edit("abc");

   auto iPosts = pedit->m_iRedrawPosts;

   pedit->queue_selection_synchronization();

   EXPECT_GT(pedit->m_iRedrawPosts, iPosts);

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "abc");

   release_edit(pedit);

}


TEST(PlainEditPaste, ThePastedTextIsLaidOutAtOnceAndUndoesInOneStep)
{

   auto pedit = new_edit < paste_edit >("ab\ncd");

   auto plistener = listen_to(pedit);

   pedit->select(4, 1);

   pedit->paste_text("XY\nZ");

   EXPECT_EQ(pedit->m_iGraphicsMade, 1) << "with a context of its own";
   EXPECT_EQ(pedit->queued_calls(), 0) << "nothing waits for a frame";
   EXPECT_EQ(pedit->text(), "aXY\nZd");
   EXPECT_EQ(pedit->selection(), notify_selection(1, 1)) << "the caret at the start of the pasted text";
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 4, 2 }));
   EXPECT_EQ(pedit->kinds(), (std::vector < long long > { 65, 0 }));
   ASSERT_EQ(pedit->m_straLines.get_count(), 2);
   EXPECT_EQ(std::string(pedit->m_straLines[0].c_str()), "aXY");
   EXPECT_EQ(std::string(pedit->m_straLines[1].c_str()), "Zd");
   ASSERT_EQ(pedit->m_daaCharX.size(), 2u);
   EXPECT_EQ(pedit->m_daaCharX[1], (std::vector < double > { 10.0, 20.0, 20.0 })) << "measured";
   EXPECT_EQ(plistener->m_iaTopic, (std::vector < long long > { NOTIFY_TEXT_CHANGED }));

   ASSERT_TRUE(pedit->edit_undo());

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "ab\ncd") << "the replaced text comes back";
   EXPECT_EQ(pedit->selection(), notify_selection(4, 1));
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 3, 2 }));

   pedit->select(5, 5);

   pedit->paste_text("\nef");

   ASSERT_TRUE(pedit->edit_undo());

   ASSERT_GT(pedit->queued_calls(), 0) << "the undo's line-index repair waits for the frame";

   auto iPosts = pedit->m_iRedrawPosts;

   // Made now, the paste's lines would be repaired again by the undo's call.
   pedit->paste_text("!");

   EXPECT_EQ(pedit->m_iGraphicsMade, 2) << "the paste waits behind the queued repair";
   EXPECT_EQ(pedit->m_iRedrawPosts, iPosts + 1) << "and asks for the frame that runs it";
   EXPECT_EQ(pedit->text(), "ab\ncd") << "its text too";

   pedit->run_frame();

   EXPECT_EQ(pedit->text(), "ab\ncd!");
   EXPECT_EQ(pedit->lengths(), (std::vector < long long > { 3, 3 }));
   EXPECT_EQ(pedit->kinds(), (std::vector < long long > { 65, 0 }));

   release_edit(pedit);

}


TEST(PlainEditPaste, AnEmptyRangeBeforeTheTextPastesNothing)
{

   auto pedit = new_edit < paste_edit >("abc");

   pedit->select(-1, 2);

   pedit->paste_text("x");

   EXPECT_EQ(pedit->m_iGraphicsMade, 0);
   EXPECT_EQ(pedit->text(), "abc");
   EXPECT_FALSE(pedit->edit_undo());

   release_edit(pedit);

}


TEST(PlainEditPaste, TheUpdateAfterAnEditCoversWhatTheChangeAsks)
{

   struct case_t { bool bMultiLine; bool bFull; long long iLine; bool bUpdated; };

   const case_t cases[] =
   {
      { true, true, -1, true },
      { true, false, 0, true },
      { true, false, -1, false },
      { false, true, -1, true },
      { false, false, 0, true },
      { false, false, -1, false },
   };

   for (auto & c : cases)
   {

      auto pedit = new_edit("ab", c.bMultiLine);

      auto plistener = listen_to(pedit);

      pedit->m_ptree->m_peditfile->seek(2);

      pedit->m_ptree->m_peditfile->insert("cd", 2);

      pedit->select(9, 9);

      auto pgraphics = pedit->graphics();

      pedit->update_from_line(pgraphics, c.bFull, c.iLine);

      auto strCase = ::testing::PrintToString(std::vector < long long > { c.bMultiLine, c.bFull, c.iLine });

      EXPECT_EQ(plistener->m_iaTopic.size(), c.bUpdated ? 1u : 0u) << strCase;
      EXPECT_EQ(pedit->lengths(), (std::vector < long long > { c.bUpdated ? 4 : 2 })) << strCase;
      EXPECT_EQ(pedit->selection(), c.bUpdated ? notify_selection(4, 4) : notify_selection(9, 9)) << strCase;

      release_edit(pedit);

   }

}
