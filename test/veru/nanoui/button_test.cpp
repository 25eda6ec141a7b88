#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/button.h"

#include <gtest/gtest.h>


namespace
{


   ::action_context action_of(unsigned long long uFlags)
   {
      ::action_context actioncontext;
      actioncontext.m_uFlags = uFlags;
      return actioncontext;
   }


   ::pointer < ::nanoui::Button > add_button(::nanoui::Widget * pparent, const ::string & strCaption, const ::rectangle_type < int > & rectangle)
   {
      auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pparent, strCaption));
      pbutton->m_point = { rectangle.left, rectangle.top };
      pbutton->m_size = { rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };
      return pbutton;
   }


} // namespace


TEST(NanouiButton, PressingAToolButtonReleasesTheOtherQuietlyAndItsReleasePushesIt)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto pkg = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(fixture.m_pscreen.get(), "kg"));
   auto plb = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(fixture.m_pscreen.get(), "lb"));
   EXPECT_EQ(pkg->m_iFlags, 6);
   pkg->m_point = { 10, 10 };
   plb->m_point = { 40, 10 };
   fixture.m_pscreen->perform_layout(&context, true);
   EXPECT_EQ(plb->m_size, (::size_type < int >{ 25, 25 }));
   pkg->m_bPushed = true;
   std::vector < std::string > log;
   pkg->m_callbackChange = ::function_of < void(bool) >([&](bool b) { log.push_back(b ? "kg on" : "kg off"); });
   plb->m_callbackChange = ::function_of < void(bool) >([&](bool b) { log.push_back(b ? "lb on" : "lb off"); });
   plb->m_callback = ::procedure_of([&]() { log.push_back("lb click"); });
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 50, 20 }, 0, false);
   EXPECT_FALSE(pkg->m_bPushed);
   EXPECT_FALSE(plb->m_bPushed) << "a press does not push";
   EXPECT_TRUE(log.empty()) << "the released button's change callback stays quiet";
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 50, 20 }, 0);
   EXPECT_TRUE(plb->m_bPushed);
   EXPECT_EQ(log, (std::vector < std::string >{ "lb click", "lb on" }));
}


TEST(NanouiButton, RightButtonAndDisabledButtonsRefuseLeftClicks)
{
   ::nanoui_test::fixture fixture;
   auto pright = add_button(fixture.m_pscreen.get(), "menu", { 10, 10, 90, 40 });
   pright->m_iFlags = ::nanoui::e_button_right;
   auto pdisabled = add_button(fixture.m_pscreen.get(), "off", { 10, 50, 90, 80 });
   pdisabled->m_bEnabled = false;
   EXPECT_FALSE(pright->mouse_button_event({ 5, 5 }, ::nanoui::e_mouse_button_left, true, false, 0));
   EXPECT_TRUE(pright->mouse_button_event({ 5, 5 }, ::nanoui::e_mouse_button_right, true, false, 0));
   EXPECT_FALSE(pdisabled->mouse_button_event({ 5, 5 }, ::nanoui::e_mouse_button_left, true, false, 0));
   EXPECT_FALSE(pdisabled->mouse_button_event({ 5, 5 }, ::nanoui::e_mouse_button_left, false, false, 0));
   pdisabled->m_bHover = true;
   ::nanoui_test::recording_context context;
   pdisabled->draw(&context);
   auto texts = context.calls("text");
   ASSERT_EQ(texts.size(), 2u);
   EXPECT_NE(texts[1].find("'off' 50ffffff"), std::string::npos) << texts[1];
   EXPECT_TRUE(context.has("linear_gradient ff4a4a4a ff3a3a3a")) << "a hovered disabled button keeps the resting gradient";
}


TEST(NanouiButton, ABackgroundColourShowsThroughAGradientThatOnlyPushingMakesOpaque)
{
   ::nanoui_test::fixture fixture;
   auto pbutton = add_button(fixture.m_pscreen.get(), "Go", { 0, 0, 80, 30 });
   pbutton->m_iFlags = ::nanoui::e_button_toggle;
   pbutton->m_colorBackground = { 200, 0, 0, 255 };
   struct case_t { bool bPushed; const char * pszGradient; };
   for (auto c : { case_t{ false, "linear_gradient 004a4a4a 003a3a3a" }, case_t{ true, "linear_gradient cc292929 cc1d1d1d" } })
   {
      pbutton->m_bPushed = c.bPushed;
      ::nanoui_test::recording_context context;
      pbutton->draw(&context);
      EXPECT_TRUE(context.has("fill_color ffc80000"));
      EXPECT_TRUE(context.has(c.pszGradient)) << c.pszGradient;
   }
}


TEST(NanouiButton, PreferredSizeMeasuresTheCaptionAndSetPushedOnlyActsOnAChange)
{
   ::nanoui_test::fixture fixture;
   ::nanoui_test::recording_context context;
   auto pbutton = add_button(fixture.m_pscreen.get(), "Hello", { 0, 0, 80, 30 });
   pbutton->m_iFontSize = 20;
   EXPECT_EQ(pbutton->preferred_size(&context, true), (::size_type < int >{ 70, 31 }));
   int iChanges = 0;
   pbutton->m_callbackChange = ::function_of < void(bool) >([&](bool) { iChanges++; });
   fixture.m_phost->m_rectanglesRedraw.clear();
   pbutton->set_pushed(false, action_of(::e_action_context_user));
   EXPECT_EQ(iChanges, 0);
   EXPECT_TRUE(fixture.m_phost->m_rectanglesRedraw.empty()) << "no change, no repaint";
   pbutton->set_pushed(true, action_of(::e_action_context_program));
   EXPECT_EQ(iChanges, 0);
   EXPECT_EQ(fixture.m_phost->m_rectanglesRedraw.size(), 1u);
   pbutton->set_pushed(false, action_of(::e_action_context_user));
   EXPECT_EQ(iChanges, 1);
}
