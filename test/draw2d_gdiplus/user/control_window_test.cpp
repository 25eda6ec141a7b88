#include "panel_window.h"
#include "../gdiplus_test_support.h"
#include "../../apex/database/memory_data_server.h"
#include "aura/component/component.h"
#include "veru/handler/topic.h"
#include "veru/platform/application.h"
#include "veru/property/property_set.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/image/image.h"
#include "veru/sequence/extended_topic.h"
#include "veru/message/check.h"
#include "veru/user/control/button.h"
#include "veru/user/control/check_box.h"
#include "veru/user/control/still.h"
#include "veru/windowing/window.h"
#include "veru/write_text/font.h"
#include "veru/write_text/write_text.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>


namespace
{


   constexpr int LABEL_PANEL_LEFT = 60;
   constexpr int LABEL_PANEL_TOP = 50;
   constexpr unsigned int LABEL_PANEL_COLOUR = 0xFFFFFF;


   class click_counter :
      public ::particle
   {
   public:


      std::atomic < int > m_iClicks = 0;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         if (ptopic->m_atom.m_iId == 0x40000006 && (ptopic->m_actioncontext.m_uFlags & 0x100000))
         {

            m_iClicks++;

            ptopic->m_iTopicWord |= 1;

         }

      }


   };


   // The white panel window that holds the labels; the controls added go with it.
   class label_window :
      public ::draw2d_gdiplus_test::panel_window
   {
   public:


      ::pointer_array < ::user::interaction > m_interactiona;


      label_window() :
         panel_window(LABEL_PANEL_COLOUR)
      {
      }


      ~label_window()
      {
         m_ppanel->destroy_host_window();
         for (auto & pinteraction : m_interactiona)
         {
            pinteraction->finalize();
         }
      }


      void show()
      {
         ASSERT_TRUE(panel_window::show({ LABEL_PANEL_LEFT, LABEL_PANEL_TOP, LABEL_PANEL_LEFT + 400, LABEL_PANEL_TOP + 200 })) << "the first frame";
      }


      ::pointer < ::write_text::font > make_font()
      {
         auto pfont = m_fixture.make < ::write_text::font >();
         pfont->set_family_name("DejaVu Sans");
         pfont->set_size(16.0, ::write_text::e_unit_pixel);
         return pfont;
      }


      // A control with red text on the rectangle, created in the panel.
      template < typename CONTROL >
      ::pointer < CONTROL > add(const ::rectangle_i32 & rectangle)
      {
         auto pcontrol = ::pointer < CONTROL >::adopt(new CONTROL());
         pcontrol->on_initialize(0, 0, 0);
         pcontrol->m_pfont = make_font();
         pcontrol->m_iColorText = (int) 0xFF0000FFu;
         pcontrol->m_iColorTextStatus = 0;
         pcontrol->create_as_child(m_ppanel);
         pcontrol->place(rectangle, ::user::e_layout_sketch);
         pcontrol->display(::e_display_normal);
         m_interactiona.add(pcontrol.get());
         return pcontrol;
      }


      using panel_window::other_than;

      // Pixels of the rectangle that are not of the colour, and the box around them.
      int other_than(unsigned int uColour, const ::rectangle_i32 & rectangle, ::rectangle_i32 & rectangleDrawn)
      {
         int iCount = 0;
         rectangleDrawn = { rectangle.right, rectangle.bottom, rectangle.left, rectangle.top };
         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {
            for (int x = rectangle.left; x < rectangle.right; x++)
            {
               if (colour(x, y) != uColour)
               {
                  iCount++;
                  rectangleDrawn.left = std::min(rectangleDrawn.left, x);
                  rectangleDrawn.top = std::min(rectangleDrawn.top, y);
                  rectangleDrawn.right = std::max(rectangleDrawn.right, x + 1);
                  rectangleDrawn.bottom = std::max(rectangleDrawn.bottom, y + 1);
               }
            }
         }
         return iCount;
      }


      int drawn(const ::rectangle_i32 & rectangle, ::rectangle_i32 & rectangleDrawn) { return other_than(LABEL_PANEL_COLOUR, rectangle, rectangleDrawn); }


   };


} // namespace


// Labels in a real window drawn through GDI+: a centred red text, a stock icon in the middle
// half of the client and no text, a picture enlarged into its label; Return on the focused
// label, sent as the system sends it, raises one click.
TEST(StillWindow, LabelsDrawTextIconsAndPicturesAndReturnClicks)
{
   label_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto ptext = window.add < ::user::still >({ 10, 10, 110, 50 });
   ptext->set_text("OK");
   auto picon = window.add < ::user::still >({ 150, 10, 250, 50 });
   picon->set_text("never drawn");
   picon->set_stock_icon(6);
   auto ppicture = window.add < ::user::still >({ 280, 10, 340, 70 });
   auto pimage = window.m_fixture.make < ::image::image >();
   ASSERT_TRUE(pimage->create({ 20, 10 }));
   pimage->fill_byte(0);
   pimage->get_graphics()->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, 20.0, 10.0 }, ::color::color{ 0x20, 0x40, 0xC0, 255 });
   ppicture->m_pimage = pimage;
   ppicture->set_still_type(::user::e_still_type_image);
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(ptext->get_still_type(), ::user::e_still_type_text) << "the creation made it a text";
   ::rectangle_i32 rectangleDrawn;
   EXPECT_GT(window.drawn({ 10, 10, 110, 50 }, rectangleDrawn), 20);
   EXPECT_NEAR((rectangleDrawn.left + rectangleDrawn.right) / 2, 60, 3) << "centred across";
   EXPECT_NEAR((rectangleDrawn.top + rectangleDrawn.bottom) / 2, 30, 4) << "centred down";
   bool bRed = false;
   for (int y = rectangleDrawn.top; y < rectangleDrawn.bottom; y++)
   {
      for (int x = rectangleDrawn.left; x < rectangleDrawn.right; x++)
      {
         bRed |= window.colour(x, y) == 0xFF0000u;
      }
   }
   EXPECT_TRUE(bRed) << "the own text colour";
   // The box icon: the client less a padding of 2 and a quarter on each side, (26, 11, 74, 29),
   // less a seventh of its height at top and bottom.
   EXPECT_GT(window.drawn({ 150, 10, 250, 50 }, rectangleDrawn), 40);
   EXPECT_GE(rectangleDrawn.left, 150 + 25);
   EXPECT_LE(rectangleDrawn.right, 150 + 76);
   EXPECT_GE(rectangleDrawn.top, 10 + 12);
   EXPECT_LE(rectangleDrawn.bottom, 10 + 29);
   // 20 × 10 in 60 × 60: three times, 60 × 30 from y = 15.
   EXPECT_EQ(window.colour(300, 40), 0x2040C0u);
   EXPECT_EQ(window.colour(283, 28), 0x2040C0u);
   EXPECT_EQ(window.colour(336, 52), 0x2040C0u);
   EXPECT_EQ(window.colour(300, 22), LABEL_PANEL_COLOUR) << "above the picture";
   EXPECT_EQ(window.colour(300, 57), LABEL_PANEL_COLOUR) << "below it";
   auto pcounter = ::pointer < click_counter >::adopt(new click_counter());
   ptext->add_listener(pcounter);
   ptext->set_keyboard_focus();
   SendMessageW(window.hwnd(), WM_KEYDOWN, VK_RETURN, 1);
   SendMessageW(window.hwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
   SendMessageW(window.hwnd(), WM_KEYDOWN, 'A', 1);
   SendMessageW(window.hwnd(), WM_KEYUP, 'A', 0xC0000001);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(pcounter->m_iClicks.load(), 1);
}


// A label whose text was laid out while it had no size shows the whole text on one line once
// it is given its size.
TEST(StillWindow, ALabelLaidOutBeforeItHadASizeShowsItsWholeTextOnceSized)
{
   label_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pstill = window.add < ::user::still >({ 10, 10, 10, 10 });
   pstill->set_text("Enable \"direct2d\"");
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   pstill->place({ 10, 10, 300, 40 }, ::user::e_layout_sketch);
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   ::rectangle_i32 rectangleDrawn;
   EXPECT_GT(window.drawn({ 10, 10, 300, 40 }, rectangleDrawn), 100);
   EXPECT_GT(rectangleDrawn.width(), 100) << "one line across";
   EXPECT_LT(rectangleDrawn.height(), 24) << "one line down";
}


namespace
{


   // A button whose text is measured and drawn in the given font.
   class font_push_button :
      public ::user::button
   {
   public:


      ::pointer < ::write_text::font > m_pfont;


      ::pointer < ::write_text::font > get_style_font(::user::style_base *, ::enum_element, int) override { return m_pfont; }


   };


} // namespace


// Buttons in a real window: the face in the background colour with the text centred 8 pixels
// inside; a check button toggled by a real click, once by a double click, and by Space.
TEST(ButtonWindow, FacesTextAndClicksInAWindow)
{
   label_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pbutton = window.add < font_push_button >({ 10, 80, 110, 120 });
   pbutton->m_iColorBackground = (int) 0xFF4080C0u;
   pbutton->m_iColorBackgroundStatus = 0;
   pbutton->set_text("OK");
   auto pcheck = window.add < font_push_button >({ 150, 80, 250, 120 });
   pcheck->set_style(::user::e_button_style_check);
   pcheck->set_text("Check");
   pcheck->set_check(::user::e_check_unchecked, {});
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(pbutton->m_estyle, ::user::e_button_style_normal) << "the creation";
   EXPECT_EQ(pcheck->m_estyle, ::user::e_button_style_check) << "a style set before stays";
   EXPECT_EQ(window.colour(12, 82), 0xC08040u) << "the face";
   EXPECT_EQ(window.colour(108, 118), 0xC08040u);
   EXPECT_EQ(window.colour(112, 100), LABEL_PANEL_COLOUR);
   ::rectangle_i32 rectangleDrawn;
   EXPECT_GT(window.other_than(0xC08040u, { 10, 80, 110, 120 }, rectangleDrawn), 20) << "the text";
   EXPECT_GE(rectangleDrawn.left, 10 + 8);
   EXPECT_LE(rectangleDrawn.right, 110 - 8);
   EXPECT_GE(rectangleDrawn.top, 80 + 8);
   EXPECT_LE(rectangleDrawn.bottom, 120 - 8);
   EXPECT_NEAR((rectangleDrawn.left + rectangleDrawn.right) / 2, 60, 3) << "centred";
   window.click(200, 100);
   EXPECT_EQ(pcheck->echeck(), ::user::e_check_checked) << "a click";
   window.click(200, 100);
   window.click(200, 100, true);
   EXPECT_EQ(pcheck->echeck(), ::user::e_check_unchecked) << "a click and a double click toggle once more";
   auto pcounter = ::pointer < click_counter >::adopt(new click_counter());
   pcheck->add_listener(pcounter);
   pcheck->set_keyboard_focus();
   SendMessageW(window.hwnd(), WM_KEYDOWN, VK_SPACE, 1);
   EXPECT_EQ(pcounter->m_iClicks.load(), 1) << "the press raises the click";
   EXPECT_EQ(pcheck->echeck(), ::user::e_check_unchecked);
   SendMessageW(window.hwnd(), WM_KEYUP, VK_SPACE, 0xC0000001);
   EXPECT_EQ(pcheck->echeck(), ::user::e_check_checked) << "the release toggles";
   ASSERT_TRUE(window.redraw_and_wait());
}


// A switch check box clicked for real: checked, and once the animation is over its track is
// filled blue with the white knob at the right end; clicked again it ends with the black knob
// at the left and an unfilled track.
TEST(CheckBoxWindow, ASwitchClickedInAWindowEndsInItsFinalLook)
{
   label_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pcheckbox = ::pointer < ::user::check_box >::adopt(new ::user::check_box());
   pcheckbox->on_initialize(0, 0, 0);
   pcheckbox->m_estyle = ::user::e_check_box_style_switch;
   pcheckbox->create_as_child(window.m_ppanel);
   pcheckbox->place({ 10, 140, 50, 161 }, ::user::e_layout_sketch);
   pcheckbox->display(::e_display_normal);
   window.m_interactiona.add(pcheckbox.get());
   ASSERT_TRUE(window.redraw_and_wait());
   window.click(30, 150);
   EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_checked);
   std::this_thread::sleep_for(std::chrono::milliseconds(400));
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   // c = 19: the knob square (1, 1, 17, 17) at the right of the track (1, 1, 36, 17), shrunk
   // to (24, 5, 33, 14).
   EXPECT_EQ(window.colour(10 + 28, 140 + 9), 0xFFFFFFu) << "the knob";
   EXPECT_EQ(window.colour(10 + 8, 140 + 9), 0x5A96FFu) << "the track";
   window.click(30, 150);
   EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_unchecked);
   std::this_thread::sleep_for(std::chrono::milliseconds(400));
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   // The knob at the left: (1, 1, 17, 17) shrunk to (5, 5, 14, 14).
   EXPECT_EQ(window.colour(10 + 9, 140 + 9), 0x000000u) << "the black knob";
   EXPECT_EQ(window.colour(10 + 26, 140 + 9), LABEL_PANEL_COLOUR) << "no fill";
   pcheckbox->kill_timer(10010);
}


namespace
{


   // A component whose implementations' libraries are all here and whose choices are kept in
   // a store in memory.
   class window_form_component :
      public ::aura::component
   {
   public:


      ::pointer < ::apex_test::memory_data_server > m_pserver = ::pointer < ::apex_test::memory_data_server >::adopt(new ::apex_test::memory_data_server());
      ::pointer < ::factory::factory > m_pfactoryHere = ::pointer < ::factory::factory >::adopt(new ::factory::factory());


      window_form_component() { set_server(m_pserver); }


      void find_local_implementations() override {}

      ::pointer < ::component_implementation > create_implementation(const ::scoped_string &) override { return {}; }

      ::factory::factory * implementation_factory(const ::string &) override { return m_pfactoryHere; }

      long long finalize() override
      {
         set_server(nullptr);
         return ::aura::component::finalize();
      }


   };


   class enable_listener :
      public ::particle
   {
   public:


      std::vector < std::string > m_straEnabled;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         if (ptopic->m_atom.m_iId == 0x4000004D && ptopic->m_ppropertyset)
         {

            m_straEnabled.push_back(ptopic->m_ppropertyset->get_string("implementation").c_str());

         }

      }


   };


} // namespace


// A component's form in a real window: its boxes and labels are children of the panel; a real
// click on the second box enables that implementation through the component, and the label
// beside it shows its name.
TEST(ComponentFormWindow, ABoxClickedInAWindowEnablesItsImplementation)
{
   label_window window;
   window.m_fixture.m_psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto pcomponent = ::pointer < window_form_component >::adopt(new window_form_component());
   pcomponent->m_pcontext = window.m_fixture.m_psystem->m_pcontext;
   pcomponent->m_strName = "draw2d";
   for (auto psz : { "gdiplus", "direct2d" })
   {
      pcomponent->m_straAllImplementations.add(psz);
      pcomponent->m_straFoundImplementations.add(psz);
   }
   auto plistener = ::pointer < enable_listener >::adopt(new enable_listener());
   pcomponent->add_listener(plistener);
   pcomponent->_001CreateForm(window.m_ppanel);
   ::pointer_array < ::user::interaction > interactiona;
   for (auto p = window.m_ppanel->first_child(); ::is_set(p); p = window.m_ppanel->next_sibling(p))
   {
      interactiona.add(dynamic_cast < ::user::interaction * >(p));
   }
   ASSERT_EQ(interactiona.get_count(), 4);
   for (int iRow = 0; iRow < 2; iRow++)
   {
      interactiona[iRow * 2]->place({ 10, 10 + 40 * iRow, 34, 34 + 40 * iRow }, ::user::e_layout_sketch);
      auto pstill = dynamic_cast < ::user::still * >(interactiona[iRow * 2 + 1].m_p);
      ASSERT_NE(pstill, nullptr);
      pstill->m_pfont = window.make_font();
      pstill->m_iColorText = (int) 0xFF0000FFu;
      pstill->m_iColorTextStatus = 0;
      pstill->set_alignment(0x11);
      pstill->place({ 40, 10 + 40 * iRow, 300, 34 + 40 * iRow }, ::user::e_layout_sketch);
      window.m_interactiona.add(interactiona[iRow * 2]);
      window.m_interactiona.add(pstill);
   }
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   ::rectangle_i32 rectangleDrawn;
   EXPECT_GT(window.drawn({ 40, 50, 300, 74 }, rectangleDrawn), 40) << "the second label's text";
   EXPECT_GT(rectangleDrawn.width(), 80) << "Enable \"direct2d\"";
   window.click(22, 62);
   EXPECT_EQ(plistener->m_straEnabled, (std::vector < std::string > { "direct2d" }));
   EXPECT_TRUE(pcomponent->is_implementation_enabled("direct2d"));
   EXPECT_FALSE(pcomponent->is_implementation_enabled("gdiplus"));
   EXPECT_EQ(pcomponent->m_pserver->m_mapValue["draw2d_direct2d"], std::string("\x01\0\0\0", 4)) << "the choice is stored";
   EXPECT_EQ(dynamic_cast < ::user::check_box * >(interactiona[2].m_p)->echeck(), ::user::e_check_checked);
   ASSERT_TRUE(window.redraw_and_wait());
   interactiona[0]->kill_timer(10010);
   interactiona[2]->kill_timer(10010);
   pcomponent->finalize();
   window.m_fixture.m_psystem->m_papplication.release();
   window.m_fixture.m_psystem->m_pcontext = nullptr;
}
