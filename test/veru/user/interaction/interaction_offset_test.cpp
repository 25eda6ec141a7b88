#include "interaction_test_support.h"
#include "../../draw2d/text_recording_graphics.h"

#include "veru/draw2d/draw2d.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>
#include <thread>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::status_of;
using ::interaction_test::screen_scope;


TEST(InteractionOffset, AChildsOffsetToItsUnscrolledHostIsItsOrigin)
{

   auto ptop = new_element("top");

   auto pwindow = give_window(ptop);

   auto pchild = new_element("child");

   pchild->set_parent(ptop);

   pchild->m_layout.design().m_point = { 10, 20 };

   EXPECT_EQ((::point_i32 { -10, -20 }), pchild->host_to_client_offset(::user::e_layout_design));
   EXPECT_EQ((::point_i32 { 10, 20 }), pchild->client_to_host_offset(::user::e_layout_design));
   EXPECT_EQ((::point_i32 { 10, 20 }), pchild->sum_origins_to_host(::user::e_layout_design));
   EXPECT_EQ((::point_i32 { 0, 0 }), ptop->sum_origins_to_host(::user::e_layout_design));

   release_tree(ptop);

}


TEST(InteractionOffset, OffsetsAtTheIntEndsStopThereInsteadOfWrapping)
{

   class scrolled_element :
      public ::interaction_test::test_element
   {
   public:


      void get_scroll_offset(::user::enum_layout, double & dx, double & dy) override
      {

         dx = 1e300;

         dy = std::numeric_limits < double >::quiet_NaN();

      }


   };

   auto ptop = new_element("top");

   auto pwindow = give_window(ptop);

   auto pmiddle = new_element("middle");

   pmiddle->set_parent(ptop);

   pmiddle->m_layout.design().m_point = { 10, -10 };

   auto pfar = new_element("far");

   pfar->set_parent(pmiddle);

   pfar->m_layout.design().m_point = { INT_MAX, INT_MIN };

   auto pedge = new_element("edge");

   pedge->set_parent(ptop);

   pedge->m_layout.design().m_point = { INT_MIN, INT_MIN };

   auto pscrolled = new_element < scrolled_element >("scrolled");

   pscrolled->set_parent(ptop);

   pscrolled->m_bOffsetX = true;

   pscrolled->m_bOffsetY = true;

   struct case_t { const char * m_pszName; ::point_i32 m_pointAnswer; ::point_i32 m_pointExpected; };

   const auto e = ::user::e_layout_design;

   const case_t cases[] =
   {
      { "far sum to host", pfar->sum_origins_to_host(e), { INT_MAX, INT_MIN } },
      { "far client to host", pfar->client_to_host_offset(e), { INT_MAX, INT_MIN } },
      { "far host to client", pfar->host_to_client_offset(e), { -INT_MAX, INT_MAX } },
      { "far screen to client", pfar->screen_to_client_offset(e), { -INT_MAX, INT_MAX } },
      { "edge parent to client", pedge->parent_to_client_offset(e), { INT_MAX, INT_MAX } },
      { "edge host to client origin", pedge->host_to_client_origin(e), { INT_MAX, INT_MAX } },
      { "scrolled client to parent", pscrolled->client_to_parent_offset(e), { -INT_MAX, 0 } },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(c.m_pointExpected, c.m_pointAnswer) << c.m_pszName;

   }

   ::point_i32 point { INT_MIN, INT_MAX };

   pfar->screen_to_client_point(point);

   EXPECT_EQ((::point_i32 { INT_MIN, INT_MAX }), point);

   ::rectangle_i32 rectangle;

   rectangle.left = INT_MIN;

   rectangle.top = 0;

   rectangle.right = 0;

   rectangle.bottom = INT_MAX;

   pfar->screen_to_client_rectangle(rectangle);

   EXPECT_EQ(INT_MIN, rectangle.left);

   EXPECT_EQ(INT_MAX, rectangle.top);

   EXPECT_EQ(-INT_MAX, rectangle.right);

   EXPECT_EQ(INT_MAX, rectangle.bottom);

   release_tree(ptop);

}


TEST(InteractionOffset, WithoutScreenPositionsTheTopLevelOriginCountsForNothing)
{

   auto ptop = new_element("top");

   ptop->m_layout.design().m_point = { 300, 400 };

   EXPECT_EQ((::point_i32 { 0, 0 }), ptop->sum_origins_to_screen(::user::e_layout_design));

   release_tree(ptop);

}


TEST(InteractionOffset, WithoutAWindowTheScaleQueriesAnswerTheirDefaults)
{

   auto pelement = new_element("alone");

   EXPECT_DOUBLE_EQ(96.0, pelement->get_dpi());
   EXPECT_DOUBLE_EQ(1.0, pelement->get_density());
   EXPECT_EQ(0.0f, pelement->get_native_window_dpi());
   EXPECT_DOUBLE_EQ(0.0, pelement->get_window_area_ratio());
   EXPECT_DOUBLE_EQ(1.0, pelement->get_number_value());
   EXPECT_EQ(-2, status_of([&]() { pelement->point_to_pixel(12.0f); })) << "a conversion needs the window";
   EXPECT_EQ(-2, status_of([&]() { pelement->dip_to_pixel(12.0f); }));

   pelement->m_callbackNumber = ::function_of < double(::user::interaction *) >([](::user::interaction *) { return 2.5; });

   EXPECT_DOUBLE_EQ(2.5, pelement->get_number_value());

   // With a window the conversions are the window's.
   ::interaction_test::give_window(pelement);

   EXPECT_EQ(0, status_of([&]() { pelement->point_to_pixel(12.0f); }));
   EXPECT_EQ(0, status_of([&]() { pelement->dip_to_pixel(12.0f); }));

   release_tree(pelement);

}


TEST(InteractionOffset, TheWindowingQueryNeedsAWindowing)
{

   auto pelement = new_element("alone");

   EXPECT_EQ(-2, status_of([&]() { pelement->windowing_query(); }));

   {

      screen_scope screen;

      EXPECT_FALSE(pelement->windowing_query()) << "the plain windowing answers no";

      EXPECT_FALSE(pelement->windowing_query_true());

   }

   release_tree(pelement);

}


TEST(InteractionOffset, SortingByChildPositionPutsNonChildrenFirst)
{

   auto pparent = new_element("parent");

   ::pointer_array < ::user::interaction > interactiona;

   std::vector < ::pointer < ::interaction_test::test_element > > childa;

   for (auto pszId : { "a", "b", "c" })
   {

      childa.push_back(new_element(pszId));

      childa.back()->set_parent(pparent);

   }

   auto pstranger = new_element("stranger");

   interactiona.add(childa[2].m_p);
   interactiona.add(childa[0].m_p);
   interactiona.add(pstranger.m_p);
   interactiona.add(childa[1].m_p);

   pparent->sort_by_child_position(interactiona);

   std::vector < std::string > straId;

   for (auto & p : interactiona)
   {

      straId.push_back(p->m_id.as_string().c_str());

   }

   EXPECT_EQ((std::vector < std::string > { "stranger", "a", "b", "c" }), straId);

   release_tree(pparent);

   release_tree(pstranger);

}


TEST(InteractionOffset, IconicPlacementWithoutApplyOnlyReportsTheBestMonitorOrigin)
{

   screen_scope screen({ { 0, 0, 1920, 1080 }, { 1920, 0, 3200, 720 } });

   auto pelement = new_element("top");

   pelement->m_layout.sketch().m_edisplay = ::e_display_normal;

   ::rectangle_i32 rectangle{ -1, -1, -1, -1 };

   const auto iMonitor = pelement->display_iconic_placement(&rectangle, { 2000, 100, 2400, 400 }, false, ::user::activation());

   EXPECT_EQ(1, iMonitor);
   EXPECT_EQ((::rectangle_i32 { 1920, 0, 1920, 0 }), rectangle);
   EXPECT_EQ(::e_display_normal, pelement->m_layout.sketch().m_edisplay);

   pelement->display_iconic_placement(&rectangle, { 2000, 100, 2400, 400 }, true, ::user::activation());

   EXPECT_EQ(::e_display_iconic, pelement->m_layout.sketch().m_edisplay);

   release_tree(pelement);

}


// Without a host window there is nothing to activate; only the request state 2 is the second one.
TEST(InteractionOffset, AnElementWithoutAHostActivatesNothingAndNamesItsSecondRequestState)
{

   auto pelement = new_element("bare");

   pelement->set_active_window();

   struct case_t { int iState; bool bFirst; bool bSecond; };

   const case_t cases[] = { { 0, false, false }, { 1, false, false }, { 2, false, true }, { 3, true, false }, { 4, false, false } };

   for (const auto & c : cases)
   {

      pelement->m_iRequestState = c.iState;

      EXPECT_EQ(pelement->is_first_request_state(), c.bFirst) << c.iState;

      EXPECT_EQ(pelement->is_second_request_state(), c.bSecond) << c.iState;

   }

   // The hooks of a plain element refuse both requests: the asker is left in state 1.
   auto pother = new_element("asker");

   pelement->begin_first_request(pother);

   EXPECT_EQ(pother->m_iRequestState, 1);

   pelement->begin_second_request(pother);

   EXPECT_EQ(pother->m_iRequestState, 1);

   release_tree(pother);

   EXPECT_FALSE(pelement->is_flag_19_set());

   pelement->m_eflag |= ::user::e_flag_19;

   EXPECT_TRUE(pelement->is_flag_19_set());

   pelement->m_eflag &= ~::user::e_flag_19;

   EXPECT_EQ(pelement->get_number_value(), 1.0) << "without a number callback";

   EXPECT_EQ(pelement->answers_four(), 4);

   long long iValue = -1;

   pelement->get_host_window_value(iValue);

   EXPECT_EQ(iValue, 0) << "no window, no value";

   EXPECT_FALSE(pelement->is_active_window());

   EXPECT_FALSE(pelement->asks_new_user_system()) << "an element keeps the user system it has";

   EXPECT_EQ(pelement->get_user_state(), 0);

   EXPECT_FALSE(pelement->on_click(nullptr, nullptr)) << "no item, no click";

   release_tree(pelement);

}


// The window commands reach the host's native window: the host's own ones for a child.
TEST(InteractionOffset, WindowCommandsAndQueriesReachTheHostsNativeWindow)
{

   class command_window :
      public ::interaction_test::fake_window
   {
   public:


      std::vector < std::string > m_straCall;


      void set_foreground_window(long long iArgument) override { m_straCall.push_back("foreground " + std::to_string(iArgument)); }

      void set_active_window() override { m_straCall.push_back("active"); }

      void bring_to_top() override { m_straCall.push_back("top"); }

      bool is_active_window() override { return true; }


   };

   auto phost = new_element("host");

   auto pwindow = ::pointer < command_window >::adopt(new command_window());

   phost->exchange_native_window(pwindow);

   pwindow->m_pinteractionHost = phost;

   pwindow->m_iHostWindowValue = 77;

   auto pchild = new_element("child");

   pchild->set_parent(phost);

   pchild->set_foreground_window(5);

   pchild->set_active_window();

   phost->bring_to_top();

   EXPECT_EQ(pwindow->m_straCall, (std::vector < std::string >{ "foreground 5", "active", "top" }));

   EXPECT_TRUE(phost->is_active_window());

   long long iValue = 0;

   pchild->get_host_window_value(iValue);

   EXPECT_EQ(iValue, 77);

   EXPECT_FALSE(phost->window_list_has_elements());

   phost->add_to_window_list(pchild);

   EXPECT_TRUE(phost->window_list_has_elements());

   phost->erase_from_window_list(pchild);

   EXPECT_FALSE(phost->window_list_has_elements());

   // The screen conversions go through the client-to-screen offset both ways.
   pchild->m_layout.design().m_point = { 10, 20 };

   ::point_i32 point{ 1, 2 };

   pchild->screen_to_client_point(point);

   pchild->client_to_screen(point);

   EXPECT_EQ(point, ::point_i32(1, 2));

   ::point_i32 pointClient{ 1, 2 };

   pchild->screen_to_client_point(pointClient);

   EXPECT_NE(pointClient, ::point_i32(1, 2)) << "a child away from the host's origin moves the point";

   pwindow->m_pinteractionHost = nullptr;

   phost->exchange_native_window(nullptr);

   release_tree(phost);

}


TEST(InteractionOffset, AScrollOfAPlainElementAsksForLayoutOnceAndTheSmallRequestsApply)
{

   class scroll_counting_element :
      public ::interaction_test::test_element
   {
   public:


      int m_iScroll = 0;


      void on_scroll(::user::enum_layout) override { m_iScroll++; }


   };

   auto pelement = new_element < scroll_counting_element >("plain");

   pelement->m_bClipCacheValid = true;

   pelement->m_bRefreshLayout = false;

   pelement->scroll_by(3.0, 4.0, ::user::e_layout_design);

   EXPECT_EQ(pelement->m_iScroll, 1);

   EXPECT_FALSE(pelement->m_bClipCacheValid);

   EXPECT_TRUE(pelement->m_bRefreshLayout);

   pelement->m_layout.design().m_size = { 40, 30 };

   ::rectangle_i32 rectangle;

   EXPECT_TRUE(pelement->get_design_client_rectangle_extended(rectangle));

   EXPECT_EQ(rectangle, pelement->get_client_rectangle(::user::e_layout_design)) << "no extra width or height";

   // Nothing attached: nothing to hide.
   pelement->hide_attached();

   pelement->request_iconic({});

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_iconic);

   // A display no windowing vouches for falls back to normal; the plain windowing takes any.
   pelement->display_if_supported(::e_display_zoomed);

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_normal);

   {

      screen_scope screen;

      pelement->display_if_supported(::e_display_iconic);

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_iconic);

   }

   release_tree(pelement);

}



// Another thread asks the window forwarders while the element's window is replaced again and
// again: each asks a window that lives until its answer is made.
TEST(InteractionOffset, WindowForwardersAskedWhileTheWindowIsReplacedAskALiveWindow)
{

   auto phost = new_element("host");

   std::atomic < bool > bAsk{ true };

   std::thread thread([&phost, &bAsk]()
   {

      while (bAsk)
      {

         phost->is_active_window();

         phost->window_busy();

         phost->is_left_button_down_element();

         phost->is_full_screen_frame();

         phost->drawable_get_window_buffer();

         status_of([&phost]() { phost->window_list_has_elements(); });

      }

   });

   for (int i = 0; i < 3000; i++)
   {

      phost->exchange_native_window(::pointer < ::interaction_test::fake_window >::adopt(new ::interaction_test::fake_window()));

   }

   bAsk = false;

   thread.join();

   auto pwindow = ::pointer < ::interaction_test::fake_window >::adopt(new ::interaction_test::fake_window());

   phost->exchange_native_window(pwindow);

   pwindow->m_puserinteractionLButtonDown = phost;

   EXPECT_TRUE(phost->is_left_button_down_element()) << "the window held last answers";

   pwindow->m_puserinteractionLButtonDown.release();

   phost->exchange_native_window(nullptr);

   release_tree(phost);

}


TEST(InteractionOffset, TheDraggedItemsKindTellsAResizeFromAClientDrag)
{

   struct case_t { ::enum_element eelement; bool bResize; bool bClient; };

   const case_t cases[] =
   {
      { ::e_element_resize, true, false },
      { ::e_element_client, false, true },
      { ::e_element_close_button, false, false },
   };

   auto pelement = new_element("dragged");

   EXPECT_FALSE(pelement->is_resize_item_dragged()) << "no drag";

   EXPECT_FALSE(pelement->is_client_item_dragged()) << "no drag";

   pelement->m_pdragCurrent = ::pointer < ::user::drag >::adopt(new ::user::drag());

   EXPECT_FALSE(pelement->is_resize_item_dragged()) << "a drag of no item";

   for (const auto & c : cases)
   {

      pelement->m_pdragCurrent->m_pitem = ::pointer < ::item >::adopt(new ::item(c.eelement, 0));

      EXPECT_EQ(c.bResize, pelement->is_resize_item_dragged()) << (long long) c.eelement;

      EXPECT_EQ(c.bClient, pelement->is_client_item_dragged()) << (long long) c.eelement;

   }

   pelement->m_pdragCurrent.release();

   release_tree(pelement);

}


// A normal placement takes its hint when the hint is a rectangle, else the design rectangle, and
// asks for the normal display only when the laid-out displays are not restored ones already.
TEST(InteractionOffset, NormalPlacementPlacesTheHintOrTheDesignRectangleAndAsksForNormalOnlyWhenNotRestored)
{

   struct case_t { ::rectangle_i32 rectangleHint; ::enum_display edisplayLading; ::enum_display edisplayLayout; ::rectangle_i32 rectanglePlaced; ::enum_display edisplaySketch; };

   const ::rectangle_i32 rectangleDesign{ 100, 100, 500, 400 };

   const case_t cases[] =
   {
      { { 10, 20, 110, 220 }, ::e_display_none, ::e_display_none, { 10, 20, 110, 220 }, ::e_display_normal },
      { { 10, 20, 110, 220 }, ::e_display_normal, ::e_display_iconic, { 10, 20, 110, 220 }, ::e_display_normal },
      { { 10, 20, 110, 220 }, ::e_display_compact, ::e_display_broad, { 10, 20, 110, 220 }, ::e_display_hide },
      // Empty in one direction is no rectangle.
      { { 10, 20, 110, 20 }, ::e_display_none, ::e_display_none, rectangleDesign, ::e_display_normal },
      { { 10, 20, 10, 220 }, ::e_display_normal, ::e_display_normal, rectangleDesign, ::e_display_hide },
   };

   screen_scope screen;

   for (const auto & c : cases)
   {

      auto pelement = new_element("placed");

      pelement->m_layout.design().m_point = rectangleDesign.top_left();

      pelement->m_layout.design().m_size = rectangleDesign.size();

      pelement->m_layout.sketch().m_edisplay = ::e_display_hide;

      pelement->m_layout.lading().m_edisplay = c.edisplayLading;

      pelement->m_layout.layout().m_edisplay = c.edisplayLayout;

      ::rectangle_i32 rectangleOut{ -1, -1, -1, -1 };

      EXPECT_EQ(0, pelement->display_normal_placement(&rectangleOut, c.rectangleHint, ::user::activation(), { 6, 0 })) << c.rectangleHint.right;

      EXPECT_EQ(c.rectanglePlaced, rectangleOut) << c.rectangleHint.right << " " << c.rectangleHint.bottom;

      EXPECT_EQ(c.rectanglePlaced, pelement->m_layout.sketch().rectangle()) << c.rectangleHint.right << " " << c.rectangleHint.bottom;

      EXPECT_EQ(6, pelement->m_layout.sketch().m_zorder.m_iKind);

      EXPECT_EQ(c.edisplaySketch, pelement->m_layout.sketch().m_edisplay) << c.edisplayLading << " " << c.edisplayLayout;

      release_tree(pelement);

   }

   // A display that finds no place for the element, and answers no rectangle, places nothing.
   class refusing_display :
      public ::interaction_test::monitor_display
   {
   public:


      long long get_placement_rectangle(::rectangle_i32 & rectanglePlacement, const ::rectangle_i32 &, ::user::interaction *) override
      {

         rectanglePlacement = {};

         return -1;

      }


   };

   auto pdisplayRefusing = ::pointer < refusing_display >::adopt(new refusing_display());

   screen.m_pwindowing->m_pdisplay = pdisplayRefusing;

   auto pelement = new_element("unplaced");

   pelement->m_layout.sketch().m_point = { 1, 2 };

   pelement->m_layout.sketch().m_size = { 3, 4 };

   pelement->m_layout.sketch().m_edisplay = ::e_display_hide;

   ::rectangle_i32 rectangleOut{ -1, -1, -1, -1 };

   EXPECT_EQ(-1, pelement->display_normal_placement(&rectangleOut, { 10, 20, 110, 220 }, ::user::activation(), { 6, 0 }));

   EXPECT_EQ((::rectangle_i32 { 0, 0, 0, 0 }), rectangleOut);

   EXPECT_EQ((::rectangle_i32 { 1, 2, 4, 6 }), pelement->m_layout.sketch().rectangle());

   EXPECT_EQ(::e_display_hide, pelement->m_layout.sketch().m_edisplay);

   release_tree(pelement);

   screen.m_pwindowing->m_pdisplay = screen.m_pdisplay;

}


// The small queries of plain elements: sizes of a state, z-order, origins, the
// ancestors' scroll sums and the scroll records of an element that keeps no scroll position.
TEST(InteractionOffset, SizesZOrderOriginsAndAncestorScrollSumsOfAPlainTree)
{

   class scrolled_element :
      public ::interaction_test::test_element
   {
   public:


      double m_dx = 0.0;
      double m_dy = 0.0;


      void get_scroll_offset(::user::enum_layout, double & dx, double & dy) override
      {

         dx = m_dx;

         dy = m_dy;

      }


   };

   auto ptop = new_element < scrolled_element >("top");

   auto pmiddle = new_element < scrolled_element >("middle");

   auto pchild = new_element < scrolled_element >("child");

   pmiddle->set_parent(ptop);

   pchild->set_parent(pmiddle);

   ptop->m_dx = 10.0;
   ptop->m_dy = 20.0;
   pmiddle->m_dx = 3.0;
   pmiddle->m_dy = 4.0;
   pchild->m_dx = 1000.0;
   pchild->m_dy = 1000.0;

   ptop->m_layout.layout().m_point = { 5, 6 };
   pmiddle->m_layout.layout().m_point = { 30, 40 };
   pchild->m_layout.layout().m_point = { 7, 8 };
   pchild->m_layout.layout().m_size = { 300, 200 };
   pchild->m_layout.design().m_size = { 30, 20 };
   pchild->m_layout.layout().m_zorder = { 6, 9 };

   double dx = -1.0;
   double dy = -1.0;

   pchild->get_ancestors_scroll_offset(dx, dy);

   EXPECT_EQ(13.0, dx);
   EXPECT_EQ(24.0, dy);

   pchild->sum_ancestors_scroll_offset(dx, dy);

   EXPECT_EQ(13.0, dx);
   EXPECT_EQ(24.0, dy);

   ptop->get_ancestors_scroll_offset(dx, dy);

   EXPECT_EQ(0.0, dx);
   EXPECT_EQ(0.0, dy);

   ptop->sum_ancestors_scroll_offset(dx, dy);

   EXPECT_EQ(0.0, dx);
   EXPECT_EQ(0.0, dy);

   // The origins up to the host, the top's own not counted.
   EXPECT_EQ((::point_i32 { 37, 48 }), pchild->client_to_host_origin(::user::e_layout_layout));
   EXPECT_EQ((::point_i32 { -37, -48 }), pchild->host_to_client_origin(::user::e_layout_layout));
   EXPECT_EQ((::point_i32 { 0, 0 }), ptop->sum_origins_to_host(::user::e_layout_layout));

   EXPECT_EQ(300, pchild->get_window_width(::user::e_layout_layout));
   EXPECT_EQ(200, pchild->get_window_height(::user::e_layout_layout));
   EXPECT_EQ(300, pchild->get_client_width(::user::e_layout_layout));
   EXPECT_EQ(200, pchild->get_client_height(::user::e_layout_layout));
   EXPECT_EQ((::size_type < double > { 300.0, 200.0 }), pchild->get_window_size(::user::e_layout_layout));
   EXPECT_EQ((::size_type < double > { 300.0, 200.0 }), pchild->get_client_size(::user::e_layout_layout));
   EXPECT_EQ((::size_type < double > { 30.0, 20.0 }), pchild->get_design_client_size());

   const auto zorder = pchild->get_zorder(::user::e_layout_layout);

   EXPECT_EQ(6, zorder.m_iKind);
   EXPECT_EQ(9, zorder.m_iZ);

   long long iaRecord[9];

   std::fill(std::begin(iaRecord), std::end(iaRecord), 7);

   pchild->get_scroll_range_record(iaRecord);

   EXPECT_TRUE(std::all_of(std::begin(iaRecord), std::end(iaRecord), [](long long i) { return i == 0; }));

   ::point_type < double > pointOrigin{ 5.0, 5.0 };

   EXPECT_EQ(0, pchild->get_scroll_origin(pointOrigin));
   EXPECT_EQ((::point_type < double > { 0.0, 0.0 }), pointOrigin);

   // No scroll position of its own to set.
   EXPECT_NE(0, status_of([&pchild]() { pchild->scroll_x_by(1.0, ::user::e_layout_design); }));
   EXPECT_NE(0, status_of([&pchild]() { pchild->scroll_y_by(1.0, ::user::e_layout_design); }));

   release_tree(ptop);

}


// Without a window the busy wait answers at once, the window mutex is none and the window flag
// needs the window; with one they are the window's.
TEST(InteractionOffset, TheWindowsMutexBusyStateAndFlagAreTheWindowsOwn)
{

   class busy_window :
      public ::interaction_test::fake_window
   {
   public:


      std::atomic < int > m_iBusyAnswers{ 0 };


      bool window_busy() override { return m_iBusyAnswers-- > 0; }


   };

   auto pelement = new_element("top");

   EXPECT_EQ(nullptr, pelement->get_window_mutex());
   EXPECT_FALSE(pelement->wait_while_window_busy());
   EXPECT_EQ(-2, status_of([&pelement]() { pelement->drawable_window_flag(); }));

   auto pwindow = ::pointer < busy_window >::adopt(new busy_window());

   pelement->exchange_native_window(pwindow);

   pwindow->m_pinteractionHost = pelement;

   EXPECT_EQ(&pwindow->m_mutexWindow, pelement->get_window_mutex());

   pwindow->m_iBusyAnswers = 3;

   EXPECT_TRUE(pelement->window_busy());
   EXPECT_FALSE(pelement->wait_while_window_busy()) << "waits until the window is no longer busy";
   EXPECT_LT(pwindow->m_iBusyAnswers, 0);

   EXPECT_FALSE(pelement->drawable_window_flag());

   pelement->m_eflag |= (1ull << 30);

   EXPECT_TRUE(pelement->drawable_window_flag());

   pelement->m_eflag &= ~(1ull << 30);

   pwindow->m_pinteractionHost = nullptr;

   pelement->exchange_native_window(nullptr);

   release_tree(pelement);

}


// Graphics come from the drawing service: none without it; the host window keeps one made on
// first use; a line is as high as "Ap" in the element's font on a graphics made when none is given.
TEST(InteractionOffset, GraphicsComeFromTheDrawingServiceAndTheHostWindowKeepsItsOwn)
{

   // The element has no style to take a font from: the measure is the graphics' own.
   class measuring_graphics :
      public ::draw2d_test::text_recording_graphics
   {
   public:


      void set_font_from_style(::user::interaction *, ::enum_element, int) override {}


   };

   auto pelement = new_element("top");

   ::pointer < ::draw2d::graphics > pgraphics;

   EXPECT_EQ(-2, status_of([&]() { pelement->create_draw2d_graphics(pgraphics); })) << "no drawing service";

   ::draw2d_test::fixture fixture;

   fixture.m_psystem->m_pfactoryProcess->add_factory_item < measuring_graphics, ::draw2d::graphics >();

   auto pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());

   pdraw2d->initialize(fixture.m_psystem.get());

   pgraphics = ::pointer < ::draw2d::graphics >::adopt(new ::draw2d_test::recording_graphics());

   pelement->get_internal_draw2d_graphics(pgraphics);

   EXPECT_FALSE(pgraphics) << "no window, no graphics";

   EXPECT_EQ(1, pelement->traced("interaction::get_internal_draw2d_graphics ::is_null(pwindow)"));

   auto pwindow = give_window(pelement);

   pelement->get_internal_draw2d_graphics(pgraphics);

   ASSERT_TRUE(pgraphics);

   EXPECT_EQ(pgraphics.m_p, pwindow->m_pgraphicsInternal.m_p);

   ::pointer < ::draw2d::graphics > pgraphicsAgain;

   pelement->get_internal_draw2d_graphics(pgraphicsAgain);

   EXPECT_EQ(pgraphics.m_p, pgraphicsAgain.m_p) << "the window keeps the one it made";

   EXPECT_DOUBLE_EQ(20.0, pelement->get_line_height(nullptr));

   pwindow->m_pgraphicsInternal.release();

   pgraphics.release();

   pgraphicsAgain.release();

   pelement->m_pwindow.release();

   release_tree(pelement);

   pdraw2d.release();

}


// An attached element is hidden with its host's update only while it is created and shown;
// the stored display is the plain element's none, asked for as a hide; a request a hook
// accepts keeps its state; no frame mode, no full screen frame.
TEST(InteractionOffset, AttachedElementsHideOnlyWhenShownAndAcceptedRequestsKeepTheirState)
{

   class accepting_element :
      public ::interaction_test::test_element
   {
   public:


      bool on_first_request(::user::interaction *) override { return true; }

      bool on_second_request(::user::interaction *) override { return true; }


   };

   auto pelement = new_element < accepting_element >("host");

   auto pattached = new_element("attached");

   pelement->m_puserinteractionAttached = pattached;

   pattached->m_layout.sketch().m_edisplay = ::e_display_normal;

   pattached->m_layout.design().m_edisplay = ::e_display_normal;

   pelement->update_attached(false);

   EXPECT_EQ(::e_display_normal, pattached->m_layout.sketch().m_edisplay) << "not created: left alone";

   pattached->m_eflag |= ::user::e_flag_created;

   pelement->update_attached(false);

   EXPECT_EQ(::e_display_hide, pattached->m_layout.sketch().m_edisplay) << "created and shown, its host inactive";

   pelement->m_puserinteractionAttached.release();

   pelement->m_layout.sketch().m_edisplay = ::e_display_normal;

   pelement->display_stored();

   EXPECT_EQ(::e_display_hide, pelement->m_layout.sketch().m_edisplay);

   auto pasker = new_element("asker");

   pelement->begin_first_request(pasker);

   EXPECT_EQ(3, pasker->m_iRequestState);

   pelement->begin_second_request(pasker);

   EXPECT_EQ(2, pasker->m_iRequestState);

   EXPECT_FALSE(pelement->is_full_screen_frame());

   auto pwindow = give_window(pelement);

   pelement->m_layout.design().m_edisplay = ::e_display_full_screen;

   EXPECT_FALSE(pelement->is_full_screen_frame()) << "the plain window has no frame mode";

   pelement->m_pwindow.release();

   release_tree(pasker);

   release_tree(pattached);

   release_tree(pelement);

}
