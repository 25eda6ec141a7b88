#include "../interaction/interaction_test_support.h"
#include "control_test_graphics.h"

#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/property/check_property.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/control/button.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/control/form_record.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/style_base.h"
#include "veru/write_text/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   constexpr unsigned int BUTTON_FACE_WORD = 0xFF4080C0u;


   // A face colour and a text colour for every state.
   class face_style :
      public ::user::style_base
   {
   public:


      unsigned int get_color(::user::interaction *, long long eelement, int) override
      {
         return eelement == 0x40000010 ? BUTTON_FACE_WORD : 0xFF101010u;
      }


   };


   class button_listener :
      public ::particle
   {
   public:


      std::vector < long long > m_iaTopic;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {
         m_iaTopic.push_back(ptopic->m_atom.m_iId);
         ptopic->m_iTopicWord |= 1;
      }


   };


   // A button that measures in the given font.
   class font_button :
      public ::user::button
   {
   public:


      ::pointer < ::write_text::font > m_pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());


      ::pointer < ::write_text::font > get_style_font(::user::style_base *, ::enum_element, int) override { return m_pfont; }


   };


   struct button_fixture
   {

      ::draw2d_test::fixture m_fixture;
      ::pointer < ::control_test::text_graphics > m_pgraphics = ::pointer < ::control_test::text_graphics >::adopt(new ::control_test::text_graphics());
      ::pointer < font_button > m_pbutton = ::interaction_test::new_element < font_button >();

      explicit button_fixture(::size_i32 size = { 100, 40 })
      {
         m_pgraphics->initialize(m_fixture.m_psystem.get());
         m_pbutton->m_layout.state(::user::e_layout_design).m_size = size;
         m_pbutton->m_pstyle = ::pointer < face_style >::adopt(new face_style());
         m_pgraphics->m_pstyle = m_pbutton->m_pstyle;
      }

      ~button_fixture() { m_pbutton->finalize(); }

      void draw()
      {
         m_pbutton->_001OnDraw(m_pgraphics);
      }

      ::pointer < ::message::key > key(::enum_message emessage, ::user::enum_key ekey)
      {
         auto pkey = ::pointer < ::message::key >::adopt(new ::message::key());
         pkey->m_emessage = emessage;
         pkey->m_ekey = ekey;
         m_pbutton->message_handler(pkey);
         return pkey;
      }

      bool click()
      {
         auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());
         auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_client));
         return m_pbutton->on_click_generation(pitem, pmouse);
      }

   };


} // namespace


// Style 1: the face fills the client and the text is centred 8 pixels inside it.
TEST(Button, ANormalButtonFillsItsFaceAndCentresItsText)
{

   button_fixture fixture;

   fixture.m_pbutton->set_text("OK");

   fixture.m_pbutton->send_message(::e_message_create);

   EXPECT_EQ(fixture.m_pbutton->m_estyle, ::user::e_button_style_normal) << "the creation";

   fixture.draw();

   EXPECT_EQ(fixture.m_pgraphics->fills(::user::style_base::color_of(BUTTON_FACE_WORD)), (std::vector < ::rectangle_type < double > > { { 0.0, 0.0, 100.0, 40.0 } }));

   ASSERT_EQ(fixture.m_pgraphics->m_straText, (std::vector < std::string > { "OK" }));

   EXPECT_EQ(fixture.m_pgraphics->m_rectangleaText[0], (::rectangle_type < double >{ 8.0, 8.0, 92.0, 32.0 }));

   EXPECT_EQ(fixture.m_pgraphics->m_iaAlign[0], 0x30);

   EXPECT_EQ(fixture.m_pgraphics->m_iaDrawText[0], 0x10);

   // An empty text draws none; the flat look without a picture draws only its text.
   fixture.m_pbutton->set_text("");

   fixture.m_pgraphics->m_straText.clear();

   fixture.draw();

   EXPECT_TRUE(fixture.m_pgraphics->m_straText.empty()) << "no text to draw";

   fixture.m_pbutton->set_text("OK");

   fixture.m_pbutton->draw_flat(fixture.m_pgraphics);

   EXPECT_TRUE(fixture.m_pgraphics->m_rectangleaPicture.empty()) << "no picture record, no picture";

}


// Pictures are shrunk to fit and centred, never enlarged; style 4 puts its picture at the
// bottom left inside 4 pixels and the text, aligned left and top, to its right.
TEST(Button, PicturesAreShrunkToFitButNeverEnlarged)
{

   struct case_t { int iStyle; ::size_i32 sizeClient; ::size_type < int > sizeImage; ::rectangle_type < double > rectangle; };

   const case_t cases[] =
   {
      { ::user::e_button_style_bitmap, { 80, 80 }, { 200, 100 }, { 0.0, 20.0, 80.0, 60.0 } },
      { ::user::e_button_style_bitmap, { 80, 80 }, { 20, 10 }, { 30.0, 35.0, 50.0, 45.0 } },
      { ::user::e_button_style_image_and_text, { 200, 40 }, { 32, 32 }, { 4.0, 4.0, 36.0, 36.0 } },
   };

   // A picture button without height or width draws no picture.
   for (::size_i32 sizeClient : { ::size_i32{ 80, 0 }, ::size_i32{ 0, 80 } })
   {

      button_fixture fixture(sizeClient);

      fixture.m_pbutton->set_style(::user::e_button_style_bitmap);

      fixture.m_pbutton->m_pbitmap->m_pimage = ::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image({ 20, 10 }));

      fixture.draw();

      EXPECT_TRUE(fixture.m_pgraphics->m_rectangleaPicture.empty()) << sizeClient.cx << " x " << sizeClient.cy;

   }

   for (auto & c : cases)
   {

      button_fixture fixture(c.sizeClient);

      fixture.m_pbutton->set_style(c.iStyle);

      fixture.m_pbutton->set_text("Go");

      fixture.m_pbutton->m_pbitmap->m_pimage = ::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image(c.sizeImage));

      fixture.draw();

      ASSERT_EQ(fixture.m_pgraphics->m_rectangleaPicture.size(), 1u);

      EXPECT_EQ(fixture.m_pgraphics->m_rectangleaPicture[0], c.rectangle) << c.iStyle << " " << c.sizeImage.cx;

      EXPECT_EQ(fixture.m_pgraphics->m_einterpolationmode, ::draw2d::e_interpolation_mode_high_quality_bicubic);

      if (c.iStyle == ::user::e_button_style_image_and_text)
      {

         ASSERT_EQ(fixture.m_pgraphics->m_rectangleaText.size(), 1u);

         EXPECT_EQ(fixture.m_pgraphics->m_rectangleaText[0], (::rectangle_type < double >{ 40.0, 4.0, 196.0, 36.0 }));

         EXPECT_EQ(fixture.m_pgraphics->m_iaAlign[0], 3);

      }

   }

}


// A check button's clicks toggle, a radio button's make it checked; Space raises the click
// topic on the press and changes the check on the release; a double click stops there.
TEST(Button, CheckAndRadioButtonsChangeTheirCheckByClickAndSpace)
{

   button_fixture fixture;

   auto pbutton = fixture.m_pbutton;

   pbutton->set_style(::user::e_button_style_check);

   for (auto echeck : { ::user::e_check_unchecked, ::user::e_check_checked })
   {

      pbutton->set_check(echeck, {});

      EXPECT_FALSE(fixture.click()) << "the interaction's answer: no handler consumed the click";

      EXPECT_NE(pbutton->echeck(), echeck);

      fixture.click();

      EXPECT_EQ(pbutton->echeck(), echeck) << "two clicks return to the start";

   }

   auto plistener = ::pointer < button_listener >::adopt(new button_listener());

   pbutton->add_listener(plistener);

   pbutton->set_check(::user::e_check_unchecked, {});

   auto pkeyDown = fixture.key(::e_message_key_down, ::user::e_key_space);

   EXPECT_TRUE(pkeyDown->m_bHandled);

   EXPECT_EQ(pkeyDown->m_lresult, 1);

   EXPECT_EQ(plistener->m_iaTopic, (std::vector < long long > { 0x40000006 }));

   EXPECT_EQ(pbutton->echeck(), ::user::e_check_unchecked) << "not on the press";

   fixture.key(::e_message_key_up, ::user::e_key_space);

   EXPECT_EQ(pbutton->echeck(), ::user::e_check_checked) << "on the release";

   fixture.key(::e_message_key_up, ::user::e_key_return);

   EXPECT_EQ(pbutton->echeck(), ::user::e_check_checked) << "only Space";

   pbutton->set_style(::user::e_button_style_radio);

   fixture.click();

   fixture.click();

   EXPECT_EQ(pbutton->echeck(), ::user::e_check_checked) << "a radio button stays checked";

   pbutton->set_check(::user::e_check_unchecked, {});

   fixture.key(::e_message_key_up, ::user::e_key_space);

   EXPECT_EQ(pbutton->echeck(), ::user::e_check_checked);

   pbutton->set_style(::user::e_button_style_normal);

   fixture.click();

   EXPECT_EQ(pbutton->echeck(), ::user::e_check_checked) << "a push button leaves its check";

   auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

   pmouse->m_emessage = ::e_message_left_button_double_click;

   pbutton->message_handler(pmouse);

   EXPECT_TRUE(pmouse->m_bHandled);

}


// Leaving a picture style drops its record; entering one starts an empty record.
TEST(Button, AStyleChangeStartsAnEmptyPictureRecord)
{

   button_fixture fixture;

   auto pbutton = fixture.m_pbutton;

   pbutton->set_style(::user::e_button_style_bitmap);

   ASSERT_TRUE(pbutton->m_pbitmap);

   pbutton->m_pbitmap->m_pimage = ::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image({ 10, 10 }));

   pbutton->set_style(::user::e_button_style_bitmap);

   ASSERT_TRUE(pbutton->m_pbitmap);

   EXPECT_TRUE(pbutton->m_pbitmap->m_pimage) << "the same style again keeps the record";

   EXPECT_EQ(pbutton->get_user_state(), 0);

   pbutton->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client));

   EXPECT_EQ(pbutton->get_user_state(), 2) << "hovered, nothing else";

   pbutton->m_pitemHover.release();

   pbutton->set_style(::user::e_button_style_normal);

   EXPECT_FALSE(pbutton->m_pbitmap);

   pbutton->set_style(::user::e_button_style_bitmap);

   ASSERT_TRUE(pbutton->m_pbitmap);

   EXPECT_FALSE(pbutton->m_pbitmap->m_pimage);

   pbutton->set_style(::user::e_button_style_image_list);

   EXPECT_FALSE(pbutton->m_pbitmap);

   EXPECT_TRUE(pbutton->m_plist);

}


// A stock icon makes a normal button 24 × 24 but leaves a plain one its text size; a picture
// button without a picture takes its content's size instead of failing.
TEST(Button, PreferredSizesByStyle)
{

   button_fixture fixture;

   auto pbutton = fixture.m_pbutton;

   pbutton->set_text("abc");

   pbutton->set_stock_icon(2);

   // Padding 2 on each side around 30 × 20.
   const ::size_type < double > sizeText{ 34.0, 24.0 };

   struct case_t { int iStyle; ::size_type < double > size; };

   const case_t cases[] =
   {
      { ::user::e_button_style_normal, { 24.0, 24.0 } },
      { ::user::e_button_style_plain, sizeText },
      { ::user::e_button_style_bitmap, sizeText },
   };

   for (auto & c : cases)
   {

      pbutton->set_style(c.iStyle);

      EXPECT_EQ(pbutton->get_preferred_size(fixture.m_pgraphics), c.size) << c.iStyle;

   }

   pbutton->m_pbitmap->m_pimage = ::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image({ 48, 30 }));

   EXPECT_EQ(pbutton->get_preferred_size(fixture.m_pgraphics), (::size_type < double >{ 48.0, 30.0 }));

   pbutton->set_text("abcde");

   EXPECT_FALSE(pbutton->fit_to_text(fixture.m_pgraphics)) << "without auto size a text change leaves nothing pending";

   pbutton->m_bAutoResize = true;

   pbutton->set_text("abcd");

   EXPECT_TRUE(pbutton->fit_to_text(fixture.m_pgraphics));

   EXPECT_FALSE(pbutton->m_bResizePending);

   EXPECT_FALSE(pbutton->fit_to_text(fixture.m_pgraphics)) << "once";

   EXPECT_EQ(pbutton->m_layout.state(::user::e_layout_layout).m_size, (::size_i32{ 48, 30 }));

}


// The stock icon is drawn in the content rectangle less a sixteenth on each side.
TEST(Button, AStockIconIsDrawnInsteadOfTheText)
{

   button_fixture fixture({ 164, 48 });

   fixture.m_pbutton->set_text("hidden");

   fixture.m_pbutton->set_stock_icon(1);

   fixture.draw();

   EXPECT_TRUE(fixture.m_pgraphics->m_straText.empty());

   // (8, 8, 156, 40): 148 / 16 = 9 and 32 / 16 = 2.
   EXPECT_EQ(fixture.m_pgraphics->m_rectangleaSymbol, (std::vector < ::rectangle_type < double > > { { 17.0, 10.0, 147.0, 38.0 } }));

}


// The flat look fills and frames the client in the state's colours (half transparent under a
// translucent style) and centres the text in the client less 3 at the top left, after the
// normal picture, which is cut at the text's rectangle.
TEST(Button, TheFlatLookShowsTheStateAndCentresPictureAndText)
{

   struct case_t { const char * pszCase; bool bEnabled; bool bPressed; bool bHover; bool bChecked; int iMode; ::color::color colorFill; ::color::color colorFrame; };

   const ::color::color colorGrey{ 0x7F, 0x7F, 0x7F, 255 };

   const ::color::color colorWhite{ 0xFF, 0xFF, 0xFF, 255 };

   const case_t cases[] =
   {
      { "normal", true, false, false, false, 0, colorWhite, { 0x0A, 0x0A, 0x64, 255 } },
      { "hover", true, false, true, false, 1, { 0x50, 0x50, 0x50, 255 }, { 0x64, 0x64, 0xC8, 255 } },
      { "pressed", true, true, true, false, 0, colorGrey, colorWhite },
      { "checked", true, false, true, true, 0, colorGrey, colorWhite },
      { "disabled", false, true, false, true, 0, colorGrey, colorGrey },
      { "translucent", true, false, false, false, 2, { 0xFF, 0xFF, 0xFF, 127 }, { 0x0A, 0x0A, 0x64, 255 } },
   };

   for (auto & c : cases)
   {

      button_fixture fixture;

      auto pstyle = ::pointer < ::control_test::translucent_style < face_style > >::adopt(new ::control_test::translucent_style < face_style >());

      pstyle->m_iTranslucency = c.iMode;

      fixture.m_pbutton->m_pstyle = pstyle;

      fixture.m_pgraphics->m_pstyle = pstyle;

      fixture.m_pbutton->set_text("OK");

      fixture.m_pbutton->set_style(::user::e_button_style_bitmap);

      fixture.m_pbutton->m_pbitmap->m_pimage = ::pointer < ::control_test::sized_image >::adopt(new ::control_test::sized_image({ 10, 30 }));

      auto pwindow = ::interaction_test::give_window(fixture.m_pbutton);

      if (c.bPressed)
      {

         pwindow->m_puserinteractionLButtonDown = fixture.m_pbutton;

      }

      if (c.bHover)
      {

         fixture.m_pbutton->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client));

      }

      if (c.bChecked)
      {

         fixture.m_pbutton->set_check(::user::e_check_checked, {});

      }

      if (!c.bEnabled)
      {

         fixture.m_pbutton->m_eflag &= ~::user::e_flag_enabled;

      }

      fixture.m_pbutton->draw_flat(fixture.m_pgraphics);

      auto & calla = fixture.m_pgraphics->m_calla;

      ASSERT_GE(calla.size(), 5u) << c.pszCase;

      EXPECT_EQ(calla[0].m_color, c.colorFill) << c.pszCase;

      EXPECT_EQ(calla[0].m_rectangle, (::rectangle_type < double >{ 0.0, 0.0, 100.0, 40.0 })) << c.pszCase;

      for (int i = 1; i <= 4; i++)
      {

         EXPECT_EQ(calla[i].m_color, c.colorFrame) << c.pszCase << " side " << i;

      }

      // "OK" measures 20 × 20 here; the area is (3, 3, 100, 40).
      ASSERT_EQ(fixture.m_pgraphics->m_rectangleaPicture.size(), 1u) << c.pszCase;

      EXPECT_EQ(fixture.m_pgraphics->m_rectangleaPicture[0], (::rectangle_type < double >{ 41.0, 11.0, 51.0, 31.0 })) << c.pszCase;

      EXPECT_EQ(fixture.m_pgraphics->m_rectangleaPictureSource[0], (::rectangle_type < double >{ 0.0, 0.0, 10.0, 20.0 })) << c.pszCase;

      ASSERT_EQ(fixture.m_pgraphics->m_rectangleaText.size(), 1u) << c.pszCase;

      EXPECT_EQ(fixture.m_pgraphics->m_rectangleaText[0], (::rectangle_type < double >{ 51.0, 11.0, 61.0, 31.0 })) << c.pszCase;

      EXPECT_EQ(fixture.m_pgraphics->m_iaAlign[0], 3) << c.pszCase;

      EXPECT_EQ(fixture.m_pgraphics->m_coloraText[0], (::color::color{ 0x10, 0x10, 0x10, 255 })) << c.pszCase << ": the style's text colour";

      pwindow->m_puserinteractionLButtonDown.release();

      fixture.m_pbutton->m_pwindow.release();

   }

}


namespace
{


   // A windowing that draws its own checked look.
   class flag_windowing :
      public ::windowing::windowing
   {
   public:


      bool windowing_query() override { return true; }


   };


} // namespace


TEST(Button, AShownEnabledButtonTakesTheFocusUnlessTheWindowingFlagIsSet)
{

   button_fixture fixture;

   auto pbutton = fixture.m_pbutton;

   pbutton->m_layout.sketch().m_edisplay = ::e_display_normal;

   EXPECT_TRUE(pbutton->can_take_keyboard_focus());

   auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

   ASSERT_TRUE(psystem);

   auto pwindowingBefore = psystem->m_pwindowing;

   auto pwindowing = ::pointer < flag_windowing >::adopt(new flag_windowing());

   psystem->m_pwindowing = pwindowing;

   EXPECT_FALSE(pbutton->can_take_keyboard_focus()) << "the windowing flag";

   EXPECT_TRUE(pbutton->windowing_query_true()) << "the element's question of the windowing";

   psystem->m_pwindowing = pwindowingBefore;

   pwindowing->finalize();

   pbutton->m_eflag &= ~::user::e_flag_enabled;

   EXPECT_FALSE(pbutton->can_take_keyboard_focus()) << "disabled";

   pbutton->m_eflag |= ::user::e_flag_enabled;

   pbutton->m_layout.sketch().m_edisplay = ::e_display_hide;

   EXPECT_FALSE(pbutton->can_take_keyboard_focus()) << "hidden";

}


namespace
{


   // A form's record of a control: the check values it heard.
   class test_form_record :
      public ::user::form_record
   {
   public:


      std::vector < long long > m_iaCheck;


      void check(long long iCheck) override { m_iaCheck.push_back(iCheck); }


   };


   // Answers an object for part 12 while asked to.
   class part_button :
      public ::user::button
   {
   public:


      ::pointer < ::particle > m_pparticlePart;


      ::particle * element_object(int iElement) override { return iElement == 12 ? m_pparticlePart.m_p : nullptr; }


   };


} // namespace


TEST(Button, AFormRecordAttachedToTheButtonHearsEachNewCheckValue)
{

   button_fixture fixture;

   auto pbutton = fixture.m_pbutton;

   pbutton->set_style(::user::e_button_style_check);

   auto precord = ::pointer < test_form_record >::adopt(new test_form_record());

   pbutton->m_pformrecord = precord;

   pbutton->set_check(::user::e_check_checked, {});

   fixture.click();

   ::data::check_change changeEmpty{ nullptr, nullptr };

   pbutton->on_check_change(changeEmpty);

   EXPECT_EQ(precord->m_iaCheck, (std::vector < long long >{ ::user::e_check_checked, ::user::e_check_unchecked, 0 })) << "a change holding no check gives 0";

   pbutton->m_pformrecord.release();

}


TEST(Button, TheImageListLookDrawsNothingWhileTheElementTwelveLookupAnswersAnObject)
{

   ::draw2d_test::fixture fixture;

   auto pgraphics = ::pointer < ::control_test::text_graphics >::adopt(new ::control_test::text_graphics());

   pgraphics->initialize(fixture.m_psystem.get());

   auto pbutton = ::interaction_test::new_element < part_button >();

   pbutton->m_layout.state(::user::e_layout_design).m_size = { 40, 20 };

   EXPECT_FALSE(pbutton->has_image_list());

   pbutton->set_style(::user::e_button_style_image_list);

   EXPECT_TRUE(pbutton->has_image_list());

   pbutton->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client));

   pbutton->draw_image_list(pgraphics);

   EXPECT_FALSE(pgraphics->m_calla.empty()) << "the pressed border";

   pgraphics->m_calla.clear();

   pbutton->m_pparticlePart = ::pointer < ::particle >::adopt(new ::particle());

   pbutton->draw_image_list(pgraphics);

   EXPECT_TRUE(pgraphics->m_calla.empty());

   pbutton->m_pitemHover.release();

   pbutton->finalize();

}
