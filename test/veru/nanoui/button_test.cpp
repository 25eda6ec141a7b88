#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/image/image.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/code_point_text.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/popup_button.h"
#include "veru/user/input/enum_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>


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


   constexpr int KEY_DOWN = 256;
   constexpr int KEY_UP = 257;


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
   // A plain button beside them releases no radio button.
   auto pplain = add_button(fixture.m_pscreen.get(), "plain", { 70, 10, 95, 35 });
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 80, 20 }, 0, false);
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 80, 20 }, 0);
   EXPECT_TRUE(plb->m_bPushed);
   // With a group of its own, a radio button releases its group's members, not its siblings.
   auto pother = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(nullptr, "oz"));
   pother->m_bPushed = true;
   pkg->m_buttongroup.add(pkg.get());
   pkg->m_buttongroup.add(pother.get());
   fixture.m_pscreen->on_button_down(::appearance::e_button_kind_left, { 20, 20 }, 0, false);
   EXPECT_FALSE(pother->m_bPushed);
   EXPECT_TRUE(plb->m_bPushed);
   fixture.m_pscreen->on_button_up(::appearance::e_button_kind_left, { 20, 20 }, 0);
   // A radio or pop-up button without a parent or group has no one to release.
   auto plone = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(nullptr, "st"));
   EXPECT_TRUE(plone->mouse_button_event({ 0, 0 }, ::nanoui::e_mouse_button_left, true, false, 0));
   plone->m_iFlags = ::nanoui::e_button_popup;
   EXPECT_TRUE(plone->mouse_button_event({ 0, 0 }, ::nanoui::e_mouse_button_left, true, false, 0));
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
   // The pointer over the right-button button: hovered, drawn at once, in the pushed colours.
   EXPECT_TRUE(pright->mouse_enter_event({ 5, 5 }, true, 0));
   EXPECT_TRUE(pright->m_bHover && pright->m_bMouseFocus);
   EXPECT_FALSE(fixture.m_pscreen->m_bRedrawRequested) << "the redraw asked for is posted";
   ::nanoui_test::recording_context contextRight;
   pright->draw(&contextRight);
   EXPECT_TRUE(contextRight.has("linear_gradient ff292929 ff1d1d1d"));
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
      EXPECT_EQ(std::count(context.m_calla.begin(), context.m_calla.end(), std::string("stroke")), 2) << "the light and the dark edge";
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


TEST(NanouiButton, SpaceOrReturnOnTheFocusedButtonClicksItOncePerPress)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get()));
   pwindow->m_size = { 300, 200 };
   auto pbutton = add_button(pwindow.get(), "Go", { 10, 10, 90, 40 });
   int iClicks = 0;
   pbutton->m_callback = ::procedure_of([&]() { iClicks++; });
   auto key = [&](long long iKey, int iAction) { return fixture.m_pscreen->keyboard_event(iKey, 0, iAction, 0, {}); };
   EXPECT_FALSE(key(::user::e_key_space, KEY_DOWN));
   EXPECT_EQ(iClicks, 0) << "the screen routes keys only to the focused button";
   pbutton->request_focus();
   ASSERT_TRUE(pbutton->focused());
   struct step { long long iKey; int iAction; bool bHandled; int iClicks; };
   const step stepa[] =
   {
      { ::user::e_key_space, KEY_DOWN, true, 1 },
      // The key's repeats while held click no more.
      { ::user::e_key_space, KEY_DOWN, true, 1 },
      { ::user::e_key_space, KEY_UP, true, 1 },
      { ::user::e_key_return, KEY_DOWN, true, 2 },
      { ::user::e_key_return, KEY_UP, true, 2 },
      { ::user::e_key_return, KEY_UP, false, 2 },
      { ::user::e_key_tab, KEY_DOWN, false, 2 },
      { ::user::e_key_a, KEY_DOWN, false, 2 },
      { ::user::e_key_space, KEY_DOWN, true, 3 },
   };
   for (const auto & s : stepa)
   {
      EXPECT_EQ(key(s.iKey, s.iAction), s.bHandled) << s.iKey << " " << s.iAction;
      EXPECT_EQ(iClicks, s.iClicks) << s.iKey << " " << s.iAction;
   }
   // A focus told again while the key is held keeps its repeats from clicking.
   pbutton->focus_event(true);
   EXPECT_TRUE(key(::user::e_key_space, KEY_DOWN));
   EXPECT_EQ(iClicks, 3);
   // Space is still down; its release went to the window the focus went to meanwhile.
   pwindow->request_focus();
   pbutton->request_focus();
   EXPECT_TRUE(key(::user::e_key_space, KEY_DOWN));
   EXPECT_EQ(iClicks, 4) << "a new press on the focused button clicks again";
   key(::user::e_key_space, KEY_UP);
   pbutton->m_bEnabled = false;
   EXPECT_FALSE(key(::user::e_key_space, KEY_DOWN));
   key(::user::e_key_space, KEY_UP);
   pbutton->m_bEnabled = true;
   // The close button that hid its window keeps the focus: Space must not show it again.
   pwindow->set_visible(false);
   EXPECT_FALSE(key(::user::e_key_space, KEY_DOWN));
   EXPECT_EQ(iClicks, 4) << "disabled or hidden: no click";
}


TEST(NanouiButton, AKeyClickFlipsToggleAndRadioButtonsAndOpensAPopup)
{
   ::nanoui_test::fixture fixture;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get()));
   pwindow->m_size = { 300, 200 };
   auto pkg = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(pwindow.get(), "kg"));
   auto plb = ::pointer < ::nanoui::ToolButton >::adopt(new ::nanoui::ToolButton(pwindow.get(), "lb"));
   plb->m_bPushed = true;
   std::vector < std::string > log;
   pkg->m_callback = ::procedure_of([&]() { log.push_back("kg click"); });
   pkg->m_callbackChange = ::function_of < void(bool) >([&](bool b) { log.push_back(b ? "kg on" : "kg off"); });
   plb->m_callbackChange = ::function_of < void(bool) >([&](bool b) { log.push_back(b ? "lb on" : "lb off"); });
   pkg->request_focus();
   EXPECT_TRUE(fixture.m_pscreen->keyboard_event(::user::e_key_space, 0, KEY_DOWN, 0, {}));
   EXPECT_TRUE(pkg->m_bPushed);
   EXPECT_FALSE(plb->m_bPushed) << "the other radio button is released";
   EXPECT_EQ(log, (std::vector < std::string >{ "kg click", "kg on" })) << "quietly, as a click releases it";
   fixture.m_pscreen->keyboard_event(::user::e_key_space, 0, KEY_UP, 0, {});
   auto ppopupbutton = ::pointer < ::nanoui::PopupButton >::adopt(new ::nanoui::PopupButton(pwindow.get(), "Pick"));
   ppopupbutton->m_point = { 10, 50 };
   ppopupbutton->m_size = { 80, 30 };
   ppopupbutton->request_focus();
   EXPECT_TRUE(fixture.m_pscreen->keyboard_event(::user::e_key_return, 0, KEY_DOWN, 0, {}));
   EXPECT_TRUE(ppopupbutton->m_ppopup->visible());
   EXPECT_TRUE(ppopupbutton->m_bPushed);
   EXPECT_GE(pwindow->m_popupbuttonaOpen.find_first(ppopupbutton.get()), 0);
   EXPECT_FALSE(fixture.m_pscreen->m_pwidgetPressed.is_set()) << "no mouse release follows to let it go";
   EXPECT_TRUE(ppopupbutton->m_ppopup->focused()) << "the open pop-up takes the focus";
   ppopupbutton->request_focus();
   fixture.m_phost->m_rectanglesRedraw.clear();
   EXPECT_TRUE(fixture.m_pscreen->keyboard_event(::user::e_key_return, 0, KEY_DOWN, 0, {}));
   EXPECT_FALSE(ppopupbutton->m_ppopup->visible()) << "a second press closes it";
   EXPECT_TRUE(std::any_of(fixture.m_phost->m_rectanglesRedraw.begin(), fixture.m_phost->m_rectanglesRedraw.end(), [](const auto & r) { return r.left <= 10 && r.top <= 50 && r.right >= 90 && r.bottom >= 80; })) << "the button shows released at once";
   // A pop-up flag without a pop-up: the key click still shows at once.
   auto pbare = add_button(pwindow.get(), "Bare", { 10, 100, 90, 130 });
   pbare->m_iFlags = ::nanoui::e_button_popup;
   pbare->request_focus();
   fixture.m_phost->m_rectanglesRedraw.clear();
   EXPECT_TRUE(fixture.m_pscreen->keyboard_event(::user::e_key_return, 0, KEY_DOWN, 0, {}));
   EXPECT_TRUE(std::any_of(fixture.m_phost->m_rectanglesRedraw.begin(), fixture.m_phost->m_rectanglesRedraw.end(), [](const auto & r) { return r.left <= 10 && r.top <= 100 && r.right >= 90 && r.bottom >= 130; }));
   EXPECT_FALSE(ppopupbutton->m_bPushed);
}


TEST(NanouiButton, OnlyTheFocusedButtonDrawsARingInItsCaptionColourAndEachFocusChangeAsksForItsFrame)
{
   ::nanoui_test::fixture fixture;
   auto pbutton = add_button(fixture.m_pscreen.get(), "Go", { 10, 10, 90, 40 });
   auto pother = add_button(fixture.m_pscreen.get(), "Other", { 10, 50, 90, 80 });
   auto drawn = [&]()
   {
      ::nanoui_test::recording_context context;
      pbutton->draw(&context);
      return context.m_calla;
   };
   // Inside the light edge, stroked in the caption's colour.
   auto has_ring = [](const std::vector < std::string > & calla, const std::string & strColor)
   {
      auto it = std::find(calla.begin(), calla.end(), "rounded_rect 12.5 12.5 74 24 2");
      return it != calla.end() && it != calla.begin() && *(it - 1) == "begin_path" && calla.end() - it > 2 && *(it + 1) == "stroke_color " + strColor && *(it + 2) == "stroke";
   };
   const auto callaUnfocused = drawn();
   EXPECT_FALSE(has_ring(callaUnfocused, "a0ffffff"));
   for (bool bFocused : { true, false })
   {
      fixture.m_phost->m_rectanglesRedraw.clear();
      (bFocused ? pbutton : pother)->request_focus();
      ASSERT_EQ(pbutton->focused(), bFocused);
      EXPECT_FALSE(fixture.m_phost->m_rectanglesRedraw.empty()) << "the ring shows or goes at once: " << bFocused;
      EXPECT_FALSE(fixture.m_pscreen->m_bRedrawRequested) << "and the redraw is posted: " << bFocused;
      const auto calla = drawn();
      EXPECT_EQ(has_ring(calla, "a0ffffff"), bFocused);
      if (!bFocused)
      {
         EXPECT_EQ(calla, callaUnfocused) << "an unfocused button draws as it always did";
      }
   }
   pbutton->m_colorText = { 0, 0, 0, 255 };
   pbutton->request_focus();
   EXPECT_TRUE(has_ring(drawn(), "ff000000")) << "on a light background the caption and the ring are dark";
}


namespace
{


   // Knows one image handle and tells which image the button draws.
   class image_recording_context :
      public ::nanoui_test::recording_context
   {
   public:


      std::vector < std::pair < ::image::image *, std::string > > m_namea;


      void image_size(int iImage, int & iWidth, int & iHeight) override
      {
         // 5 is 40 x 20, 6 a one-pixel strip 3 x 1; others are unknown.
         iWidth = iImage == 5 ? 40 : iImage == 6 ? 3 : 0;
         iHeight = iImage == 5 ? 20 : iImage == 6 ? 1 : 0;
      }

      ::nano2d::paint image_pattern(float x, float y, float w, float h, float, float fAlpha, int iImage) override
      {
         log("image_pattern" + numbers({ x, y, w, h, fAlpha }) + " " + std::to_string(iImage));
         return {};
      }

      void draw_image(float x, float y, float w, float h, ::image::image * pimage) override
      {
         for (auto & [p, str] : m_namea)
         {
            if (p == pimage)
            {
               log("draw_image" + numbers({ x, y, w, h }) + " " + str);
            }
         }
      }


   };


   ::pointer < ::image::image > image_of(bool bReady)
   {
      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
      if (bReady)
      {
         pimage->set_flag(::e_flag_success);
      }
      return pimage;
   }


} // namespace


TEST(NanouiButton, AnIconStandsWhereItsPositionSaysAndOnlyACaptionGivesItsGap)
{
   ::nanoui_test::fixture fixture;
   auto pbutton = add_button(fixture.m_pscreen.get(), "Go", { 0, 0, 100, 30 });
   const std::string strCheck = "\xEF\x80\x8C";
   pbutton->m_iIcon = 0xF00C;
   // Caption "Go" 20 wide, centre (50, 15); the glyph 10 wide and the gap 0.15 x 30.
   struct case_t { int iPosition; const char * pszCaption; std::string strIcon; std::string strCaption; };
   const case_t casea[] =
   {
      { ::nanoui::e_icon_position_left_centered, "Go", "text 32.75 15 '" + strCheck + "' a0ffffff", "text 47.25 15 'Go' a0ffffff" },
      { ::nanoui::e_icon_position_right_centered, "Go", "text 60 15 '" + strCheck + "' a0ffffff", "text 32.75 15 'Go' a0ffffff" },
      { ::nanoui::e_icon_position_left, "Go", "text 8 15 '" + strCheck + "' a0ffffff", "text 40 15 'Go' a0ffffff" },
      { ::nanoui::e_icon_position_right, "Go", "text 77.5 15 '" + strCheck + "' a0ffffff", "text 40 15 'Go' a0ffffff" },
      { ::nanoui::e_icon_position_left_centered, "", "text 45 15 '" + strCheck + "' a0ffffff", "text 55 15 '' a0ffffff" },
   };
   for (const auto & c : casea)
   {
      pbutton->m_iIconPosition = c.iPosition;
      pbutton->m_strCaption = c.pszCaption;
      ::nanoui_test::recording_context context;
      pbutton->draw(&context);
      EXPECT_TRUE(context.has("font_size 12")) << "the glyph at 0.6 x the button's 20";
      EXPECT_TRUE(context.has(c.strIcon)) << c.iPosition << " '" << c.pszCaption << "'";
      EXPECT_TRUE(context.has(c.strCaption)) << c.iPosition << " '" << c.pszCaption << "'";
   }
   ::nanoui_test::recording_context context;
   EXPECT_EQ(pbutton->preferred_size(&context, true), (::size_type < int >{ 34, 31 })) << "the measure keeps the gap: 10 + 4.5 + 20";
   // An image handle: 0.9 of the font size high, as wide as its sides say, shown only inside
   // the outline; dimmer when disabled.
   pbutton->m_iIcon = 5;
   pbutton->m_strCaption = "Go";
   pbutton->m_iIconPosition = ::nanoui::e_icon_position_left_centered;
   for (bool bEnabled : { true, false })
   {
      pbutton->m_bEnabled = bEnabled;
      image_recording_context contextImage;
      pbutton->draw(&contextImage);
      EXPECT_TRUE(contextImage.has(std::string("image_pattern 19.75 5 40.5 18 ") + (bEnabled ? "0.5" : "0.25") + " 5")) << bEnabled;
   }
   pbutton->m_bEnabled = true;
   image_recording_context contextImage;
   EXPECT_EQ(pbutton->preferred_size(&contextImage, true), (::size_type < int >{ 80, 31 })) << "40 x 20 / 20 + 20 + 20";
   pbutton->m_iIcon = 6;
   EXPECT_EQ(pbutton->preferred_size(&contextImage, true), (::size_type < int >{ 100, 31 })) << "3 x 20 / 1 + 20 + 20";
   pbutton->m_iIcon = 7;
   EXPECT_EQ(pbutton->preferred_size(&contextImage, true), (::size_type < int >{ 40, 31 })) << "an unknown image adds nothing";
}


TEST(NanouiButton, ReadyImagesReplaceTheDrawnLookByState)
{
   ::nanoui_test::fixture fixture;
   auto pbutton = add_button(fixture.m_pscreen.get(), "Go", { 10, 10, 90, 40 });
   pbutton->m_iFlags = ::nanoui::e_button_toggle;
   struct case_t { bool bNormal, bPushedReady, bDisabledReady, bHoverReady, bEnabled, bPushed, bHover; const char * pszDrawn; };
   const case_t casea[] =
   {
      { true, true, true, true, true, false, false, "normal" },
      { true, true, true, true, true, true, false, "pushed" },
      { true, true, true, true, true, false, true, "hover" },
      { true, true, true, true, false, true, true, "disabled" },
      { true, false, true, true, true, true, true, "hover" },
      { true, false, false, false, false, true, true, "normal" },
      // No ready normal image: the drawn look.
      { false, true, true, true, true, true, false, nullptr },
   };
   for (const auto & c : casea)
   {
      pbutton->m_pimageNormal = image_of(c.bNormal);
      pbutton->m_pimagePushed = image_of(c.bPushedReady);
      pbutton->m_pimageDisabled = image_of(c.bDisabledReady);
      pbutton->m_pimageHover = image_of(c.bHoverReady);
      pbutton->m_bEnabled = c.bEnabled;
      pbutton->m_bPushed = c.bPushed;
      pbutton->m_bHover = c.bHover;
      image_recording_context context;
      context.m_namea = { { pbutton->m_pimageNormal.get(), "normal" }, { pbutton->m_pimagePushed.get(), "pushed" }, { pbutton->m_pimageDisabled.get(), "disabled" }, { pbutton->m_pimageHover.get(), "hover" } };
      pbutton->draw(&context);
      const auto strRow = std::string(c.pszDrawn ? c.pszDrawn : "drawn") + " " + std::to_string(c.bEnabled) + std::to_string(c.bPushed) + std::to_string(c.bHover);
      if (!c.pszDrawn)
      {
         EXPECT_TRUE(context.calls("draw_image").empty()) << strRow;
         EXPECT_FALSE(context.calls("linear_gradient").empty()) << strRow;
         continue;
      }
      EXPECT_EQ(context.m_calla, (std::vector < std::string >{ std::string("draw_image 10 10 80 30 ") + c.pszDrawn })) << "nothing else is drawn: " << strRow;
   }
   pbutton->m_pimageNormal = image_of(true);
   pbutton->m_bEnabled = true;
   pbutton->request_focus();
   image_recording_context context;
   pbutton->draw(&context);
   EXPECT_TRUE(context.has("rounded_rect 12.5 12.5 74 24 2")) << "the focus shows over the image too";
}


TEST(NanouiButton, IconCodePointsBecomeUtf8UpToTheLastCodePoint)
{
   struct case_t { long long iCodePoint; const char * psz; };
   const case_t casea[] =
   {
      { 0x41, "A" }, { 0x7F, "\x7F" }, { 0x80, "\xC2\x80" }, { 0x7FF, "\xDF\xBF" }, { 0x800, "\xE0\xA0\x80" }, { 0xFFFF, "\xEF\xBF\xBF" },
      { 0x10000, "\xF0\x90\x80\x80" }, { 0x10FFFF, "\xF4\x8F\xBF\xBF" },
      // Past the last code point, none, below 1 and negative: no text (no bytes a text reader
      // would take apart as something else).
      { 0x110000, "" }, { 0x7FFFFFFF, "" }, { 0, "" }, { -1, "" }, { LLONG_MIN, "" },
   };
   for (const auto & c : casea)
   {
      EXPECT_EQ(std::string(::nanoui::code_point_text(c.iCodePoint).c_str()), std::string(c.psz)) << std::hex << c.iCodePoint;
   }
}
