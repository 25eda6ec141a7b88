#include "nanoui_test_support.h"
#include "recording_context.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/popup_button.h"

#include <gtest/gtest.h>


namespace
{


   // A window at a place with a pop-up button at a place inside it, laid out once.
   class popup_fixture :
      public ::nanoui_test::fixture
   {
   public:


      ::nanoui_test::recording_context m_context;
      ::pointer < ::nanoui::Window > m_pwindow;
      ::pointer < ::nanoui::PopupButton > m_pbutton;


      popup_fixture(const ::rectangle_type < int > & rectangleWindow, const ::point_type < int > & pointButton, int iScreenHeight = 600)
      {
         m_pscreen->m_size = { 800, iScreenHeight };
         m_pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(m_pscreen.get(), "Tools"));
         m_pwindow->m_point = { rectangleWindow.left, rectangleWindow.top };
         m_pwindow->m_size = { rectangleWindow.right - rectangleWindow.left, rectangleWindow.bottom - rectangleWindow.top };
         m_pbutton = ::pointer < ::nanoui::PopupButton >::adopt(new ::nanoui::PopupButton(m_pwindow.get(), "More"));
         m_pbutton->m_point = pointButton;
         m_pbutton->set_fixed_size({ 100, 30 });
         m_pwindow->perform_layout(&m_context, true);
      }


      ::point_type < int > button_centre() const
      {
         return { m_pwindow->m_point.x + m_pbutton->m_point.x + 50, m_pwindow->m_point.y + m_pbutton->m_point.y + 15 };
      }


      void click_button()
      {
         m_pscreen->on_button_down(::appearance::e_button_kind_left, button_centre(), 0, false);
         m_pscreen->on_button_up(::appearance::e_button_kind_left, button_centre(), 0);
      }


      void draw()
      {
         m_context.m_calla.clear();
         m_pscreen->draw(&m_context);
      }


   };


} // namespace


TEST(NanouiPopup, TheArrowPointsAtTheButtonAndThePopupStandsBesideItsWindow)
{
   popup_fixture fixture({ 30, 50, 230, 250 }, { 20, 50 });
   auto ppopup = fixture.m_pbutton->popup();
   EXPECT_EQ(ppopup->m_pwidgetParent.get(), fixture.m_pscreen.get()) << "the pop-up is the screen's child";
   EXPECT_EQ(ppopup->m_pwindowParent, fixture.m_pwindow.get());
   EXPECT_EQ(fixture.m_pbutton->m_iFlags, 12);
   EXPECT_EQ(ppopup->m_pointAnchor, (::point_type < int >{ 215, 65 }));
   ppopup->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(ppopup->m_pointAnchor, (::point_type < int >{ 215, 65 })) << "on the right its own layout keeps the anchor";
   EXPECT_EQ(ppopup->drawing_margin(), 15 + 1) << "past its rectangle by the arrow, the larger of arrow and shadow";
   EXPECT_FALSE(ppopup->visible());
   fixture.click_button();
   EXPECT_TRUE(ppopup->visible());
   EXPECT_TRUE(fixture.m_pbutton->m_bPushed);
   EXPECT_EQ(fixture.m_pwindow->m_popupbuttonaOpen.get_count(), 1);
   fixture.draw();
   EXPECT_EQ(ppopup->m_point, (::point_type < int >{ 30 + 215, 85 }));
   EXPECT_TRUE(fixture.m_context.has("rounded_rect 245 85 320 250 2"));
   EXPECT_TRUE(fixture.m_context.has("move_to 230 115")) << "the arrow's tip, an anchor size left of the body";
   fixture.click_button();
   EXPECT_FALSE(ppopup->visible());
   EXPECT_FALSE(fixture.m_pbutton->m_bPushed);
   EXPECT_EQ(fixture.m_pwindow->m_popupbuttonaOpen.get_count(), 0);
   // On the left: the anchor an anchor size left of the window, the pop-up its own width
   // further, the arrow on the body's right edge, the chevron at the button's left.
   ppopup->m_eside = ::nanoui::e_popup_side_left;
   fixture.m_pwindow->perform_layout(&fixture.m_context, true);
   ppopup->perform_layout(&fixture.m_context, true);
   EXPECT_EQ(ppopup->m_pointAnchor, (::point_type < int >{ -15 - 320, 65 }));
   fixture.click_button();
   fixture.draw();
   EXPECT_EQ(ppopup->m_point, (::point_type < int >{ 30 - 335, 85 }));
   EXPECT_TRUE(fixture.m_context.has("move_to 30 115")) << "the tip an anchor size right of the body";
   EXPECT_TRUE(fixture.m_context.has("text 28 64 '\xEF\x81\x94' a0ffffff"));
}


TEST(NanouiPopup, APopupReachingBelowItsWindowsParentMovesUpAndKeepsPointing)
{
   popup_fixture fixture({ 0, 100, 200, 250 }, { 20, 120 }, 300);
   auto ppopup = fixture.m_pbutton->popup();
   EXPECT_EQ(ppopup->m_pointAnchor.y, 135);
   fixture.click_button();
   fixture.draw();
   EXPECT_EQ(ppopup->m_point.y, 50) << "ends at the screen's height 300";
   EXPECT_EQ(ppopup->m_iAnchorOffset, 30 + 155);
   EXPECT_EQ(ppopup->m_point.y + ppopup->m_iAnchorOffset, 100 + 135) << "the arrow still points at the button";
   fixture.draw();
   EXPECT_EQ(ppopup->m_point.y, 50);
   EXPECT_EQ(ppopup->m_iAnchorOffset, 185);
}


TEST(NanouiPopup, HidingTheWindowHidesTheOpenPopupForGood)
{
   popup_fixture fixture({ 30, 50, 230, 250 }, { 20, 50 });
   auto ppopup = fixture.m_pbutton->popup();
   fixture.click_button();
   fixture.m_pwindow->set_visible(false);
   EXPECT_TRUE(ppopup->visible()) << "until the next draw";
   fixture.draw();
   EXPECT_FALSE(ppopup->visible());
   fixture.m_pwindow->set_visible(true);
   fixture.draw();
   EXPECT_FALSE(ppopup->visible());
}


TEST(NanouiPopup, ThePopupButtonIsAButtonWithAChevronAndRoomForIt)
{
   popup_fixture fixture({ 30, 50, 230, 250 }, { 20, 50 });
   auto pplain = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(fixture.m_pwindow.get(), "More"));
   ::nanoui_test::recording_context context;
   EXPECT_EQ(fixture.m_pbutton->preferred_size(&context, false).cx, pplain->preferred_size(&context, true).cx + 15);
   EXPECT_EQ(fixture.m_pbutton->m_iIcon, 0) << "no icon of its own";
   EXPECT_FLOAT_EQ(fixture.m_pbutton->m_fIconExtraScale, 0.8f);
   fixture.m_pbutton->draw(&context);
   EXPECT_TRUE(context.has("font_face icons"));
   EXPECT_TRUE(context.has("linear_gradient ff4a4a4a ff3a3a3a")) << "the button's own look under the chevron";
   // 0.6 x 0.8 x 20, at the right edge less the glyph's 10 and 8.
   EXPECT_TRUE(context.has("font_size 9.6"));
   EXPECT_TRUE(context.has("text 102 64 '\xEF\x81\x94' a0ffffff"));
   context.m_calla.clear();
   fixture.m_pbutton->m_iChevronIcon = 0;
   fixture.m_pbutton->draw(&context);
   EXPECT_FALSE(context.has("font_face icons")) << "chevron 0 draws a plain button";
}


TEST(NanouiPopup, RemovingTheButtonTakesItsPopupOffTheScreen)
{
   popup_fixture fixture({ 30, 50, 230, 250 }, { 20, 50 });
   ::pointer < ::nanoui::Popup > ppopup = fixture.m_pbutton->popup();
   fixture.click_button();
   fixture.m_pscreen->remove_child(fixture.m_pwindow.get());
   EXPECT_LT(fixture.m_pscreen->m_children.find_first(ppopup.get()), 0);
   EXPECT_FALSE(ppopup->m_pwidgetParent);
   fixture.draw();
}


TEST(NanouiPopup, RaisingTheWindowRaisesItsPopupAboveIt)
{
   popup_fixture fixture({ 30, 50, 230, 250 }, { 20, 50 });
   auto pother = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(fixture.m_pscreen.get(), "Other"));
   fixture.m_pscreen->raise_window(fixture.m_pwindow.get());
   auto & children = fixture.m_pscreen->m_children;
   ASSERT_EQ(children.get_count(), 3);
   EXPECT_EQ(children[1].get(), fixture.m_pwindow.get());
   EXPECT_EQ(children[2].get(), fixture.m_pbutton->popup());
}
