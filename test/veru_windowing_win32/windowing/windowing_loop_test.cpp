#include "spine_fixture.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/task/current_task.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "veru_windowing_win32/windowing/display.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>


namespace
{


   constexpr UINT LOOP_TEST_MESSAGE_A = WM_USER + 1;
   constexpr UINT LOOP_TEST_MESSAGE_B = WM_USER + 2;
   constexpr UINT LOOP_TEST_KICK_IDLE = 0x36A;


   std::vector < UINT > g_uaLoopTestDispatched;

   // Read by another thread than the loop's.
   std::atomic < int > g_iLoopTestDispatchedB{ 0 };


   LRESULT CALLBACK loop_test_window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      if (uMessage == LOOP_TEST_MESSAGE_A || uMessage == LOOP_TEST_MESSAGE_B || uMessage == WM_CHAR)
      {

         g_uaLoopTestDispatched.push_back(uMessage);

         g_iLoopTestDispatchedB += uMessage == LOOP_TEST_MESSAGE_B;

      }

      return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

   }


   // A message-only window of the calling thread whose procedure lists the test messages.
   class loop_test_window
   {
   public:


      HWND m_hwnd = nullptr;


      loop_test_window()
      {

         WNDCLASSW wndclass{};

         wndclass.lpfnWndProc = &loop_test_window_procedure;

         wndclass.hInstance = ::GetModuleHandleW(nullptr);

         wndclass.lpszClassName = L"spine_loop_test_window";

         ::RegisterClassW(&wndclass);

         m_hwnd = ::CreateWindowExW(0, wndclass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wndclass.hInstance, nullptr);

         g_uaLoopTestDispatched.clear();

         g_iLoopTestDispatchedB = 0;

      }


      ~loop_test_window()
      {

         spine_pump_thread_messages();

         ::DestroyWindow(m_hwnd);

      }


   };


   // Polls with a generous bound; the condition is what the test asserts.
   template < typename CONDITION >
   bool loop_test_eventually(CONDITION condition)
   {

      for (int i = 0; i < 2000 && !condition(); i++)
      {

         ::Sleep(5);

      }

      return condition();

   }


   // Lists the start requests the loop asks of it.
   class loop_test_system :
      public ::platform::system
   {
   public:


      std::vector < int > m_iaRequest;


      void post_application_start_request() override { m_iaRequest.push_back(1); }
      void defer_post_initial_request() override { m_iaRequest.push_back(2); }
      void post_application_started_request() override { m_iaRequest.push_back(3); }


   };


   class WindowingLoopOnCountingSystem :
      public spine_fixture
   {
   public:


      ::pointer < ::platform::system > new_system() override
      {

         return ::pointer < loop_test_system >::adopt(new loop_test_system());

      }


   };


} // namespace


using WindowingLoop = spine_fixture;


TEST_F(WindowingLoop, ComponentRegistersTheWin32WindowingAndDisplay)
{

   EXPECT_NE(nullptr, dynamic_cast < ::win32::veru::windowing::display * >(m_pwindowing->display()));

   EXPECT_TRUE(m_pwindowing->m_eflagTask & e_task_flag_has_message_loop);

   EXPECT_TRUE(m_pwindowing->m_eflagTask & e_task_flag_keep_looping);

}


TEST_F(WindowingLoop, PostedProceduresRunInOrderOnTheLoopThreadUntilTheQuit)
{

   std::atomic < DWORD > uLoopThread{ 0 };

   std::thread threadLoop([this, &uLoopThread]()
   {

      uLoopThread = ::GetCurrentThreadId();

      m_pwindowing->windowing_main_loop();

   });

   ASSERT_TRUE(loop_test_eventually([&]() { return m_pwindowing->m_uThreadId == uLoopThread && uLoopThread != 0; }));

   EXPECT_NE(m_pwindowing->theme_change_time().m_iSecond, 0) << "the loop's start took the system's background colour";

   std::vector < int > iaOrder;

   std::atomic < int > iRun{ 0 };

   std::vector < DWORD > uaThread;

   for (int i = 0; i < 3; i++)
   {

      m_pwindowing->call_by_kind(::e_call_kind_post_to_self_b, ::procedure_of([&, i]()
      {

         iaOrder.push_back(i);

         uaThread.push_back(::GetCurrentThreadId());

         iRun++;

      }));

   }

   ASSERT_TRUE(loop_test_eventually([&]() { return iRun == 3; }));

   m_pwindowing->windowing_post_quit();

   threadLoop.join();

   EXPECT_EQ((std::vector < int > { 0, 1, 2 }), iaOrder);

   EXPECT_EQ((std::vector < DWORD > (3, uLoopThread.load())), uaThread);

   EXPECT_TRUE(m_pwindowing->is_finishing());

}


TEST_F(WindowingLoop, PumpDispatchesUpToTheQuitAndLeavesTheRestQueued)
{

   loop_test_window window;

   // A key press is translated: its character follows it in the same pass.
   ::PostMessageW(window.m_hwnd, WM_KEYDOWN, 'A', 0x001E0001);

   EXPECT_TRUE(m_pwindowing->pump_available_messages());

   EXPECT_EQ((std::vector < UINT > { WM_CHAR }), g_uaLoopTestDispatched);

   g_uaLoopTestDispatched.clear();

   ::PostMessageW(window.m_hwnd, LOOP_TEST_MESSAGE_A, 0, 0);

   ::PostMessageW(window.m_hwnd, LOOP_TEST_MESSAGE_A, 0, 0);

   // PostQuitMessage would only raise a flag that the queue answers after every posted message.
   ::PostThreadMessageW(::GetCurrentThreadId(), WM_QUIT, 0, 0);

   ::PostMessageW(window.m_hwnd, LOOP_TEST_MESSAGE_B, 0, 0);

   EXPECT_FALSE(m_pwindowing->pump_available_messages());

   EXPECT_EQ((std::vector < UINT > { LOOP_TEST_MESSAGE_A, LOOP_TEST_MESSAGE_A }), g_uaLoopTestDispatched);

   EXPECT_TRUE(m_pwindowing->is_finishing());

   MSG msg{};

   EXPECT_TRUE(::PeekMessageW(&msg, window.m_hwnd, LOOP_TEST_MESSAGE_B, LOOP_TEST_MESSAGE_B, PM_NOREMOVE)) << "behind the quit";

}


TEST_F(WindowingLoop, KickIdleEndsThePassEarly)
{

   loop_test_window window;

   ::PostMessageW(window.m_hwnd, LOOP_TEST_MESSAGE_A, 0, 0);

   ::PostThreadMessageW(::GetCurrentThreadId(), LOOP_TEST_KICK_IDLE, 0, 0);

   ::PostMessageW(window.m_hwnd, LOOP_TEST_MESSAGE_B, 0, 0);

   EXPECT_TRUE(m_pwindowing->pump_available_messages());

   EXPECT_EQ((std::vector < UINT > { LOOP_TEST_MESSAGE_A }), g_uaLoopTestDispatched);

   EXPECT_TRUE(m_pwindowing->pump_available_messages());

   EXPECT_EQ((std::vector < UINT > { LOOP_TEST_MESSAGE_A, LOOP_TEST_MESSAGE_B }), g_uaLoopTestDispatched);

   // The kick of another thread reaches the windowing thread's queue, where it ends a pass.
   const auto uThreadIdBefore = m_pwindowing->m_uThreadId;

   m_pwindowing->m_uThreadId = ::GetCurrentThreadId();

   std::thread([this]() { m_pwindowing->kick_idle(); }).join();

   ::PostMessageW(window.m_hwnd, LOOP_TEST_MESSAGE_A, 0, 0);

   EXPECT_TRUE(m_pwindowing->pump_available_messages());

   EXPECT_EQ(g_uaLoopTestDispatched.size(), 2u) << "the pass stopped at the kick, before the message behind it";

   m_pwindowing->m_uThreadId = uThreadIdBefore;

}


TEST_F(WindowingLoop, AMessageLeftBehindAKickIdleIsDispatchedWithoutFurtherInput)
{

   // The loop's own time-out comes long after the test's bound: only a wake-up dispatches.
   m_pwindowing->m_timeLoopWait = { 600, 0 };

   std::atomic < DWORD > uLoopThread{ 0 };

   std::thread threadLoop([this, &uLoopThread]()
   {

      uLoopThread = ::GetCurrentThreadId();

      m_pwindowing->windowing_main_loop();

   });

   ASSERT_TRUE(loop_test_eventually([&]() { return m_pwindowing->m_uThreadId == uLoopThread && uLoopThread != 0; }));

   std::unique_ptr < loop_test_window > pwindow;

   // Posted on the loop's thread after its pump: the pass that wakes for them takes the
   // kick-idle message and stops there.
   m_pwindowing->_main_post(::procedure_of([&]()
   {

      pwindow = std::make_unique < loop_test_window >();

      ::PostThreadMessageW(::GetCurrentThreadId(), LOOP_TEST_KICK_IDLE, 0, 0);

      ::PostMessageW(pwindow->m_hwnd, LOOP_TEST_MESSAGE_B, 0, 0);

   }));

   EXPECT_TRUE(loop_test_eventually([&]() { return g_iLoopTestDispatchedB == 1; })) << "the message behind the kick-idle message";

   m_pwindowing->_main_post(::procedure_of([&]() { pwindow.reset(); }));

   m_pwindowing->windowing_post_quit();

   threadLoop.join();

}


TEST_F(WindowingLoop, SendRunsOnTheCallingThread)
{

   DWORD uRanOn = 0;

   DWORD uWorker = 0;

   std::thread threadWorker([&]()
   {

      uWorker = ::GetCurrentThreadId();

      m_pwindowing->call_by_kind(::e_call_kind_post_to_self, ::procedure_of([&]() { uRanOn = ::GetCurrentThreadId(); }));

   });

   threadWorker.join();

   EXPECT_EQ(uWorker, uRanOn);

   EXPECT_THROW(m_pwindowing->_main_send(::procedure_of([]() { throw ::exception(::error_failed, "from the procedure"); })), ::exception);

}


TEST_F(WindowingLoop, TokensOfOneTaskMatchATokenWithoutTaskMatchesNothingAndATokenKeepsItsTask)
{

   // Says when it goes.
   class gone_telling_task :
      public ::task
   {
   public:

      std::atomic < bool > * m_pbGone = nullptr;

      ~gone_telling_task() override { *m_pbGone = true; }

   };

   std::atomic < bool > bTaskGone{ false };

   ASSERT_EQ(nullptr, ::current_task());

   auto ptokenNoTask = m_pwindowing->create_activation_token();

   ASSERT_TRUE(ptokenNoTask);

   EXPECT_FALSE(ptokenNoTask->matches(ptokenNoTask));

   auto ptask = ::pointer < gone_telling_task >::adopt(new gone_telling_task());

   ptask->m_pbGone = &bTaskGone;

   ::pointer < ::user::activation_token > ptokenA;

   ::pointer < ::user::activation_token > ptokenB;

   ::pointer < ::user::activation_token > ptokenOther;

   std::thread([&]()
   {

      ::set_current_task(ptask);

      ptokenA = m_pwindowing->create_activation_token();

      ptokenB = m_pwindowing->create_activation_token();

      ::set_current_task(nullptr);

   }).join();

   std::thread([&]()
   {

      auto ptaskOther = ::pointer < ::task >::adopt(new ::task());

      ::set_current_task(ptaskOther);

      ptokenOther = m_pwindowing->create_activation_token();

      ::set_current_task(nullptr);

   }).join();

   auto ptokenPlain = ::pointer < ::user::activation_token >::adopt(new ::user::activation_token());

   EXPECT_TRUE(ptokenA->matches(ptokenB));

   EXPECT_TRUE(ptokenA->matches(ptokenA));

   EXPECT_FALSE(ptokenA->matches(ptokenNoTask));

   EXPECT_FALSE(ptokenA->matches(ptokenPlain)) << "not a Win32 token";

   EXPECT_FALSE(ptokenA->matches(nullptr));

   // A token kept past its task's last other holder still names a live task.
   ptask.release();

   EXPECT_FALSE(bTaskGone);

   EXPECT_TRUE(ptokenA->matches(ptokenB));

   ptokenA.release();

   ptokenB.release();

   EXPECT_TRUE(bTaskGone);

}


TEST(WindowingDisplay, MainScreenIsTheDesktopWithAnEightHundredBySixHundredFloor)
{

   struct case_t { ::size_i32 sizeDesktop; ::size_i32 sizeScreen; };

   const case_t cases[] =
   {
      { { 1024, 500 }, { 800, 600 } },
      { { 700, 900 }, { 800, 600 } },
      { { 800, 600 }, { 800, 600 } },
      { { 1920, 1080 }, { 1920, 1080 } },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.sizeScreen, ::win32::veru::windowing::main_screen_size_of_desktop(c.sizeDesktop)) << c.sizeDesktop.cx << "x" << c.sizeDesktop.cy;

   }

   auto pdisplay = ::pointer < ::win32::veru::windowing::display >::adopt(new ::win32::veru::windowing::display());

   RECT rectangle{};

   ::GetWindowRect(::GetDesktopWindow(), &rectangle);

   EXPECT_EQ(::win32::veru::windowing::main_screen_size_of_desktop({ rectangle.right - rectangle.left, rectangle.bottom - rectangle.top }), pdisplay->get_main_screen_size());

}


TEST(Win32Display, MonitorsAreListedAsTheSystemCountsThemWithThePrimaryAmongThem)
{

   auto pdisplay = ::pointer < ::win32::veru::windowing::display >::adopt(new ::win32::veru::windowing::display());

   int iCount = ::GetSystemMetrics(SM_CMONITORS);

   ASSERT_GE(iCount, 1);

   const ::rectangle_i32 rectanglePrimary{ 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };

   bool bPrimary = false;

   for (int i = 0; i < iCount; i++)
   {

      ::rectangle_i32 rectangle;

      ASSERT_TRUE(pdisplay->get_monitor_rectangle(i, rectangle)) << i;

      bPrimary |= rectangle == rectanglePrimary;

   }

   EXPECT_TRUE(bPrimary);

   ::rectangle_i32 rectangle;

   EXPECT_FALSE(pdisplay->get_monitor_rectangle(iCount, rectangle));

   EXPECT_FALSE(pdisplay->get_monitor_rectangle(-1, rectangle));

}


TEST_F(WindowingLoopOnCountingSystem, TheLoopAsksTheSystemForItsStartRequestsInOrder)
{

   auto psystem = dynamic_cast < loop_test_system * >(m_psystem.m_p);

   ASSERT_NE(nullptr, psystem);

   m_pwindowing->windowing_post_quit();

   std::thread threadLoop([this]() { m_pwindowing->windowing_main_loop(); });

   threadLoop.join();

   EXPECT_EQ((std::vector < int > { 1, 2, 3 }), psystem->m_iaRequest);

}
