#include "../../factory/trace_recorder.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/handler/topic.h"
#include "veru/message/message.h"
#include "veru/user/interaction/veru_tool.h"
#include "veru/user/interaction/interaction_base.h"
#include "veru/user/interaction/item_container.h"
#include "veru/windowing/window_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>


namespace
{


   // An item whose topic handler counts the topics it is given.
   class handler_item :
      public ::item
   {
   public:


      std::vector < ::topic * > m_topica;


      handler_item() : ::item(::e_element_item, 4) {}


      void handle_topic(::topic * ptopic, ::handler_context *) override { m_topica.push_back(ptopic); }


   };


   struct post_record { ::enum_message m_emessage; unsigned long long m_wparam; long long m_lparam; };


   // An element of a test tree: the tree lookups and the posts that the full element would supply.
   class tree_element :
      public ::user::interaction_base
   {
   public:


      tree_element * m_pelementParent = nullptr;
      std::vector < ::pointer < tree_element > > m_elementaChild;
      ::user::element * m_pelementWindow = nullptr;
      bool m_bTakesFocus = false;
      int m_iRedraw = 0;
      std::vector < post_record > m_posta;


      tree_element * add_child(tree_element * pelementChild)
      {

         pelementChild->m_pelementParent = this;

         m_elementaChild.push_back(::pointer < tree_element >::adopt(pelementChild));

         return pelementChild;

      }


      ::user::element * first_child() override
      {

         return m_elementaChild.empty() ? nullptr : m_elementaChild.front().m_p;

      }


      ::user::element * next_sibling() override
      {

         if (!m_pelementParent)
         {

            return nullptr;

         }

         auto & elementa = m_pelementParent->m_elementaChild;

         for (size_t i = 0; i + 1 < elementa.size(); i++)
         {

            if (elementa[i].m_p == this)
            {

               return elementa[i + 1].m_p;

            }

         }

         return nullptr;

      }


      ::user::element * get_parent() override { return m_pelementParent; }

      bool is_ascendant_of(::user::element * pelement) override
      {

         for (auto pelementParent = pelement->get_parent(); pelementParent; pelementParent = pelementParent->get_parent())
         {

            if (pelementParent == this)
            {

               return true;

            }

         }

         return false;

      }

      bool is_parent_of(::user::element * pelement) override { return pelement->get_parent() == this; }

      ::user::element * window() override { return m_pelementWindow; }

      bool takes_focus_on_click() override { return m_bTakesFocus; }

      void redraw() override { m_iRedraw++; }

      void post_message(::enum_message emessage, unsigned long long wparam, long long lparam) override
      {

         m_posta.push_back({ emessage, wparam, lparam });

      }

      void pre_translate_message(::message::message * pmessage) override
      {

         pmessage->m_lresult = 42;

      }


   };


   // A window whose root interaction is given by the test.
   class root_window :
      public ::windowing::window_base
   {
   public:


      ::user::element * m_pelementRoot = nullptr;


      ::user::element * user_interaction() override { return m_pelementRoot; }


   };


   //  root
   //   +- A
   //   |   +- a1
   //   |   +- a2
   //   +- B
   //       +- b1
   class InteractionTree :
      public ::testing::Test
   {
   public:


      ::pointer < tree_element > m_pelementRoot;
      std::map < std::string, tree_element * > m_mapelement;


      void SetUp() override
      {

         m_pelementRoot = ::pointer < tree_element >::adopt(new tree_element());

         m_mapelement["root"] = m_pelementRoot.m_p;

         auto pA = add("A", m_pelementRoot.m_p);

         add("a1", pA);

         add("a2", pA);

         add("b1", add("B", m_pelementRoot.m_p));

      }


      tree_element * add(const char * pszName, tree_element * pelementParent)
      {

         return m_mapelement[pszName] = pelementParent->add_child(new tree_element());

      }


      ::user::element * element(const std::string & strName)
      {

         return strName.empty() ? nullptr : m_mapelement.at(strName);

      }


   };


} // namespace


TEST_F(InteractionTree, FindNextInTreeWalksInTreeOrderAndWrapsRoundToTheStart)
{

   struct case_t { std::set < std::string > setFocus; const char * pszStart; const char * pszExpected; };

   const case_t cases[] =
   {
      { { "B" }, "a2", "B" },          // a leaf without following siblings asks its parent
      { { "b1" }, "a2", "b1" },
      { { "a2" }, "a1", "a2" },
      { { "a1" }, "b1", "a1" },        // round through the top element
      { { "A" }, "b1", "A" },
      { { "a1", "B" }, "root", "a1" },
      { { "a2" }, "a2", "" },          // back at the start: the start itself is not a result
      { {}, "root", "" },              // the top element without a match
      { {}, "b1", "" },
   };

   for (const auto & c : cases)
   {

      for (auto & [strName, pelement] : m_mapelement)
      {

         pelement->m_bTakesFocus = c.setFocus.count(strName) != 0;

      }

      auto pelementStart = element(c.pszStart);

      EXPECT_EQ(pelementStart->find_next_in_tree(pelementStart, false, false, false), element(c.pszExpected)) << "from " << c.pszStart << " expecting " << c.pszExpected;

   }

}


TEST_F(InteractionTree, FindNextInTreeAnswersNullForAStartThatIsNoInteractionBase)
{

   m_mapelement["B"]->m_bTakesFocus = true;

   auto pinteractionPlain = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   EXPECT_EQ(m_mapelement["a1"]->find_next_in_tree(pinteractionPlain.m_p, false, false, false), nullptr);

   EXPECT_EQ(m_mapelement["a1"]->find_next_in_tree(nullptr, false, false, false), nullptr);

   EXPECT_EQ(m_mapelement["a1"]->find_next_in_tree(element("a1"), false, false, false), element("B"));

}


TEST_F(InteractionTree, FindNextInTreeAnswersNullOnceTheElementIsFinalized)
{

   m_mapelement["B"]->m_bTakesFocus = true;

   auto pelementStart = m_mapelement["a2"];

   pelementStart->set_flag(::e_flag_finalized);

   EXPECT_EQ(pelementStart->find_next_in_tree(pelementStart, false, false, false), nullptr);

}


TEST_F(InteractionTree, TopLevelWithoutParentOrUnderTheWindowRootInteraction)
{

   auto pwindow = ::pointer < root_window >::adopt(new root_window());

   pwindow->m_pelementRoot = element("root");

   for (auto & [strName, pelement] : m_mapelement)
   {

      pelement->m_pelementWindow = pwindow.m_p;

   }

   EXPECT_TRUE(m_mapelement["root"]->is_top_level());

   EXPECT_TRUE(m_mapelement["A"]->is_top_level());

   EXPECT_FALSE(m_mapelement["a1"]->is_top_level());

   m_mapelement["A"]->m_pelementWindow = nullptr;

   EXPECT_FALSE(m_mapelement["A"]->is_top_level());

}


TEST_F(InteractionTree, TreeQuestionsAreAskedOfTheOtherElement)
{

   struct case_t { const char * pszElement; const char * pszOther; bool bDescendant; bool bChild; };

   const case_t cases[] =
   {
      { "a1", "A", true, true },
      { "a1", "root", true, false },
      { "A", "root", true, true },
      { "root", "A", false, false },
      { "b1", "A", false, false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(element(c.pszElement)->is_descendant_of(element(c.pszOther)), c.bDescendant) << c.pszElement << " of " << c.pszOther;

      EXPECT_EQ(element(c.pszElement)->is_child_of(element(c.pszOther)), c.bChild) << c.pszElement << " of " << c.pszOther;

   }

   EXPECT_FALSE(element("A")->is_descendant_of(nullptr));

   EXPECT_FALSE(element("A")->is_child_of(nullptr));

}


TEST(InteractionBase, SimpleCommandWithCodeFiveIsHandledByTheBase)
{

   auto pinteraction = ::pointer < ::user::interaction_base >::adopt(new ::user::interaction_base());

   struct case_t { unsigned long long wparam; bool bHandled; };

   const case_t cases[] = { { 5, true }, { 4, false }, { 8, false }, { 0, false } };

   for (const auto & c : cases)
   {

      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_simple_command));

      pmessage->m_wparam = c.wparam;

      pinteraction->on_simple_command(pmessage);

      EXPECT_EQ(pmessage->m_bHandled, c.bHandled) << c.wparam;

   }

}


TEST(InteractionBase, PostSimpleCommandPostsTheCodeAndPointer)
{

   auto pelement = ::pointer < tree_element >::adopt(new tree_element());

   int iTarget = 0;

   pelement->post_simple_command(7, &iTarget);

   ASSERT_EQ(pelement->m_posta.size(), 1u);

   EXPECT_EQ(pelement->m_posta[0].m_emessage, 0x880F);

   EXPECT_EQ(pelement->m_posta[0].m_wparam, 7u);

   EXPECT_EQ(pelement->m_posta[0].m_lparam, (long long) &iTarget);

}


TEST(InteractionBase, OperationsOnlyTheFullElementImplementsRaiseInterfaceOnly)
{

   auto pinteraction = ::pointer < ::user::interaction_base >::adopt(new ::user::interaction_base());

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message());

   ::string str;

   const std::pair < const char *, std::function < void() > > cases[] =
   {
      { "post", [&] { pinteraction->post(pmessage); } },
      { "on_layout_timer", [&] { pinteraction->on_layout_timer(); } },
      { "design_window_normal", [&] { pinteraction->design_window_normal((::enum_display) 1); } },
      { "on_set_parent_base", [&] { pinteraction->on_set_parent_base(nullptr); } },
      { "fill_text_default", [&] { pinteraction->fill_text_default(str); } },
      { "has_command_handler", [&] { pinteraction->has_command_handler(nullptr); } },
      { "process_message", [&] { pinteraction->process_message(pmessage); } },
      { "post_simple_command", [&] { pinteraction->post_simple_command(5, nullptr); } },
      { "is_top_level", [&] { pinteraction->is_top_level(); } },
   };

   for (const auto & [pszName, function] : cases)
   {

      EXPECT_THROW(function(), ::interface_only) << pszName;

   }

   EXPECT_EQ(pinteraction->get_thread(), nullptr);

   EXPECT_EQ(pinteraction->get_app(), nullptr);

   EXPECT_EQ(pinteraction->as_interaction_base(), pinteraction.m_p);

}


TEST(InteractionBase, SendMessageObjectPreTranslatesAndAnswersTheResult)
{

   auto pelement = ::pointer < tree_element >::adopt(new tree_element());

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message());

   EXPECT_EQ(pelement->send_message(pmessage.m_p), 42);

   EXPECT_EQ(pelement->send_message(::e_message_simple_command, 5, 0), 0);

}


TEST(InteractionBase, StampTimeNowStoresTheCurrentTime)
{

   auto pinteraction = ::pointer < ::user::interaction_base >::adopt(new ::user::interaction_base());

   EXPECT_EQ(pinteraction->m_timeStamp, ::veru::time());

   auto timeBefore = ::veru::time::now();

   pinteraction->stamp_time_now();

   EXPECT_GE(pinteraction->m_timeStamp, timeBefore);

   EXPECT_LE(pinteraction->m_timeStamp, ::veru::time::now());

}


namespace
{


   class main_frame_element :
      public ::user::interaction_base
   {
   public:


      void on_message_any(::message::message *) {}


   };


   template < typename ELEMENT >
   void expect_finalize_empties_tables_and_signals(ELEMENT * pelement)
   {

      pelement->add_message_handler(::e_message_timer, ::message::dispatcher(pelement, &main_frame_element::on_message_any));

      pelement->get_signal_default(::atom("changed"));

      ASSERT_TRUE(pelement->m_psignala);

      pelement->finalize();

      EXPECT_TRUE(pelement->m_mapMessageHandler.is_empty());

      EXPECT_FALSE(pelement->m_psignala);

      EXPECT_TRUE(pelement->has_flag(::e_flag_finalized));

   }


} // namespace


TEST(InteractionBase, FinalizeTracesAMainFrameAndEmptiesTablesAndSignals)
{

   using recording_main_frame = ::factory_test::trace_recorder < main_frame_element >;

   auto pelement = ::pointer < recording_main_frame >::adopt(new recording_main_frame());

   expect_finalize_empties_tables_and_signals(pelement.m_p);

   EXPECT_EQ(pelement->count_of("3 main_frame interaction_base::destroy"), 1);

}


TEST(InteractionBase, FinalizeOfAnotherElementWritesNoMainFrameTrace)
{

   using recording_element = ::factory_test::trace_recorder < tree_element >;

   auto pelement = ::pointer < recording_element >::adopt(new recording_element());

   pelement->finalize();

   EXPECT_EQ(pelement->count_of("3 main_frame interaction_base::destroy"), 0);

}


TEST(InteractionBase, ItemHandlerIsFoundByIdWhateverTheIndex)
{

   auto pinteraction = ::pointer < ::user::interaction_base >::adopt(new ::user::interaction_base());

   auto pitem = ::pointer < handler_item >::adopt(new handler_item());

   pitem->m_id = ::atom("ok_button");

   pinteraction->tool()->add_item(pitem);

   // Slots without a container, or with a container without items, are passed over.
   pinteraction->m_mapItemContainer[-77];

   pinteraction->m_mapItemContainer[-78] = ::pointer < ::item_container >::adopt(new ::item_container());

   ::topic topic(::atom("clicked"));

   pinteraction->call_item_handler(::atom("ok_button"), &topic, nullptr);

   EXPECT_EQ((std::vector < ::topic * > { &topic }), pitem->m_topica);

   EXPECT_THROW(pinteraction->call_item_handler(::atom("cancel_button"), &topic, nullptr), ::exception);

   pinteraction->finalize();

}


TEST(InteractionBase, ATopicReachesTheElementPartWhichRedrawsForAColourChange)
{

   auto pelement = ::pointer < tree_element >::adopt(new tree_element());

   ::topic topicColour(::atom(0, 0x10008C));

   pelement->handle_topic(&topicColour, nullptr);

   ::topic topicOther(::atom(0, 0x100001));

   pelement->handle_topic(&topicOther, nullptr);

   EXPECT_EQ(1, pelement->m_iRedraw);

   pelement->finalize();

}
