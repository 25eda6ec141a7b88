#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/exception/exception.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/check_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


TEST(NanouiWidget, ANewChildIsAppendedAndSharesTheTheme)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 10, 10 });
   auto pb = fixture.add(fixture.m_pscreen.get(), "b", { 0, 0, 10, 10 });
   auto & children = fixture.m_pscreen->m_children;
   ASSERT_EQ(children.get_count(), 2);
   EXPECT_EQ(children[1].get(), pb.get());
   EXPECT_EQ(pb->m_pwidgetParent.get(), fixture.m_pscreen.get());
   EXPECT_EQ(pb->m_ptheme.get(), fixture.m_pscreen->m_ptheme.get());
   EXPECT_TRUE(pb->m_ptheme);
   auto pc = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));
   fixture.m_pscreen->add_child(2, pc.get());
   EXPECT_EQ(children.get_count(), 3) << "at the count: appended";
   auto pd = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));
   EXPECT_THROW(fixture.m_pscreen->add_child(4, pd.get()), ::exception);
   EXPECT_THROW(fixture.m_pscreen->add_child(-1, pd.get()), ::exception);
   EXPECT_THROW(fixture.m_pscreen->add_child(0, nullptr), ::exception);
   EXPECT_EQ(children.get_count(), 3) << "the list is unchanged";
   // A plain widget takes none of the events it is handed and toggles its visibility.
   EXPECT_FALSE(pc->mouse_enter_event({ 1, 1 }, true, 0));
   EXPECT_TRUE(pc->m_bHover);
   EXPECT_FALSE(pc->focus_event(true));
   EXPECT_FALSE(pc->keyboard_event('A', 30, 1, 0, "A"));
   EXPECT_FALSE(pc->keyboard_character_event('A'));
   EXPECT_EQ(pc->drawing_margin(), 0);
   pc->toggle_visible();
   EXPECT_FALSE(pc->visible());
   pc->toggle_visible();
   EXPECT_TRUE(pc->visible());
}


TEST(NanouiWidget, FindWidgetAnswersTheLaterChildAndSkipsHiddenOnes)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 10, 10, 60, 60 });
   auto pb = fixture.add(fixture.m_pscreen.get(), "b", { 30, 30, 80, 80 });
   EXPECT_EQ(fixture.m_pscreen->find_widget({ 40, 40 }), pb.get());
   EXPECT_EQ(fixture.m_pscreen->find_widget({ 20, 20 }), pa.get());
   pa->bring_to_front();
   EXPECT_EQ(fixture.m_pscreen->find_widget({ 40, 40 }), pa.get()) << "brought to the front, hit first";
   EXPECT_EQ(fixture.m_pscreen->m_children.get_count(), 2);
   pa->set_visible(false);
   pb->set_visible(false);
   EXPECT_EQ(fixture.m_pscreen->find_widget({ 40, 40 }), fixture.m_pscreen.get());
   EXPECT_EQ(fixture.m_pscreen->find_widget({ 500, 40 }), nullptr);
}


TEST(NanouiWidget, ALeftPressTakenByAChildRequestsItsFocus)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get()));
   pwindow->place({ 0, 0, 200, 200 });
   pwindow->m_size = { 200, 200 };
   auto pa = fixture.add(pwindow.get(), "a", { 10, 10, 60, 60 });
   struct case_t { int button; bool focused; };
   const case_t cases[] = { { ::nanoui::e_mouse_button_right, false }, { ::nanoui::e_mouse_button_left, true } };
   for (auto & c : cases)
   {
      pwindow->::nanoui::Widget::mouse_button_event({ 20, 20 }, c.button, true, false, 0);
      EXPECT_EQ(pa->focused(), c.focused) << c.button;
   }
   pa->m_bTakesButtons = false;
   pa->release_focus();
   pwindow->::nanoui::Widget::mouse_button_event({ 20, 20 }, ::nanoui::e_mouse_button_left, true, false, 0);
   EXPECT_FALSE(pa->focused()) << "a press no child takes";
}


TEST(NanouiWidget, PointerMovingFromOneChildToAnotherLeavesAndEnters)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 50, 50 });
   auto pb = fixture.add(fixture.m_pscreen.get(), "b", { 50, 0, 100, 50 });
   fixture.m_pscreen->on_mouse_move({ 10, 10 }, false, 0);
   fixture.m_log.clear();
   fixture.m_pscreen->on_mouse_move({ 60, 10 }, false, 0);
   const std::vector < std::string > expected = { "a leave", "a motion", "b enter", "b motion" };
   EXPECT_EQ(fixture.m_log, expected);
   EXPECT_TRUE(pb->m_bHover);
}


// The pointer leaving the window leaves every widget it was over, at every depth, and a
// widget it was not over hears nothing.
TEST(NanouiWidget, LeavingTheScreenLeavesTheWidgetsUnderThePointerAtEveryDepth)
{
   ::nanoui_test::fixture fixture;
   auto pouter = fixture.add(fixture.m_pscreen.get(), "outer", { 0, 0, 100, 100 });
   auto pinner = fixture.add(pouter.get(), "inner", { 10, 10, 50, 50 });
   auto pother = fixture.add(fixture.m_pscreen.get(), "other", { 200, 0, 250, 50 });
   fixture.m_pscreen->on_mouse_enter({ 20, 20 }, 0);
   fixture.m_pscreen->on_mouse_move({ 20, 20 }, false, 0);
   ASSERT_TRUE(pinner->m_bMouseFocus);
   fixture.m_log.clear();
   fixture.m_pscreen->on_mouse_leave();
   const std::vector < std::string > expected = { "outer leave", "inner leave" };
   EXPECT_EQ(fixture.m_log, expected);
   EXPECT_FALSE(pouter->m_bMouseFocus);
   EXPECT_FALSE(pinner->m_bMouseFocus);
   EXPECT_FALSE(pinner->m_bHover);
   // Back in, the next move enters them again.
   fixture.m_log.clear();
   fixture.m_pscreen->on_mouse_enter({ 20, 20 }, 0);
   fixture.m_pscreen->on_mouse_move({ 21, 20 }, false, 0);
   EXPECT_TRUE(pinner->m_bHover);
   EXPECT_NE(std::find(fixture.m_log.begin(), fixture.m_log.end(), "inner enter"), fixture.m_log.end());
}


TEST(NanouiWidget, TheContainersCurrentItemIsTheFirstHoveredChildAtEachLevel)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get()));
   pwindow->place({ 100, 50, 300, 250 });
   pwindow->m_size = { 200, 200 };
   auto ppanel = fixture.add(pwindow.get(), "panel", { 10, 40, 110, 140 });
   auto pinner = fixture.add(ppanel.get(), "inner", { 20, 20, 60, 60 });
   auto pside = fixture.add(pwindow.get(), "side", { 120, 40, 190, 140 });
   ::user::veru_container * pcontainerScreen = fixture.m_pscreen.get();
   ::user::veru_container * pcontainerWindow = pwindow.get();
   ::user::veru_container * pcontainerPanel = ppanel.get();
   struct case_t { ::point_type < int > point; ::item * screen; ::item * window; ::item * panel; };
   const case_t cases[] =
   {
      { { 5, 5 }, nullptr, nullptr, nullptr },
      { { 105, 55 }, pwindow.get(), nullptr, nullptr },
      { { 115, 95 }, pwindow.get(), ppanel.get(), nullptr },
      { { 135, 115 }, pwindow.get(), ppanel.get(), pinner.get() },
      { { 225, 95 }, pwindow.get(), pside.get(), nullptr },
      { { 350, 95 }, nullptr, nullptr, nullptr },
   };
   for (auto & c : cases)
   {
      // Through the host element, as the window's messages arrive.
      fixture.m_phost->on_message_mouse_move(c.point, false, 0);
      EXPECT_EQ(pcontainerScreen->first_current_item().get(), c.screen) << c.point.x << "," << c.point.y;
      EXPECT_EQ(pcontainerWindow->first_current_item().get(), c.window) << c.point.x << "," << c.point.y;
      EXPECT_EQ(pcontainerPanel->first_current_item().get(), c.panel) << c.point.x << "," << c.point.y;
      EXPECT_TRUE(pcontainerWindow->is_first_current(c.window));
      auto pwidgetHovered = dynamic_cast < ::nanoui::Widget * >(c.window);
      EXPECT_EQ(pwindow->is_hover_item(pwidgetHovered), pwidgetHovered != nullptr) << c.point.x << "," << c.point.y;
      EXPECT_FALSE(pwindow->is_current_item(pside.get())) << "a plain widget has no current item of its own";
   }
   EXPECT_FALSE(pcontainerScreen->second_current_item()) << "the second current item stays the base's";
}


TEST(NanouiWidget, DefaultSizingTakesTheFixedComponents)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 70, 40 });
   pa->set_fixed_size({ 0, 30 });
   fixture.m_pscreen->perform_layout(nullptr, true);
   EXPECT_EQ(pa->m_size, (::size_type < int >{ 70, 30 }));
   // A requested layout is carried out from the parent down.
   pa->m_size = { 70, 99 };
   pa->set_need_layout();
   pa->defer_layout(nullptr);
   EXPECT_EQ(pa->m_size, (::size_type < int >{ 70, 30 }));
}


TEST(NanouiWidget, RedrawOfAnEmptyRectangleIsTheWholeWidget)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 20, 30, 70, 40 });
   auto pb = fixture.add(pa.get(), "b", { 5, 5, 15, 10 });
   fixture.m_phost->m_rectanglesRedraw.clear();
   pb->set_need_redraw();
   ASSERT_EQ(fixture.m_phost->m_rectanglesRedraw.size(), 1u);
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw[0], (::rectangle_type < int >{ 25, 35, 35, 40 }));
   pb->set_need_redraw({ 1, 1, 2, 2 });
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw[1], (::rectangle_type < int >{ 26, 36, 27, 37 }));
   EXPECT_TRUE(fixture.m_pscreen->m_bRedrawRequested);
   pb->post_redraw();
   EXPECT_FALSE(fixture.m_pscreen->m_bRedrawRequested);
}


TEST(NanouiWidget, RemovingAChildDisposesItsSubtree)
{
   ::nanoui_test::fixture fixture;
   auto pa = fixture.add(fixture.m_pscreen.get(), "a", { 0, 0, 50, 50 });
   auto pb = fixture.add(pa.get(), "b", { 0, 0, 10, 10 });
   pb->request_focus();
   EXPECT_TRUE(pb->focused());
   pb->set_pressed(true);
   EXPECT_TRUE(pb->is_pressed());
   pb->set_pressed(false);
   EXPECT_FALSE(pb->is_pressed());
   fixture.m_pscreen->m_pwidgetDrag = pb;
   EXPECT_TRUE(pa->remove_from_parent());
   EXPECT_TRUE(fixture.m_pscreen->m_children.is_empty());
   EXPECT_TRUE(fixture.m_pscreen->m_focuspath.is_empty()) << "the focus path goes with it";
   EXPECT_FALSE(fixture.m_pscreen->m_pwidgetDrag) << "and so does the drag";
   EXPECT_FALSE(pb->m_pwidgetParent);
   EXPECT_FALSE(pa->remove_from_parent());
   auto pc = fixture.add(fixture.m_pscreen.get(), "c", { 0, 0, 10, 10 });
   auto pd = fixture.add(fixture.m_pscreen.get(), "d", { 0, 0, 10, 10 });
   fixture.m_pscreen->m_pwidgetDrag = pc;
   EXPECT_TRUE(pd->remove_from_parent());
   EXPECT_EQ(fixture.m_pscreen->m_pwidgetDrag.get(), pc.get()) << "another widget's drag stays";
}


TEST(NanouiTheme, DefaultsAndCopiesTakenOnce)
{
   ::nanoui::Theme theme;
   EXPECT_EQ(theme.m_iDefaultFontSize, 16);
   EXPECT_EQ(theme.m_iButtonFontSize, 20);
   EXPECT_EQ(theme.m_iWindowHeaderHeight, 30);
   EXPECT_EQ(theme.m_colorText, (::color::color{ 255, 255, 255, 160 }));
   EXPECT_EQ(theme.m_colorIcon, theme.m_colorText);
   EXPECT_EQ(theme.m_colorWindowHeaderSeparatorBottom, theme.m_colorBorderDark);
   EXPECT_EQ(theme.m_colorWindowHeaderTop, theme.m_colorButtonTopUnfocused);
   EXPECT_EQ(theme.m_iCheckBoxIcon, 0xF00C);
   theme.m_colorText = { 1, 2, 3, 4 };
   EXPECT_EQ(theme.m_colorIcon, (::color::color{ 255, 255, 255, 160 }));

   // Every field of a new theme.
   ::nanoui::Theme themeNew;

   struct int_case_t { int ::nanoui::Theme::* m_pfield; int m_iDefault; const char * m_pszName; };

   const int_case_t intcasea[] =
   {
      { &::nanoui::Theme::m_iDefaultFontSize, 16, "default font size" },
      { &::nanoui::Theme::m_iButtonFontSize, 20, "button font size" },
      { &::nanoui::Theme::m_iTextBoxFontSize, 20, "text box font size" },
      { &::nanoui::Theme::m_iWindowCornerRadius, 2, "window corner radius" },
      { &::nanoui::Theme::m_iWindowHeaderHeight, 30, "window header height" },
      { &::nanoui::Theme::m_iWindowDropShadowSize, 10, "drop shadow size" },
      { &::nanoui::Theme::m_iButtonCornerRadius, 2, "button corner radius" },
      { &::nanoui::Theme::m_iTabReserved1, 5, "tab reserved 1" },
      { &::nanoui::Theme::m_iTabReserved2, 20, "tab reserved 2" },
      { &::nanoui::Theme::m_iTabReserved3, 160, "tab reserved 3" },
      { &::nanoui::Theme::m_iTabReserved4, 20, "tab reserved 4" },
      { &::nanoui::Theme::m_iTabHorizontalPadding, 10, "tab horizontal padding" },
      { &::nanoui::Theme::m_iTabVerticalPadding, 2, "tab vertical padding" },
      { &::nanoui::Theme::m_iCheckBoxIcon, 0xF00C, "check box icon" },
      { &::nanoui::Theme::m_iMessageInformationIcon, 0xF05A, "information icon" },
      { &::nanoui::Theme::m_iMessageQuestionIcon, 0xF059, "question icon" },
      { &::nanoui::Theme::m_iMessageWarningIcon, 0xF071, "warning icon" },
      { &::nanoui::Theme::m_iMessageAlternativeButtonIcon, 0xF057, "alternative button icon" },
      { &::nanoui::Theme::m_iMessagePrimaryButtonIcon, 0xF00C, "primary button icon" },
      { &::nanoui::Theme::m_iPopupChevronRightIcon, 0xF054, "chevron right" },
      { &::nanoui::Theme::m_iPopupChevronLeftIcon, 0xF053, "chevron left" },
      { &::nanoui::Theme::m_iTextBoxUpIcon, 0xF077, "text box up" },
      { &::nanoui::Theme::m_iTextBoxDownIcon, 0xF078, "text box down" },
   };

   for (auto & c : intcasea)
   {
      EXPECT_EQ(themeNew.*c.m_pfield, c.m_iDefault) << c.m_pszName;
   }

   EXPECT_FLOAT_EQ(themeNew.m_fIconScale, 0.6f);
   EXPECT_FLOAT_EQ(themeNew.m_fTabReserved, 0.75f);

   struct color_case_t { decltype(&::nanoui::Theme::m_colorText) m_pfield; ::color::color m_colorDefault; const char * m_pszName; };

   const color_case_t colorcasea[] =
   {
      { &::nanoui::Theme::m_colorDropShadow, { 0, 0, 0, 128 }, "drop shadow" },
      { &::nanoui::Theme::m_colorTransparent, { 0, 0, 0, 0 }, "transparent" },
      { &::nanoui::Theme::m_colorBorderDark, { 29, 29, 29, 255 }, "border dark" },
      { &::nanoui::Theme::m_colorBorderLight, { 92, 92, 92, 255 }, "border light" },
      { &::nanoui::Theme::m_colorBorderReserved, { 35, 35, 35, 255 }, "border reserved" },
      { &::nanoui::Theme::m_colorText, { 255, 255, 255, 160 }, "text" },
      { &::nanoui::Theme::m_colorDisabledText, { 255, 255, 255, 80 }, "disabled text" },
      { &::nanoui::Theme::m_colorTextShadow, { 0, 0, 0, 160 }, "text shadow" },
      { &::nanoui::Theme::m_colorIcon, { 255, 255, 255, 160 }, "icon" },
      { &::nanoui::Theme::m_colorButtonTopFocused, { 64, 64, 64, 255 }, "button top focused" },
      { &::nanoui::Theme::m_colorButtonBottomFocused, { 48, 48, 48, 255 }, "button bottom focused" },
      { &::nanoui::Theme::m_colorButtonTopUnfocused, { 74, 74, 74, 255 }, "button top unfocused" },
      { &::nanoui::Theme::m_colorButtonBottomUnfocused, { 58, 58, 58, 255 }, "button bottom unfocused" },
      { &::nanoui::Theme::m_colorButtonTopPushed, { 41, 41, 41, 255 }, "button top pushed" },
      { &::nanoui::Theme::m_colorButtonBottomPushed, { 29, 29, 29, 255 }, "button bottom pushed" },
      { &::nanoui::Theme::m_colorWindowFillUnfocused, { 43, 43, 43, 230 }, "window fill unfocused" },
      { &::nanoui::Theme::m_colorWindowFillFocused, { 45, 45, 45, 230 }, "window fill focused" },
      { &::nanoui::Theme::m_colorWindowTitleUnfocused, { 220, 220, 220, 160 }, "window title unfocused" },
      { &::nanoui::Theme::m_colorWindowTitleFocused, { 255, 255, 255, 190 }, "window title focused" },
      { &::nanoui::Theme::m_colorWindowHeaderTop, { 74, 74, 74, 255 }, "header top" },
      { &::nanoui::Theme::m_colorWindowHeaderBottom, { 58, 58, 58, 255 }, "header bottom" },
      { &::nanoui::Theme::m_colorWindowHeaderSeparatorTop, { 92, 92, 92, 255 }, "separator top" },
      { &::nanoui::Theme::m_colorWindowHeaderSeparatorBottom, { 29, 29, 29, 255 }, "separator bottom" },
      { &::nanoui::Theme::m_colorPopupFill, { 50, 50, 50, 255 }, "popup fill" },
      { &::nanoui::Theme::m_colorPopupTransparent, { 50, 50, 50, 0 }, "popup transparent" },
   };

   for (auto & c : colorcasea)
   {
      EXPECT_EQ(themeNew.*c.m_pfield, c.m_colorDefault) << c.m_pszName;
   }
}


TEST(NanouiTheme, TheScreensOneThemeSizesItsWidgetsAndAChangeShowsAtTheNextFrame)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get()));
   auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pwindow.get(), "Go"));
   auto pcheckbox = ::pointer < ::nanoui::CheckBox >::adopt(new ::nanoui::CheckBox(pwindow.get(), "Go", {}));
   EXPECT_EQ(pbutton->m_ptheme, fixture.m_pscreen->m_ptheme) << "handed down, not copied";
   EXPECT_EQ(pcheckbox->m_ptheme, fixture.m_pscreen->m_ptheme);
   ::nanoui_test::recording_context context;
   // Font size -1: the button's 20, the check box's 16.
   EXPECT_EQ(pbutton->preferred_size(&context, true).cy, 31);
   EXPECT_EQ(pcheckbox->preferred_size(&context, true).cy, 20);
   pbutton->m_point = { 0, 0 };
   pbutton->m_size = { 80, 30 };
   auto edges = [&]()
   {
      ::nanoui_test::recording_context contextDraw;
      pbutton->draw(&contextDraw);
      return contextDraw.calls("rounded_rect");
   };
   EXPECT_EQ(edges(), (std::vector < std::string >{ "rounded_rect 1 1 77 28 1", "rounded_rect 0.5 1.5 78 28 2", "rounded_rect 0.5 0.5 78 28 2" }));
   fixture.m_pscreen->m_ptheme->m_iButtonCornerRadius = 0;
   fixture.m_pscreen->m_ptheme->m_iButtonFontSize = 14;
   EXPECT_EQ(edges(), (std::vector < std::string >{ "rounded_rect 1 1 77 28 -1", "rounded_rect 0.5 1.5 78 28 0", "rounded_rect 0.5 0.5 78 28 0" })) << "square at once";
   EXPECT_EQ(pbutton->preferred_size(&context, true).cy, 25);
}
