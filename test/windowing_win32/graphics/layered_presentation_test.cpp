#include "../../draw2d_gdiplus/gdiplus_test_support.h"
#include "../../veru/trace/trace_test_support.h"

#include "draw2d_gdiplus/image/image.h"
#include "veru/exception/exception.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/graphics_thread.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "windowing_win32/graphics/buffer.h"
#include "windowing_win32/graphics/layered_presentation.h"
#include "windowing_win32/graphics/layered_window_buffer.h"
#include "windowing_win32/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   namespace presentation = ::windowing_win32::layered_presentation;


   TEST(LayeredPresentation, TheDibCoversTheDesktopAndOnlyEverGrows)
   {

      struct case_t { ::size_i32 sizeAllocated; ::size_i32 sizeItem; ::size_i32 sizeExpected; };

      const ::size_i32 sizeDesktop(1920, 1080);

      const case_t cases[] = {
         { { 0, 0 }, { 800, 600 }, { 1920, 1080 } },
         { { 1920, 1080 }, { 1000, 700 }, { 1920, 1080 } },
         { { 1920, 1080 }, { 2400, 900 }, { 2400, 1080 } },
         { { 2400, 1080 }, { 2000, 1300 }, { 2400, 1300 } },
         { { 2400, 1300 }, { 800, 600 }, { 2400, 1300 } },
      };

      for (const auto & c : cases)
      {

         EXPECT_EQ(presentation::allocation_size(c.sizeAllocated, c.sizeItem, sizeDesktop), c.sizeExpected) << c.sizeItem.cx << "x" << c.sizeItem.cy;

      }

   }


   TEST(LayeredPresentation, ASizeDisagreementIsToleratedForOneSecondAfterTheLastFrame)
   {

      struct case_t { long long iNanoseconds; presentation::enum_size_disagreement e; };

      const case_t cases[] = {
         { 0, presentation::e_size_disagreement_skip },
         { 1'000'000'000LL, presentation::e_size_disagreement_skip },
         { 1'000'000'001LL, presentation::e_size_disagreement_throw },
         { 1'500'000'000LL, presentation::e_size_disagreement_throw },
      };

      for (const auto & c : cases)
      {

         EXPECT_EQ(presentation::size_disagreement(c.iNanoseconds), c.e) << c.iNanoseconds;

      }

   }


   TEST(LayeredPresentation, PlacementRunsForANewRectangleAZOrderOrActivationRequestOrAShowOrHideToDo)
   {

      struct case_t { ::rectangle_i32 rectangleRequested; bool bVisible; unsigned int uFlags; bool bNeeded; };

      const ::rectangle_i32 rectangle(10, 20, 110, 70);

      const unsigned int uQuiet = SWP_NOZORDER | SWP_NOACTIVATE;

      const case_t cases[] = {
         { rectangle, true, uQuiet, false },
         { { 11, 20, 111, 70 }, true, uQuiet, true },
         { { 10, 20, 110, 71 }, true, uQuiet, true },
         { rectangle, true, SWP_NOACTIVATE, true },
         { rectangle, true, SWP_NOZORDER, true },
         { rectangle, true, uQuiet | SWP_HIDEWINDOW, true },
         { rectangle, false, uQuiet | SWP_HIDEWINDOW, false },
         { rectangle, false, uQuiet | SWP_SHOWWINDOW, true },
         { rectangle, true, uQuiet | SWP_SHOWWINDOW, false },
      };

      for (const auto & c : cases)
      {

         EXPECT_EQ(presentation::placement_needed(rectangle, c.rectangleRequested, c.bVisible, c.uFlags), c.bNeeded) << std::hex << c.uFlags << (c.bVisible ? " visible" : " hidden");

      }

   }


   TEST(LayeredPresentation, WindowsParkedAtMinus16384OrMinimisedOrHiddenAreNotPresented)
   {

      struct case_t { bool bVisible; bool bIconic; ::point_i32 point; bool bPresented; };

      const case_t cases[] = {
         { true, false, { -16384, 0 }, false },
         { true, false, { -16383, 0 }, true },
         { true, false, { 0, -16384 }, false },
         { true, false, { -20000, -20000 }, false },
         { true, true, { 0, 0 }, false },
         { false, false, { 0, 0 }, false },
         { true, false, { 0, 0 }, true },
      };

      for (const auto & c : cases)
      {

         EXPECT_EQ(presentation::presented(c.bVisible, c.bIconic, c.point), c.bPresented) << c.point.x << ", " << c.point.y;

      }

   }


   // Maximised is presented (the table above: only minimised or hidden is not) but not moved.
   TEST(LayeredPresentation, AMinimisedOrMaximisedWindowIsNotPlaced)
   {

      struct case_t { bool bNeeded; bool bIconic; bool bZoomed; bool bApplied; };

      const case_t cases[] = {
         { true, false, false, true },
         { true, true, false, false },
         { true, false, true, false },
         { false, false, false, false },
      };

      for (const auto & c : cases)
      {

         EXPECT_EQ(presentation::placement_applied(c.bNeeded, c.bIconic, c.bZoomed), c.bApplied) << c.bNeeded << c.bIconic << c.bZoomed;

      }

      EXPECT_TRUE(presentation::presented(true, false, { 0, 0 })) << "a maximised window is presented";

   }


   TEST(LayeredPresentation, AnAppliedPlacementIsConsumed)
   {

      EXPECT_EQ(presentation::consumed_flags(SWP_SHOWWINDOW | SWP_NOSIZE), (unsigned int) (SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));

      EXPECT_EQ(presentation::consumed_flags(SWP_HIDEWINDOW | SWP_NOZORDER), (unsigned int) (SWP_NOZORDER | SWP_NOACTIVATE));

      EXPECT_FALSE(presentation::placement_needed({ 0, 0, 10, 10 }, { 0, 0, 10, 10 }, false, presentation::consumed_flags(SWP_SHOWWINDOW)));

   }


   TEST(LayeredWindowMemory, TheLastReferenceFreesTheBufferWithItsDib)
   {

      struct counted_buffer :
         public ::windowing_win32::layered_window_buffer
      {

         int * m_piFreed = nullptr;

         ~counted_buffer() override { (*m_piFreed)++; }

      };

      int iFreed = 0;

      auto pbuffer = ::pointer < counted_buffer >::adopt(new counted_buffer());

      pbuffer->m_piFreed = &iFreed;

      ASSERT_TRUE(pbuffer->allocate({ 64, 32 }));

      pbuffer.release();

      EXPECT_EQ(iFreed, 1) << "the buffer object itself is freed, not only its memory DC and DIB";

   }


   // A popup with WS_EX_LAYERED: its frames go out through UpdateLayeredWindow.
   class layered_test_window :
      public ::windowing_win32::window
   {
   public:


      void get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle) override
      {

         uExStyle = WS_EX_LAYERED;

         uStyle = WS_POPUP;

      }


   };


   class redraw_counting_interaction :
      public ::user::interaction
   {
   public:


      int m_iPostRedraw = 0;


      void post_redraw(bool bAscendants) override
      {

         m_iPostRedraw++;

         ::user::interaction::post_redraw(bAscendants);

      }


   };


   // An image that never lets itself be laid over someone else's pixels.
   class unhosted_image :
      public ::draw2d_gdiplus::image
   {
   public:


      bool create_over(const ::image::pixmap *) override { return false; }


   };


   struct LayeredWindowBuffer :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::trace_test::recording_tracer m_tracer;
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < redraw_counting_interaction > m_pelement = ::pointer < redraw_counting_interaction >::adopt(new redraw_counting_interaction());


      LayeredWindowBuffer()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         m_pelement->on_initialize(0, 0, 0);

      }


      ~LayeredWindowBuffer() override
      {

         m_pelement->destroy_host_window();

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            windowing_win32_factory(pfactory);

         }

      }


      HWND create(bool bLayered, const ::rectangle_i32 & rectangle)
      {

         if (bLayered)
         {

            for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
            {

               pfactory->add_factory_item < layered_test_window, ::veru::windowing::window >();

            }

         }

         if (!m_pelement->create_host_window(rectangle))
         {

            return nullptr;

         }

         // The test draws and presents each frame itself: the window's own thread draws none.
         if (auto pgraphicsthread = m_pelement->m_pwindow->m_pgraphicsthread.get())
         {

            pgraphicsthread->finish();

            if (pgraphicsthread->m_thread.joinable())
            {

               pgraphicsthread->m_thread.join();

            }

         }

         // The element asks for nothing the native window does not show already: the frames
         // place only what a test sets.
         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design, ::user::e_layout_window })
         {

            auto & state = m_pelement->m_layout.state(elayout);

            state.m_point = rectangle.top_left();

            state.m_size = rectangle.size();

            state.m_edisplay = ::e_display_normal;

         }

         return (HWND) m_pelement->m_pwindow->native_handle();

      }


      ::windowing_win32::window * window() { return dynamic_cast < ::windowing_win32::window * >(m_pelement->m_pwindow.m_p); }

      ::windowing_win32::buffer * buffer() { return dynamic_cast < ::windowing_win32::buffer * >(window()->defer_create_graphics()); }

      ::graphics::buffer_item * item() { return buffer()->get_buffer_item(); }

      // What the element asks for is what the native window shows.
      void set_display(::enum_display edisplay)
      {

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design, ::user::e_layout_window })
         {

            m_pelement->m_layout.state(elayout).m_edisplay = edisplay;

         }

      }


      ::windowing_win32::layered_window_buffer * os_buffer() { return dynamic_cast < ::windowing_win32::layered_window_buffer * >(item()->m_pparticleOsBuffer.m_p); }


      // The frame the next pass draws, asked for at the size.
      bool prepare(const ::size_i32 & size)
      {

         item()->m_size = size;

         return buffer()->_on_begin_draw(item());

      }


      // One frame of a colour, drawn and presented where the window stands.
      void present(const ::size_i32 & size, int iR, int iG, int iB)
      {

         prepare(size);

         item()->m_pimage->fill_argb(255, iR, iG, iB);

         item()->m_pointScreen = window()->m_rectangleWindow.top_left();

         item()->m_sizeScreen = window()->m_rectangleWindow.size();

         buffer()->on_update_screen(item());

      }


      unsigned int dib_pixel(int x, int y)
      {

         auto & pixmap = os_buffer()->m_pixmap;

         return *(unsigned int *) ((unsigned char *) pixmap.m_pimage32 + (long long) y * pixmap.m_iScan + x * 4);

      }


   };


} // namespace


TEST_F(LayeredWindowBuffer, ALayeredWindowPresentsAnOpaqueRedFrameAndHoldsItsWindowDc)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ASSERT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   present({ 64, 64 }, 255, 0, 0);

   ASSERT_NE(os_buffer(), nullptr);

   EXPECT_TRUE(buffer()->m_bPresented) << "UpdateLayeredWindow answered FALSE";

   EXPECT_TRUE(buffer()->m_bHosted);

   EXPECT_EQ(item()->m_pimage->m_pimage32, os_buffer()->m_pixmap.m_pimage32) << "the frame is drawn straight into the DIB";

   EXPECT_EQ(dib_pixel(0, 0), 0xFFFF0000u);

   EXPECT_EQ(dib_pixel(63, 63), 0xFFFF0000u);

   EXPECT_EQ(os_buffer()->m_pixmap.m_sizeRaw, ::size_i32(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)));

   ASSERT_TRUE(buffer()->m_bWindowDcHeld);

   const HDC hdc = buffer()->m_hdcWindow;

   buffer()->m_bPresented = false;

   present({ 64, 64 }, 0, 0, 255);

   EXPECT_TRUE(buffer()->m_bPresented);

   EXPECT_EQ(buffer()->m_hdcWindow, hdc);

   EXPECT_EQ(dib_pixel(10, 10), 0xFF0000FFu);

   EXPECT_FALSE(buffer()->is_single_buffer_mode()) << "two frames: one is drawn while the other is shown";

   const HGDIOBJ hbitmap = (HGDIOBJ) os_buffer()->m_hbitmap;

   const HGDIOBJ hdcMemory = (HGDIOBJ) os_buffer()->m_hdcMemory;

   buffer()->destroy_buffer();

   EXPECT_EQ(GetObjectType(hbitmap), 0u) << "the DIB is deleted with the buffer";

   EXPECT_EQ(GetObjectType(hdcMemory), 0u) << "and its memory device context";

   EXPECT_EQ(buffer()->m_hdcWindow, nullptr) << "the held device context goes back with the buffer";

   EXPECT_FALSE(buffer()->m_bWindowDcHeld);

}


TEST_F(LayeredWindowBuffer, GrowingWithinTheDesktopKeepsTheFirstDibAndALargerWindowGrowsItForGood)
{

   const HWND hwnd = create(true, { 0, 0, 800, 600 });

   ASSERT_TRUE(IsWindow(hwnd));

   prepare({ 800, 600 });

   const auto hbitmapFirst = os_buffer()->m_hbitmap;

   const ::size_i32 sizeDesktop(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));

   ASSERT_EQ(os_buffer()->m_pixmap.m_sizeRaw, sizeDesktop);

   prepare({ 1000, 700 });

   EXPECT_EQ(os_buffer()->m_hbitmap, hbitmapFirst);

   EXPECT_EQ(os_buffer()->m_pixmap.m_size, ::size_i32(1000, 700));

   EXPECT_EQ(item()->m_pimage->m_size, ::size_i32(1000, 700)) << "the window's size, not the double buffer's";

   const ::size_i32 sizeLarge(sizeDesktop.cx + 100, sizeDesktop.cy + 50);

   prepare(sizeLarge);

   EXPECT_EQ(os_buffer()->m_pixmap.m_sizeRaw, sizeLarge);

   prepare({ 640, 480 });

   EXPECT_EQ(os_buffer()->m_pixmap.m_sizeRaw, sizeLarge);

   EXPECT_EQ(os_buffer()->m_pixmap.m_size, ::size_i32(640, 480));

}


TEST_F(LayeredWindowBuffer, AFrameOfAnotherSizeThanRequestedIsSkippedWithARedrawThenThrowsAfterASecond)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   present({ 64, 64 }, 255, 0, 0);

   ASSERT_TRUE(buffer()->m_bPresented);

   buffer()->m_bPresented = false;

   const int iRedraws = m_pelement->m_iPostRedraw;

   window()->m_rectangleWindow = { 60, 60, 130, 124 };

   present({ 64, 64 }, 0, 255, 0);

   EXPECT_FALSE(buffer()->m_bPresented);

   EXPECT_EQ(m_pelement->m_iPostRedraw, iRedraws + 1);

   EXPECT_EQ(m_tracer.count_containing("Requested size is different of buffer size."), 1);

   EXPECT_EQ(m_tracer.count_containing("Requested size: (70, 64)"), 1);

   EXPECT_EQ(m_tracer.count_containing("Buffer size: (64, 64)"), 1);

   buffer()->m_iLastPresentNanoseconds = ::veru::time::now_in_nanoseconds() - 1'500'000'000LL;

   EXPECT_THROW(present({ 64, 64 }, 0, 255, 0), ::exception);

}


TEST_F(LayeredWindowBuffer, AWindowParkedAtMinus16384IsPlacedButNotPresented)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   for (int x : { -16384, -16383 })
   {

      buffer()->m_bPresented = false;

      window()->m_rectangleWindow = { x, 60, x + 64, 124 };

      present({ 64, 64 }, 255, 0, 0);

      RECT rect{};

      GetWindowRect(hwnd, &rect);

      EXPECT_EQ(rect.left, x);

      EXPECT_EQ(buffer()->m_bPresented, x > -16384) << x;

   }

}


TEST_F(LayeredWindowBuffer, AHiddenWindowAskedToShowIsShownAndPresentedInOneFrameAndThePlacementIsConsumed)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ASSERT_FALSE(IsWindowVisible(hwnd));

   window()->m_uPendingPositionFlags = SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE;

   present({ 64, 64 }, 255, 0, 0);

   EXPECT_TRUE(IsWindowVisible(hwnd));

   EXPECT_TRUE(buffer()->m_bPresented);

   // The show itself may record a new placement on the window's thread; none asks for more.
   const unsigned int uFlags = window()->m_uPendingPositionFlags;

   EXPECT_EQ(uFlags & (SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW), (unsigned int) (SWP_NOZORDER | SWP_NOACTIVATE)) << std::hex << uFlags;

   m_tracer.m_linea.clear();

   present({ 64, 64 }, 255, 0, 0);

   EXPECT_EQ(m_tracer.count_containing("windowing_win32::buffer !IsIconic"), 0) << "placed again";

}


TEST_F(LayeredWindowBuffer, AnImageThatRefusesHostingIsMadeAtTheItemSizeAndCopied)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   auto pimage = ::pointer < unhosted_image >::adopt(new unhosted_image());

   pimage->initialize(buffer());

   item()->m_pimage = pimage;

   present({ 64, 64 }, 0, 255, 0);

   EXPECT_FALSE(buffer()->m_bHosted);

   EXPECT_EQ(pimage->m_size, ::size_i32(64, 64));

   EXPECT_TRUE(buffer()->m_bPresented);

   EXPECT_EQ(dib_pixel(5, 5), 0xFF00FF00u);

   // The copy stays within the visible part: the DIB row below it keeps what it holds.
   auto & pixmap = os_buffer()->m_pixmap;

   *(unsigned int *) ((unsigned char *) pixmap.m_pimage32 + 64LL * pixmap.m_iScan + 5 * 4) = 0x12345678u;

   *(unsigned int *) ((unsigned char *) pixmap.m_pimage32 + 5LL * pixmap.m_iScan + 64 * 4) = 0x12345678u;

   present({ 64, 64 }, 0, 255, 0);

   EXPECT_EQ(dib_pixel(5, 64), 0x12345678u);

   EXPECT_EQ(dib_pixel(64, 5), 0x12345678u);

}


TEST_F(LayeredWindowBuffer, AWindowWithoutTheLayeredStyleNeverGetsADib)
{

   const HWND hwnd = create(false, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ASSERT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);

   item()->m_size = { 64, 64 };

   EXPECT_TRUE(buffer()->update_buffer(item()));

   EXPECT_EQ(os_buffer(), nullptr);

   prepare({ 64, 64 });

   EXPECT_EQ(item()->m_pimage->m_size, ::size_i32(1920, 1080)) << "the double buffer's picture";

   item()->m_sizeScreen = { 64, 64 };

   buffer()->on_update_screen(item());

   EXPECT_EQ(os_buffer(), nullptr);

   EXPECT_FALSE(buffer()->m_bPresented);

}


TEST_F(LayeredWindowBuffer, AWindowWithoutTheLayeredStyleIsRepaintedWithoutAskingForAnotherFrame)
{

   const HWND hwnd = create(false, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   MSG msg;

   while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
   {

      DispatchMessageW(&msg);

   }

   item()->m_size = { 64, 64 };

   item()->m_sizeScreen = { 64, 64 };

   auto & iRedrawCount = window()->m_pgraphicsthread->m_iRedrawCount;

   const int iBefore = iRedrawCount;

   // The presentation's own repaint: asking for a frame here would present and repaint again.
   buffer()->on_update_screen(item());

   EXPECT_EQ(iRedrawCount, iBefore);

   // A paint the system asks for still asks for a frame.
   InvalidateRect(hwnd, nullptr, FALSE);

   UpdateWindow(hwnd);

   EXPECT_EQ(iRedrawCount, iBefore + 1);

   ShowWindow(hwnd, SW_HIDE);

}


TEST_F(LayeredWindowBuffer, AMinimisedWindowIsNeitherMovedNorPresentedButItsRectangleIsRefreshed)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWMINNOACTIVE);

   set_display(::e_display_iconic);

   ASSERT_TRUE(IsIconic(hwnd));

   RECT rectBefore{};

   GetWindowRect(hwnd, &rectBefore);

   buffer()->m_bPresented = false;

   window()->m_rectangleWindow = { 70, 70, 134, 134 };

   present({ 64, 64 }, 255, 0, 0);

   RECT rectAfter{};

   GetWindowRect(hwnd, &rectAfter);

   EXPECT_EQ(rectAfter.left, rectBefore.left) << "moved";

   EXPECT_FALSE(buffer()->m_bPresented);

   EXPECT_EQ(window()->m_rectangleWindow, ::rectangle_i32(rectAfter.left, rectAfter.top, rectAfter.right, rectAfter.bottom));

}


TEST_F(LayeredWindowBuffer, AWindowWithAnOwnerStaysAboveAllOthers)
{

   auto pelementOwner = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   pelementOwner->on_initialize(0, 0, 0);

   ASSERT_TRUE(pelementOwner->create_host_window({ 300, 300, 400, 400 }));

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   ASSERT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);

   m_pelement->set_owner(pelementOwner);

   // A z-order request: the presentation places the window.
   window()->m_uPendingPositionFlags &= ~SWP_NOZORDER;

   present({ 64, 64 }, 255, 0, 0);

   EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);

   EXPECT_GE(m_tracer.count_containing("windowing_win32::buffer bZOrder = 1"), 1);

   m_pelement->set_owner(nullptr);

   pelementOwner->destroy_host_window();

}



TEST_F(LayeredWindowBuffer, AFrameTooLargeToDrawIsRefusedAndTheWindowPresentsAgainAtASaneSize)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   present({ 64, 64 }, 255, 0, 0);

   ASSERT_TRUE(buffer()->m_bPresented);

   const auto hbitmapFirst = os_buffer()->m_hbitmap;

   const auto sizeFirst = os_buffer()->m_pixmap.m_sizeRaw;

   for (auto size : { ::size_i32(0, 0), ::size_i32(32767, 32767) })
   {

      bool bBegun = true;

      EXPECT_NO_THROW(bBegun = prepare(size)) << size.cx << " x " << size.cy;

      EXPECT_FALSE(bBegun) << size.cx << " x " << size.cy;

      EXPECT_EQ(os_buffer()->m_hbitmap, hbitmapFirst) << size.cx << " x " << size.cy;

      EXPECT_EQ(os_buffer()->m_pixmap.m_sizeRaw, sizeFirst) << size.cx << " x " << size.cy;

   }

   EXPECT_TRUE(prepare({ 32767, 64 })) << "as wide as a window gets, the frame is still drawn";

   item()->m_pimage->fill_argb(255, 0, 255, 0);

   EXPECT_EQ(dib_pixel(32766, 63), 0xFF00FF00u);

   buffer()->m_bPresented = false;

   present({ 64, 64 }, 0, 0, 255);

   EXPECT_TRUE(buffer()->m_bPresented);

   EXPECT_EQ(dib_pixel(10, 10), 0xFF0000FFu);

}


namespace
{


   // Keeps what is posted to it, for the test to see and run.
   class holding_task :
      public ::task
   {
   public:


      std::vector < ::procedure > m_procedurea;


      void post_procedure(const ::procedure & procedure) override { m_procedurea.push_back(procedure); }


   };


} // namespace


TEST_F(LayeredWindowBuffer, AForegroundRequestWithATokenIsPostedToTheTokensTaskAndConsumed)
{

   const HWND hwnd = create(true, { 60, 60, 124, 124 });

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   auto ptask = ::pointer < holding_task >::adopt(new holding_task());

   auto ptoken = ::pointer < ::win32::veru::windowing::activation_token >::adopt(new ::win32::veru::windowing::activation_token(ptask));

   // Asked as the element asks it: the frame's placement records it on the window.
   m_pelement->m_layout.design().m_activation = ::user::activation(0x10000, ptoken);

   present({ 64, 64 }, 255, 0, 0);

   ASSERT_EQ(ptask->m_procedurea.size(), 1u) << "the foreground is taken from the task the user's input reached";

   EXPECT_EQ(window()->m_activationPending.m_iKind, 0);

   EXPECT_FALSE(window()->m_activationPending.m_pactivationtoken);

   present({ 64, 64 }, 255, 0, 0);

   EXPECT_EQ(ptask->m_procedurea.size(), 1u) << "asked once";

   // What the foreground is afterwards is not this test's to say: other suites share the screen.
   ptask->m_procedurea.front()();

   ptask->m_procedurea.clear();

}
