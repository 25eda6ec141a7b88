#include "nanoui_test_support.h"
#include "recording_context.h"
#include "../trace/trace_test_support.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/popup_button.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::nanoui::Window > add_window(::nanoui::Widget * pparent, const ::string & strTitle, const ::rectangle_type < int > & rectangle)
   {
      auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(pparent, strTitle));
      pwindow->m_point = { rectangle.left, rectangle.top };
      pwindow->m_size = { rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };
      return pwindow;
   }


   // Runs the completion callbacks of the recorded repaint, as the host's next frame does.
   void run_repaint(::user::interaction * phost)
   {
      std::vector < ::function < void() > > callbacks;
      callbacks.swap(phost->m_callbacksRedraw);
      phost->m_rectanglesRedraw.clear();
      for (auto & callback : callbacks) callback();
   }


   // A window with a pop-up button whose pop-up is open and drawn.
   struct popup_window
   {
      ::nanoui_test::fixture fixture;
      ::nanoui_test::recording_context context;
      ::pointer < ::nanoui::Window > pwindow = add_window(fixture.m_pscreen.get(), "Tools", { 20, 20, 120, 120 });
      ::pointer < ::nanoui::PopupButton > pbutton = ::pointer < ::nanoui::PopupButton >::adopt(new ::nanoui::PopupButton(pwindow.get(), "More"));
      ::point_type < int > pointPopup;

      popup_window()
      {
         pbutton->m_point = { 0, 40 };
         pbutton->set_fixed_size({ 100, 30 });
         pwindow->perform_layout(&context, true);
         pbutton->popup()->set_size({ 100, 60 });
         auto & screen = *fixture.m_pscreen;
         screen.on_button_down(::appearance::e_button_kind_left, { 50, 75 }, 0, false);
         screen.on_button_up(::appearance::e_button_kind_left, { 50, 75 }, 0);
         EXPECT_TRUE(pbutton->popup()->visible());
         screen.draw(&context);
         pointPopup = pbutton->popup()->m_point;
      }

      // The left button pressed on the window's title.
      ::nanoui::Screen & start_drag()
      {
         auto & screen = *fixture.m_pscreen;
         screen.on_mouse_move({ 30, 25 }, false, 0);
         screen.on_button_down(::appearance::e_button_kind_left, { 30, 25 }, 0, false);
         return screen;
      }
   };


   // Takes every wheel event it is offered.
   class wheel_taker :
      public ::nanoui::Widget
   {
   public:

      int m_iScrolls = 0;

      using ::nanoui::Widget::Widget;

      bool scroll_event(const ::point_type < int > &, const ::size_type < float > &) override { m_iScrolls++; return true; }

   };


} // namespace


TEST(NanouiWindow, AnUntitledWindowDrawsNoTitleBarAndLayoutsReserveNoHeader)
{
   ::nanoui_test::fixture fixture;
   struct case_t { const char * pszTitle; int iChildY; int iGradients; };
   for (auto c : { case_t{ "", 10, 0 }, case_t{ "Tools", 10 + 30 - 5, 1 } })
   {
      auto pwindow = add_window(fixture.m_pscreen.get(), c.pszTitle, { 0, 0, 200, 200 });
      pwindow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_start, { 10, 10, 10, 10 }, 5));
      auto pchild = fixture.add(pwindow.get(), "child", { 0, 0, 50, 20 });
      pchild->set_fixed_size({ 50, 20 });
      ::nanoui_test::recording_context context;
      pwindow->perform_layout(&context, true);
      EXPECT_EQ(pchild->m_point.y, c.iChildY) << c.pszTitle;
      pwindow->draw(&context);
      EXPECT_EQ((int) context.calls("linear_gradient").size(), c.iGradients) << c.pszTitle;
      EXPECT_EQ((int) context.calls("text").size(), c.iGradients) << c.pszTitle;
      EXPECT_EQ(pwindow->mouse_button_event({ 50, 5 }, ::nanoui::e_mouse_button_left, true, false, 0), c.iGradients == 1) << "only a title bar drags";
      EXPECT_EQ(pwindow->m_bDragging, c.iGradients == 1);
      pwindow->mouse_button_event({ 50, 5 }, ::nanoui::e_mouse_button_left, false, false, 0);
      fixture.m_pscreen->remove_child(pwindow.get());
   }
}


TEST(NanouiWindow, ADragIsClampedToItsParentAndAStillStepRequestsNoRepaint)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = add_window(fixture.m_pscreen.get(), "Tools", { 50, 50, 150, 130 });
   int iMoved = 0;
   pwindow->m_callbackMoved = ::procedure_of([&]() { iMoved++; });
   auto & screen = *fixture.m_pscreen;
   screen.on_mouse_move({ 60, 55 }, false, 0);
   screen.on_button_down(::appearance::e_button_kind_left, { 60, 55 }, 0, false);
   ASSERT_TRUE(pwindow->m_bDragging);
   EXPECT_EQ(screen.m_pwidgetCapture.get(), pwindow.get());
   struct case_t { ::point_type < int > pointMouse; ::point_type < int > pointWindow; };
   ::trace_test::recording_tracer tracer;
   ::trace_test::system_tracer_scope scope(&tracer);
   for (auto c : { case_t{ { 1000, 1000 }, { 300, 220 } }, case_t{ { -500, 70 }, { 0, 65 } }, case_t{ { 80, 45 }, { 70, 40 } } })
   {
      fixture.m_phost->m_rectanglesRedraw.clear();
      screen.on_mouse_move(c.pointMouse, true, ::appearance::e_button_kind_left);
      EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw.size(), 2u) << "the old and the new place";
      EXPECT_FALSE(screen.m_bRedrawRequested) << "and the repaint is posted";
      run_repaint(fixture.m_phost.get());
      EXPECT_EQ(pwindow->m_point, c.pointWindow);
   }
   // Each step's places are traced as they are asked to be repainted.
   EXPECT_EQ(tracer.count_containing("rectangleOld (50, 50, 150, 130)"), 1);
   EXPECT_EQ(tracer.count_containing("rectangleNew (300, 220, 400, 300)"), 1);
   fixture.m_phost->m_rectanglesRedraw.clear();
   screen.on_mouse_move({ 81, 45 }, true, ::appearance::e_button_kind_left);
   screen.on_mouse_move({ 80, 45 }, true, ::appearance::e_button_kind_left);
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw.size(), 4u) << "each step away from the last drawn place repaints";
   run_repaint(fixture.m_phost.get());
   screen.on_mouse_move({ 80, 45 }, true, ::appearance::e_button_kind_left);
   EXPECT_TRUE(fixture.m_phost->m_rectanglesRedraw.empty()) << "a still step";
   screen.on_button_up(::appearance::e_button_kind_left, { 80, 45 }, 0);
   EXPECT_FALSE(pwindow->m_bDragging);
   EXPECT_EQ(iMoved, 1);
   EXPECT_FALSE(screen.m_pwidgetCapture);
}


TEST(NanouiWindow, OpenPopupsMoveByExactlyTheWindowsDisplacement)
{
   popup_window f;
   auto & [fixture, context, pwindow, pbutton, pointPopup] = f;
   auto & screen = f.start_drag();
   fixture.m_phost->m_rectanglesRedraw.clear();
   screen.on_mouse_move({ 55, 37 }, true, ::appearance::e_button_kind_left);
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw.size(), 4u) << "window and pop-up, old and new";
   const auto rectanglePopupNew = fixture.m_phost->m_rectanglesRedraw[3];
   EXPECT_EQ(rectanglePopupNew.left, pointPopup.x + 25 - 15) << "widened by the arrow";
   EXPECT_EQ(rectanglePopupNew.top, pointPopup.y + 12);
   run_repaint(fixture.m_phost.get());
   EXPECT_EQ(pwindow->m_point, (::point_type < int >{ 45, 32 }));
   EXPECT_EQ(pbutton->popup()->m_point, (::point_type < int >{ pointPopup.x + 25, pointPopup.y + 12 }));
   screen.draw(&context);
   EXPECT_EQ(pbutton->popup()->m_point, (::point_type < int >{ pointPopup.x + 25, pointPopup.y + 12 }));
   // The button taken away while its pop-up was open takes the pop-up with it: the window
   // drags alone.
   pwindow->remove_child(pbutton.get());
   fixture.m_phost->m_rectanglesRedraw.clear();
   screen.on_mouse_move({ 65, 47 }, true, ::appearance::e_button_kind_left);
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw.size(), 2u) << "the window's old and new place only";
   run_repaint(fixture.m_phost.get());
   EXPECT_EQ(pwindow->m_point, (::point_type < int >{ 55, 42 }));
}


// A drop before the last step's repaint: whoever is told of the move reads the released place,
// and the late repaint moves nothing further.
TEST(NanouiWindow, AQuickDropTellsTheMovedCallbackWhereTheWindowEnds)
{
   popup_window f;
   auto & [fixture, context, pwindow, pbutton, pointPopup] = f;
   ::point_type < int > pointTold{ -1, -1 };
   pwindow->m_callbackMoved = ::procedure_of([&]() { pointTold = pwindow->m_point; });
   auto & screen = f.start_drag();
   screen.on_mouse_move({ 40, 60 }, true, ::appearance::e_button_kind_left);
   screen.on_mouse_move({ 55, 37 }, true, ::appearance::e_button_kind_left);
   screen.on_button_up(::appearance::e_button_kind_left, { 55, 37 }, 0);
   const ::point_type < int > pointEnd{ 45, 32 };
   const ::point_type < int > pointPopupEnd{ pointPopup.x + 25, pointPopup.y + 12 };
   EXPECT_EQ(pointTold, pointEnd);
   EXPECT_EQ(pbutton->popup()->m_point, pointPopupEnd);
   run_repaint(fixture.m_phost.get());
   EXPECT_EQ(pwindow->m_point, pointEnd);
   EXPECT_EQ(pbutton->popup()->m_point, pointPopupEnd);
}


// A release that comes without a move to its point (a busy program hears merged moves): the
// window ends where the button went up, and so does its pop-up.
TEST(NanouiWindow, ADropLandsWhereTheButtonIsReleasedPastTheLastMove)
{
   popup_window f;
   auto & [fixture, context, pwindow, pbutton, pointPopup] = f;
   ::point_type < int > pointTold{ -1, -1 };
   pwindow->m_callbackMoved = ::procedure_of([&]() { pointTold = pwindow->m_point; });
   auto & screen = f.start_drag();
   screen.on_mouse_move({ 40, 60 }, true, ::appearance::e_button_kind_left);
   screen.on_button_up(::appearance::e_button_kind_left, { 55, 37 }, 0);
   const ::point_type < int > pointEnd{ 45, 32 };
   EXPECT_EQ(pointTold, pointEnd);
   run_repaint(fixture.m_phost.get());
   EXPECT_EQ(pwindow->m_point, pointEnd);
   EXPECT_EQ(pbutton->popup()->m_point, (::point_type < int >{ pointPopup.x + 25, pointPopup.y + 12 }));
}


TEST(NanouiWindow, ACentrePendingWindowTakesItsPreferredSizeAndIsCentred)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto pwindow = add_window(fixture.m_pscreen.get(), "", { 0, 0, 0, 0 });
   pwindow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, { 10, 10, 10, 10 }, 0));
   fixture.add(pwindow.get(), "child", { 0, 0, 81, 51 })->set_fixed_size({ 81, 51 });
   pwindow->m_bCenterPending = true;
   fixture.m_pscreen->draw(&context);
   EXPECT_FALSE(pwindow->m_bCenterPending);
   EXPECT_EQ(pwindow->m_size, (::size_type < int >{ 101, 71 }));
   EXPECT_EQ(pwindow->m_point, (::point_type < int >{ (400 - 101) / 2, (300 - 71) / 2 }));
   // Only a window of no size at all takes its preferred size; a titled one is as wide as its
   // title and 20 more.
   auto pwindowFlat = add_window(fixture.m_pscreen.get(), "", { 0, 0, 100, 0 });
   pwindowFlat->m_bCenterPending = true;
   auto pwindowTitled = add_window(fixture.m_pscreen.get(), "Settings", { 0, 0, 0, 0 });
   pwindowTitled->m_bCenterPending = true;
   pwindowFlat->defer_layout(&context);
   pwindowTitled->defer_layout(&context);
   EXPECT_EQ(pwindowFlat->m_size, (::size_type < int >{ 100, 0 }));
   EXPECT_EQ(pwindowFlat->m_point, (::point_type < int >{ 150, 150 }));
   EXPECT_EQ(pwindowTitled->m_size, (::size_type < int >{ 80 + 20, 20 })) << "the title's bounds";
}


TEST(NanouiWindow, ThePointerOverAWindowLightsItsBodyAtOnce)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = add_window(fixture.m_pscreen.get(), "Tools", { 50, 50, 150, 150 });
   auto & screen = *fixture.m_pscreen;
   auto body = [&]()
   {
      ::nanoui_test::recording_context context;
      pwindow->draw(&context);
      return context.calls("fill_color").front();
   };
   EXPECT_EQ(body(), "fill_color e62b2b2b");
   screen.on_mouse_move({ 100, 100 }, false, 0);
   EXPECT_TRUE(pwindow->m_bHover);
   EXPECT_FALSE(screen.m_bRedrawRequested) << "asked and posted";
   EXPECT_EQ(body(), "fill_color e62d2d2d");
   EXPECT_TRUE(pwindow->mouse_enter_event({ 5, 5 }, false, 0)) << "a window answers every enter and leave";
   EXPECT_EQ(body(), "fill_color e62b2b2b");
   // Outside every screen a window has no theme: it draws nothing.
   auto pwindowAlone = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(nullptr, "Alone"));
   ::nanoui_test::recording_context context;
   pwindowAlone->draw(&context);
   EXPECT_TRUE(context.m_calla.empty());
}


TEST(NanouiWindow, WheelEventsNeverPassThroughAWindow)
{
   ::nanoui_test::fixture fixture;
   auto pbehind = ::pointer < wheel_taker >::adopt(new wheel_taker(fixture.m_pscreen.get()));
   pbehind->m_size = { 400, 300 };
   auto pwindow = add_window(fixture.m_pscreen.get(), "Tools", { 50, 50, 150, 150 });
   EXPECT_TRUE(fixture.m_pscreen->on_mouse_wheel({ 100, 100 }, 0.0, 1.0));
   EXPECT_EQ(pbehind->m_iScrolls, 0);
   EXPECT_TRUE(fixture.m_pscreen->on_mouse_wheel({ 10, 10 }, 0.0, 1.0));
   EXPECT_EQ(pbehind->m_iScrolls, 1);
}


TEST(NanouiWindow, TheButtonPanelSitsAtTheRightOfTheTitleBarAndIsLeftOutOfTheMeasure)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto pwindow = add_window(fixture.m_pscreen.get(), "Tools", { 0, 0, 300, 200 });
   auto ppanel = pwindow->button_panel();
   EXPECT_EQ(pwindow->button_panel(), ppanel) << "made once";
   auto pa = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(ppanel, "", 0xF00D));
   auto pb = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(ppanel, "", 0xF00E));
   pwindow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_start, { 0, 0, 0, 0 }, 0));
   EXPECT_EQ(pwindow->preferred_size(&context, true).cy, 30) << "only the header: the panel is hidden while measuring";
   EXPECT_TRUE(ppanel->visible());
   pwindow->perform_layout(&context, true);
   EXPECT_EQ(pa->m_sizeFixed, (::size_type < int >{ 22, 22 }));
   EXPECT_EQ(pb->m_iFontSize, 15);
   EXPECT_EQ(ppanel->m_size, (::size_type < int >{ 300, 22 })) << "as wide as the window; placed by its preferred width";
   EXPECT_EQ(ppanel->m_point, (::point_type < int >{ 300 - 52 - 5, 3 }));
   EXPECT_EQ(pb->m_point.x, 26);
}
