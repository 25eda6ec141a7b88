#include "interaction_test_support.h"

#include "veru/appearance/appearance.h"
#include "veru/function/callable_function.h"
#include "veru/handler/topic.h"
#include "veru/message/mouse.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/interaction/veru_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>


using ::interaction_test::give_window;


namespace
{


   std::string hex_text(long long i)
   {

      std::ostringstream stream;

      stream << std::hex << i;

      return stream.str();

   }


   // Hears the element's item topics; takes them when asked to.
   class item_listener :
      public ::particle
   {
   public:


      std::vector < std::string > * m_pstraLog = nullptr;
      bool m_bTake = false;
      bool m_bThrow = false;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         auto pextendedtopic = ptopic->get_extended_topic();

         m_pstraLog->push_back("topic " + hex_text(ptopic->m_atom.m_iId) + ((ptopic->m_iTopicWord & 0x100000) ? " flagged" : "") + (pextendedtopic && pextendedtopic->m_pparticleA ? " with item" : ""));

         if (m_bThrow)
         {

            throw ::exception(::e_status(-2));

         }

         if (m_bTake)
         {

            ptopic->m_iTopicWord |= 1;

         }

      }


   };


   class click_appearance :
      public ::appearance::appearance
   {
   public:


      std::vector < std::string > * m_pstraLog = nullptr;
      bool m_bTake = false;


      bool consumes_click() override { m_pstraLog->push_back("consumes_click"); return m_bTake; }


   };


   // Each consumer of a click writes its name and takes the click when its name is the taker.
   class click_element :
      public ::factory_test::trace_recorder < ::user::interaction >
   {
   public:


      std::vector < std::string > m_straLog;
      std::string m_strTaker;
      std::vector < std::vector < ::rectangle_i32 > > m_rectangleaaRedraw;
      std::vector < int > m_iaPosted;


      bool takes(const char * pszName) { m_straLog.push_back(pszName); return m_strTaker == pszName; }


      void install_message_routing(::channel * pchannel) override
      {

         ::user::interaction::install_message_routing(pchannel);

         pchannel->add_message_handler((::enum_message) 0x8000001, ::message::dispatcher(this, &click_element::on_click_message));

         pchannel->add_command_handler("item_command", ::message::dispatcher(this, &click_element::on_item_command));

      }


      void on_click_message(::message::message * pmessage) { pmessage->m_bHandled = takes("e_message_click"); }

      void on_item_command(::message::message * pmessage) { pmessage->m_bHandled = takes("command"); }

      bool on_click(::item * pitem, ::message::mouse * pmouse) override { return takes("on_click") || ::user::interaction::on_click(pitem, pmouse); }

      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw *, const ::function < void() > &, bool) override { m_rectangleaaRedraw.push_back(rectanglea); }

      void post_redraw(bool) override { }

      void post_message(::message::message * pmessage) override { m_iaPosted.push_back((int) pmessage->m_emessage); }

      void post_message(::enum_message emessage, unsigned long long, long long) override { m_iaPosted.push_back((int) emessage); }

      void display(::enum_display edisplay, ::user::activation_token *) override { m_straLog.push_back("display " + std::to_string((int) edisplay)); }

      void on_maximize_button() override { m_straLog.push_back("maximize"); }


   };


   // A shown element of 200 by 100 with click messages in a window of its own.
   struct click_fixture
   {

      ::pointer < click_element > m_pelement;
      ::pointer < ::interaction_test::fake_window > m_pwindow;
      // Children given to the element, taken apart with it.
      bool m_bTree = false;


      explicit click_fixture(bool bParentMouseMessages = false)
      {

         m_pelement = ::pointer < click_element >::adopt(new click_element());

         m_pelement->m_id = ::atom("clicked");

         m_pelement->m_bClickMessages = true;

         m_pelement->m_bParentMouseMessages = bParentMouseMessages;

         m_pelement->on_initialize(0, 0, 0);

         auto & design = m_pelement->m_layout.design();

         design.m_point = { 0, 0 };

         design.m_size = { 200, 100 };

         design.m_edisplay = ::e_display_normal;

         m_pwindow = give_window(m_pelement);

      }


      ~click_fixture()
      {

         m_pwindow->m_puserinteractionLButtonDown.release();

         m_pwindow->m_pitemLButtonDown.release();

         m_pwindow->m_interactionaMouseLeave.clear();

         m_pwindow->m_puserinteractionMouseCapture.release();

         m_pelement->m_pappearance.release();

         m_pelement->m_particleaListener.clear();

         if (m_bTree)
         {

            ::interaction_test::release_tree(m_pelement);

            return;

         }

         m_pelement->finalize();

      }


      // An item of the element on the rectangle, answering the given z-order pass.
      ::pointer < ::item > place(::enum_element eelement, long long iItem, const ::rectangle_i32 & rectangle, int iZorder = 1, unsigned long long eitemflag = 0)
      {

         auto pitem = ::pointer < ::item >::adopt(new ::item(eelement, iItem));

         pitem->m_eitemflag = eitemflag;

         pitem->m_rectangleStored = rectangle;

         m_pelement->tool()->add_item(pitem);

         auto puseritem = m_pelement->get_item_base(pitem)->m_puseritem;

         puseritem->m_rectangle = { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

         puseritem->m_iKind = iZorder;

         return pitem;

      }


      ::pointer < ::message::mouse > at(::enum_message emessage, int x, int y)
      {

         long long lparam = ((long long) (unsigned short) y << 16) | (unsigned short) x;

         auto pmessage = m_pelement->message_from_os_message(emessage, 0, lparam, 0);

         return ::pointer < ::message::mouse >(dynamic_cast < ::message::mouse * >(pmessage.m_p));

      }


      bool send(::enum_message emessage, int x, int y)
      {

         auto pmouse = at(emessage, x, y);

         m_pelement->message_handler(pmouse);

         return pmouse->m_bHandled;

      }


      void add_listener(item_listener * plistener)
      {

         plistener->m_pstraLog = &m_pelement->m_straLog;

         m_pelement->add_listener(plistener);

      }


   };


} // namespace


TEST(InteractionMouseItem, APressAndAReleaseOnOneItemMakeOneClickAndAReleaseElsewhereNone)
{

   click_fixture fixture;

   auto pitemA = fixture.place(::e_element_item, 1, { 10, 10, 50, 50 }, 2);

   fixture.place(::e_element_item, 2, { 60, 10, 100, 50 }, 2);

   EXPECT_TRUE(fixture.send(::e_message_left_button_down, 20, 20));

   EXPECT_EQ(fixture.m_pwindow->m_puserinteractionLButtonDown.m_p, fixture.m_pelement.m_p);

   EXPECT_EQ(fixture.m_pwindow->m_pitemLButtonDown.m_p, pitemA.m_p);

   EXPECT_TRUE(::interaction_test::holds_capture(fixture.m_pelement));

   EXPECT_TRUE(fixture.m_pwindow->m_interactionaMouseLeave.contains(fixture.m_pelement.m_p));

   fixture.m_pelement->m_rectangleaaRedraw.clear();

   fixture.send(::e_message_left_button_up, 30, 40);

   EXPECT_EQ(fixture.m_pelement->m_straLog, (std::vector < std::string >{ "e_message_click", "on_click" }));

   EXPECT_FALSE(fixture.m_pwindow->m_puserinteractionLButtonDown);

   EXPECT_FALSE(::interaction_test::holds_capture(fixture.m_pelement));

   // Released on the second item: no click, the press is cleared and the whole element redrawn.
   fixture.m_pelement->m_straLog.clear();

   fixture.send(::e_message_left_button_down, 20, 20);

   fixture.m_pelement->m_rectangleaaRedraw.clear();

   fixture.send(::e_message_left_button_up, 70, 20);

   EXPECT_TRUE(fixture.m_pelement->m_straLog.empty());

   EXPECT_FALSE(fixture.m_pwindow->m_puserinteractionLButtonDown);

   ASSERT_FALSE(fixture.m_pelement->m_rectangleaaRedraw.empty());

   EXPECT_TRUE(fixture.m_pelement->m_rectangleaaRedraw.back().empty());

   // A press beside every item takes the client item; a release there clicks it. A front item
   // there is the parent stage's to take: the element's own press looks only behind.
   fixture.place(::e_element_item, 3, { 140, 70, 180, 95 }, 1);

   fixture.m_pelement->m_straLog.clear();

   fixture.send(::e_message_left_button_down, 150, 80);

   EXPECT_EQ(fixture.m_pwindow->m_pitemLButtonDown->m_eelement, ::e_element_client);

   fixture.send(::e_message_left_button_up, 160, 90);

   EXPECT_EQ(fixture.m_pelement->m_straLog, (std::vector < std::string >{ "e_message_click", "on_click" }));

}


TEST(InteractionMouseItem, TheFirstConsumerOfAClickStopsTheChain)
{

   struct case_t { const char * m_pszTaker; std::vector < std::string > m_straExpected; };

   const std::vector < std::string > straAll{ "consumes_click", "callback", "e_message_click", "on_click", "topic 40000006 flagged with item", "command" };

   const case_t cases[] =
   {
      { "consumes_click", { straAll.begin(), straAll.begin() + 1 } },
      { "callback", { straAll.begin(), straAll.begin() + 2 } },
      { "e_message_click", { straAll.begin(), straAll.begin() + 3 } },
      { "on_click", { straAll.begin(), straAll.begin() + 4 } },
      { "topic", { straAll.begin(), straAll.begin() + 5 } },
      { "command", straAll },
      { "nobody", straAll },
   };

   for (auto & c : cases)
   {

      click_fixture fixture;

      auto pitem = fixture.place(::e_element_item, 1, { 10, 10, 50, 50 }, 2);

      pitem->m_id = ::atom("item_command");

      fixture.m_pelement->m_strTaker = c.m_pszTaker;

      auto pappearance = ::pointer < click_appearance >::adopt(new click_appearance());

      pappearance->m_pstraLog = &fixture.m_pelement->m_straLog;

      pappearance->m_bTake = fixture.m_pelement->m_strTaker == "consumes_click";

      fixture.m_pelement->m_pappearance = pappearance;

      auto pelement = fixture.m_pelement.m_p;

      fixture.m_pelement->m_callbackOnClick = ::function_of < bool(::user::interaction *, ::item *, ::message::mouse *) >([pelement](::user::interaction *, ::item *, ::message::mouse *) { return pelement->takes("callback"); });

      auto plistener = ::pointer < item_listener >::adopt(new item_listener());

      plistener->m_bTake = fixture.m_pelement->m_strTaker == "topic";

      fixture.add_listener(plistener);

      fixture.send(::e_message_left_button_down, 20, 20);

      auto pmouse = fixture.at(::e_message_left_button_up, 20, 20);

      fixture.m_pelement->message_handler(pmouse);

      EXPECT_EQ(fixture.m_pelement->m_straLog, c.m_straExpected) << c.m_pszTaker;

      const bool bTaken = std::string(c.m_pszTaker) != "nobody";

      EXPECT_EQ(pmouse->m_bHandled, bTaken) << c.m_pszTaker;

      EXPECT_EQ(pmouse->m_lresult, bTaken ? 1 : 0) << c.m_pszTaker;

   }

}


TEST(InteractionMouseItem, ATrackedItemIsHeardByTopicsOnPressMoveAndReleaseAndNeverClicks)
{

   click_fixture fixture(true);

   fixture.place(::e_element_item, 1, { 10, 10, 50, 50 }, 1, ::e_item_flag_tracked);

   auto plistener = ::pointer < item_listener >::adopt(new item_listener());

   fixture.add_listener(plistener);

   // A listener that throws is passed over.
   auto plistenerThrowing = ::pointer < item_listener >::adopt(new item_listener());

   plistenerThrowing->m_bThrow = true;

   fixture.add_listener(plistenerThrowing);

   // Hovered already by an element that asks for no hover tracking: the press itself asks to
   // hear the pointer leave.
   fixture.m_pelement->m_uchInteractionFlags |= 4;

   fixture.send(::e_message_mouse_move, 20, 20);

   fixture.m_pwindow->m_interactionaMouseLeave.clear();

   EXPECT_TRUE(fixture.send(::e_message_left_button_down, 20, 20));

   EXPECT_TRUE(fixture.m_pwindow->m_interactionaMouseLeave.contains(fixture.m_pelement.m_p));

   EXPECT_TRUE(fixture.send(::e_message_mouse_move, 120, 90));

   EXPECT_TRUE(fixture.send(::e_message_mouse_move, 150, 20));

   EXPECT_TRUE(fixture.send(::e_message_left_button_up, 150, 20));

   EXPECT_EQ(fixture.m_pelement->m_straLog, (std::vector < std::string >{
      "topic 40000002 flagged with item", "topic 40000002 flagged with item",
      "topic 40000004 flagged with item", "topic 40000004 flagged with item",
      "topic 40000004 flagged with item", "topic 40000004 flagged with item",
      "topic 40000005 flagged with item", "topic 40000005 flagged with item" }));

   EXPECT_FALSE(fixture.m_pwindow->m_puserinteractionLButtonDown);

   EXPECT_FALSE(fixture.m_pwindow->m_pitemLButtonDown);

   EXPECT_FALSE(::interaction_test::holds_capture(fixture.m_pelement));

}


TEST(InteractionMouseItem, ADoubleClickAsClickPostsReleasePressReleaseAndAnIgnoredOneIsSwallowed)
{

   struct case_t { unsigned long long m_eitemflag; std::vector < int > m_iaPosted; bool m_bHandled; };

   const case_t cases[] =
   {
      { ::e_item_flag_double_click_as_click, { 0x202, 0x201, 0x202 }, true },
      { ::e_item_flag_ignore_double_click, {}, true },
      { 0, {}, false },
   };

   for (auto & c : cases)
   {

      click_fixture fixture(true);

      fixture.place(::e_element_item, 1, { 10, 10, 50, 50 }, 1, c.m_eitemflag);

      EXPECT_EQ(fixture.send(::e_message_left_button_double_click, 20, 20), c.m_bHandled) << c.m_eitemflag;

      EXPECT_EQ(fixture.m_pelement->m_iaPosted, c.m_iaPosted) << c.m_eitemflag;

      EXPECT_TRUE(fixture.m_pelement->m_straLog.empty()) << c.m_eitemflag;

   }

}


TEST(InteractionMouseItem, ADoubleClickOnThePressedItemClicksWithItsOwnTopic)
{

   click_fixture fixture(true);

   fixture.place(::e_element_item, 1, { 10, 10, 50, 50 });

   auto plistener = ::pointer < item_listener >::adopt(new item_listener());

   plistener->m_bTake = true;

   fixture.add_listener(plistener);

   fixture.send(::e_message_left_button_down, 20, 20);

   fixture.send(::e_message_left_button_up, 20, 20);

   fixture.send(::e_message_left_button_down, 20, 20);

   fixture.m_pelement->m_straLog.clear();

   EXPECT_TRUE(fixture.send(::e_message_left_button_double_click, 20, 20));

   EXPECT_EQ(fixture.m_pelement->m_straLog, (std::vector < std::string >{ "e_message_click", "on_click", "topic 40000003 flagged with item" }));

   EXPECT_EQ(fixture.m_pelement->count_of("3 interaction::on_message_left_button_double_click : " + std::string(fixture.m_pelement->type_name())), 1);

   EXPECT_FALSE(fixture.m_pwindow->m_puserinteractionLButtonDown);

}


TEST(InteractionMouseItem, FrameButtonItemsClickIntoTheirWindowCommands)
{

   struct case_t { long long m_eelement; std::vector < std::string > m_straLog; std::vector < int > m_iaPosted; };

   const case_t cases[] =
   {
      { 0x4000002d, { "e_message_click", "on_click" }, { 0x10 } },
      { 0x4000002e, { "e_message_click", "on_click" }, { 0x10 } },
      { 0x40000037, { "e_message_click", "on_click" }, { 0x8820 } },
      { 0x4000003c, { "e_message_click", "on_click", "maximize" }, {} },
      { 0x4000003d, { "e_message_click", "on_click", "display 6" }, {} },
   };

   for (auto & c : cases)
   {

      click_fixture fixture(true);

      fixture.place((::enum_element) c.m_eelement, -1, { 150, 0, 200, 40 });

      fixture.send(::e_message_left_button_down, 160, 20);

      auto pmouse = fixture.at(::e_message_left_button_up, 160, 20);

      fixture.m_pelement->message_handler(pmouse);

      EXPECT_TRUE(pmouse->m_bHandled) << std::hex << c.m_eelement;

      EXPECT_EQ(fixture.m_pelement->m_straLog, c.m_straLog) << std::hex << c.m_eelement;

      EXPECT_EQ(fixture.m_pelement->m_iaPosted, c.m_iaPosted) << std::hex << c.m_eelement;

   }

}


TEST(InteractionMouseItem, MovingBetweenItemsRedrawsBothGrownByOneAndWithinAnItemNothing)
{

   click_fixture fixture;

   auto pitemA = fixture.place(::e_element_item, 1, { 10, 10, 50, 50 });

   auto pitemB = fixture.place(::e_element_item, 2, { 60, 10, 100, 50 });

   fixture.send(::e_message_mouse_move, 20, 20);

   EXPECT_EQ(fixture.m_pelement->m_pitemHover.m_p, pitemA.m_p);

   ASSERT_EQ(fixture.m_pelement->m_rectangleaaRedraw.size(), 1u);

   EXPECT_EQ(fixture.m_pelement->m_rectangleaaRedraw[0], (std::vector < ::rectangle_i32 >{ { 9, 9, 51, 51 } }));

   fixture.m_pelement->m_rectangleaaRedraw.clear();

   fixture.send(::e_message_mouse_move, 40, 45);

   EXPECT_TRUE(fixture.m_pelement->m_rectangleaaRedraw.empty());

   fixture.send(::e_message_mouse_move, 70, 20);

   EXPECT_EQ(fixture.m_pelement->m_pitemHover.m_p, pitemB.m_p);

   ASSERT_EQ(fixture.m_pelement->m_rectangleaaRedraw.size(), 1u);

   EXPECT_EQ(fixture.m_pelement->m_rectangleaaRedraw[0], (std::vector < ::rectangle_i32 >{ { 9, 9, 51, 51 }, { 59, 9, 101, 51 } }));

   // Outside the client rectangle no item is hovered.
   fixture.send(::e_message_mouse_move, 250, 20);

   EXPECT_FALSE(::item::is_set(fixture.m_pelement->m_pitemHover));

}


TEST(InteractionMouseItem, HitTestsTakeTheLastItemOfTheirPassAndTheClientItemOnlyBehind)
{

   click_fixture fixture;

   fixture.place(::e_element_item, 1, { 10, 10, 50, 50 });

   auto pitemOver = fixture.place(::e_element_item, 2, { 30, 30, 80, 80 });

   auto pitemBack = fixture.place(::e_element_item, 3, { 100, 10, 150, 50 }, 2);

   struct case_t { int m_x; int m_y; int m_iZorder; long long m_iItem; long long m_eelement; };

   const case_t cases[] =
   {
      // The items are tried from the last added; bounds count.
      { 40, 40, 1, 2, ::e_element_item },
      { 50, 50, 1, 2, ::e_element_item },
      { 10, 10, 1, 1, ::e_element_item },
      // A back item is not in the front pass, nor the client item.
      { 120, 20, 1, -1, ::e_element_none },
      { 120, 20, 2, 3, ::e_element_item },
      { 120, 20, 3, 3, ::e_element_item },
      { 170, 90, 2, 0, ::e_element_client },
      { 170, 90, 1, -1, ::e_element_none },
      // Outside the client rectangle no pass finds anything, not even the client item.
      { 250, 20, 2, -1, ::e_element_none },
      { 200, 100, 2, 0, ::e_element_client },
   };

   for (auto & c : cases)
   {

      auto pitem = fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, c.m_x, c.m_y), c.m_iZorder);

      ASSERT_TRUE(pitem) << c.m_x << "," << c.m_y;

      EXPECT_EQ(pitem->m_eelement, (::enum_element) c.m_eelement) << c.m_x << "," << c.m_y << " z" << c.m_iZorder;

      EXPECT_EQ(pitem->m_iItem, c.m_iItem) << c.m_x << "," << c.m_y << " z" << c.m_iZorder;

   }

   // The scroll offset moves the point before the items are tried; the record keeps the point.
   EXPECT_EQ(fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, 160, 20), 2)->m_eelement, ::e_element_client);

   fixture.m_pelement->m_pointScroll = { 20, 0 };

   EXPECT_EQ(fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, 160, 20), 2).m_p, pitemBack.m_p);

   fixture.m_pelement->m_pointScroll = { 0, 0 };

   auto pitem = fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, 60, 70), 1);

   EXPECT_EQ(pitem.m_p, pitemOver.m_p);

   auto puseritem = fixture.m_pelement->get_item_base(pitemOver)->m_puseritem;

   EXPECT_EQ(puseritem->m_pointCurrent, (::point_i32{ 60, 70 }));

   // An item drawn as a shape is never hit by its rectangle.
   puseritem->m_bShape = true;

   EXPECT_FALSE(::item::is_set(fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, 60, 70), 1)));

   puseritem->m_bShape = false;

   // The first item of the collection is tried too: the client item, made first, answers by
   // its own record where no default stands in for it.
   fixture.m_pelement->m_bClientItem = false;

   auto puseritemClient = fixture.m_pelement->get_item_base(fixture.m_pelement->find_or_create_item(::e_element_client))->m_puseritem;

   const auto rectangleClient = puseritemClient->m_rectangle;

   const auto iKindClient = puseritemClient->m_iKind;

   puseritemClient->m_rectangle = { 160.0, 80.0, 180.0, 95.0 };

   puseritemClient->m_iKind = 2;

   auto pitemFirst = fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, 170, 90), 2);

   ASSERT_TRUE(::item::is_set(pitemFirst));

   EXPECT_EQ(pitemFirst->m_eelement, ::e_element_client);

   puseritemClient->m_rectangle = rectangleClient;

   puseritemClient->m_iKind = iKindClient;

   fixture.m_pelement->m_bClientItem = true;

   EXPECT_TRUE(puseritem->m_pmessage);

   // Without the client item the back pass finds nothing there.
   fixture.m_pelement->m_bClientItem = false;

   EXPECT_FALSE(::item::is_set(fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, 170, 90), 2)));

}


TEST(InteractionMouseItem, TheParentStageOfAPressTakesAFrontItemBeforeAnyChild)
{

   click_fixture fixture(true);

   auto pchild = ::pointer < click_element >::adopt(new click_element());

   pchild->m_id = ::atom("child");

   pchild->m_bClickMessages = true;

   pchild->on_initialize(0, 0, 0);

   pchild->set_parent(fixture.m_pelement);

   fixture.m_bTree = true;

   auto & design = pchild->m_layout.design();

   design.m_point = { 0, 0 };

   design.m_size = { 100, 100 };

   design.m_edisplay = ::e_display_normal;

   auto pitem = fixture.place(::e_element_item, 1, { 10, 10, 50, 50 });

   EXPECT_TRUE(fixture.send(::e_message_left_button_down, 20, 20));

   EXPECT_EQ(fixture.m_pwindow->m_puserinteractionLButtonDown.m_p, fixture.m_pelement.m_p);

   EXPECT_EQ(fixture.m_pwindow->m_pitemLButtonDown.m_p, pitem.m_p);

   // Beside the parent's item the child takes the press on its client item.
   EXPECT_TRUE(fixture.send(::e_message_left_button_down, 70, 70));

   EXPECT_EQ(fixture.m_pwindow->m_puserinteractionLButtonDown.m_p, pchild.m_p);

}


TEST(InteractionMouseItem, TheParentStageDragsAGripFromItsPressThroughTheMovesToTheRelease)
{

   click_fixture fixture(true);

   auto & statePrevious = fixture.m_pelement->m_layout.state(::user::e_layout_previous_design);

   statePrevious.m_point = { 0, 0 };

   statePrevious.m_size = { 200, 100 };

   auto pitemGrip = fixture.place(::e_element_resize, 0, { 180, 80, 200, 100 }, 1);

   fixture.m_pelement->add_drag(pitemGrip, 1);

   EXPECT_TRUE(fixture.send(::e_message_left_button_down, 190, 90));

   ASSERT_TRUE(fixture.m_pelement->m_pdragCurrent);

   // The element binds no move handler of its own: the parent stage alone moves the drag.
   EXPECT_TRUE(fixture.send(::e_message_mouse_move, 150, 60));

   EXPECT_EQ(fixture.m_pelement->m_layout.state(::user::e_layout_sketch).m_size, (::size_i32{ 160, 70 }));

   EXPECT_TRUE(fixture.send(::e_message_left_button_up, 150, 60));

   EXPECT_FALSE(fixture.m_pelement->m_pdragCurrent);

}


TEST(InteractionMouseItem, TheUserItemOfASetItemIsTheRecordItsHitTestsFill)
{

   click_fixture fixture;

   auto pitem = fixture.place(::e_element_item, 1, { 10, 10, 50, 50 });

   fixture.m_pelement->hit_test_item(fixture.at(::e_message_mouse_move, 20, 30), 1);

   auto puseritem = fixture.m_pelement->get_user_item(pitem);

   ASSERT_TRUE(puseritem);

   EXPECT_EQ(puseritem->m_pointHost, (::point_i32{ 20, 30 }));

   auto pitemUnset = ::pointer < ::item >::adopt(new ::item(::e_element_item, -1));

   EXPECT_FALSE(fixture.m_pelement->get_user_item(pitemUnset));

   EXPECT_FALSE(fixture.m_pelement->get_user_item(nullptr));

}


TEST(InteractionMouseItem, AnElementThatIsDestroyedLeavesNoMouseRecordInItsWindow)
{

   click_fixture fixture;

   fixture.place(::e_element_item, 1, { 10, 10, 50, 50 }, 2);

   fixture.send(::e_message_left_button_down, 20, 20);

   ASSERT_TRUE(fixture.m_pwindow->m_interactionaMouseLeave.contains(fixture.m_pelement.m_p));

   ASSERT_TRUE(fixture.m_pwindow->m_pitemLButtonDown);

   ASSERT_TRUE(::interaction_test::holds_capture(fixture.m_pelement));

   fixture.m_pelement->route_through_channel(::e_message_destroy, 0, 0);

   EXPECT_FALSE(fixture.m_pwindow->m_puserinteractionMouseCapture);

   EXPECT_FALSE(fixture.m_pwindow->m_interactionaMouseLeave.contains(fixture.m_pelement.m_p));

   EXPECT_FALSE(fixture.m_pwindow->m_puserinteractionLButtonDown);

   EXPECT_FALSE(fixture.m_pwindow->m_pitemLButtonDown);

}
