#include "windowing_fixture.h"

#include "veru/draw2d/graphics.h"
#include "veru/graphics/buffer_item.h"
#include "veru/graphics/graphics.h"
#include "veru/image/image.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/graphics_thread.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>


namespace
{


   constexpr COLORREF g_crFill = RGB(0, 0, 255);
   constexpr COLORREF g_crCorner = RGB(0, 255, 0);
   constexpr int g_iCorner = 12;


   // Fills its client blue and marks the bottom-right corner of its own size green.
   class corner_marking_element :
      public ::user::interaction
   {
   public:


      bool draw_with_custom_drawer(::draw2d::graphics * pgraphics) override
      {

         const double cx = m_sizeClient.cx;

         const double cy = m_sizeClient.cy;

         pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, cx, cy }, ::color::color(0, 0, 255, 255));

         pgraphics->fill_rectangle(::rectangle_type < double >{ cx - g_iCorner, cy - g_iCorner, cx, cy }, ::color::color(0, 255, 0, 255));

         return true;

      }


   };


   ::rectangle_i32 client_screen_rectangle(HWND hwnd)
   {

      RECT rectClient{};

      GetClientRect(hwnd, &rectClient);

      POINT point{};

      ClientToScreen(hwnd, &point);

      return { (int) point.x, (int) point.y, (int) (point.x + rectClient.right), (int) (point.y + rectClient.bottom) };

   }


   struct FramedWindow :
      public ::testing::Test
   {

      ::windowing_win32_test::windowing_fixture m_fixture;
      ::pointer < corner_marking_element > m_pelement = ::pointer < corner_marking_element >::adopt(new corner_marking_element());
      HWND m_hwnd = nullptr;


      FramedWindow()
      {

         m_pelement->on_initialize(0, 0, 0);

         m_pelement->m_bFrameWindow = true;

      }


      ~FramedWindow() override
      {

         m_pelement->destroy_host_window();

      }


      ::windowing::window * window() { return m_pelement->m_pwindow; }


      // The test draws each frame itself: the window's own thread draws none.
      void create()
      {

         ASSERT_TRUE(m_pelement->create_host_window({ 120, 110, 520, 410 }));

         m_hwnd = (HWND) window()->native_handle();

         ASSERT_TRUE(IsWindow(m_hwnd));

         if (auto pgraphicsthread = window()->m_pgraphicsthread.get())
         {

            pgraphicsthread->finish();

            if (pgraphicsthread->m_thread.joinable())
            {

               pgraphicsthread->m_thread.join();

            }

         }

         ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

      }


      // The size the buffer's next frame is asked for.
      ::size_i32 requested_frame_size()
      {

         auto pbuffer = window()->defer_create_graphics();

         std::lock_guard lock(pbuffer->m_mutexBuffer);

         int iPassCode = 4;

         auto pitem = pbuffer->on_begin_draw(iPassCode);

         return pitem ? ::size_i32(pitem->m_size.cx, pitem->m_size.cy) : ::size_i32();

      }


      // One frame drawn and presented as the graphics thread does.
      void draw_and_present()
      {

         ASSERT_TRUE(window()->draw_into_buffer());

         window()->graphics_thread_update_screen();

      }


      COLORREF window_pixel(int x, int y)
      {

         auto hdc = GetDC(m_hwnd);

         const COLORREF cr = GetPixel(hdc, x, y);

         ReleaseDC(m_hwnd, hdc);

         return cr;

      }


   };


} // namespace


TEST_F(FramedWindow, ASystemResizeOrMoveBecomesTheSketchAndTheDesignAndSizesTheNextFrame)
{

   create();

   struct case_t { const char * pszWhat; int x; int y; int cx; int cy; bool bMoveWindow; };

   const case_t cases[] =
   {
      { "SetWindowPos larger", 200, 150, 700, 520, false },
      { "MoveWindow smaller", 260, 240, 360, 250, true },
      { "SetWindowPos larger again", 40, 30, 900, 640, false },
   };

   for (auto & c : cases)
   {

      if (c.bMoveWindow)
      {

         MoveWindow(m_hwnd, c.x, c.y, c.cx, c.cy, TRUE);

      }
      else
      {

         SetWindowPos(m_hwnd, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);

      }

      const auto rectangleClient = client_screen_rectangle(m_hwnd);

      for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design, ::user::e_layout_window })
      {

         auto & state = m_pelement->m_layout.state(elayout);

         EXPECT_EQ(state.m_point, rectangleClient.top_left()) << c.pszWhat << ", state " << (int) elayout;

         EXPECT_EQ(state.m_size, rectangleClient.size()) << c.pszWhat << ", state " << (int) elayout;

      }

      EXPECT_EQ(requested_frame_size(), rectangleClient.size()) << c.pszWhat;

      RECT rect{};

      GetWindowRect(m_hwnd, &rect);

      EXPECT_EQ(rect.right - rect.left, c.cx) << c.pszWhat << ": the element asked for no other placement";

   }

}


TEST_F(FramedWindow, AFrameDrawnAfterAResizeFillsTheWholeNewClientArea)
{

   create();

   // Resized before its first frame: nothing but the configure notices tells the element.
   SetWindowPos(m_hwnd, nullptr, 100, 80, 760, 560, SWP_NOZORDER | SWP_NOACTIVATE);

   draw_and_present();

   RECT rectClient{};

   GetClientRect(m_hwnd, &rectClient);

   const int cx = rectClient.right;

   const int cy = rectClient.bottom;

   ASSERT_GT(cx, 400);

   EXPECT_EQ(window_pixel(1, 1), g_crFill);

   EXPECT_EQ(window_pixel(cx / 2, cy / 2), g_crFill);

   EXPECT_EQ(window_pixel(cx - 1, cy - 1), g_crCorner) << "the corner of the new size is shown";

   EXPECT_EQ(window_pixel(cx - g_iCorner - 1, cy - 1), g_crFill);

   // The buffer's picture keeps its room; only the window's size is presented.
   auto pitem = window()->m_pgraphics->get_screen_item();

   ASSERT_NE(pitem, nullptr);

   EXPECT_EQ(pitem->m_sizeScreen, ::size_i32(cx, cy));

   EXPECT_GE(pitem->m_pimage->m_size.cx, 1920);

   EXPECT_GE(pitem->m_pimage->m_size.cy, 1080);

   EXPECT_EQ(window()->m_sizeBufferItem, ::size_i32(cx, cy));

}
