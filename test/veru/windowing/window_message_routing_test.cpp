#include "../user/interaction/interaction_test_support.h"

#include "veru/message/enum_message.h"
#include "veru/message/geometry_message.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/message/particle_message.h"
#include "veru/message/window_message.h"
#include "veru/platform/application.h"
#include "veru/user/input/activation_token.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/user/interaction/user_message.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/placement_log.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>


namespace
{


   using ::interaction_test::new_element;
   using ::interaction_test::release_tree;
   using ::interaction_test::test_element;


   class message_routing_window :
      public ::factory_test::trace_recorder < ::windowing::window >
   {
   public:


      int m_iTrackMouseLeave = 0;


      void track_mouse_leave() override { m_iTrackMouseLeave++; }


      long long traced(const std::string & strText) const
      {

         long long iCount = 0;

         for (auto & str : m_straTrace)
         {

            iCount += str.substr(str.find(' ') + 1) == strText;

         }

         return iCount;

      }


   };


   class redraw_counting_element :
      public test_element
   {
   public:


      int m_iPostRedraw = 0;
      int m_iMouseLeave = 0;


      void post_redraw(bool) override { m_iPostRedraw++; }

      void message_handler(::message::message * pmessage) override
      {

         m_iMouseLeave += pmessage->m_emessage == ::e_message_mouse_leave;

         test_element::message_handler(pmessage);

      }


   };


   // A window with its element, the window's routing installed in the element's channel.
   template < typename ELEMENT >
   struct window_with_element :
      public ::testing::Test
   {

      ::pointer < message_routing_window > m_pwindow = ::pointer < message_routing_window >::adopt(new message_routing_window());
      ::pointer < ELEMENT > m_pinteraction = new_element < ELEMENT >("top");


      window_with_element()
      {

         m_pwindow->m_pinteractionHost = m_pinteraction;

         m_pinteraction->m_pwindow = m_pwindow;

         m_pwindow->install_message_routing(m_pinteraction);

      }


      ~window_with_element() override
      {

         m_pinteraction->erase_receiver_handlers(m_pwindow);

         m_pinteraction->m_pwindow.release();

         m_pwindow->m_pinteractionHost = nullptr;

         release_tree(m_pinteraction);

      }


   };


   struct WindowMessageRouting :
      public window_with_element < redraw_counting_element >
   {


      WindowMessageRouting()
      {

         m_pwindow->m_rectangleWindow = { 10, 20, 110, 70 };

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design, ::user::e_layout_window })
         {

            auto & state = m_pinteraction->m_layout.state(elayout);

            state.m_point = { 10, 20 };

            state.m_size = { 100, 50 };

            state.m_edisplay = ::e_display_normal;

         }

      }


      ::user::layout_state & sketch() { return m_pinteraction->m_layout.sketch(); }


      void route_reposition(const ::point_i32 & point)
      {

         auto preposition = ::pointer < ::message::reposition >::adopt(new ::message::reposition());

         preposition->m_emessage = ::e_message_reposition;

         preposition->m_pointPosition = point;

         m_pinteraction->::channel::route_message(preposition);

      }


      void route_size(const ::size_i32 & size)
      {

         auto psize = ::pointer < ::message::size >::adopt(new ::message::size());

         psize->m_emessage = ::e_message_size;

         psize->m_size = size;

         m_pinteraction->::channel::route_message(psize);

      }


   };


} // namespace


TEST_F(WindowMessageRouting, InstallingTheRoutingTwiceRunsEachHandlerOnce)
{

   m_pwindow->install_message_routing(m_pinteraction);

   route_reposition({ 300, 200 });

   EXPECT_EQ(m_pwindow->traced("window::on_message_reposition 300, 200"), 1);

   EXPECT_EQ(m_pinteraction->m_iPostRedraw, 1);

}


TEST_F(WindowMessageRouting, WithSkipNextRepositionOnlyTheSecondOfTwoMovesReachesTheSketch)
{

   m_pwindow->m_bSkipNextReposition = true;

   route_reposition({ 300, 200 });

   EXPECT_EQ(sketch().m_point, ::point_i32(10, 20));

   EXPECT_FALSE(m_pinteraction->m_bReposition);

   route_reposition({ 320, 210 });

   EXPECT_EQ(sketch().m_point, ::point_i32(320, 210));

   EXPECT_TRUE(m_pinteraction->m_bReposition);

   EXPECT_FALSE(m_pwindow->m_bSkipNextReposition);

   EXPECT_EQ(m_pinteraction->m_iPostRedraw, 1);

}


TEST_F(WindowMessageRouting, AMoveOrSizeThatEchoesTheWindowsOwnRequestOrComesDuringDestructionChangesNothing)
{

   m_pwindow->placement_log()->add({ 400, 300, 520, 360 });

   route_reposition({ 400, 300 });

   route_size({ 120, 60 });

   m_pwindow->m_bDestroyImplOnly = true;

   route_reposition({ 50, 60 });

   route_size({ 90, 40 });

   EXPECT_EQ(sketch().m_point, ::point_i32(10, 20));

   EXPECT_EQ(sketch().m_size, ::size_i32(100, 50));

   EXPECT_EQ(m_pinteraction->m_iPostRedraw, 0);

   m_pwindow->m_bDestroyImplOnly = false;

   route_size({ 90, 40 });

   EXPECT_EQ(sketch().m_size, ::size_i32(90, 40));

   EXPECT_TRUE(m_pinteraction->m_optionalNeedLayout.is_true());

   EXPECT_EQ(m_pinteraction->m_iPostRedraw, 1);

}


// The native window may stand at the ends of the integers (a placement there is cut, not
// wrapped): a move or a size reported there keeps its far side cut too.
TEST_F(WindowMessageRouting, AMoveOrSizeAtTheEndsOfTheIntegersKeepsTheWindowsFarSideCutThere)
{

   struct case_t { ::rectangle_i32 rectangleWindow; bool bMove; ::point_i32 point; ::size_i32 size; ::rectangle_i32 rectangleExpected; };

   const case_t cases[] =
   {
      { { INT_MAX - 10, 0, INT_MAX, 50 }, false, {}, { 120, 60 }, { INT_MAX - 10, 0, INT_MAX, 60 } },
      { { 10, INT_MIN, 110, INT_MIN + 50 }, false, {}, { -10, -60 }, { 10, INT_MIN, 0, INT_MIN } },
      { { 10, 20, 110, 70 }, false, {}, { 0, 0 }, { 10, 20, 10, 20 } },
      { { 10, 20, 110, 70 }, true, { INT_MAX - 5, INT_MIN }, {}, { INT_MAX - 5, INT_MIN, INT_MAX, INT_MIN + 50 } },
      { { -10, 0, INT_MAX - 10, 50 }, true, { 5, INT_MAX }, {}, { 5, INT_MAX, INT_MAX, INT_MAX } },
      { { 0, 0, 100, 50 }, true, { INT_MIN, INT_MIN }, {}, { INT_MIN, INT_MIN, INT_MIN + 100, INT_MIN + 50 } },
   };

   for (const auto & c : cases)
   {

      m_pwindow->m_rectangleWindow = c.rectangleWindow;

      if (c.bMove)
      {

         route_reposition(c.point);

      }
      else
      {

         route_size(c.size);

      }

      EXPECT_EQ(m_pwindow->m_rectangleWindow, c.rectangleExpected) << c.rectangleWindow.left << ", " << c.rectangleWindow.top;

   }

}


TEST_F(WindowMessageRouting, ASizeIsTakenOnlyWhileTheDesignShowsTheWindowAndSkipNextSizeSwallowsOne)
{

   struct case_t { ::enum_display edisplay; bool bSkip; bool bTaken; };

   const case_t cases[] = {
      { ::e_display_normal, false, true },
      { ::e_display_undefined, false, true },
      { ::e_display_iconic, false, false },
      { ::e_display_none, false, false },
      { ::e_display_normal, true, false },
   };

   int iSize = 60;

   for (const auto & c : cases)
   {

      m_pinteraction->m_layout.design().m_edisplay = c.edisplay;

      m_pwindow->m_bSkipNextSize = c.bSkip;

      sketch().m_size = { 100, 50 };

      iSize++;

      route_size({ iSize, 40 });

      EXPECT_EQ(sketch().m_size == ::size_i32(iSize, 40), c.bTaken) << (int) c.edisplay << (c.bSkip ? " skip" : "");

      EXPECT_FALSE(m_pwindow->m_bSkipNextSize);

   }

}


TEST_F(WindowMessageRouting, AConfigureEqualToDesignAndWindowDoesNothingAndAMoveOnlySetsPositionsButNoSize)
{

   m_pwindow->_on_configure({ 10, 20, 110, 70 });

   EXPECT_TRUE(m_pwindow->m_straTrace.empty());

   EXPECT_EQ(m_pinteraction->m_iPostRedraw, 0);

   // The sizes stay what they were, even where they differ from the report.
   sketch().m_size = { 77, 33 };

   m_pinteraction->m_bRedrawAll = false;

   m_pwindow->_on_configure({ 30, 40, 130, 90 });

   EXPECT_TRUE(m_pinteraction->m_bRedrawAll) << "the whole element is asked for";

   EXPECT_EQ(m_pwindow->traced("on configure; setting to window rectangle : 30, 40, 130, 90"), 1);

   EXPECT_EQ(sketch().m_point, ::point_i32(30, 40));

   EXPECT_EQ(m_pinteraction->m_layout.window().m_point, ::point_i32(30, 40));

   EXPECT_EQ(sketch().m_size, ::size_i32(77, 33));

   EXPECT_TRUE(m_pinteraction->m_bReposition);

   EXPECT_FALSE(m_pinteraction->m_optionalNeedLayout.is_true());

   EXPECT_EQ(m_pinteraction->m_iPostRedraw, 1);

   // The public road hands the report on, unless the user moves or sizes the window meanwhile.
   m_pwindow->m_bSystemMove = true;

   m_pwindow->on_configure({ 50, 60, 150, 110 });

   EXPECT_EQ(sketch().m_point, ::point_i32(30, 40)) << "ignored while the user moves the window";

   m_pwindow->m_bSystemMove = false;

   m_pwindow->on_configure({ 50, 60, 150, 110 });

   EXPECT_EQ(sketch().m_point, ::point_i32(50, 60));

}


TEST_F(WindowMessageRouting, AConfigureEqualToTheDesignOnlyCatchesTheWindowStateUp)
{

   m_pinteraction->m_layout.window().m_point = { 0, 0 };

   m_pwindow->_on_configure({ 10, 20, 110, 70 });

   EXPECT_EQ(m_pwindow->traced("on configure; setting to window rectangle (2) : 10, 20, 110, 70"), 1);

   EXPECT_EQ(m_pinteraction->m_layout.window().m_point, ::point_i32(10, 20));

   EXPECT_EQ(m_pinteraction->m_iPostRedraw, 0);

   EXPECT_FALSE(m_pinteraction->m_bReposition);

}


TEST_F(WindowMessageRouting, TheHostsMouseLeaveTellsTheListUnlessDestructionBeganOrTheLeaveIsIgnored)
{

   auto pchild = new_element < redraw_counting_element >("child");

   m_pwindow->add_mouse_leave(pchild);

   m_pwindow->add_mouse_leave(m_pinteraction);

   m_pwindow->add_mouse_leave(pchild);

   EXPECT_EQ(m_pwindow->m_interactionaMouseLeave.get_count(), 2);

   EXPECT_EQ(m_pwindow->m_iTrackMouseLeave, 1) << "the native window is asked once, for the first";

   m_pwindow->m_bIgnoreMouseLeave = true;

   m_pinteraction->send_message(::e_message_mouse_leave);

   m_pwindow->m_bIgnoreMouseLeave = false;

   m_pwindow->m_bDestroyImplOnly = true;

   m_pinteraction->send_message(::e_message_mouse_leave);

   m_pwindow->m_bDestroyImplOnly = false;

   EXPECT_EQ(m_pwindow->m_interactionaMouseLeave.get_count(), 2);

   EXPECT_EQ(pchild->m_iMouseLeave, 0);

   m_pinteraction->send_message(::e_message_mouse_leave);

   EXPECT_TRUE(m_pwindow->m_interactionaMouseLeave.is_empty());

   EXPECT_EQ(pchild->m_iMouseLeave, 1);

   // The host's own leave message is the one that started the step.
   EXPECT_EQ(m_pinteraction->m_iMouseLeave, 3);

   m_pwindow->add_mouse_leave(pchild);

   m_pwindow->on_message_destroy(nullptr);

   EXPECT_TRUE(m_pwindow->m_interactionaMouseLeave.is_empty()) << "the destroy message empties the list";

   release_tree(pchild);

}


TEST_F(WindowMessageRouting, ACaptureChangeLetsTheCapturingElementGo)
{

   auto pchild = new_element < redraw_counting_element >("child");

   m_pwindow->m_puserinteractionMouseCapture = pchild;

   m_pinteraction->send_message(::e_message_capture_changed);

   EXPECT_FALSE(m_pwindow->m_puserinteractionMouseCapture);

   release_tree(pchild);

}


TEST_F(WindowMessageRouting, HidingTheWindowTellsTheListedElementsOfTheLeaveAndEmptiesTheList)
{

   auto pchild = new_element < redraw_counting_element >("child");

   m_pwindow->add_mouse_leave(pchild);

   auto pshowwindow = ::pointer < ::message::show_window >::adopt(new ::message::show_window());

   pshowwindow->m_emessage = ::e_message_show_window;

   pshowwindow->m_bShow = true;

   m_pinteraction->::channel::route_message(pshowwindow);

   EXPECT_EQ(m_pwindow->m_interactionaMouseLeave.get_count(), 1);

   pshowwindow->m_bShow = false;

   m_pinteraction->::channel::route_message(pshowwindow);

   EXPECT_TRUE(m_pwindow->m_interactionaMouseLeave.is_empty());

   EXPECT_EQ(pchild->m_iMouseLeave, 1);

   EXPECT_EQ(m_pwindow->traced("windowing::window::on_message_show_window bShow = false"), 1);

   release_tree(pchild);

}


namespace
{


   // Counts, per id, the messages its own channel routes to it.
   class channel_counting_element :
      public redraw_counting_element
   {
   public:


      std::map < unsigned int, int > m_mapRouted;
      // Routed messages of this id are marked handled.
      unsigned int m_uHandle = 0;
      // Per message that reached on_after_mouse_message: its id and whether the window still
      // held a press record then.
      std::vector < std::pair < unsigned int, bool > > m_after;


      void on_after_mouse_message(::message::mouse * pmouse) override
      {

         auto pwindow = windowing_window();

         m_after.push_back({ (unsigned int) pmouse->m_emessage, pwindow->m_puserinteractionLButtonDown || pwindow->m_pitemLButtonDown });

      }


      void count(unsigned int uMessage)
      {

         add_message_handler((::enum_message) uMessage, ::message::dispatcher(this, &channel_counting_element::on_message_counted));

      }


      void on_message_counted(::message::message * pmessage)
      {

         m_mapRouted[(unsigned int) pmessage->m_emessage]++;

         pmessage->m_bHandled = (unsigned int) pmessage->m_emessage == m_uHandle;

      }


   };


   struct WindowMessageHandler :
      public window_with_element < channel_counting_element >
   {


      ::pointer < ::message::mouse > new_mouse(unsigned int uMessage, const ::point_i32 & point)
      {

         auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

         pmouse->m_emessage = (::enum_message) uMessage;

         pmouse->m_pwindow = m_pwindow;

         pmouse->m_pinteraction = m_pinteraction;

         pmouse->m_pointScreen = point;

         pmouse->m_pointClient = point;

         return pmouse;

      }


      // A shown child of the host on the host's client rectangle.
      ::pointer < channel_counting_element > new_child(const ::rectangle_i32 & rectangle)
      {

         auto pchild = new_element < channel_counting_element >("child");

         pchild->set_parent(m_pinteraction);

         auto & design = pchild->m_layout.design();

         design.m_point = { rectangle.left, rectangle.top };

         design.m_size = { rectangle.width(), rectangle.height() };

         design.m_edisplay = ::e_display_normal;

         for (auto uMessage : { 0x200u, 0x6200u, 0x202u, 0x6202u })
         {

            pchild->count(uMessage);

         }

         return pchild;

      }


   };


} // namespace


TEST_F(WindowMessageHandler, AFramesOwnMessagesReachTheHandlersInItsChannel)
{

   // A frame hands its native window's messages to the window.
   m_pinteraction->m_eflag |= ::user::e_flag_parent_link_only;

   m_pinteraction->count(::e_message_create);

   auto pmessage = ::pointer < ::user::message >::adopt(new ::user::message());

   pmessage->m_emessage = ::e_message_create;

   pmessage->m_pwindow = m_pwindow;

   pmessage->m_pinteraction = m_pinteraction;

   m_pinteraction->message_handler(pmessage);

   EXPECT_EQ(m_pinteraction->m_mapRouted[::e_message_create], 1);

}


TEST_F(WindowMessageHandler, OnlyTheWindowsMouseSetIsRoutedAsMouseTheDoubleClicksOfTheOtherButtonsGoThroughTheChannel)
{

   m_pinteraction->m_eflag |= ::user::e_flag_parent_link_only;

   struct case_t { unsigned int uMessage; bool bMouseRouted; };

   for (auto testcase : { case_t{ 0x200, true }, { 0x201, true }, { 0x202, true }, { 0x203, true }, { 0x204, true }, { 0x205, true },
      { 0x206, false }, { 0x207, true }, { 0x208, true }, { 0x209, false }, { 0x20A, true } })
   {

      m_pinteraction->count(testcase.uMessage);

      m_pwindow->m_pointMouseLast = { -1, -1 };

      m_pinteraction->m_mapRouted.clear();

      m_pwindow->message_handler(new_mouse(testcase.uMessage, { 7, 9 }));

      EXPECT_EQ(m_pwindow->m_pointMouseLast == (::point_i32{ 7, 9 }), testcase.bMouseRouted) << std::hex << testcase.uMessage;

      if (!testcase.bMouseRouted)
      {

         EXPECT_EQ(m_pinteraction->m_mapRouted[testcase.uMessage], 1) << std::hex << testcase.uMessage;

      }

   }

}


TEST_F(WindowMessageHandler, ACarriedMessageIsTracedOnlyAsAScrollOrAComposition)
{

   struct case_t { ::enum_message emessage; const char * pszTrace; };

   const case_t cases[] = { { ::e_message_scroll_y, "e_message_scroll_y" }, { ::e_message_text_composition, "message text composition" }, { ::e_message_timer, nullptr } };

   for (const auto & c : cases)
   {

      m_pwindow->m_straTrace.clear();

      auto pcarried = ::pointer < ::user::message >::adopt(new ::user::message());

      pcarried->m_emessage = c.emessage;

      auto pcarrier = ::pointer < ::message::particle >::adopt(new ::message::particle());

      pcarrier->m_emessage = ::e_message_private_8811;

      pcarrier->m_pparticle = pcarried.m_p;

      m_pwindow->message_handler(pcarrier);

      EXPECT_EQ(m_pwindow->traced("e_message_scroll_y") + m_pwindow->traced("message text composition"), c.pszTrace ? 1 : 0) << (int) c.emessage;

      if (c.pszTrace)
      {

         EXPECT_EQ(m_pwindow->traced(c.pszTrace), 1) << (int) c.emessage;

      }

   }

}


TEST_F(WindowMessageHandler, TheLeftButtonIsTracedForItsOwnMessagesOnlyAndTheAlternateRoutingTracesItsOwnText)
{

   m_pwindow->message_handler(new_mouse(::e_message_timer, { 1, 1 }));

   EXPECT_EQ(m_pwindow->traced("linux::interaction_impl::e_message_left_button_down"), 0);

   EXPECT_EQ(m_pwindow->traced("left_button_down"), 0);

   m_pinteraction->m_eflag |= ::user::e_flag_parent_link_only;

   m_pwindow->message_handler(new_mouse(::e_message_left_button_down, { 1, 1 }));

   EXPECT_EQ(m_pwindow->traced("linux::interaction_impl::e_message_left_button_down"), 1);

   EXPECT_EQ(m_pwindow->traced("e_message_left_button_down"), 1);

   EXPECT_EQ(m_pwindow->traced("left_button_down (A)"), 1);

   // Without its mouse part: the alternate routing makes one, its point from the parameter.
   auto pmessage = ::pointer < ::user::message >::adopt(new ::user::message());

   pmessage->m_emessage = ::e_message_left_button_up;

   pmessage->m_lparam = (12 << 16) | 34;

   m_pwindow->m_pointMouseLast = {};

   m_pwindow->message_handler_alternate(pmessage);

   EXPECT_EQ(m_pwindow->traced("linux::window::e_message_left_button_up"), 1);

   EXPECT_EQ(m_pwindow->traced("left_button_up"), 1);

   ::point_i32 pointScreen{ 34, 12 };

   m_pwindow->client_to_screen(pointScreen);

   EXPECT_EQ(m_pwindow->m_pointMouseLast, pointScreen);

}


TEST_F(WindowMessageHandler, AMoveThroughTheWindowTellsAListedElementThePointLeftItAndTheLeaveStepHonoursTheIgnoreFlag)
{

   m_pinteraction->m_eflag |= ::user::e_flag_parent_link_only;

   auto pchild = new_element < redraw_counting_element >("child");

   m_pwindow->add_mouse_leave(pchild);

   m_pwindow->m_bIgnoreMouseLeave = true;

   m_pwindow->message_handler(new_mouse(::e_message_mouse_leave, { 0, 0 }));

   EXPECT_EQ(m_pwindow->m_interactionaMouseLeave.get_count(), 1) << "ignored";

   m_pwindow->m_bIgnoreMouseLeave = false;

   // The child is not shown anywhere: every point is outside it.
   m_pwindow->message_handler(new_mouse(::e_message_mouse_move, { 5000, 5000 }));

   EXPECT_TRUE(m_pwindow->m_interactionaMouseLeave.is_empty());

   EXPECT_EQ(pchild->m_iMouseLeave, 1);

   release_tree(pchild);

}


TEST_F(WindowMessageHandler, TheElementHoldingTheCaptureTakesTheMouseFirstInItsParentFormPassThenItselfWhereverThePointerIs)
{

   m_pinteraction->m_eflag |= ::user::e_flag_parent_link_only;

   auto pchild = new_child({ 200, 200, 210, 210 });

   m_pwindow->m_puserinteractionMouseCapture = pchild;

   auto pmouse = new_mouse(::e_message_mouse_move, { 5, 5 });

   m_pwindow->message_handler(pmouse);

   EXPECT_TRUE(m_pinteraction->m_emessageaMouse.empty()) << "the interaction's mouse entry is left out";

   EXPECT_EQ(pchild->m_mapRouted[0x6200], 1);

   EXPECT_EQ(pchild->m_mapRouted[0x200], 1);

   EXPECT_EQ((unsigned int) pmouse->m_emessage, 0x200u) << "the raised id is put back";

   // A parent-form pass that handles the message ends it there.
   pchild->m_uHandle = 0x6200;

   m_pwindow->message_handler(new_mouse(::e_message_mouse_move, { 5, 5 }));

   EXPECT_EQ(pchild->m_mapRouted[0x6200], 2);

   EXPECT_EQ(pchild->m_mapRouted[0x200], 1);

   m_pwindow->m_puserinteractionMouseCapture.release();

   m_pwindow->message_handler(new_mouse(::e_message_mouse_move, { 5, 5 }));

   EXPECT_EQ(m_pinteraction->m_emessageaMouse, (std::vector < ::enum_message >{ ::e_message_mouse_move }));

   EXPECT_EQ(pchild->m_mapRouted[0x6200], 2) << "not under the point";

   release_tree(pchild);

}


TEST_F(WindowMessageHandler, TheElementUnderThePointIsTheTargetAndHearsTheMessageLastALeftReleaseFirstLettingThePressRecordsGo)
{

   m_pinteraction->m_eflag |= ::user::e_flag_parent_link_only;

   m_pinteraction->m_layout.design().m_edisplay = ::e_display_normal;

   auto pchild = new_child({ 0, 0, 50, 50 });

   auto pitem = pchild->find_or_create_item(::e_element_client);

   struct case_t { unsigned int uMessage; ::point_i32 point; bool bChildTarget; bool bRecordsAfter; };

   for (auto testcase : { case_t{ 0x200, { 5, 5 }, true, true }, { 0x202, { 5, 5 }, true, false }, { 0x202, { 80, 80 }, false, false } })
   {

      m_pwindow->m_puserinteractionLButtonDown = pchild;

      m_pwindow->m_pitemLButtonDown = pitem;

      pchild->m_after.clear();

      m_pinteraction->m_after.clear();

      auto pmouse = new_mouse(testcase.uMessage, testcase.point);

      m_pwindow->message_handler(pmouse);

      auto ptarget = testcase.bChildTarget ? pchild.m_p : (channel_counting_element *) m_pinteraction.m_p;

      EXPECT_EQ(pmouse->m_puserinteractionTarget.m_p, ptarget) << std::hex << testcase.uMessage;

      EXPECT_EQ(ptarget->m_after, (std::vector < std::pair < unsigned int, bool > >{ { testcase.uMessage, testcase.bRecordsAfter } })) << std::hex << testcase.uMessage;

   }

   m_pwindow->m_puserinteractionLButtonDown.release();

   m_pwindow->m_pitemLButtonDown.release();

   pitem.release();

   release_tree(pchild);

}


TEST_F(WindowMessageHandler, AnInteractionWhoseMouseRoutingByteIsZeroGetsNoMouseMessageButTheLastPointIsKept)
{

   m_pinteraction->m_eflag |= ::user::e_flag_parent_link_only;

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   m_pwindow->m_pcontext = papplication;

   m_pinteraction->m_uchMouseRouting = 0;

   auto pmouse = new_mouse(::e_message_left_button_down, { 7, 9 });

   EXPECT_FALSE(m_pwindow->route_mouse_message(pmouse));

   EXPECT_EQ(m_pwindow->m_pointMouseLast, (::point_i32{ 7, 9 }));

   EXPECT_EQ(papplication->m_pointMouseLast, (::point_i32{}));

   EXPECT_TRUE(m_pinteraction->m_emessageaMouse.empty());

   EXPECT_FALSE(pmouse->m_puserinteractionTarget);

   m_pinteraction->m_uchMouseRouting = 1;

   EXPECT_TRUE(m_pwindow->route_mouse_message(new_mouse(::e_message_left_button_down, { 3, 4 })));

   EXPECT_EQ(papplication->m_pointMouseLast, (::point_i32{ 3, 4 })) << "the context keeps the point";

   EXPECT_EQ(m_pinteraction->m_emessageaMouse, (std::vector < ::enum_message >{ ::e_message_left_button_down }));

   m_pwindow->m_pcontext = nullptr;

}


// A mouse message cloned into a new one (a double click posted as clicks) carries the window,
// the routing fields and every mouse field with its objects; the receiver, the message's own
// id, parameters and outcome, and the pre-translation mark stay the new message's.
TEST(TypedMouseMessage, ACopyTakesTheWindowTheRoutingAndMouseFieldsButNotTheReceiverOrTheMessageItself)
{

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   auto pinteraction = new_element("target");

   auto pcursor = ::pointer < ::windowing::cursor >::adopt(new ::windowing::cursor());

   auto ptoken = ::pointer < ::user::activation_token >::adopt(new ::user::activation_token());

   ::message::mouse mouseSource;

   mouseSource.m_emessage = ::e_message_left_button_down;
   mouseSource.m_wparam = 1;
   mouseSource.m_lparam = 0x00140028;
   mouseSource.m_lresult = 7;
   mouseSource.m_bHandled = true;
   mouseSource.m_pwindow = pwindow;
   mouseSource.m_pinteraction = pinteraction;
   mouseSource.m_pchannelRouting = pinteraction;
   mouseSource.m_oswindow = (void *) 0x4242;
   mouseSource.m_point = { 3, 4 };
   mouseSource.m_pactivationtoken = ptoken;
   mouseSource.m_uPreTranslate = 1;
   mouseSource.m_iKeyState = 9;
   mouseSource.m_pointClient = { 40, 20 };
   mouseSource.m_pointScreen = { 140, 120 };
   mouseSource.m_pcursor = pcursor;
   mouseSource.m_puserinteractionTarget = pinteraction;

   auto pcopy = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

   *pcopy = mouseSource;

   EXPECT_EQ(pcopy->m_pwindow, pwindow.m_p);
   EXPECT_EQ(pcopy->m_pchannelRouting, pinteraction.m_p);
   EXPECT_EQ(pcopy->m_oswindow, (void *) 0x4242);
   EXPECT_EQ(pcopy->m_point, ::point_i32(3, 4));
   EXPECT_EQ(pcopy->m_pactivationtoken.m_p, ptoken.m_p);
   EXPECT_EQ(pcopy->m_iKeyState, 9);
   EXPECT_EQ(pcopy->m_pointClient, ::point_i32(40, 20));
   EXPECT_EQ(pcopy->m_pointScreen, ::point_i32(140, 120));
   EXPECT_EQ(pcopy->m_pcursor.m_p, pcursor.m_p);
   EXPECT_EQ(pcopy->m_puserinteractionTarget.m_p, pinteraction.m_p);

   EXPECT_EQ(pcopy->m_pinteraction, nullptr);
   EXPECT_EQ(pcopy->m_emessage, ::e_message_null);
   EXPECT_EQ(pcopy->m_wparam, 0u);
   EXPECT_EQ(pcopy->m_lparam, 0);
   EXPECT_EQ(pcopy->m_lresult, 0);
   EXPECT_FALSE(pcopy->m_bHandled);
   EXPECT_EQ(pcopy->m_uPreTranslate, 0u) << "the copy is routed anew";

   // The copy holds its own references: they outlive the source's.
   mouseSource.m_pcursor.release();
   mouseSource.m_puserinteractionTarget.release();
   EXPECT_EQ(pcopy->m_pcursor.m_p, pcursor.m_p);

   pcopy.release();

   release_tree(pinteraction);

}


namespace
{


   // Its pre-message hook hands every key message back as the key target.
   class key_handing_element :
      public channel_counting_element
   {
   public:


      bool pre_message_handler(::message::message * pmessage, bool & bKeyboardMessage, ::message::key * & pkey) override
      {

         if (auto pkeyMessage = dynamic_cast < ::message::key * >(pmessage))
         {

            bKeyboardMessage = true;

            pkey = pkeyMessage;

         }

         return false;

      }


   };


   struct WindowKeyRouting :
      public window_with_element < key_handing_element >
   {
   };


} // namespace


TEST_F(WindowKeyRouting, AKeyTheHookHandsBackGoesToTheElementWithTheFocusElseToTheHost)
{

   m_pinteraction->count(::e_message_key_down);

   auto pfocus = new_element < channel_counting_element >("focus");

   pfocus->count(::e_message_key_down);

   for (bool bFocus : { false, true })
   {

      m_pwindow->m_puserinteractionKeyboardFocus = bFocus ? pfocus.m_p : nullptr;

      auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

      pkey->m_emessage = ::e_message_key_down;

      m_pwindow->message_handler(pkey);

   }

   EXPECT_EQ(m_pinteraction->m_mapRouted[::e_message_key_down], 1) << "without a focus element the host takes it";

   EXPECT_EQ(pfocus->m_mapRouted[::e_message_key_down], 1) << "the focus element takes it";

   m_pwindow->m_puserinteractionKeyboardFocus.release();

   release_tree(pfocus);

}
