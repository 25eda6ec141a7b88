#include "../interaction/interaction_test_support.h"
#include "../../platform/managed_system.h"

#include "veru/appearance/appearance.h"
#include "veru/message/command.h"
#include "veru/message/key.h"
#include "veru/platform/application.h"
#include "veru/user/input/key_state.h"
#include "veru/user/frame/user_frame_interaction.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/platform/system.h"
#include "veru/windowing/windowing.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>


namespace
{


   using ::interaction_test::new_element;
   using ::interaction_test::release_tree;


   class frame_test_key_state :
      public ::user::key_state
   {
   public:


      std::set < long long > m_setPressed;


      bool is_key_pressed(::user::enum_key ekey) override { return m_setPressed.count((long long) ekey) > 0; }


   };


   class frame_test_application :
      public ::platform::application
   {
   public:


      int m_iCloseRequests = 0;


      void try_close_application() override { m_iCloseRequests++; }


   };


   // The real frame handlers, the session's key state and the posts recorded.
   class frame_test_element :
      public ::factory_test::trace_recorder < ::user::frame_interaction >
   {
   public:


      ::pointer < frame_test_key_state > m_pkeystate = ::pointer < frame_test_key_state >::adopt(new frame_test_key_state());
      int m_iCloses = 0;


      ::user::key_state * get_key_state() override { return m_pkeystate; }

      // The close handler asks this; true keeps the element.
      bool on_message_close() override { m_iCloses++; return true; }


   };


   bool frame_test_key_down(::user::interaction * pinteraction, ::user::enum_key ekey)
   {

      auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());

      pkey->m_emessage = ::e_message_key_down;

      pkey->m_ekey = ekey;

      pinteraction->message_handler(pkey);

      return pkey->m_bHandled;

   }


   bool frame_test_command(::user::interaction * pinteraction, const char * pszCommand)
   {

      auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(pszCommand, nullptr));

      pinteraction->route_command(pcommand);

      return pcommand->m_bHandled;

   }


} // namespace


TEST(UserFrameInteraction, SchemaNamesMatchExactly)
{

   auto pframe = new_element < frame_test_element >("frame");

   EXPECT_EQ(pframe->m_iSchema, 0) << "LightBlue before any schema is set";

   struct case_t { const char * pszName; int iSchema; bool bTranslucid; };

   const case_t cases[] =
   {
      { "WarmGray", 9, true },
      { "TranslucidWarmGray", 9, true },
      { "lightblue", 0, false },
      { "", 0, false },
      { "BlackPiano", 12, false },
      { "TranslucidLightBlue", 7, true },
      { "TranslucidWarmLiteGray", 10, true },
      { "DarkWarmBlue", 11, false },
      { "LightBlue ", 0, false },
   };

   for (const auto & c : cases)
   {

      pframe->set_schema(c.pszName);

      EXPECT_EQ(pframe->m_iSchema, c.iSchema) << "\"" << c.pszName << "\"";

      EXPECT_EQ(pframe->is_translucid_schema(pframe->m_iSchema), c.bTranslucid) << "\"" << c.pszName << "\"";

      EXPECT_EQ(pframe->m_strSchema, c.pszName);

   }

   release_tree(pframe);

}


TEST(UserFrameInteraction, MinimumSizeIsTheFramesOwnThenMinimalThenTheWindowingDefault)
{

   auto pframe = new_element < frame_test_element >("frame");

   struct case_t { ::size_i32 sizeMinimum; ::enum_display edisplay; ::size_i32 sizeExpected; };

   const case_t cases[] =
   {
      { { 0, 300 }, ::e_display_normal, { 300, 300 } },
      { { 0, 0 }, ::e_display_minimal, { 8, 8 } },
      { { 200, 150 }, ::e_display_normal, { 200, 150 } },
      { { 200, 150 }, ::e_display_minimal, { 200, 150 } },
      { { -5, 150 }, ::e_display_zoomed, { 300, 300 } },
   };

   for (const auto & c : cases)
   {

      pframe->m_sizeMinimum = c.sizeMinimum;

      pframe->m_layout.sketch().m_edisplay = c.edisplay;

      const auto size = pframe->get_window_minimum_size();

      EXPECT_EQ(size.cx, c.sizeExpected.cx) << c.sizeMinimum.cx << ", " << c.sizeMinimum.cy;

      EXPECT_EQ(size.cy, c.sizeExpected.cy) << c.sizeMinimum.cx << ", " << c.sizeMinimum.cy;

   }

   release_tree(pframe);

}


TEST(UserFrameInteraction, CommandQClosesOnlyATopLevelFrame)
{

   auto ptop = new_element < frame_test_element >("top");

   auto pchild = new_element < frame_test_element >("child");

   pchild->set_parent(ptop);

   EXPECT_FALSE(frame_test_key_down(ptop, ::user::e_key_q)) << "without the command key";

   EXPECT_EQ(ptop->m_iCloses, 0);

   ptop->m_pkeystate->m_setPressed.insert((long long) ::user::e_key_command);

   pchild->m_pkeystate = ptop->m_pkeystate;

   EXPECT_FALSE(frame_test_key_down(ptop, ::user::e_key_w)) << "another key";

   EXPECT_EQ(ptop->m_iCloses, 0);

   EXPECT_TRUE(frame_test_key_down(ptop, ::user::e_key_q));

   EXPECT_EQ(ptop->m_iCloses, 1) << "one close, without a user thread at once";

   EXPECT_FALSE(frame_test_key_down(pchild, ::user::e_key_q));

   EXPECT_EQ(pchild->m_iCloses, 0);

   // The native window's key path brings the held modifiers with the key.
   EXPECT_TRUE(ptop->on_message_key_down((long long) ::user::e_key_q, 0, (long long) ::user::e_key_command, ""));

   EXPECT_EQ(ptop->m_iCloses, 2);

   EXPECT_FALSE(pchild->on_message_key_down((long long) ::user::e_key_q, 0, (long long) ::user::e_key_command, ""));

   EXPECT_EQ(pchild->m_iCloses, 0);

   release_tree(ptop);

}


TEST(UserFrameInteraction, TryCloseApplicationReachesTheApplicationOnlyFromATopLevelFrame)
{

   auto papplication = ::pointer < frame_test_application >::adopt(new frame_test_application());

   auto ptop = new_element < frame_test_element >("top");

   auto pchild = new_element < frame_test_element >("child");

   ptop->m_pcontext = papplication;

   pchild->m_pcontext = papplication;

   pchild->set_parent(ptop);

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x85A4));

   pchild->on_try_close_application(pmessage);

   EXPECT_FALSE(pmessage->m_bHandled) << "left for the child's parent";

   EXPECT_EQ(papplication->m_iCloseRequests, 0);

   ptop->message_handler(pmessage);

   EXPECT_TRUE(pmessage->m_bHandled);

   EXPECT_EQ(papplication->m_iCloseRequests, 1);

   EXPECT_TRUE(frame_test_command(ptop, "try_close_application"));

   EXPECT_EQ(papplication->m_iCloseRequests, 2);

   ptop->m_pcontext = nullptr;

   pchild->m_pcontext = nullptr;

   release_tree(ptop);

}


TEST(UserFrameInteraction, InitialDisplayKeepsAShownDisplayAndShowsAnIconicOneNormal)
{

   ::interaction_test::screen_scope screen;

   auto pframe = new_element < frame_test_element >("frame");

   pframe->place({ 100, 100, 700, 500 }, ::user::e_layout_sketch, nullptr);

   struct case_t { ::enum_display edisplay; ::enum_display edisplayExpected; };

   const case_t cases[] =
   {
      { ::e_display_zoomed, ::e_display_zoomed },
      { ::e_display_undefined, ::e_display_undefined },
      { ::e_display_iconic, ::e_display_normal },
      { ::e_display_none, ::e_display_normal },
      { ::e_display_hide, ::e_display_normal },
   };

   for (const auto & c : cases)
   {

      pframe->m_layout.sketch().m_edisplay = c.edisplay;

      pframe->m_layout.sketch().m_activation = ::user::activation();

      pframe->initial_frame_display();

      EXPECT_EQ(pframe->m_layout.sketch().m_edisplay, c.edisplayExpected) << std::hex << (unsigned int) c.edisplay;

      EXPECT_EQ(pframe->m_layout.sketch().m_activation.m_iKind, 0x10000) << std::hex << (unsigned int) c.edisplay;

   }

   EXPECT_TRUE(pframe->is_frame_window()) << "a frame shows normal through its record's rectangles";

   release_tree(pframe);

}


TEST(UserFrameInteraction, TheTaskPoolIsMadeOnFirstRequestAndKept)
{

   auto pframe = new_element < frame_test_element >("frame");

   EXPECT_FALSE(pframe->m_ptaskpool) << "none before the first request";

   auto ptaskpool = pframe->get_task_pool();

   ASSERT_NE(ptaskpool, nullptr);

   EXPECT_EQ(pframe->m_ptaskpool.get(), ptaskpool);

   EXPECT_EQ(pframe->get_task_pool(), ptaskpool) << "the same pool on every request";

   release_tree(pframe);

}


namespace
{


   // Answers ten times the schema number.
   class frame_test_appearance :
      public ::appearance::appearance
   {
   public:


      long long get_schema_style(int iSchema) override { return iSchema * 10LL; }


   };


   // A frame whose box may refuse to move.
   class frame_refusing_parent :
      public frame_test_element
   {
   public:


      bool m_bRefuse = false;


      bool on_before_set_parent(::user::interaction * puserinteractionParent) override
      {

         return !m_bRefuse && frame_test_element::on_before_set_parent(puserinteractionParent);

      }


   };


} // namespace


TEST(UserFrameInteraction, TheSchemaStyleComesFromTheAppearance)
{

   auto pframe = new_element < frame_test_element >("frame");

   pframe->set_schema("BlackPiano");

   EXPECT_EQ(pframe->get_schema_style(), 0) << "no appearance";

   pframe->set_appearance(::pointer < ::appearance::appearance >::adopt(new frame_test_appearance()));

   EXPECT_EQ(pframe->get_schema_style(), 120);

   pframe->set_schema("WarmGray");

   EXPECT_EQ(pframe->get_schema_style(), 90);

   pframe->set_appearance(nullptr);

   release_tree(pframe);

}


TEST(UserFrameInteraction, LayoutIsDueOnBothRequestsOrWhileTheSketchSizeDiffers)
{

   struct case_t { bool bLayout; bool bUpdate; int cxSketch; bool bExpected; };

   const case_t cases[] =
   {
      { false, false, 400, false },
      { true, false, 400, false },
      { false, true, 400, false },
      { true, true, 400, true },
      { false, false, 401, true },
   };

   for (const auto & c : cases)
   {

      auto pframe = new_element < frame_test_element >("frame");

      pframe->m_layout.design().m_size = { 400, 300 };

      pframe->m_layout.sketch().m_size = { c.cxSketch, 300 };

      pframe->m_bRefreshLayout = c.bLayout;

      pframe->m_bRefreshUpdate = c.bUpdate;

      EXPECT_EQ(pframe->should_perform_layout(), c.bExpected) << c.bLayout << c.bUpdate << " " << c.cxSketch;

      pframe->m_layout.sketch().m_size = { 400, 300 };

      EXPECT_EQ(pframe->::user::interaction::should_perform_layout(), c.bLayout && c.bUpdate) << "the element's own test knows no sizes";

      release_tree(pframe);

   }

}


TEST(UserFrameInteraction, AttachingAFrameStopsItsTopLevelSaveUnlessTheBoxRefuses)
{

   auto pparent = new_element < frame_test_element >("parent");

   auto pframe = new_element < frame_refusing_parent >("frame");

   pframe->m_bSaveTopLevelWindowDisplayAndLayout = true;

   pframe->m_bRefuse = true;

   EXPECT_EQ(pframe->set_parent(pparent), nullptr);

   EXPECT_EQ(pframe->get_parent(), nullptr) << "the box refused";

   pframe->m_bRefuse = false;

   EXPECT_EQ(pframe->set_parent(pparent), nullptr) << "the old parent";

   EXPECT_EQ(pframe->get_parent(), pparent.get());

   EXPECT_FALSE(pframe->m_bSaveTopLevelWindowDisplayAndLayout) << "a child frame is not saved as a top-level window";

   EXPECT_EQ(pframe->set_parent(pparent), pparent.get()) << "its own parent again: nothing changes";

   release_tree(pparent);

}


namespace
{


   // Counts the native windows it is asked to make: natively there is none to make.
   class frame_detaching_element :
      public frame_test_element
   {
   public:


      int m_iCreates = 0;


      void create_window() override
      {

         m_iCreates++;

      }


   };


   long long frame_test_default_placements(const frame_test_element & element)
   {

      return std::count_if(element.m_straTrace.begin(), element.m_straTrace.end(), [](const std::string & str) { return str.find("interaction::good_restore getting window_rectangle") != std::string::npos; });

   }


} // namespace


TEST(UserFrameInteraction, ADetachedFrameBecomesATopLevelWindowThatRestoresItsRecordOnlyWhenAsked)
{

   ::interaction_test::screen_scope screen;

   auto papplication = ::pointer < frame_test_application >::adopt(new frame_test_application());

   papplication->m_puserinteractiona = ::pointer < ::user::interaction_array >::adopt(new ::user::interaction_array());

   auto pparent = new_element < frame_test_element >("parent");

   auto pframe = new_element < frame_detaching_element >("frame");

   pframe->m_pcontext = papplication;

   pframe->place({ 100, 100, 700, 500 }, ::user::e_layout_sketch, nullptr);

   struct case_t { bool bRestoreFlag; long long iPlacements; };

   const case_t cases[] = { { false, 0 }, { true, 1 } };

   for (const auto & c : cases)
   {

      pframe->set_parent(pparent);

      papplication->m_puserinteractiona->m_interactiona.add(::pointer < ::user::interaction >(pframe));

      if (c.bRestoreFlag)
      {

         pframe->m_eflag |= ::user::e_flag_before_top_level_hook;

      }
      else
      {

         pframe->m_eflag &= ~::user::e_flag_before_top_level_hook;

      }

      pframe->m_straTrace.clear();

      const int iCreates = pframe->m_iCreates;

      EXPECT_EQ(pframe->set_parent(nullptr), pparent.get()) << c.bRestoreFlag << ": the old parent";

      EXPECT_EQ(pframe->get_parent(), nullptr) << c.bRestoreFlag;

      EXPECT_TRUE(pframe->m_bSaveTopLevelWindowDisplayAndLayout) << c.bRestoreFlag << ": saved again as a top-level window";

      EXPECT_EQ(pframe->m_iCreates, iCreates + 1) << c.bRestoreFlag << ": its own native window";

      EXPECT_EQ(frame_test_default_placements(*pframe), c.iPlacements) << c.bRestoreFlag << ": the record is restored only when asked";

      EXPECT_EQ(papplication->m_puserinteractiona->m_interactiona.find_first(pframe.get()), -1) << c.bRestoreFlag << ": the application's list let it go";

   }

   pframe->m_straTrace.clear();

   pframe->restore_frame_display_and_layout();

   EXPECT_EQ(frame_test_default_placements(*pframe), 1) << "a plain frame restores through its record";

   pframe->m_pcontext = nullptr;

   release_tree(pframe);

   release_tree(pparent);

}


namespace
{


   // A windowing with a window that stands for the application.
   class host_window_windowing :
      public ::veru::windowing::windowing
   {
   public:

      ::pointer < ::windowing::window > m_pwindowHost;

      ::veru::windowing::window * get_host_window() override { return m_pwindowHost.m_p; }

   };


   bool has_traced(const frame_test_element & element, const std::string & strText)
   {

      return std::any_of(element.m_straTrace.begin(), element.m_straTrace.end(), [&](const std::string & str) { return str.size() >= strText.size() && str.compare(str.size() - strText.size(), strText.size(), strText) == 0; });

   }


} // namespace


TEST(UserFrameInteraction, AFrameIsMadeInsideTheWindowThatStandsForTheApplicationWhenTheWindowingHasOne)
{

   auto psystem = ::pointer < ::managed_system >::adopt(new ::managed_system());

   ASSERT_EQ(::platform::current_system(), psystem.get());

   auto pwindowing = ::pointer < host_window_windowing >::adopt(new host_window_windowing());

   auto phost = new_element < frame_test_element >("host");

   pwindowing->m_pwindowHost = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   pwindowing->m_pwindowHost->m_pinteractionHost = phost.get();

   psystem->m_pwindowing = pwindowing;

   auto pframe = new_element < frame_test_element >("frame");

   pframe->create_window();

   psystem->m_pwindowing.release();

   // Linked to it as a frame host is: the link kept, not answered as a parent.
   EXPECT_EQ(pframe->m_puserinteractionParent.m_p, phost.get()) << "made inside the host's element";

   EXPECT_TRUE(phost->has_child(pframe.get()));

   EXPECT_FALSE(pframe->m_pwindow) << "no native window of its own";

   for (auto pszStep : { "interaction::create_host(1)", "interaction::create_host(2)", "interaction::create_host(3)", "interaction::create_host(3A)" })
   {

      EXPECT_TRUE(has_traced(*pframe, pszStep)) << pszStep;

   }

   EXPECT_FALSE(has_traced(*pframe, "interaction::create_host(4)"));

   EXPECT_TRUE(pframe->m_bFrameWindow) << "its host has caption and border";

   pwindowing->m_pwindowHost->m_pinteractionHost = nullptr;

   release_tree(phost);

   psystem->finalize();

}


namespace
{


   // Counts the whole-window redraws it is asked for and posts.
   class frame_redraw_counting_element :
      public ::user::frame_interaction
   {
   public:


      int m_iRedrawRequests = 0;
      int m_iRedrawPosts = 0;


      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw *, const ::function < void() > &, bool) override
      {

         m_iRedrawRequests += rectanglea.empty() ? 1 : 100;

      }

      void post_redraw(bool bAscendants) override
      {

         m_iRedrawPosts += bAscendants ? 1 : 100;

      }


   };


} // namespace


TEST(UserFrameInteraction, TheSystemsAppearanceChangeRedrawsEveryFrameSubscribedByItsRouting)
{

   auto psystem = ::pointer < ::managed_system >::adopt(new ::managed_system());

   ASSERT_EQ(::platform::current_system(), psystem.get());

   auto pframe = new_element < frame_redraw_counting_element >("frame");

   auto pframeOther = new_element < frame_redraw_counting_element >("other");

   psystem->signal_default(::atom(1, 0x10008D));

   EXPECT_EQ(pframe->m_iRedrawRequests, 0) << "another topic";

   psystem->signal_default(::atom(1, 0x10008C));

   for (auto p : { pframe.get(), pframeOther.get() })
   {

      EXPECT_EQ(p->m_iRedrawRequests, 1) << (p == pframe.get() ? "frame" : "other");

      EXPECT_EQ(p->m_iRedrawPosts, 1) << (p == pframe.get() ? "frame" : "other");

   }

   release_tree(pframeOther);

   pframeOther.release();

   psystem->signal_default(::atom(1, 0x10008C));

   EXPECT_EQ(pframe->m_iRedrawRequests, 2) << "a frame gone has left the signal";

   release_tree(pframe);

   psystem->finalize();

}



namespace
{


   // The native window's rectangle as the frame asks for it; there is none to make natively.
   class frame_host_recording_element :
      public frame_test_element
   {
   public:


      std::vector < ::rectangle_i32 > m_rectanglea;


      bool create_host_window(const ::rectangle_type < int > & rectangle) override
      {

         m_rectanglea.push_back(rectangle);

         return true;

      }


   };


} // namespace


TEST(UserFrameInteraction, TheNativeWindowKeepsTheFramesSizeAtTheCoordinateEnds)
{

   struct case_t { ::point_i32 point; ::size_i32 size; ::rectangle_i32 rectangleExpected; };

   const case_t cases[] =
   {
      { { 100, 50 }, { 800, 600 }, { 100, 50, 900, 650 } },
      { { INT_MAX - 10, INT_MIN }, { 800, 600 }, { INT_MAX - 800, INT_MIN, INT_MAX, INT_MIN + 600 } },
      { { INT_MAX, INT_MAX }, { INT_MAX, INT_MAX }, { 0, 0, INT_MAX, INT_MAX } },
      { { INT_MIN, INT_MIN }, { INT_MAX, INT_MAX }, { INT_MIN, INT_MIN, -1, -1 } },
      { { INT_MIN, 0 }, { -5, 0 }, { INT_MIN + 5, 0, INT_MIN, 0 } },
   };

   for (const auto & c : cases)
   {

      auto pframe = new_element < frame_host_recording_element >("frame");

      pframe->m_layout.sketch().m_point = c.point;

      pframe->m_layout.sketch().m_size = c.size;

      pframe->create_window();

      ASSERT_EQ(pframe->m_rectanglea.size(), 1u) << c.point.x << ", " << c.point.y;

      const auto & r = pframe->m_rectanglea[0];

      EXPECT_EQ(r.left, c.rectangleExpected.left) << c.point.x << ", " << c.point.y;
      EXPECT_EQ(r.top, c.rectangleExpected.top) << c.point.x << ", " << c.point.y;
      EXPECT_EQ(r.right, c.rectangleExpected.right) << c.point.x << ", " << c.point.y;
      EXPECT_EQ(r.bottom, c.rectangleExpected.bottom) << c.point.x << ", " << c.point.y;

      release_tree(pframe);

   }

}
