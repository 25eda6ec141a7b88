#include "nanoui_test_support.h"
#include "shape_recording_context.h"
#include "veru/color/color_conversion.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/color_picker.h"
#include "veru/nanoui/color_wheel.h"
#include "veru/nanoui/numeric_box.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/tab_widget.h"

#include <gtest/gtest.h>


namespace
{


   struct picker_fixture :
      public ::nanoui_test::fixture
   {

      ::pointer < ::nanoui::ColorPicker > m_ppicker;
      ::nanoui_test::shape_recording_context m_context;
      std::vector < ::color::color > m_coloraLive;
      std::vector < ::color::color > m_coloraFinal;

      explicit picker_fixture(const ::color::hls & hls = { 0.0, 0.5, 1.0 })
      {
         m_ppicker = ::pointer < ::nanoui::ColorPicker >::adopt(new ::nanoui::ColorPicker(m_pscreen.get(), hls));
         m_ppicker->m_point = { 10, 10 };
         m_ppicker->m_size = { 50, 25 };
         m_ppicker->m_callback = ::function_of < void(const ::color::hls &) >([this](const ::color::hls & hls) { m_coloraLive.push_back(rgb(hls)); });
         m_ppicker->m_callbackFinal = ::function_of < void(const ::color::hls &) >([this](const ::color::hls & hls) { m_coloraFinal.push_back(rgb(hls)); });
      }

      static ::color::color rgb(const ::color::hls & hls)
      {
         ::color::color color;
         ::color::from_hls(color, hls.m_dHue, hls.m_dLightness, hls.m_dSaturation);
         return color;
      }

      void click(const ::point_type < int > & point)
      {
         m_pscreen->on_button_down(::appearance::e_button_kind_left, point, 0, false);
         m_pscreen->on_button_up(::appearance::e_button_kind_left, point, 0);
      }

      // Opens the pop-up with a click on the picker and lays it out at (200, 0) at its own preferred size.
      void open()
      {
         click({ 20, 20 });
         auto ppopup = m_ppicker->popup();
         ppopup->m_point = { 200, 0 };
         ppopup->m_size = ppopup->preferred_size(&m_context);
         ppopup->perform_layout(&m_context, true);
      }

      void click_button(::nanoui::Widget * pwidget)
      {
         auto point = pwidget->absolute_position();
         click({ point.x + 3, point.y + 3 });
      }

      void type(::nanoui::TextBox * pbox, const char * psz)
      {
         pbox->request_focus();
         pbox->m_strEdit = psz;
         pbox->release_focus();
      }

      std::vector < int > numbers(std::initializer_list < ::nanoui::IntBox < int > * > list)
      {
         std::vector < int > ia;
         for (auto pbox : list)
         {
            ia.push_back(pbox->value());
         }
         return ia;
      }

      std::vector < int > rgb_fields() { return numbers({ m_ppicker->m_pRedBox, m_ppicker->m_pGreenBox, m_ppicker->m_pBlueBox }); }
      std::vector < int > hsv_fields() { return numbers({ m_ppicker->m_pHueBox, m_ppicker->m_pSaturationBox, m_ppicker->m_pBrightnessBox }); }

   };


} // namespace


TEST(NanouiColorPicker, EveryViewStartsAtTheInitialColour)
{
   struct case_t { ::color::hls m_hls; ::color::color m_color; std::vector < int > m_iaHsv; const char * m_pszHex; ::color::color m_colorText; };
   const case_t casea[] =
   {
      { { 0.0, 0.5, 1.0 }, { 255, 0, 0, 255 }, { 0, 100, 100 }, "FF0000", { 255, 255, 255, 255 } },
      { { 0.0, 1.0, 0.0 }, { 255, 255, 255, 255 }, { 0, 0, 100 }, "FFFFFF", { 0, 0, 0, 255 } },
      { { 0.0, 0.0, 0.0 }, { 0, 0, 0, 255 }, { 0, 100, 0 }, "000000", { 255, 255, 255, 255 } },
   };
   for (auto & c : casea)
   {
      picker_fixture fixture(c.m_hls);
      auto ppicker = fixture.m_ppicker;
      EXPECT_EQ(ppicker->m_colorBackground, c.m_color) << c.m_pszHex;
      EXPECT_EQ(ppicker->m_pPickButton->m_colorBackground, c.m_color) << c.m_pszHex;
      EXPECT_EQ(ppicker->m_pResetButton->m_colorBackground, c.m_color) << c.m_pszHex;
      EXPECT_EQ(ppicker->m_pPickButton->m_colorText, c.m_colorText) << c.m_pszHex;
      EXPECT_EQ(ppicker->m_pResetButton->m_colorText, c.m_colorText) << c.m_pszHex;
      EXPECT_EQ(fixture.rgb_fields(), (std::vector < int >{ c.m_color.m_uchRed, c.m_color.m_uchGreen, c.m_color.m_uchBlue })) << c.m_pszHex;
      EXPECT_EQ(fixture.hsv_fields(), c.m_iaHsv) << c.m_pszHex;
      EXPECT_STREQ(ppicker->m_pHexBox->m_strValue.c_str(), c.m_pszHex);
   }
}


TEST(NanouiColorPicker, ThePopupHoldsTheWheelThePagesAndTheTwoButtons)
{
   picker_fixture fixture;
   auto ppopup = fixture.m_ppicker->popup();
   ASSERT_EQ(ppopup->m_children.get_count(), 4);
   EXPECT_EQ(ppopup->m_children[0].get(), fixture.m_ppicker->m_pColorWheel);
   EXPECT_EQ(ppopup->m_children[1].get(), fixture.m_ppicker->m_pTabWidget);
   EXPECT_STREQ(fixture.m_ppicker->m_pPickButton->m_strCaption.c_str(), "Pick");
   EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_iIcon, 0);
   EXPECT_EQ(fixture.m_ppicker->m_pResetButton->m_iIcon, 0);
   EXPECT_EQ(fixture.m_ppicker->m_pTabWidget->m_straCaption.get_count(), 3);
   EXPECT_FALSE(fixture.m_ppicker->m_pTabWidget->m_bRemoveContent);
   auto pbox = fixture.m_ppicker->m_pHueBox;
   EXPECT_EQ(pbox->m_iMaximum, 360);
   EXPECT_TRUE(pbox->m_bSpinnable && pbox->m_bEditable);
   EXPECT_EQ(pbox->m_sizeFixed, (::size_type < int >{ 70, 25 }));
   EXPECT_EQ(pbox->m_iAlignment, 2);
}


TEST(NanouiColorPicker, AHueTypedOnRedForcesTheOtherFields)
{
   picker_fixture fixture;
   fixture.type(fixture.m_ppicker->m_pHueBox, "120");
   EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_colorBackground, (::color::color{ 0, 255, 0, 255 }));
   EXPECT_EQ(fixture.hsv_fields(), (std::vector < int >{ 120, 100, 100 }));
   EXPECT_EQ(fixture.rgb_fields(), (std::vector < int >{ 0, 255, 0 }));
   EXPECT_STREQ(fixture.m_ppicker->m_pHexBox->m_strValue.c_str(), "00FF00");
   EXPECT_EQ(fixture.m_coloraLive, (std::vector < ::color::color >{ { 0, 255, 0, 255 } }));
   EXPECT_EQ(fixture.m_ppicker->m_colorBackground, (::color::color{ 255, 0, 0, 255 })) << "not committed";
}


TEST(NanouiColorPicker, HexTextSkipsWhatIsNoDigitAndShortTextIsWhite)
{
   struct case_t { const char * m_psz; ::color::color m_color; const char * m_pszShown; };
   const case_t casea[] =
   {
      { "#00ff80", { 0, 255, 128, 255 }, "00FF80" },
      { "00FF80", { 0, 255, 128, 255 }, "00FF80" },
      { "0x00ff80", { 0, 15, 248, 255 }, "000FF8" },
      { "12345", { 255, 255, 255, 255 }, "FFFFFF" },
   };
   for (auto & c : casea)
   {
      picker_fixture fixture;
      fixture.type(fixture.m_ppicker->m_pHexBox, c.m_psz);
      EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_colorBackground, c.m_color) << c.m_psz;
      EXPECT_STREQ(fixture.m_ppicker->m_pHexBox->m_strValue.c_str(), c.m_pszShown) << c.m_psz;
      EXPECT_STREQ(fixture.m_ppicker->m_pHexBox->m_strEdit.c_str(), c.m_pszShown) << c.m_psz;
   }
}


TEST(NanouiColorPicker, TheOwnersColourWaitsWhileThePopupIsOpen)
{
   picker_fixture fixture;
   fixture.open();
   ASSERT_TRUE(fixture.m_ppicker->m_bPushed);
   ASSERT_TRUE(fixture.m_ppicker->popup()->visible());
   fixture.m_ppicker->set_color({ 0.6, 0.5, 1.0 });
   EXPECT_EQ(fixture.m_ppicker->m_colorBackground, (::color::color{ 255, 0, 0, 255 }));
   fixture.click({ 20, 20 });
   EXPECT_FALSE(fixture.m_ppicker->m_bPushed);
   EXPECT_TRUE(fixture.m_coloraFinal.empty()) << "a second press closes without committing";
   // Channels that round: the wheel holds the 8-bit colour.
   fixture.m_ppicker->set_color({ 0.6, 0.5, 1.0 });
   EXPECT_EQ(fixture.m_ppicker->m_colorBackground, (::color::color{ 0, 102, 255, 255 }));
   EXPECT_EQ(fixture.m_ppicker->m_pResetButton->m_colorBackground, (::color::color{ 0, 102, 255, 255 }));
   EXPECT_EQ(fixture.rgb(fixture.m_ppicker->m_pColorWheel->get_hls()), (::color::color{ 0, 102, 255, 255 }));
   EXPECT_DOUBLE_EQ(fixture.m_ppicker->m_pColorWheel->get_hls().m_dHue, ::color::to_hls({ 0, 102, 255, 255 }).m_dHue);
}


TEST(NanouiColorPicker, PickCommitsTheWheelsColour)
{
   picker_fixture fixture;
   fixture.open();
   fixture.m_ppicker->m_pColorWheel->m_rectangle = { 0.f, 0.f, 100.f, 100.f };
   // Left of the wheel's centre: hue one half, cyan.
   fixture.m_ppicker->m_pColorWheel->on_mouse_down({ 8, 49 });
   fixture.m_ppicker->m_pColorWheel->on_mouse_up({ 8, 49 });
   ASSERT_EQ(fixture.m_coloraLive.size(), 1u);
   EXPECT_EQ(fixture.m_coloraLive[0], (::color::color{ 0, 255, 255, 255 }));
   fixture.click_button(fixture.m_ppicker->m_pPickButton);
   EXPECT_EQ(fixture.m_coloraFinal, (std::vector < ::color::color >{ { 0, 255, 255, 255 } }));
   EXPECT_EQ(fixture.m_ppicker->m_colorBackground, (::color::color{ 0, 255, 255, 255 }));
   EXPECT_EQ(fixture.m_ppicker->m_colorText, (::color::color{ 0, 0, 0, 255 }));
   EXPECT_FALSE(fixture.m_ppicker->m_bPushed);
   EXPECT_FALSE(fixture.m_ppicker->popup()->visible());
}


TEST(NanouiColorPicker, ResetReturnsToTheCommittedColourAndClosesThePicker)
{
   picker_fixture fixture;
   fixture.open();
   fixture.type(fixture.m_ppicker->m_pHueBox, "240");
   EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_colorBackground, (::color::color{ 0, 0, 255, 255 }));
   fixture.click_button(fixture.m_ppicker->m_pResetButton);
   EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_colorBackground, (::color::color{ 255, 0, 0, 255 }));
   EXPECT_EQ(fixture.rgb(fixture.m_ppicker->m_pColorWheel->get_hls()), fixture.rgb({ 0.0, 0.5, 1.0 })) << "the wheel is back at the committed colour";
   EXPECT_EQ(fixture.m_coloraLive.back(), (::color::color{ 255, 0, 0, 255 }));
   EXPECT_EQ(fixture.m_coloraFinal, (std::vector < ::color::color >{ { 255, 0, 0, 255 } }));
   EXPECT_EQ(fixture.hsv_fields()[0], 240) << "the fields keep the last edit";
   EXPECT_FALSE(fixture.m_ppicker->popup()->visible());
   EXPECT_FALSE(fixture.m_ppicker->m_bPushed);
   fixture.m_ppicker->set_color({ 1.0 / 3.0, 0.5, 1.0 });
   EXPECT_EQ(fixture.m_ppicker->m_colorBackground, (::color::color{ 0, 255, 0, 255 })) << "the owner's colour is taken at once";
}


TEST(NanouiColorPicker, SaturationAndBrightnessFieldsMoveTheColour)
{
   picker_fixture fixture;
   fixture.type(fixture.m_ppicker->m_pSaturationBox, "50");
   EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_colorBackground, (::color::color{ 255, 127, 127, 255 }));
   EXPECT_EQ(fixture.hsv_fields(), (std::vector < int >{ 0, 50, 100 }));
   fixture.type(fixture.m_ppicker->m_pBrightnessBox, "50");
   EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_colorBackground, (::color::color{ 127, 64, 64, 255 }));
   fixture.type(fixture.m_ppicker->m_pGreenBox, "300");
   EXPECT_EQ(fixture.m_ppicker->m_pGreenBox->value(), 255);
   EXPECT_EQ(fixture.m_ppicker->m_pPickButton->m_colorBackground.m_uchGreen, 255);
   // On black the saturation reads 100 whatever is typed: a typed value stays within 5 of it.
   picker_fixture fixtureBlack({ 0.0, 0.0, 0.0 });
   struct case_t { const char * m_pszTyped; int m_iShown; };
   for (auto c : { case_t{ "95", 95 }, case_t{ "94", 100 } })
   {
      fixtureBlack.type(fixtureBlack.m_ppicker->m_pSaturationBox, c.m_pszTyped);
      EXPECT_EQ(fixtureBlack.m_ppicker->m_pSaturationBox->value(), c.m_iShown) << c.m_pszTyped;
   }
}
