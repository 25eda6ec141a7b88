#include "spine_fixture.h"
#include "../../draw2d_gdiplus/nano2d/pointer_lock.h"

#include "../../veru/platform/managed_system.h"
#include "veru/function/callable_function.h"
#include "veru/signal/signal.h"
#include "veru/write_text/font_topic.h"

#include "veru/atom/atom.h"
#include "veru/micro/main_window.h"
#include "veru/micro/user.h"
#include "veru/payload/payload.h"
#include "veru/user/input/mouse.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru_windowing_win32/windowing/window.h"

#include <atomic>
#include <thread>
#include <vector>


void nano_graphics_gdi_factory(::factory::factory * pfactory);


namespace
{


   // A main window that records what its native window hands it.
   class nano_recording_main_window :
      public ::micro::main_window
   {
   public:


      std::vector < long long > m_iaClick;
      int m_iCreate = 0;
      int m_iDraw = 0;
      int m_iRightDownUnhandled = 0;
      bool m_bHandleRightDown = false;


      void on_create() override { m_iCreate++; }

      void draw_background(::nano::graphics::device * pdevice) override { m_iDraw++; }

      void on_click(const ::payload & payloadItem, ::user::mouse * pmouse) override
      {

         auto atom = payloadItem.as_atom();

         m_iaClick.push_back(atom.m_etype == 10 ? atom.m_iId : -1);

      }

      void on_right_button_down(::user::mouse * pmouse) override { pmouse->m_bHandled = m_bHandleRightDown; }

      void on_right_button_down_unhandled(::user::mouse * pmouse) override { m_iRightDownUnhandled++; }


   };


   class nano_counting_window :
      public ::win32::veru::windowing::window
   {
   public:


      int m_iMouseEnter = 0;


      void on_window_mouse_enter() override { m_iMouseEnter++; }


   };


   class NanoWindow :
      public spine_fixture
   {
   public:


      ::pointer < nano_recording_main_window > m_pmainwindow;
      ::pointer < nano_counting_window > m_pwindow;


      void SetUp() override
      {

         spine_fixture::SetUp();

         ::nano_graphics_gdi_factory(m_psystem->m_pfactoryProcess);

         ::micro::system_user()->m_ptheme.release();

         m_pmainwindow = ::pointer < nano_recording_main_window >::adopt(new nano_recording_main_window());

         m_pmainwindow->m_rectangle = { 100, 100, 400, 300 };

         m_pwindow = ::pointer < nano_counting_window >::adopt(new nano_counting_window());

         m_pmainwindow->set_veru_windowing_window(m_pwindow);

      }


      void TearDown() override
      {

         if (m_pwindow->native_window_exists())
         {

            m_pwindow->destroy_window();

         }

         m_pmainwindow->finalize();

         m_pwindow.release();

         m_pmainwindow.release();

         ::micro::system_user()->m_ptheme.release();

         spine_fixture::TearDown();

      }


      HWND shown()
      {

         m_pwindow->show_window();

         spine_pump_thread_messages();

         return (HWND) m_pwindow->native_handle();

      }


   };


   class NanoWindowOnManagedSystem :
      public NanoWindow
   {
   public:


      ::pointer < ::platform::system > new_system() override
      {

         return ::pointer < ::managed_system >::adopt(new ::managed_system());

      }


   };


} // namespace


TEST_F(NanoWindow, ShowingCreatesTheNativeWindowOfTheClassAtTheRectangle)
{

   ASSERT_FALSE(m_pwindow->native_window_exists());

   auto hwnd = shown();

   ASSERT_TRUE(::IsWindow(hwnd));

   EXPECT_TRUE(::IsWindowVisible(hwnd));

   EXPECT_EQ(m_pmainwindow->m_iCreate, 1);

   wchar_t wszClass[64]{};

   ::GetClassNameW(hwnd, wszClass, 64);

   EXPECT_STREQ(wszClass, L"veru_window_class");

   WNDCLASSEXW wndclass{};

   wndclass.cbSize = sizeof(wndclass);

   ASSERT_TRUE(::GetClassInfoExW(::GetModuleHandleW(nullptr), L"veru_window_class", &wndclass));

   EXPECT_EQ(wndclass.style, (UINT) CS_DBLCLKS);

   EXPECT_EQ(wndclass.hbrBackground, (HBRUSH) (COLOR_WINDOW + 1));

   EXPECT_EQ(::GetWindowLongW(hwnd, GWL_STYLE) & (WS_POPUP | WS_SYSMENU), WS_POPUP | WS_SYSMENU);

   EXPECT_FALSE(::GetWindowLongW(hwnd, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_DLGMODALFRAME)) << "no extended style but the top-most one";

   RECT rect{};

   ::GetWindowRect(hwnd, &rect);

   EXPECT_EQ(rect.left, 100);
   EXPECT_EQ(rect.top, 100);
   EXPECT_EQ(rect.right, 400);
   EXPECT_EQ(rect.bottom, 300);

   EXPECT_GE(m_pmainwindow->m_iDraw, 1) << "the window was never painted";

}


TEST_F(NanoWindow, CloseMessageReportsCancelAndLeavesTheWindowOpen)
{

   auto hwnd = shown();

   ::SendMessageW(hwnd, WM_CLOSE, 0, 0);

   ASSERT_EQ(m_pmainwindow->m_iaClick.size(), 1u);

   EXPECT_EQ(m_pmainwindow->m_iaClick[0], 2);

   EXPECT_TRUE(::IsWindow(hwnd));

}


TEST_F(NanoWindow, HandledRightPressDoesNotReachTheUnhandledTwin)
{

   auto hwnd = shown();

   const bool baHandle[] = { false, true };

   for (auto bHandle : baHandle)
   {

      m_pmainwindow->m_bHandleRightDown = bHandle;

      m_pmainwindow->m_iRightDownUnhandled = 0;

      ::SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));

      EXPECT_EQ(m_pmainwindow->m_iRightDownUnhandled, bHandle ? 0 : 1) << "handled " << bHandle;

   }

}


TEST_F(NanoWindow, FirstMouseMoveEntersOnceUntilTheMouseLeaves)
{

   // The pointer rests over the window, where the system tracks its leave.
   ::draw2d_gdiplus_test::pointer_lock pointerlock;

   auto hwnd = shown();

   RECT rectangle{};

   ::GetWindowRect(hwnd, &rectangle);

   POINT pointOver{ rectangle.left + 10, rectangle.top + 10 };

   POINT pointBefore{};

   ::GetCursorPos(&pointBefore);

   POINT pointNow{};

   for (int i = 0; i < 200 && !(::GetCursorPos(&pointNow) && pointNow.x == pointOver.x && pointNow.y == pointOver.y); i++)
   {

      ::SetCursorPos(pointOver.x, pointOver.y);

      ::Sleep(10);

   }

   ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));

   TRACKMOUSEEVENT trackmouseevent{ sizeof(trackmouseevent), TME_QUERY };

   ::TrackMouseEvent(&trackmouseevent);

   EXPECT_EQ(hwnd, trackmouseevent.hwndTrack) << "the mouse's leave is asked for";

   EXPECT_TRUE(trackmouseevent.dwFlags & TME_LEAVE);

   ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));

   EXPECT_EQ(m_pwindow->m_iMouseEnter, 1);

   ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);

   ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));

   EXPECT_EQ(m_pwindow->m_iMouseEnter, 2);

   // Off the window again for whoever takes the pointer next.
   ::SetCursorPos(pointBefore.x, pointBefore.y);

}


TEST_F(NanoWindow, WorkAreaChangeRedrawsAndThemeChangeDoesNot)
{

   auto hwnd = shown();

   auto iDraw = m_pmainwindow->m_iDraw;

   ::SendMessageW(hwnd, WM_SETTINGCHANGE, 0, (LPARAM) L"ImmersiveColorSet");

   EXPECT_EQ(m_pmainwindow->m_iDraw, iDraw);

   ::SendMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);

   EXPECT_EQ(m_pmainwindow->m_iDraw, iDraw + 1);

}


TEST_F(NanoWindow, DestroyingTheWindowDestroysTheNativeOneAndLeavesTheWindowing)
{

   auto hwnd = shown();

   ASSERT_GE(m_pwindowing->m_windowa.find_first(m_pwindow.m_p), 0);

   m_pwindow->destroy_window();

   EXPECT_FALSE(::IsWindow(hwnd));

   EXPECT_LT(m_pwindowing->m_windowa.find_first(m_pwindow.m_p), 0);

   EXPECT_TRUE(m_pwindow->has_flag(::e_flag_finalized));

}


TEST_F(NanoWindow, HidingTheCursorAndTheCaptureActOnTheNativeWindow)
{

   auto hwnd = shown();

   ASSERT_TRUE(::IsWindowVisible(hwnd));

   // Only the size-all cursor is the window's own.
   const HCURSOR hcursorArrow = ::LoadCursorW(nullptr, IDC_ARROW);

   ::SetCursor(hcursorArrow);

   m_pwindow->set_cursor(::e_cursor_arrow);

   EXPECT_EQ(::GetCursor(), hcursorArrow);

   m_pwindow->set_cursor((::enum_cursor) 18);

   EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZEALL));

   ::SetCursor(hcursorArrow);

   ::SetCapture(hwnd);

   ASSERT_EQ(::GetCapture(), hwnd);

   m_pwindow->release_mouse_capture();

   EXPECT_EQ(::GetCapture(), nullptr);

   m_pwindow->hide_window();

   EXPECT_FALSE(::IsWindowVisible(hwnd));

}


TEST_F(NanoWindow, ADestroyAskedFromAnotherThreadDestroysTheNativeWindowOnItsOwnThread)
{

   auto hwnd = shown();

   std::atomic < bool > bDone{ false };

   std::thread thread([&]()
   {

      m_pwindow->destroy_window();

      bDone = true;

   });

   while (!bDone)
   {

      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);

      spine_pump_thread_messages();

   }

   thread.join();

   EXPECT_FALSE(::IsWindow(hwnd));

   EXPECT_TRUE(m_pwindow->has_flag(::e_flag_finalized));

}


TEST_F(NanoWindowOnManagedSystem, FontChangeIsFiredOnTheSystemsManagerAndRedraws)
{

   auto pmanager = dynamic_cast < ::manager * >(m_psystem.get());

   ASSERT_NE(pmanager, nullptr);

   int iFired = 0;

   pmanager->get_signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed))->add_function_subscriber(
      ::function_of < void(::topic *, ::handler_context *) >([&iFired](::topic *, ::handler_context *) { iFired++; }));

   auto hwnd = shown();

   auto iDraw = m_pmainwindow->m_iDraw;

   ::SendMessageW(hwnd, WM_FONTCHANGE, 0, 0);

   EXPECT_EQ(iFired, 1) << "once per message";

   EXPECT_EQ(m_pmainwindow->m_iDraw, iDraw + 1);

}
