#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "../../veru/user/control/thick_bar_style.h"
#include "veru/user/control/progress.h"
#include "veru/user/control/scroll_base.h"
#include "veru/user/control/scroll_bar.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>


void veru_factory(::factory::factory * pfactory);
void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int PANEL_LEFT = 60;
   constexpr int PANEL_TOP = 50;
   constexpr unsigned int PANEL_COLOUR = 0x204080;
   constexpr unsigned int TRACK_COLOUR = 0xF0F0F0;
   constexpr unsigned int THUMB_COLOUR = 0xA0A0A0;
   constexpr unsigned int THUMB_DRAG_COLOUR = 0x707070;


   // A 200 × 150 panel in its own window, its visible area filled with one colour, with the
   // corner drawn over it.
   class scrolling_panel :
      public ::user::scroll_base
   {
   public:


      ::pointer < ::scroll_base_test::thick_bar_style > m_pstyleBar = ::pointer < ::scroll_base_test::thick_bar_style >::adopt(new ::scroll_base_test::thick_bar_style());


      ::user::style_base * get_style() override { return m_pstyleBar; }


      void _001OnDraw(::draw2d::graphics * pgraphics) override
      {

         auto rectangle = get_scrolled_client_rectangle(::user::e_layout_design);

         pgraphics->fill_rectangle(::rectangle_type < double >{ (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom }, ::color::color{ 0x20, 0x40, 0x80, 255 });

         draw_scroll_corner(pgraphics);

      }


   };


   class panel_window
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < scrolling_panel > m_ppanel = ::pointer < scrolling_panel >::adopt(new scrolling_panel());


      panel_window()
      {
         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {
            veru_factory(pfactory);
            veru_windowing_win32_factory(pfactory);
            windowing_win32_factory(pfactory);
         }
         m_ppanel->on_initialize(0, 0, 0);
      }


      ~panel_window()
      {
         m_ppanel->destroy_host_window();
         m_ppanel->finalize();
      }


      HWND hwnd() const { return (HWND) m_ppanel->m_pwindow->native_handle(); }


      bool redraw_and_wait() { return ::draw2d_gdiplus_test::redraw_and_wait(m_ppanel, {}); }


      // Shown with 300 × 600 of content: both bars, laid out once the layout pass carried
      // the records to the design state.
      void show()
      {
         ASSERT_TRUE(m_ppanel->create_host_window({ PANEL_LEFT, PANEL_TOP, PANEL_LEFT + 200, PANEL_TOP + 150 }));
         m_ppanel->m_pwindow->display(::e_display_normal);
         ASSERT_TRUE(redraw_and_wait()) << "the first frame";
         m_ppanel->set_total_size(::size_i32{ 300, 600 }, ::user::e_layout_sketch);
         ASSERT_TRUE(redraw_and_wait());
         m_ppanel->set_total_size(::size_i32{ 300, 600 }, ::user::e_layout_sketch);
         ASSERT_TRUE(redraw_and_wait());
      }


      unsigned int colour(int x, int y) { return ::draw2d_gdiplus_test::native_window_colour(hwnd(), x, y); }


   };


} // namespace


// The registered bar in a real window: both bars drawn along the edges with the corner between
// them, a real wheel notch moving the content and the thumb, and the thumb dragged by real
// mouse messages.
TEST(ScrollBarWindow, TheBarsAreDrawnAndFollowTheWheelAndAThumbDrag)
{
   panel_window window;
   ASSERT_NO_FATAL_FAILURE(window.show());
   auto ppanel = window.m_ppanel;
   ASSERT_TRUE(ppanel->m_pscrollbarY) << "the factory made the vertical bar";
   ASSERT_TRUE(ppanel->m_pscrollbarX);
   EXPECT_EQ(ppanel->m_pscrollbarY->m_layout.design().rectangle(), (::rectangle_i32{ 184, 0, 200, 134 }));
   EXPECT_EQ(ppanel->m_pscrollbarX->m_layout.design().rectangle(), (::rectangle_i32{ 0, 134, 184, 150 }));
   // The vertical thumb: 134 × 150 / 600 = 34 pixels at the top.
   EXPECT_EQ(window.colour(100, 60), PANEL_COLOUR);
   EXPECT_EQ(window.colour(192, 17), THUMB_COLOUR);
   EXPECT_EQ(window.colour(192, 100), TRACK_COLOUR);
   EXPECT_EQ(window.colour(92, 142), THUMB_COLOUR) << "the horizontal thumb: 184 × 200 / 300";
   EXPECT_EQ(window.colour(170, 142), TRACK_COLOUR);
   const unsigned int uCorner = window.colour(192, 142);
   EXPECT_NEAR((int) (uCorner >> 16), (0x20 + 0x7F) / 2, 2) << std::hex << uCorner;
   EXPECT_NEAR((int) (uCorner & 0xFF), (0x80 + 0x7F) / 2, 2) << std::hex << uCorner;
   // The thumb taken 17 pixels into it and dragged 50 pixels down: its start at 50 of a
   // travel of 100 (134 less the thumb), half of the range of 450. The mouse's hit test does
   // not yet take a scrolled element's offset into account, so the drag comes first.
   SendMessageW(window.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(192, 17));
   SendMessageW(window.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(192, 17));
   SendMessageW(window.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(192, 67));
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(ppanel->get_scroll_offset_y(::user::e_layout_design), 225.0);
   EXPECT_EQ(window.colour(192, 67), THUMB_DRAG_COLOUR) << "the thumb follows the pointer";
   EXPECT_EQ(window.colour(192, 17), TRACK_COLOUR);
   SendMessageW(window.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(192, 67));
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.colour(192, 67), THUMB_COLOUR);
   EXPECT_EQ(ppanel->get_scroll_offset_y(::user::e_layout_design), 225.0);
   // One notch toward the user: the content moves on by the wheel step, to 345, and the
   // thumb with it (100 × 345 / 450: from 77). The panel's visible area stays filled.
   SendMessageW(window.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD) (short) -120), MAKELPARAM(PANEL_LEFT + 100, PANEL_TOP + 60));
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(ppanel->get_scroll_offset_y(::user::e_layout_design), 345.0);
   EXPECT_EQ(window.colour(192, 60), TRACK_COLOUR);
   EXPECT_EQ(window.colour(192, 94), THUMB_COLOUR);
   EXPECT_EQ(window.colour(100, 120), PANEL_COLOUR);
   EXPECT_EQ(window.colour(92, 142), THUMB_COLOUR) << "the horizontal bar stays at the bottom";
   EXPECT_EQ(ppanel->get_scroll_offset_x(::user::e_layout_design), 0.0);
}


namespace
{


   // A source whose scalar is half.
   class half_source :
      public ::scalar_source
   {
   public:


      ::number get_scalar(unsigned int) override { return ::number::from_double(::e_number_double, 0.5); }


   };


} // namespace


// A progress control placed at (10, 10) in a real window: its field, frame and half bar as the
// window shows them, the bar ending where half of the inside ends.
TEST(ProgressWindow, AProgressControlShowsItsRateInAWindow)
{
   panel_window window;
   ASSERT_TRUE(window.m_ppanel->create_host_window({ PANEL_LEFT, PANEL_TOP, PANEL_LEFT + 200, PANEL_TOP + 150 }));
   window.m_ppanel->m_pwindow->display(::e_display_normal);
   auto pprogress = ::pointer < ::user::progress >::adopt(new ::user::progress());
   pprogress->on_initialize(0, 0, 0);
   pprogress->m_scalar.m_psource = ::pointer < half_source >::adopt(new half_source());
   pprogress->create_as_child(window.m_ppanel);
   pprogress->place({ 10, 10, 110, 30 }, ::user::e_layout_sketch);
   pprogress->display(::e_display_normal);
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.colour(10, 10), 0x808080u) << "the frame";
   EXPECT_EQ(window.colour(109, 29), 0x808080u);
   EXPECT_EQ(window.colour(11, 11), 0x64DCB4u) << "the bar";
   EXPECT_EQ(window.colour(59, 28), 0x64DCB4u) << "the bar's last column";
   EXPECT_EQ(window.colour(60, 20), 0xEBEBEBu) << "the field past the bar";
   EXPECT_EQ(window.colour(108, 20), 0xEBEBEBu);
   EXPECT_EQ(window.colour(150, 60), PANEL_COLOUR) << "the panel around it";
   pprogress->finalize();
}
