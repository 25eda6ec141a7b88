#include "nanoui_test_support.h"
#include "shape_recording_context.h"
#include "veru/exception/exception.h"
#include "veru/nanoui/vscroll_panel.h"
#include "../task/task_test_support.h"
#include "veru/task/task.h"

#include <gtest/gtest.h>

#include <algorithm>


namespace
{


   // A child whose preferred height the test chooses.
   class tall_widget :
      public ::nanoui::Widget
   {
   public:

      int m_iHeight;

      tall_widget(::nanoui::Widget * pparent, int iHeight) : ::nanoui::Widget(pparent), m_iHeight(iHeight) {}

      ::size_type < int > preferred_size(::nano2d::context *, bool) override { return { 50, m_iHeight }; }

   };


   struct scroll_panel_fixture :
      public ::nanoui_test::fixture
   {

      ::pointer < ::nanoui::VScrollPanel > m_ppanel;
      ::pointer < tall_widget > m_pchild;
      ::nanoui_test::shape_recording_context m_context;

      explicit scroll_panel_fixture(int iChildHeight = 400)
      {
         m_ppanel = ::pointer < ::nanoui::VScrollPanel >::adopt(new ::nanoui::VScrollPanel(m_pscreen.get()));
         m_ppanel->m_size = { 80, 100 };
         m_pchild = ::pointer < tall_widget >::adopt(new tall_widget(m_ppanel.get(), iChildHeight));
         m_ppanel->perform_layout(&m_context, true);
      }

      // Waits for the wheel animation started last; it runs a bounded number of steps.
      void wait_for_wheel()
      {
         ASSERT_TRUE(m_ppanel->m_ptaskWheel);
         ASSERT_TRUE(::task_test::wait_thread_end(m_ppanel->m_ptaskWheel.get()));
      }

   };


} // namespace


TEST(NanouiVScrollPanel, ThumbFractionAndOffsetFollowTheChildHeight)
{
   scroll_panel_fixture fixture;
   EXPECT_EQ(fixture.m_pchild->m_size.cy, 400);
   EXPECT_FLOAT_EQ(fixture.m_ppanel->scroll_bar_height(), 25.f);
   struct case_t { int m_iY; float m_fFraction; };
   const case_t casea[] = { { 0, 0.f }, { 12, 0.f }, { 50, 0.5f }, { 88, 1.f }, { 100, 1.f } };
   for (auto & c : casea)
   {
      EXPECT_FLOAT_EQ(fixture.m_ppanel->scroll_fraction_at(c.m_iY), c.m_fFraction) << c.m_iY;
   }
   fixture.m_ppanel->m_fScroll = 0.5f;
   EXPECT_EQ(fixture.m_ppanel->child_offset(), (::point_type < int >{ 0, -150 }));
   EXPECT_EQ(fixture.m_ppanel->preferred_size(&fixture.m_context, true), (::size_type < int >{ 62, 400 }));
   // A fixed width decides whether the child fits beside the bar, whatever its current width.
   fixture.m_pchild->m_sizeFixed = { 1, 0 };
   fixture.m_pchild->m_size.cx = 500;
   fixture.m_ppanel->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(fixture.m_pchild->m_size.cx, 500);
}


TEST(NanouiVScrollPanel, ContentThatFitsHasAFullThumbAndPassesTheWheelOn)
{
   scroll_panel_fixture fixture(100);
   auto plogged = fixture.add(fixture.m_pchild.get(), "inner", { 0, 0, 50, 100 });
   EXPECT_FLOAT_EQ(fixture.m_ppanel->scroll_bar_height(), 100.f);
   EXPECT_EQ(fixture.m_ppanel->child_offset(), (::point_type < int >{ 0, 0 }));
   EXPECT_FALSE(fixture.m_ppanel->scroll_event({ 10, 10 }, { 0.f, -1.f }));
   EXPECT_FALSE(fixture.m_ppanel->m_ptaskWheel);
   fixture.m_ppanel->draw(&fixture.m_context);
   EXPECT_TRUE(fixture.m_context.calls("rounded_rect").empty());
}


TEST(NanouiVScrollPanel, OnlyAPressStrictlyInsideTheColumnScrolls)
{
   struct case_t { int m_iX; bool m_bInColumn; };
   const case_t casea[] = { { 80 - 13, false }, { 80 - 12, true }, { 80 - 5, true }, { 80 - 4, false } };
   for (auto & c : casea)
   {
      scroll_panel_fixture fixture;
      fixture.m_ppanel->mouse_button_event({ c.m_iX, 88 }, ::nanoui::e_mouse_button_left, true, false, 0);
      EXPECT_EQ(fixture.m_ppanel->m_bDragging, c.m_bInColumn) << c.m_iX;
      EXPECT_EQ(fixture.holds_capture(), c.m_bInColumn) << c.m_iX;
      EXPECT_FLOAT_EQ(fixture.m_ppanel->m_fScroll, c.m_bInColumn ? 1.f : 0.f) << c.m_iX;
   }
}


TEST(NanouiVScrollPanel, DraggingInTheColumnScrollsAndTheReleaseEndsIt)
{
   scroll_panel_fixture fixture;
   fixture.m_ppanel->mouse_button_event({ 72, 12 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_TRUE(fixture.m_ppanel->mouse_motion_event({ 72, 50 }, { 0, 38 }, true, 0));
   EXPECT_FLOAT_EQ(fixture.m_ppanel->m_fScroll, 0.5f);
   EXPECT_TRUE(fixture.m_ppanel->m_bUpdateLayout);
   fixture.m_ppanel->mouse_button_event({ 72, 50 }, ::nanoui::e_mouse_button_left, false, false, 0);
   EXPECT_FALSE(fixture.m_ppanel->m_bDragging);
   EXPECT_FALSE(fixture.holds_capture());
   EXPECT_FALSE(fixture.m_ppanel->mouse_motion_event({ 72, 88 }, { 0, 38 }, true, 0));
   EXPECT_FLOAT_EQ(fixture.m_ppanel->m_fScroll, 0.5f);
}


TEST(NanouiVScrollPanel, TheWheelEasesDownAndStopsAtTheBottom)
{
   scroll_panel_fixture fixture;
   // One notch: (100 / 400) x 0.06 x 1 = 0.015, then halves until a step moves under a pixel
   // of the 300 hidden: 4, 2 and 1 pixels, then 0.5625 ends it.
   fixture.m_phost->m_rectanglesRedraw.clear();
   EXPECT_TRUE(fixture.m_ppanel->scroll_event({ 10, 10 }, { 0.f, -1.f }));
   fixture.wait_for_wheel();
   EXPECT_NEAR(fixture.m_ppanel->m_fScroll, 0.02625f, 1e-6);
   EXPECT_FALSE(fixture.m_phost->m_rectanglesRedraw.empty()) << "each step is redrawn";
   fixture.m_ppanel->m_fScroll = 0.99f;
   fixture.m_ppanel->scroll_event({ 10, 10 }, { 0.f, -10.f });
   fixture.wait_for_wheel();
   EXPECT_FLOAT_EQ(fixture.m_ppanel->m_fScroll, 1.f);
   // Less than a pixel left: nothing moves.
   fixture.m_phost->m_rectanglesRedraw.clear();
   fixture.m_phost->m_bRedrawAll = false;
   fixture.m_ppanel->scroll_event({ 10, 10 }, { 0.f, -1.f });
   fixture.wait_for_wheel();
   EXPECT_FLOAT_EQ(fixture.m_ppanel->m_fScroll, 1.f);
   EXPECT_TRUE(fixture.m_phost->m_rectanglesRedraw.empty());
}


TEST(NanouiVScrollPanel, TheWheelAnimationOutlivesThePanelsRemoval)
{
   scroll_panel_fixture fixture;
   fixture.m_ppanel->scroll_event({ 10, 10 }, { 0.f, -1.f });
   ::pointer < ::task > ptask = fixture.m_ppanel->m_ptaskWheel;
   // The list that held the panel drops it while the animation runs.
   fixture.m_pscreen->remove_child(fixture.m_ppanel.get());
   fixture.m_pchild.release();
   fixture.m_ppanel.release();
   EXPECT_TRUE(::task_test::wait_thread_end(ptask.get()));
}


TEST(NanouiVScrollPanel, TwoChildrenCannotBeLaidOut)
{
   scroll_panel_fixture fixture;
   auto psecond = ::pointer < tall_widget >::adopt(new tall_widget(fixture.m_ppanel.get(), 10));
   try
   {
      fixture.m_ppanel->perform_layout(&fixture.m_context, true);
      FAIL() << "no exception";
   }
   catch (const ::exception & exception)
   {
      EXPECT_STREQ(exception.m_strMessage.c_str(), "VScrollPanel should have one pwidgetChild.");
   }
}


TEST(NanouiVScrollPanel, TheScrollBarIsDrawnAtThePanelsPlace)
{
   scroll_panel_fixture fixture;
   fixture.m_ppanel->m_point = { 20, 30 };
   fixture.m_ppanel->m_fScroll = 1.f;
   fixture.m_ppanel->draw(&fixture.m_context);
   EXPECT_EQ(fixture.m_context.calls("translate").front(), "translate 20 -270");
   const std::vector < std::string > expected = { "rounded_rect 88 34 8 92 3", "rounded_rect 89 102 6 23 2" };
   EXPECT_EQ(fixture.m_context.calls("rounded_rect"), expected);
   EXPECT_EQ(std::count(fixture.m_context.m_calla.begin(), fixture.m_context.m_calla.end(), "fill"), 2) << "the track and the thumb are filled";
}
