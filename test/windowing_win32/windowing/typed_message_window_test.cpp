#include "../../draw2d_gdiplus/gdiplus_test_support.h"
#include "../../veru/factory/trace_recorder.h"
#include "../../veru/task/task_test_support.h"

#include "veru/function/callable_procedure.h"
#include "veru/message/geometry_message.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/message/particle_message.h"
#include "veru/message/window_message.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/thread/thread.h"
#include "veru/windowing/keyboard.h"
#include "veru/synchronization/happening.h"
#include "veru/windowing/window.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ios>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int WINDOW_LEFT = 120;
   constexpr int WINDOW_TOP = 80;


   // Keeps every message object its native window built for it; the close command is refused
   // so that an Alt+F4 leaves the window in place.
   class recording_element :
      public ::user::interaction
   {
   public:


      ::pointer_array < ::message::message > m_messagea;
      // Each key the element heard, with true for down; whether it takes them.
      std::vector < std::pair < long long, bool > > m_keya;
      bool m_bTakesKeys = false;


      bool on_message_key_down(long long iKey, long long, long long, const ::string &) override
      {

         m_keya.push_back({ iKey, true });

         return m_bTakesKeys;

      }


      bool on_message_key_up(long long iKey, long long, long long) override
      {

         m_keya.push_back({ iKey, false });

         return m_bTakesKeys;

      }


      void message_handler(::message::message * pmessage) override
      {

         m_messagea.add(pmessage);

         ::user::interaction::message_handler(pmessage);

      }


      bool on_message_close() override { return true; }


      // The last one of the id, or of the id and first parameter: the system sends some ids itself too.
      template < typename MESSAGE >
      MESSAGE * last_of(unsigned int uMessage, long long iWparam = -1)
      {

         for (auto i = m_messagea.get_count() - 1; i >= 0; i--)
         {

            if ((unsigned int) m_messagea[i]->m_emessage == uMessage && (iWparam < 0 || m_messagea[i]->m_wparam == (unsigned long long) iWparam))
            {

               return dynamic_cast < MESSAGE * >(m_messagea[i].m_p);

            }

         }

         return nullptr;

      }


      long long count_of(unsigned int uMessage)
      {

         long long c = 0;

         for (auto & pmessage : m_messagea)
         {

            c += (unsigned int) pmessage->m_emessage == uMessage;

         }

         return c;

      }


   };


   void pump_messages()
   {

      MSG msg;

      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {

         DispatchMessageW(&msg);

      }

   }


   // A real hidden native window of the windowing back-end, its element recording.
   struct TypedMessageWindow :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < recording_element > m_pelement = ::pointer < recording_element >::adopt(new recording_element());
      HWND m_hwnd = nullptr;


      TypedMessageWindow()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         // As in the program, the system's windowing is there before any window.
         ::veru::windowing::system_windowing_if_any();

         m_pelement->on_initialize(0, 0, 0);

      }


      void SetUp() override
      {

         ASSERT_TRUE(m_pelement->create_host_window({ WINDOW_LEFT, WINDOW_TOP, WINDOW_LEFT + 300, WINDOW_TOP + 200 }));

         m_hwnd = (HWND) m_pelement->m_pwindow->native_handle();

         ASSERT_TRUE(IsWindow(m_hwnd));

         // What the creation posted runs, as the loop would run it before anything else.
         pump_messages();

      }


      ~TypedMessageWindow() override
      {

         m_pelement->destroy_host_window();

         m_pelement->m_messagea.clear();

      }


   };


} // namespace


TEST_F(TypedMessageWindow, ASizeMessageWithAllBitsSetIsMinusOneByMinusOne)
{

   SendMessageW(m_hwnd, WM_SIZE, SIZE_RESTORED, (LPARAM) 0xFFFFFFFF);

   auto psize = m_pelement->last_of < ::message::size >(WM_SIZE);

   ASSERT_NE(psize, nullptr);

   EXPECT_EQ(psize->m_size, (::size_i32{ -1, -1 }));

   EXPECT_EQ(psize->m_pinteraction, m_pelement.m_p);

   EXPECT_EQ(psize->m_pwindow, m_pelement->m_pwindow.m_p);

   EXPECT_EQ(psize->m_oswindow, (void *) m_hwnd);

}


TEST_F(TypedMessageWindow, TheWheelTakesItsDeltaFromTheHighWordAndItsPointFromTheScreen)
{

   POINT pointOrigin{};

   ClientToScreen(m_hwnd, &pointOrigin);

   SendMessageW(m_hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD) (short) -120), MAKELPARAM(pointOrigin.x + 7, pointOrigin.y + 9));

   auto pwheel = m_pelement->last_of < ::message::mouse_wheel >(WM_MOUSEWHEEL);

   ASSERT_NE(pwheel, nullptr);

   EXPECT_EQ(pwheel->m_iWheelDelta, -120);

   EXPECT_EQ(pwheel->m_iKeyState, MK_SHIFT);

   EXPECT_EQ(pwheel->m_pointScreen, (::point_i32{ (int) pointOrigin.x + 7, (int) pointOrigin.y + 9 }));

   EXPECT_EQ(pwheel->m_pointClient, (::point_i32{ 7, 9 }));

   // A framed window's client area lies below its caption: the client origin, not the window's corner.
   m_pelement->destroy_host_window();

   m_pelement->m_bFrameWindow = true;

   ASSERT_TRUE(m_pelement->create_host_window({ WINDOW_LEFT, WINDOW_TOP, WINDOW_LEFT + 300, WINDOW_TOP + 200 }));

   auto hwndFrame = (HWND) m_pelement->m_pwindow->native_handle();

   POINT pointFrameOrigin{};

   ClientToScreen(hwndFrame, &pointFrameOrigin);

   RECT rectFrame{};

   GetWindowRect(hwndFrame, &rectFrame);

   ASSERT_NE(pointFrameOrigin.y, rectFrame.top) << "the caption takes room";

   SendMessageW(hwndFrame, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(pointFrameOrigin.x + 3, pointFrameOrigin.y + 4));

   auto pwheelFrame = m_pelement->last_of < ::message::mouse_wheel >(WM_MOUSEWHEEL);

   ASSERT_NE(pwheelFrame, nullptr);

   EXPECT_EQ(pwheelFrame->m_iWheelDelta, 120);

   EXPECT_EQ(pwheelFrame->m_pointClient, (::point_i32{ 3, 4 }));

}


TEST_F(TypedMessageWindow, KeyMessagesCarryTheirKeyDataAndTheWindowingTellsTheSidesApart)
{

   SendMessageW(m_hwnd, WM_KEYDOWN, VK_RETURN, 0x011C0001);

   auto pkeyDown = m_pelement->last_of < ::message::key >(WM_KEYDOWN);

   ASSERT_NE(pkeyDown, nullptr);

   EXPECT_EQ(pkeyDown->m_iRepeatCount, 1);

   EXPECT_EQ(pkeyDown->m_iKeyFlags, 0x011C);

   EXPECT_EQ(pkeyDown->m_iScanCode, 0x1Cu);

   EXPECT_TRUE(pkeyDown->m_bExtendedKey);

   SendMessageW(m_hwnd, WM_SYSKEYDOWN, 0x73, 0x203E0001);

   auto psyskey = m_pelement->last_of < ::message::key >(WM_SYSKEYDOWN);

   ASSERT_NE(psyskey, nullptr);

   EXPECT_EQ(psyskey->m_iKeyCode, 0x73u);

   EXPECT_EQ(psyskey->m_iVirtualKey, 0x73);

   EXPECT_EQ(psyskey->m_iRepeatCount, 1);

   EXPECT_EQ(psyskey->m_iScanCode, 0x3Eu);

   EXPECT_EQ(psyskey->m_iKeyFlags, 0x203E);

   EXPECT_FALSE(psyskey->m_bExtendedKey);

   EXPECT_TRUE(IsWindow(m_hwnd)) << "the refused close keeps the window";

   SendMessageW(m_hwnd, WM_KEYUP, VK_CONTROL, (LPARAM) 0xC11D0001);

   auto pkeyUp = m_pelement->last_of < ::message::key >(WM_KEYUP);

   ASSERT_NE(pkeyUp, nullptr);

   EXPECT_TRUE(pkeyUp->m_bExtendedKey);

   EXPECT_EQ(pkeyUp->m_iVirtualKey, VK_RCONTROL) << "the system's Win32 windowing tells the sides apart";

   using key_t = std::pair < long long, bool >;

   // The two Shift keys share their virtual key: the scan code tells them apart.
   m_pelement->m_keya.clear();

   SendMessageW(m_hwnd, WM_KEYDOWN, VK_SHIFT, 0x00360001);

   SendMessageW(m_hwnd, WM_KEYUP, VK_SHIFT, (LPARAM) 0xC0360001);

   SendMessageW(m_hwnd, WM_KEYDOWN, VK_SHIFT, 0x002A0001);

   SendMessageW(m_hwnd, WM_KEYUP, VK_SHIFT, (LPARAM) 0xC02A0001);

   EXPECT_EQ(m_pelement->m_keya, (std::vector < key_t >{ { ::user::e_key_right_shift, true }, { ::user::e_key_right_shift, false }, { ::user::e_key_left_shift, true }, { ::user::e_key_left_shift, false } }));

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   pwindowing->initialize(m_fixture.m_psystem);

   pwindowing->translate_key_message(pkeyUp, m_hwnd, m_pelement->m_pwindow, ::e_message_key_up, VK_CONTROL, (LPARAM) 0xC11D0001);

   EXPECT_EQ(pkeyUp->m_iVirtualKey, VK_RCONTROL);

   EXPECT_EQ(pkeyUp->m_ekey, ::user::e_key_right_control);

   pwindowing->translate_key_message(pkeyDown, m_hwnd, m_pelement->m_pwindow, ::e_message_key_down, VK_RETURN, 0x011C0001);

   EXPECT_EQ((long long) pkeyDown->m_ekey, 50) << "Enter";

   pwindowing->finalize();

}


// A modifier let go while another window or a menu's loop had the keyboard: the window learns
// it from the keyboard's state as it has the keyboard again, and its element hears it go up, once.
TEST_F(TypedMessageWindow, AModifierLetGoElsewhereGoesUpWhenTheWindowHasTheKeyboardAgain)
{

   BYTE uchaHeld[256]{};

   uchaHeld[VK_CONTROL] = uchaHeld[VK_LCONTROL] = 0x80;

   const BYTE uchaNone[256]{};

   using key_t = std::pair < long long, bool >;

   // (keyboard's state as the keyboard comes back, the message telling it, keys heard then)
   const struct { const BYTE * m_puchaState; UINT m_uMessage; std::vector < key_t > m_keya; } casea[] =
   {
      { uchaNone, WM_SETFOCUS, { { ::user::e_key_left_control, false } } },
      { uchaHeld, WM_SETFOCUS, {} },
      { uchaNone, WM_EXITMENULOOP, { { ::user::e_key_left_control, false } } },
      { uchaHeld, WM_EXITMENULOOP, {} },
   };

   for (auto & c : casea)
   {

      SetKeyboardState(uchaHeld);

      SendMessageW(m_hwnd, WM_KEYDOWN, VK_CONTROL, 0x001D0001);

      ASSERT_FALSE(m_pelement->m_keya.empty());

      EXPECT_EQ(m_pelement->m_keya.back(), (key_t{ ::user::e_key_left_control, true }));

      m_pelement->m_keya.clear();

      SetKeyboardState(const_cast < BYTE * >(c.m_puchaState));

      SendMessageW(m_hwnd, c.m_uMessage, 0, 0);

      SendMessageW(m_hwnd, c.m_uMessage, 0, 0);

      EXPECT_EQ(m_pelement->m_keya, c.m_keya) << std::hex << c.m_uMessage;

      SetKeyboardState(const_cast < BYTE * >(uchaNone));

      SendMessageW(m_hwnd, WM_KEYUP, VK_CONTROL, (LPARAM) 0xC01D0001);

      m_pelement->m_keya.clear();

   }

}


// The character an Alt chord queued goes on to the system, which would open the system menu,
// only when the element did not take the chord.
TEST_F(TypedMessageWindow, TheCharacterOfAnAltChordTheElementTookIsNotHandedOn)
{

   for (bool bTakes : { true, false })
   {

      m_pelement->m_bTakesKeys = bTakes;

      pump_messages();

      PostMessageW(m_hwnd, WM_SYSCHAR, 's', 0x201F0001);

      SendMessageW(m_hwnd, WM_SYSKEYDOWN, 'S', 0x201F0001);

      MSG msg{};

      const bool bQueued = PeekMessageW(&msg, m_hwnd, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);

      EXPECT_EQ(bQueued, !bTakes) << (bTakes ? "taken" : "not taken");

      EXPECT_TRUE(!bQueued || msg.wParam == 's');

   }

   m_pelement->m_bTakesKeys = false;

}


TEST_F(TypedMessageWindow, ActivationKindAndMinimizedStateComeFromTheFirstParameter)
{

   SendMessageW(m_hwnd, WM_ACTIVATE, 0x00010002, 0);

   auto pactivate = m_pelement->last_of < ::message::activate >(WM_ACTIVATE, 0x00010002);

   ASSERT_NE(pactivate, nullptr);

   EXPECT_EQ(pactivate->m_iActivation, 2);

   EXPECT_TRUE(pactivate->m_bMinimized);

   EXPECT_EQ(pactivate->m_pinteractionOther, nullptr);

}


TEST_F(TypedMessageWindow, TheWindowingFindsTheFrameworkWindowOfAHandle)
{

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   EXPECT_EQ(pwindowing->window(m_hwnd), m_pelement->m_pwindow.m_p);

   EXPECT_EQ(pwindowing->window(GetDesktopWindow()), nullptr);

   EXPECT_TRUE(pwindowing->is_window(m_hwnd));

   pwindowing->finalize();

}


TEST_F(TypedMessageWindow, PrivateMessagesFromTheNativeQueueNeedALiveTokenOfTheWindow)
{

   int iCreateCallbacks = 0;

   m_pelement->m_callbackOnCreateMessage = ::procedure_of([&iCreateCallbacks]() { iCreateCallbacks++; });

   // As another process would send them: a raw pointer or any number.
   auto pscroll = ::pointer < ::message::scroll >::adopt(new ::message::scroll());

   pscroll->m_emessage = ::e_message_scroll_y;

   m_pelement->m_messagea.clear();

   for (unsigned int uMessage : { 0x8811u, 0x8821u, 0x8834u, 0x0361u, 0x8814u, 0x8818u, 0x8836u })
   {

      SendMessageW(m_hwnd, uMessage, 0, (LPARAM) pscroll.m_p);

      PostMessageW(m_hwnd, uMessage, 0, 12345);

   }

   pump_messages();

   EXPECT_EQ(m_pelement->m_messagea.get_count(), 0) << "none reached the element";

   EXPECT_EQ(iCreateCallbacks, 0);

   EXPECT_EQ(pscroll->m_countReference, 1) << "nothing took a reference from the pointer";

   // In process, through the same queue, a token carries the message.
   PostMessageW(m_hwnd, 0x8811, 0, (LPARAM) m_pelement->m_pwindow->add_posted_object(pscroll));

   pump_messages();

   EXPECT_EQ(m_pelement->count_of(WM_VSCROLL), 1) << "the carried scroll message was handled";

   // The create callback runs once, also when a second valid request comes.
   for (int i = 0; i < 2; i++)
   {

      auto ptoken = ::pointer < ::particle >::adopt(new ::particle());

      SendMessageW(m_hwnd, 0x8814, 0, (LPARAM) m_pelement->m_pwindow->add_posted_object(ptoken));

   }

   EXPECT_EQ(iCreateCallbacks, 1);

}


TEST_F(TypedMessageWindow, ARedrawMeantForAFrameworkWindowIsRefusedOnTheUserThreadAndTheLoopGoesOn)
{

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   auto pwindowingBefore = m_fixture.m_psystem->m_pwindowing;

   m_fixture.m_psystem->m_pwindowing = pwindowing;

   auto pthread = ::pointer < ::factory_test::trace_recorder < ::user::thread > >::adopt(new ::factory_test::trace_recorder < ::user::thread >());

   pthread->m_message = { m_hwnd, 0x8816, 0, 0 };

   EXPECT_TRUE(pthread->pump_message()) << "the loop goes on";

   ASSERT_EQ(pthread->m_straTrace.size(), 1u);

   EXPECT_EQ(pthread->m_straTrace[0].rfind("5 Exception Reached Thread Loop Please post e_message_redraw directly to the graphics thread", 0), 0u) << pthread->m_straTrace[0];

   // Another message of the window is dispatched to it as before.
   m_pelement->m_messagea.clear();

   pthread->m_message = { m_hwnd, WM_VSCROLL, SB_LINEDOWN, 0 };

   pthread->pump_message();

   EXPECT_EQ(m_pelement->count_of(WM_VSCROLL), 1);

   // A handle no framework window holds is not refused.
   pthread->m_message = { GetDesktopWindow(), 0x8816, 0, 0 };

   pthread->pump_message();

   EXPECT_EQ(pthread->m_straTrace.size(), 1u);

   m_fixture.m_psystem->m_pwindowing = pwindowingBefore;

   pwindowing->finalize();

}


namespace
{


   // Counts what the system sends the watched window on this thread.
   HWND g_hwndWatched = nullptr;
   int g_iStyleChanging = 0;
   int g_iPositionChanging = 0;
   int g_iPaint = 0;
   // Activations of the watched window: the foreground is one for every process on the display,
   // and another suite's window may take it at any moment.
   int g_iActivated = 0;
   // The flags of the first position change after the counters were cleared.
   unsigned int g_uFirstPositionFlags = 0;


   LRESULT CALLBACK count_sent_messages(int iCode, WPARAM wparam, LPARAM lparam)
   {

      auto pmessage = (const CWPSTRUCT *) lparam;

      if (iCode == HC_ACTION && pmessage->hwnd == g_hwndWatched)
      {

         g_iStyleChanging += pmessage->message == WM_STYLECHANGING;

         if (pmessage->message == WM_WINDOWPOSCHANGING && g_iPositionChanging++ == 0)
         {

            g_uFirstPositionFlags = ((const WINDOWPOS *) pmessage->lParam)->flags;

         }

         g_iPaint += pmessage->message == WM_PAINT || pmessage->message == WM_NCPAINT || pmessage->message == WM_ERASEBKGND;

         g_iActivated += pmessage->message == WM_ACTIVATE && LOWORD(pmessage->wParam) != WA_INACTIVE;

      }

      return CallNextHookEx(nullptr, iCode, wparam, lparam);

   }


   // The native window's own operations, watched through a hook of this thread.
   struct NativeWindowOperations :
      public TypedMessageWindow
   {

      HHOOK m_hhook = nullptr;


      ::windowing_win32::window * window() { return dynamic_cast < ::windowing_win32::window * >(m_pelement->m_pwindow.m_p); }


      void SetUp() override
      {

         TypedMessageWindow::SetUp();

         g_hwndWatched = m_hwnd;

         g_iStyleChanging = g_iPositionChanging = g_iPaint = g_iActivated = 0;

         m_hhook = SetWindowsHookExW(WH_CALLWNDPROC, &count_sent_messages, nullptr, GetCurrentThreadId());

         ASSERT_NE(m_hhook, nullptr);

         ASSERT_NE(window(), nullptr);

      }


      void TearDown() override
      {

         UnhookWindowsHookEx(m_hhook);

         g_hwndWatched = nullptr;

      }


   };


} // namespace


TEST_F(NativeWindowOperations, AStyleChangeThatChangesNothingCallsNothing)
{

   const auto uStyle = (unsigned int) GetWindowLongPtrW(m_hwnd, GWL_STYLE);

   const unsigned int uPresent = uStyle & WS_POPUP ? WS_POPUP : WS_CAPTION;

   EXPECT_TRUE(window()->modify_style(0, uStyle & uPresent, SWP_FRAMECHANGED));

   EXPECT_TRUE(window()->modify_style(WS_VSCROLL & ~uStyle, 0, SWP_FRAMECHANGED));

   const auto uExStyle = (unsigned int) GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE);

   EXPECT_TRUE(window()->modify_ex_style(WS_EX_CONTEXTHELP & ~uExStyle, 0, SWP_FRAMECHANGED));

   EXPECT_EQ(g_iStyleChanging, 0);

   EXPECT_EQ(g_iPositionChanging, 0);

   EXPECT_TRUE(window()->modify_style(0, WS_VSCROLL, SWP_FRAMECHANGED));

   EXPECT_EQ(g_iStyleChanging, 1);

   EXPECT_EQ(g_iPositionChanging, 1) << "the frame is told once";

   EXPECT_TRUE(GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_VSCROLL);

   EXPECT_TRUE(window()->modify_style(WS_VSCROLL, 0, 0));

   EXPECT_EQ(g_iPositionChanging, 1) << "no position flags, no SetWindowPos";

}


TEST_F(NativeWindowOperations, ALayeredWindowIsNotRedrawnAndAnotherIs)
{

   window()->modify_ex_style(WS_EX_LAYERED, 0, 0);

   // Only a shown window has anything to paint.
   ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

   pump_messages();

   g_iPaint = 0;

   EXPECT_NE(window()->redraw(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME), 0);

   EXPECT_GT(g_iPaint, 0) << "a plain window is painted";

   g_iPaint = 0;

   window()->modify_ex_style(0, WS_EX_LAYERED, 0);

   EXPECT_NE(window()->redraw(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME), 0);

   EXPECT_EQ(g_iPaint, 0);

   ShowWindow(m_hwnd, SW_HIDE);

}


TEST_F(NativeWindowOperations, LosingTheNativeCaptureLetsTheCapturingElementGo)
{

   ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

   pump_messages();

   window()->m_puserinteractionMouseCapture = m_pelement;

   SetCapture(m_hwnd);

   ASSERT_EQ(GetCapture(), m_hwnd);

   EXPECT_TRUE(window()->m_puserinteractionMouseCapture) << "taking it changes nothing";

   ReleaseCapture();

   EXPECT_FALSE(window()->m_puserinteractionMouseCapture);

   ShowWindow(m_hwnd, SW_HIDE);

   pump_messages();

}


namespace
{


   // A shown popup of this thread that can take the foreground and the focus from the window.
   HWND new_other_window()
   {

      return CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 500, 400, 40, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);

   }


} // namespace


TEST_F(NativeWindowOperations, TheWindowHasTheKeyboardFocusOnlyWithTheFocusAndTheForeground)
{

   ShowWindow(m_hwnd, SW_SHOW);

   // Another suite's window may take the foreground at any moment: the answer counts when the
   // window held the foreground before and after it was asked.
   bool bHeld = false;

   bool bFocus = false;

   HWND hwndFocus = nullptr;

   for (int i = 0; i < 50 && !bHeld; i++)
   {

      SetForegroundWindow(m_hwnd);

      pump_messages();

      window()->set_keyboard_focus();

      const bool bBefore = GetForegroundWindow() == m_hwnd;

      hwndFocus = GetFocus();

      bFocus = window()->has_keyboard_focus();

      bHeld = bBefore && GetForegroundWindow() == m_hwnd;

   }

   ASSERT_TRUE(bHeld) << "the window never kept the foreground";

   EXPECT_EQ(hwndFocus, m_hwnd);

   EXPECT_TRUE(bFocus);

   const HWND hwndOther = new_other_window();

   ASSERT_TRUE(IsWindow(hwndOther));

   SetForegroundWindow(hwndOther);

   SetFocus(hwndOther);

   pump_messages();

   EXPECT_FALSE(window()->has_keyboard_focus()) << "another window has the focus";

   DestroyWindow(hwndOther);

   ShowWindow(m_hwnd, SW_HIDE);

   pump_messages();

}


TEST_F(NativeWindowOperations, AForegroundRequestWithAnInputTokenWaitsForTheTokensTaskAndOneWithoutActsAtOnce)
{

   ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

   const HWND hwndOther = new_other_window();

   ASSERT_TRUE(IsWindow(hwndOther));

   // Other suites' windows share the screen: one that goes away may hand this window the
   // foreground. It must not have it before the token's task acts.
   for (int i = 0; i < 50 && (i == 0 || GetForegroundWindow() == m_hwnd); i++)
   {

      SetForegroundWindow(hwndOther);

      pump_messages();

   }

   ASSERT_NE(GetForegroundWindow(), m_hwnd);

   auto ptask = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker(true));

   ptask->create_thread(false, {});

   // The token's task is busy: the request waits in its queue.
   ::manual_reset_happening happeningHold;

   ptask->post_procedure(::task_test::make_procedure([&happeningHold]() { happeningHold._timed_wait({ 30, 0 }); }));

   auto ptoken = ::pointer < ::win32::veru::windowing::activation_token >::adopt(new ::win32::veru::windowing::activation_token(ptask));

   const int iActivatedBefore = g_iActivated;

   window()->_set_foreground_window_unlocked(ptoken);

   EXPECT_EQ(g_iActivated, iActivatedBefore) << "not done on the calling thread";

   std::atomic < bool > bRan{ false };

   ptask->post_procedure(::task_test::make_procedure([&bRan]() { bRan = true; }));

   happeningHold.set_happening();

   for (int i = 0; i < 500 && !bRan; i++)
   {

      Sleep(10);

   }

   ASSERT_TRUE(bRan);

   // The activation reaches the window's own thread as a message; what the foreground is
   // afterwards is not this window's to say.
   for (int i = 0; i < 1000 && g_iActivated == iActivatedBefore; i++)
   {

      pump_messages();

      Sleep(10);

   }

   EXPECT_GT(g_iActivated, iActivatedBefore) << "done on the token's task";

   SetForegroundWindow(hwndOther);

   pump_messages();

   const int iActivatedByTask = g_iActivated;

   // The window's own request carries no token.
   window()->set_foreground_window(0);

   EXPECT_GT(g_iActivated, iActivatedByTask) << "without a token at once";

   ptask->request_finish();

   // Pumped meanwhile: an activation still on its way may wait for this thread.
   for (int i = 0; i < 1000 && ptask->m_hThread; i++)
   {

      pump_messages();

      Sleep(10);

   }

   EXPECT_TRUE(::task_test::wait_thread_end(ptask));

   DestroyWindow(hwndOther);

   ShowWindow(m_hwnd, SW_HIDE);

   pump_messages();

}


TEST_F(NativeWindowOperations, OwnerOpacityAndTheTitleWithItsTimeOut)
{

   EXPECT_NO_THROW(window()->set_owner(nullptr)) << "no owner before is no failure";

   struct case_t { double dOpacity; unsigned char uchAlpha; };

   // Not a number is no opacity: the alpha stays as the row before left it.
   const case_t cases[] =
   {
      { 1.5, 255 }, { -1.0, 0 }, { 0.5, 127 }, { std::numeric_limits < double >::quiet_NaN(), 127 }, { 1.0, 255 },
      { 0.0, 0 }, { std::numeric_limits < double >::infinity(), 255 }, { -std::numeric_limits < double >::infinity(), 0 },
   };

   for (const auto & c : cases)
   {

      window()->set_opacity(c.dOpacity);

      EXPECT_EQ(window()->m_uchAlpha, c.uchAlpha) << c.dOpacity;

   }

   SetWindowTextW(m_hwnd, L"Caption \u00e9");

   ::string str;

   EXPECT_STREQ(window()->get_window_text(str).c_str(), "Caption \xc3\xa9");

   // From another thread while this one, the window's, pumps nothing.
   std::string strOther = "unset";

   std::atomic < bool > bRead { false };

   std::thread thread([&]() { ::string strRead; strOther = window()->get_window_text(strRead).c_str(); bRead = true; });

   // A read still waiting after a second is answered by the pumping below.
   Sleep(1000);

   while (!bRead)
   {

      pump_messages();

      Sleep(1);

   }

   thread.join();

   EXPECT_EQ(strOther, "");

}


namespace
{


   // A shown, normal window placed through the Win32 step of the design placement.
   struct NativeWindowPlacement :
      public NativeWindowOperations
   {

      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());
      ::pointer < ::veru::windowing::windowing > m_pwindowingBefore;


      void SetUp() override
      {

         NativeWindowOperations::SetUp();

         m_pwindowingBefore = m_fixture.m_psystem->m_pwindowing;

         m_fixture.m_psystem->m_pwindowing = m_pwindowing;

         ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

         pump_messages();

         g_iPositionChanging = 0;

      }


      void TearDown() override
      {

         ShowWindow(m_hwnd, SW_HIDE);

         m_fixture.m_psystem->m_pwindowing = m_pwindowingBefore;

         m_pwindowing->finalize();

         NativeWindowOperations::TearDown();

      }


      bool place(int iZorder, const ::rectangle_i32 & rectangle, int iActivation, bool bNoSize, ::enum_display edisplay)
      {

         ::user::zorder zorder;

         zorder.m_iKind = iZorder;

         return window()->set_window_position_and_show(zorder, rectangle, ::user::activation(iActivation), false, false, bNoSize, edisplay);

      }


   };


} // namespace


TEST_F(NativeWindowPlacement, ALayeredWindowOnlyRecordsItsPlacementForThePresentation)
{

   window()->modify_ex_style(0, WS_EX_LAYERED, 0);

   // As the window's creation sets them for a layered window.
   window()->m_uDefaultPositionFlags = 0x411C;

   EXPECT_TRUE(place(0, { 200, 150, 500, 350 }, 0, true, ::e_display_normal));

   EXPECT_EQ(g_iPositionChanging, 0) << "no SetWindowPos";

   EXPECT_EQ(window()->m_uPendingPositionFlags, 0x415Du);

   EXPECT_TRUE(place(4, { 200, 150, 500, 350 }, 0, true, ::e_display_normal));

   EXPECT_EQ(window()->m_uPendingPositionFlags & SWP_NOZORDER, 0u) << "a request to the top stacks";

   EXPECT_EQ(g_iPositionChanging, 0);

}


namespace
{


   // Ends the process when the guarded steps outlast the limit: a wait for ever fails fast.
   class watchdog
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      bool m_bDone = false;
      std::thread m_thread;


      watchdog(const char * pszWhat, std::chrono::seconds seconds) :
         m_thread([this, pszWhat, seconds]()
         {

            std::unique_lock lock(m_mutex);

            if (!m_condition.wait_for(lock, seconds, [this]() { return m_bDone; }))
            {

               fprintf(stderr, "%s: still waiting after %d s\n", pszWhat, (int) seconds.count());

               fflush(stderr);

               ::TerminateProcess(::GetCurrentProcess(), 3);

            }

         })
      {

      }


      ~watchdog()
      {

         {

            std::lock_guard lock(m_mutex);

            m_bDone = true;

         }

         m_condition.notify_all();

         m_thread.join();

      }


   };


   // Waits, without running them, until a message another thread sent to this one is pending.
   bool wait_for_a_sent_message(std::chrono::milliseconds milliseconds)
   {

      const auto timeEnd = std::chrono::steady_clock::now() + milliseconds;

      while (!(HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE))
      {

         if (std::chrono::steady_clock::now() > timeEnd)
         {

            return false;

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

      }

      return true;

   }


} // namespace


TEST_F(NativeWindowPlacement, EndingTheWindowWhileItsFrameSendsThePlacementToThisThreadServesIt)
{

   window()->modify_ex_style(0, WS_EX_LAYERED, 0);

   window()->m_uDefaultPositionFlags = 0x411C;

   // A request to the top: the next frame places the window through this thread.
   ASSERT_TRUE(place(4, { 200, 150, 500, 350 }, 0, true, ::e_display_normal));

   window()->post_redraw();

   ASSERT_TRUE(wait_for_a_sent_message(std::chrono::milliseconds(5000))) << "the frame sends its placement to the window's thread";

   {

      watchdog watchdogEnd("ending the window while its frame waits for this thread", std::chrono::seconds(10));

      m_pelement->destroy_host_window();

   }

   EXPECT_FALSE(IsWindow(m_hwnd));

}


TEST_F(NativeWindowPlacement, APopupActivationGivesThePopupStyleAndAFrameChangeThatActivates)
{

   window()->modify_style(WS_POPUP, 0, 0);

   g_iPositionChanging = 0;

   EXPECT_TRUE(place(0, { 100, 100, 400, 300 }, 0x4080, false, ::e_display_normal));

   EXPECT_TRUE(GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_POPUP);

   ASSERT_GT(g_iPositionChanging, 0);

   EXPECT_TRUE(g_uFirstPositionFlags & SWP_FRAMECHANGED) << std::hex << g_uFirstPositionFlags;

   EXPECT_FALSE(g_uFirstPositionFlags & SWP_NOACTIVATE) << std::hex << g_uFirstPositionFlags;

}


TEST_F(NativeWindowPlacement, TheDisplayDecidesTheShowState)
{

   EXPECT_TRUE(place(0, { 120, 80, 420, 280 }, 0, false, ::e_display_zoomed));

   EXPECT_TRUE(IsZoomed(m_hwnd));

   EXPECT_TRUE(place(0, { 120, 80, 420, 280 }, 0, false, ::e_display_normal));

   EXPECT_FALSE(IsZoomed(m_hwnd)) << "restored";

   EXPECT_TRUE(IsWindowVisible(m_hwnd));

   place(0, { 120, 80, 420, 280 }, 0, false, ::e_display_notify_icon);

   EXPECT_FALSE(IsWindowVisible(m_hwnd));

}
