#include "interaction_test_support.h"
#include "../../trace/trace_test_support.h"

#include "veru/exception/exception.h"
#include "veru/handler/topic.h"
#include "veru/hyperlink/hyperlink.h"
#include "veru/message/key.h"
#include "veru/message/particle_message.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::test_element;


namespace
{


   // Handlers of a few ids that log their element, throw or set a result on request.
   class routing_element :
      public test_element
   {
   public:


      std::vector < std::string > * m_pstraDelivery = nullptr;
      bool m_bThrow = false;
      bool m_bHandleKeys = false;
      long long m_iResult = 0;
      std::vector < std::string > m_straTopic;
      std::vector < int > m_iaVirtualKey;
      std::vector < ::enum_message > m_emessageaPosted;
      bool m_bPreTranslateHandles = false;
      int m_cPreTranslate = 0;


      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         for (auto emessage : { ::e_message_timer, ::e_message_right_button_double_click, ::e_message_scroll_y, ::e_message_key_down, ::e_message_activate })
         {

            pchannel->add_message_handler(emessage, ::message::dispatcher(this, &routing_element::on_message_logged));

         }

      }


      void on_message_logged(::message::message * pmessage)
      {

         m_straLog.push_back("handler " + std::to_string(pmessage->m_emessage));

         if (m_pstraDelivery)
         {

            m_pstraDelivery->push_back(id_text());

         }

         if (m_bThrow)
         {

            throw ::exception(::error_failed, "handler failure");

         }

         if (m_iResult)
         {

            pmessage->m_lresult = m_iResult;

            pmessage->m_bHandled = true;

         }

         if (pmessage->m_emessage == ::e_message_key_down)
         {

            auto pkey = dynamic_cast < ::message::key * >(pmessage);

            m_iaVirtualKey.push_back(pkey ? pkey->m_iVirtualKey : -1);

         }

         if (pmessage->m_emessage == ::e_message_key_down && m_bHandleKeys)
         {

            pmessage->m_bHandled = true;

         }

      }


      void for_each_child_notify(::message::message * pmessage) override
      {

         if (m_pstraDelivery)
         {

            m_pstraDelivery->push_back("notify " + id_text());

         }

         test_element::for_each_child_notify(pmessage);

      }

      void on_simple_command(::message::message * pmessage) override
      {

         m_straLog.push_back("simple command " + std::to_string(pmessage->m_wparam));

      }

      void pre_translate_hook(::message::message * pmessage) override
      {

         test_element::pre_translate_hook(pmessage);

         m_cPreTranslate++;

         pmessage->m_bHandled = m_bPreTranslateHandles;

      }


      using test_element::post_message;

      void post_message(::enum_message emessage, unsigned long long wparam, long long lparam) override
      {

         m_emessageaPosted.push_back(emessage);

         test_element::post_message(emessage, wparam, lparam);

      }


   };


   // A listener of the element's topics; the second one it sees it marks handled.
   class topic_listener :
      public ::particle
   {
   public:


      std::vector < std::string > * m_pstra = nullptr;
      std::string m_strName;
      bool m_bMarkHandled = false;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_pstra->push_back(m_strName);

         if (m_bMarkHandled)
         {

            ptopic->m_iTopicWord |= 1;

         }

      }


   };


   class hyperlink_opening_node :
      public ::platform::node
   {
   public:


      std::vector < std::string > m_straLink;


      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string &, const ::scoped_string &) override
      {

         m_straLink.push_back(::string(scopedstrLink).c_str());

      }


   };


   long long handler_count(test_element * pelement, const std::string & str)
   {

      long long c = 0;

      for (auto & strLog : pelement->m_straLog)
      {

         c += strLog == str;

      }

      return c;

   }


} // namespace


TEST(InteractionRouting, ASendAnswersMinusOneWhenTheHandlerThrowsAndZeroWhenNoneAnswers)
{

   auto pelement = new_element < routing_element >("top");

   give_window(pelement);

   EXPECT_EQ(pelement->send_message(::e_message_timer, 1, 2), 0) << "no handler sets a result";

   pelement->m_iResult = 42;

   EXPECT_EQ(pelement->send_message(::e_message_timer, 1, 2), 42);

   long long lparamEntry = 0;

   EXPECT_EQ(pelement->message_handler_entry(pelement->message_from_os_message(::e_message_timer, 1, lparamEntry, 0)), 42) << "the entry answers the handler's result";

   pelement->m_bThrow = true;

   EXPECT_EQ(pelement->send_message(::e_message_timer, 1, 2), -1);

   // Without a window the handlers run on the calling thread, the same way.
   auto pelementAlone = new_element < routing_element >("alone");

   pelementAlone->m_bThrow = true;

   EXPECT_EQ(pelementAlone->send_message(::e_message_timer, 1, 2), -1);

   EXPECT_EQ(handler_count(pelementAlone, "handler 275"), 1);

   // The message form without a user thread, too.
   pelementAlone->m_bThrow = false;

   pelementAlone->m_iResult = 9;

   long long lparam = 0;

   auto pmessage = pelementAlone->message_from_os_message(::e_message_timer, 0, lparam, 0);

   EXPECT_EQ(pelementAlone->send_message(pmessage), 9);

}


TEST(InteractionRouting, RightDoubleClicksGoToTheHandlersAndLeftDoubleClicksToTheMouseRouter)
{

   auto pelement = new_element < routing_element >("top");

   pelement->send_message(::e_message_right_button_double_click, 0, 0);

   pelement->send_message(::e_message_left_button_double_click, 0, 0);

   EXPECT_EQ(handler_count(pelement, "handler 518"), 1);

   EXPECT_EQ(pelement->m_emessageaMouse, (std::vector < ::enum_message >{ ::e_message_left_button_double_click }));

   // The point of route_message is not used.
   pelement->route_message(::e_message_right_button_double_click, 0, 0, { 50, 60 });

   EXPECT_EQ(handler_count(pelement, "handler 518"), 2);

   // The simple command's handler hands the message on.
   pelement->route_through_channel(::e_message_simple_command, 7, 0);

   EXPECT_EQ(handler_count(pelement, "simple command 7"), 1);

}


TEST(InteractionRouting, AParentLinkOnlyElementHandsEveryMessageToItsWindow)
{

   auto pelement = new_element < routing_element >("frame");

   auto pwindow = give_window(pelement);

   pelement->m_eflag |= ::user::e_flag_parent_link_only;

   pelement->send_message(::e_message_timer, 0, 0);

   pelement->send_message(::e_message_left_button_down, 0, 0);

   EXPECT_TRUE(pelement->m_straLog.empty());

   EXPECT_TRUE(pelement->m_emessageaMouse.empty());

   EXPECT_EQ(pwindow->m_emessageaWindow, (std::vector < ::enum_message >{ ::e_message_timer, ::e_message_left_button_down }));

}


TEST(InteractionRouting, SendingToTheDescendantsReachesEachElementBelowOnce)
{

   std::vector < std::string > straDelivery;

   auto proot = new_element < routing_element >("root");

   std::vector < ::pointer < routing_element > > elementa;

   for (auto pszParentAndId : { "root/a", "root/b", "a/a1", "a/a2", "a1/a11", "b/b1" })
   {

      std::string str(pszParentAndId);

      auto strParent = str.substr(0, str.find('/'));

      auto pelement = new_element < routing_element >(str.substr(str.find('/') + 1).c_str());

      pelement->m_pstraDelivery = &straDelivery;

      ::user::interaction * pparent = proot;

      for (auto & p : elementa)
      {

         if (p->id_text() == strParent)
         {

            pparent = p;

         }

      }

      pelement->set_parent(pparent);

      elementa.push_back(pelement);

   }

   proot->m_pstraDelivery = &straDelivery;

   proot->send_to_children(::e_message_timer, 0, 0, true, false);

   EXPECT_EQ(straDelivery, (std::vector < std::string >{ "a", "a1", "a11", "a2", "b", "b1" }));

   straDelivery.clear();

   proot->send_to_children(::e_message_timer, 0, 0, false, false);

   EXPECT_EQ(straDelivery, (std::vector < std::string >{ "a", "b" })) << "children only";

   // The notification walk reaches each element below in the same order.
   straDelivery.clear();

   proot->for_each_child_notify(nullptr);

   EXPECT_EQ(straDelivery, (std::vector < std::string >{ "notify root", "notify a", "notify a1", "notify a11", "notify a2", "notify b", "notify b1" }));

   // A child that throws does not stop the walk.
   elementa[0]->m_bThrow = true;

   straDelivery.clear();

   proot->send_to_children(::e_message_timer, 0, 0, true, false);

   EXPECT_EQ(straDelivery.size(), 6u);

   release_tree(proot);

}


TEST(InteractionRouting, AKeyMessageGoesToTheFocusElementAndBackOnlyThroughTheUnhandledHook)
{

   auto ptop = new_element < routing_element >("top");

   auto pwindow = give_window(ptop);

   auto pfocus = new_element < routing_element >("focus");

   pfocus->set_parent(ptop);

   pwindow->m_puserinteractionKeyboardFocus = pfocus.m_p;

   ptop->send_message(::e_message_key_down, 'A', 0x001E0001);

   EXPECT_EQ(handler_count(pfocus, "handler 256"), 1);

   EXPECT_EQ(handler_count(ptop, "handler 256"), 0);

   EXPECT_EQ(ptop->m_emessageaUnhandled, (std::vector < ::enum_message >{ ::e_message_key_down }));

   EXPECT_EQ(ptop->count_of("3 key message control with keyboard focus : " + std::string(pfocus->type_name())), 1);

   pfocus->m_bHandleKeys = true;

   ptop->send_message(::e_message_key_down, 'A', 0x001E0001);

   EXPECT_EQ(ptop->m_emessageaUnhandled.size(), 1u) << "handled by the focus element";

   pwindow->m_puserinteractionKeyboardFocus.release();

   ptop->send_message(::e_message_key_down, 'A', 0x001E0001);

   EXPECT_EQ(handler_count(ptop, "handler 256"), 1) << "without a focus element the element's own handlers";

   release_tree(ptop);

}


TEST(InteractionRouting, ACarrierIsHandledAsTheMessageItCarriesWithOneTraceMore)
{

   auto pelement = new_element < routing_element >("top");

   auto pwindow = give_window(pelement);

   long long lparamNone = 0;

   auto pscroll = pelement->message_from_os_message(::e_message_scroll_y, 0, lparamNone, 0);

   auto pcarrier = ::pointer < ::message::particle >::adopt(new ::message::particle());

   pcarrier->m_emessage = ::e_message_private_8811;

   pcarrier->m_pparticle = pscroll.m_p;

   pelement->message_handler(pcarrier);

   EXPECT_EQ(handler_count(pelement, "handler 277"), 1);

   EXPECT_EQ(pelement->count_of("3 e_message_scroll_y"), 1);

   // Through the window's table, as a token.
   auto iToken = pwindow->add_posted_object(pscroll);

   pelement->send_message(::e_message_private_8811, 0, iToken);

   EXPECT_EQ(handler_count(pelement, "handler 277"), 2);

   // A forged token carries nothing.
   pelement->send_message(::e_message_private_8811, 0, iToken);

   EXPECT_EQ(handler_count(pelement, "handler 277"), 2);

}


TEST(InteractionRouting, ATextCompositionMessageIsTakenOnlyAsAKeyMessage)
{

   auto pelement = new_element("top");

   // Posted from outside it arrives as a plain element message: ignored, not a crash.
   EXPECT_EQ(pelement->route_through_channel(::e_message_text_composition, 1, 2), 0);

   EXPECT_TRUE(pelement->m_straComposition.empty());

   auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

   pkey->m_emessage = ::e_message_text_composition;

   pkey->m_strText = "\xC3\xA9";

   pelement->::channel::route_message(pkey);

   EXPECT_EQ(pelement->m_straComposition, (std::vector < std::string >{ "\xC3\xA9" }));

   EXPECT_TRUE(pkey->m_bHandled);

}


TEST(InteractionRouting, ATopicMessageDeliversOnlyWithWparamZeroAndStopsWhereItIsHandled)
{

   auto pelement = new_element("top");

   auto pwindow = give_window(pelement);

   std::vector < std::string > straHeard;

   std::vector < ::pointer < topic_listener > > listenera;

   for (auto pszName : { "first", "second", "third" })
   {

      auto plistener = ::pointer < topic_listener >::adopt(new topic_listener());

      plistener->m_pstra = &straHeard;

      plistener->m_strName = pszName;

      plistener->m_bMarkHandled = std::string(pszName) == "second";

      pelement->add_listener(plistener);

      listenera.push_back(plistener);

   }

   auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(1, 99)));

   pelement->route_through_channel(::e_message_topic, 1, pwindow->add_posted_object(ptopic));

   EXPECT_TRUE(straHeard.empty()) << "wparam 1 only releases the topic";

   EXPECT_EQ(ptopic->m_countReference, 1) << "the table let go";

   pelement->route_through_channel(::e_message_topic, 0, pwindow->add_posted_object(ptopic));

   EXPECT_EQ(straHeard, (std::vector < std::string >{ "first", "second" }));

   // A pointer instead of a token is no topic.
   straHeard.clear();

   pelement->route_through_channel(::e_message_topic, 0, (long long) ptopic.m_p);

   EXPECT_TRUE(straHeard.empty());

}


TEST(InteractionRouting, APostWithoutAWindowThrowsAndWithOneRunsTheHandlerLater)
{

   auto pelement = new_element < routing_element >("top");

   long long iStatus = 0;

   try
   {

      pelement->post_message(::e_message_timer, 0, 0);

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, -2);

   EXPECT_EQ(handler_count(pelement, "handler 275"), 0);

   // The message form needs no window: with no user thread either, it runs at once.
   long long lparamScroll = 0;

   pelement->post_message(pelement->message_from_os_message(::e_message_scroll_y, 0, lparamScroll, 0));

   EXPECT_EQ(handler_count(pelement, "handler 277"), 1);

   auto pwindow = give_window(pelement);

   ::interaction_test::user_thread_scope userthread(pwindow);

   pelement->post_message(::e_message_timer, 0, 0);

   userthread.run([]() {});

   EXPECT_EQ(handler_count(pelement, "handler 275"), 1);

   // The message form traces a key down before it posts.
   long long lparam = 0;

   pelement->post_message(pelement->message_from_os_message(::e_message_key_down, 'B', lparam, 0));

   userthread.run([]() {});

   EXPECT_EQ(pelement->count_of("3 ::user::interaction::post e_message_key_down"), 1);

}


// A message routed from its platform form is made as its own kind: a key down arrives as a key
// message carrying its virtual key.
TEST(InteractionRouting, AMessageRoutedFromItsPlatformFormArrivesAsItsOwnKind)
{

   auto pelement = new_element < routing_element >("top");

   pelement->route_through_channel(::e_message_key_down, 0x41, 0);

   EXPECT_EQ(pelement->m_iaVirtualKey, (std::vector < int >{ 0x41 }));

   EXPECT_EQ(handler_count(pelement, "handler 256"), 1);

}


TEST(InteractionRouting, AnEmptyMessageIsPostedAsTheNullMessage)
{

   auto pelement = new_element < routing_element >("top");

   auto pwindow = give_window(pelement);

   ::interaction_test::user_thread_scope userthread(pwindow);

   pelement->post_empty_message();

   userthread.run([]() {});

   EXPECT_EQ(pelement->m_emessageaPosted, (std::vector < ::enum_message >{ ::e_message_null }));

}


TEST(InteractionRouting, OnlyWebAndMailLinksAreHandedToTheBrowser)
{

   auto pnode = ::pointer < hyperlink_opening_node >::adopt(new hyperlink_opening_node());

   auto & node = *pnode;

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pnode = pnode;

   ::platform::set_system_node(pnode);

   ASSERT_EQ(dynamic_cast < ::platform::system * >(::process_platform), psystem.m_p) << "the links go through this system";

   auto pelement = new_element("top");

   for (auto pszLink : { "https://example.com/a", "http://example.com", "mailto:someone@example.com", "file:///c:/windows/system32/calc.exe", "calc.exe", "cmd /c del x", "https://a b", "javascript:alert(1)", "mailto:" })
   {

      pelement->open_hyperlink(pszLink, "");

      psystem->wait_for_link_tasks();

   }

   psystem->release_node();

   EXPECT_EQ(node.m_straLink, (std::vector < std::string >{ "https://example.com/a", "http://example.com", "mailto:someone@example.com" }));

   EXPECT_EQ(pelement->count_of("4 open_hyperlink: not a web or mail link, not opened"), 6) << "each refusal is told";

}


TEST(InteractionRouting, PreTranslationSkipsItsWalkWhileMovingOrSizingAndEndsWhereTheWalkHandles)
{

   // The walk's hook runs once, and the handler's own pre-message step runs it once more.
   struct case_t { int m_iMoveSizeState; bool m_bWalkHandles; const char * m_pszTrace; int m_cPreTranslate; long long m_cHandled; };

   const case_t cases[] =
   {
      { 0, false, nullptr, 2, 1 },
      { 1, false, "3 moving: skip walk pre translate tree", 1, 1 },
      { 2, false, "3 sizing: skip walk pre translate tree", 1, 1 },
      { 3, false, nullptr, 2, 1 },
      { 0, true, nullptr, 1, 0 },
   };

   for (auto & c : cases)
   {

      auto pelement = new_element < routing_element >("top");

      pelement->set_move_size_state(c.m_iMoveSizeState);

      pelement->m_bPreTranslateHandles = c.m_bWalkHandles;

      long long lparam = 0;

      auto pmessage = pelement->message_from_os_message(::e_message_timer, 0, lparam, 0);

      pelement->pre_translate_message(pmessage);

      EXPECT_EQ(pelement->m_cPreTranslate, c.m_cPreTranslate) << c.m_iMoveSizeState;

      EXPECT_EQ(handler_count(pelement, "handler 275"), c.m_cHandled) << c.m_iMoveSizeState;

      for (auto pszTrace : { "3 moving: skip walk pre translate tree", "3 sizing: skip walk pre translate tree" })
      {

         EXPECT_EQ(pelement->count_of(pszTrace), c.m_pszTrace && std::string(c.m_pszTrace) == pszTrace ? 1 : 0) << c.m_iMoveSizeState << pszTrace;

      }

      pelement->clear_move_size_state();

      EXPECT_EQ(pelement->m_iMoveSizeState, 0);

   }

}
