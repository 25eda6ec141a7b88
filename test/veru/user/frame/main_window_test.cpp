#include "../interaction/interaction_test_support.h"

#include "veru/collection/pointer_array.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/frame/main_window.h"
#include "veru/user/interaction/veru_tool.h"
#include "veru/handler/request.h"
#include "veru/user/interaction/system.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>


namespace
{


   using ::interaction_test::new_element;
   using ::interaction_test::release_tree;
   using ::interaction_test::screen_scope;


   class main_window_element :
      public ::factory_test::trace_recorder < ::user::main_window >
   {
   public:


      // Set: the record's restore leaves this display and size, as a restored record would.
      bool m_bRestoreAs = false;
      ::enum_display m_edisplayRestored = ::e_display_none;
      ::size_i32 m_sizeRestored{};


      bool restore_window_display_and_layout() override
      {

         if (!m_bRestoreAs)
         {

            return ::user::main_window::restore_window_display_and_layout();

         }

         m_layout.sketch().m_edisplay = m_edisplayRestored;

         m_layout.sketch().m_size = m_sizeRestored;

         return true;

      }


   };


   std::string main_window_sketch(::user::interaction * pinteraction)
   {

      auto & state = pinteraction->m_layout.sketch();

      std::ostringstream stream;

      stream << "(" << state.m_point.x << ", " << state.m_point.y << ", " << state.m_point.x + state.m_size.cx << ", " << state.m_point.y + state.m_size.cy << ")";

      return stream.str();

   }


   class MainWindowBase :
      public ::testing::Test
   {
   public:


      screen_scope m_screen;
      ::pointer < main_window_element > m_pwindow = new_element < main_window_element >("main");


      ~MainWindowBase() override { release_tree(m_pwindow); }


      void place_design(const ::rectangle_i32 & rectangle)
      {

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design })
         {

            m_pwindow->m_layout.state(elayout).m_point = rectangle.top_left();

            m_pwindow->m_layout.state(elayout).m_size = rectangle.size();

         }

      }


   };


} // namespace


TEST_F(MainWindowBase, TheRatioPlacesOnTheMainMonitor)
{

   m_pwindow->m_rectangleRatio = { 0.05, 0.05, 0.89, 0.89 };

   m_pwindow->restore_frame_display_and_layout();

   EXPECT_EQ(main_window_sketch(m_pwindow), "(96, 54, 1708, 961)");

   EXPECT_EQ(m_pwindow->m_layout.sketch().m_edisplay, ::e_display_normal);

   EXPECT_EQ(m_pwindow->count_of("3 interaction::good_restore getting window_rectangle : xy(0, 0)-wh(0, 0)"), 0) << "no default placement";

}


TEST_F(MainWindowBase, AnEmptyRatioRunsTheDefaultPlacementAndASmallResultIsReplaced)
{

   place_design({ 200, 200, 450, 450 });

   m_pwindow->restore_frame_display_and_layout();

   EXPECT_EQ(m_pwindow->count_of("3 interaction::good_restore getting window_rectangle : xy(200, 200)-wh(250, 250)"), 1) << "the default placement of the record";

   EXPECT_EQ(main_window_sketch(m_pwindow), "(96, 54, 768, 432)") << "250 x 250 is below the 300 x 300 minimum";

   m_pwindow->m_straTrace.clear();

   m_pwindow->m_rectangleRatio = { 0.5, 0.1, 0.2, 0.9 };

   place_design({ 100, 100, 900, 700 });

   m_pwindow->restore_frame_display_and_layout();

   EXPECT_EQ(m_pwindow->count_of("3 interaction::good_restore getting window_rectangle : xy(100, 100)-wh(800, 600)"), 1) << "an inverted ratio is ignored";

}


TEST_F(MainWindowBase, ZoomedAndIconicWindowsAreNotCheckedAgainstTheMinimum)
{

   m_pwindow->m_bRestoreAs = true;

   m_pwindow->m_sizeRestored = { 120, 90 };

   struct case_t { ::enum_display edisplay; bool bReplaced; };

   const case_t cases[] =
   {
      { ::e_display_zoomed, false },
      { ::e_display_iconic, false },
      { ::e_display_full_screen, false },
      { ::e_display_compact, true },
      { ::e_display_minimal, false },
      { ::e_display_center, true },
   };

   for (const auto & c : cases)
   {

      m_pwindow->m_edisplayRestored = c.edisplay;

      m_pwindow->m_layout.sketch().m_point = { 7, 7 };

      m_pwindow->restore_frame_display_and_layout();

      EXPECT_EQ(main_window_sketch(m_pwindow) == "(96, 54, 768, 432)", c.bReplaced) << std::hex << (unsigned int) c.edisplay;

   }

}


TEST_F(MainWindowBase, TheCreateMessageAddsTheThreeCaptionButtons)
{

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_create));

   m_pwindow->message_handler(pmessage);

   auto ptool = m_pwindow->tool();

   struct case_t { long long iElement; long long iItemType; };

   const case_t cases[] = { { 0x4000002D, 0x40000023 }, { 0x4000003B, 0x40000025 }, { 0x4000003D, 0x40000026 } };

   for (const auto & c : cases)
   {

      ::pointer < ::user::caption_button_item > pitem;

      for (::collection::index i = 0; i < ptool->get_item_count(); i++)
      {

         auto p = dynamic_cast < ::user::caption_button_item * >(ptool->m_pitema->element_at(i).m_p);

         if (::is_set(p) && (long long) p->m_eelement == c.iElement)
         {

            pitem = p;

         }

      }

      ASSERT_TRUE(pitem) << std::hex << c.iElement;

      EXPECT_EQ(pitem->m_iItemType, c.iItemType);

      EXPECT_EQ(pitem->m_iItem, -1);

      ASSERT_TRUE(m_pwindow->has_drag(pitem));

      EXPECT_EQ(m_pwindow->get_item_base(pitem)->m_puseritem->m_iKind, 1) << "drag mode 1";

   }

   EXPECT_EQ(m_pwindow->count_of("3 user::interaction::on_message_create enable drag resize"), 1);

   EXPECT_NE(m_pwindow->m_eflag & ::user::e_flag_main_window, 0u);

   EXPECT_EQ(m_pwindow->m_eflag2 & 1u, 1u) << "marked a main window in the second flag word";

   EXPECT_EQ(m_pwindow->::user::interaction::m_uFrameFlags & 2u, 0u) << "no uniform inset";

   EXPECT_EQ(m_pwindow->::user::interaction::m_uFrameFlags & 1u, 1u) << "the other drawing bit stays";

}


TEST_F(MainWindowBase, WithoutTheCaptionButtonSwitchTheCreateMessageAddsNoButton)
{

   m_pwindow->m_bCaptionButtons = false;

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_create));

   m_pwindow->message_handler(pmessage);

   auto ptool = m_pwindow->tool();

   for (::collection::index i = 0; i < ptool->get_item_count(); i++)
   {

      EXPECT_EQ(dynamic_cast < ::user::caption_button_item * >(ptool->m_pitema->element_at(i).m_p), nullptr) << i;

   }

}


TEST_F(MainWindowBase, TheWindowRectangleLeavesTheTopInsetOfItsFrameHost)
{

   class inset_window :
      public ::interaction_test::fake_window
   {
   public:

      double get_top_inset() override { return 23.7; }

   };

   place_design({ 100, 50, 900, 650 });

   struct case_t { bool bFrameHost; bool bWindow; int iTop; };

   const case_t cases[] = { { true, true, 73 }, { false, true, 50 }, { true, false, 50 } };

   for (const auto & c : cases)
   {

      m_pwindow->m_eflag = c.bFrameHost ? (m_pwindow->m_eflag | ::user::e_flag_parent_link_only) : (m_pwindow->m_eflag & ~::user::e_flag_parent_link_only);

      if (c.bWindow)
      {

         m_pwindow->m_pwindow = ::pointer < inset_window >::adopt(new inset_window());

      }
      else
      {

         m_pwindow->m_pwindow.release();

      }

      ::rectangle_i32 rectangle;

      m_pwindow->get_window_rectangle(rectangle);

      EXPECT_EQ(rectangle, (::rectangle_i32{ 100, c.iTop, 900, 650 })) << c.bFrameHost << c.bWindow;

   }

   m_pwindow->m_pwindow.release();

}


TEST_F(MainWindowBase, TheCreationRequestIsKeptForTheNativeWindow)
{

   m_pwindow->m_rectangleRatio = { 0.05, 0.05, 0.89, 0.89 };

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   // No windowing back-end here: the creation itself fails, after the request was kept.
   EXPECT_THROW(m_pwindow->create_main_window(prequest), ::exception);

   ASSERT_TRUE(m_pwindow->m_pusersystem);

   EXPECT_EQ(m_pwindow->m_pusersystem->m_prequest.get(), prequest.get());

   auto pwindowOther = new_element < main_window_element >("other");

   EXPECT_THROW(pwindowOther->create_main_window(), ::exception);

   EXPECT_FALSE(pwindowOther->m_pusersystem) << "no record without a request";

   release_tree(pwindowOther);

}
