#include "spine_fixture.h"
#include "../../draw2d_gdiplus/nano2d/pointer_lock.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/application.h"
#include "veru/user/input/activation_token.h"
#include "veru/user/input/mouse.h"
#include "veru_windowing_win32/windowing/window_procedure.h"
#include "veru_windowing_win32/windowing/windows_window.h"

#include <atomic>
#include <thread>
#include <vector>


namespace
{


   // A framework window that lists the messages its own procedure sees.
   class procedure_test_window :
      public ::windows::window
   {
   public:


      std::vector < UINT > m_uaSeen;


      bool window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam) override
      {

         m_uaSeen.push_back(uMessage);

         return ::windows::window::window_procedure(lresult, uMessage, wparam, lparam);

      }


      bool saw(UINT uMessage) const
      {

         for (auto u : m_uaSeen)
         {

            if (u == uMessage)
            {

               return true;

            }

         }

         return false;

      }


   };


   // Tells when it is destroyed.
   class procedure_test_counted_window :
      public ::windows::window
   {
   public:


      int * m_piDestroyed;


      explicit procedure_test_counted_window(int * piDestroyed) :
         m_piDestroyed(piDestroyed)
      {

      }


      ~procedure_test_counted_window() override
      {

         (*m_piDestroyed)++;

      }


   };


   class procedure_test_application :
      public ::platform::application
   {
   public:


      int m_iAboutBoxes = 0;
      ::pointer < ::user::activation_token > m_ptoken;


      void show_about_box(::user::activation_token * pactivationtoken) override
      {

         m_iAboutBoxes++;

         m_ptoken = pactivationtoken;

      }


   };


   const wchar_t * procedure_test_class()
   {

      WNDCLASSW wndclass{};

      wndclass.lpfnWndProc = &::windows::window_procedure;

      wndclass.hInstance = ::GetModuleHandleW(nullptr);

      wndclass.lpszClassName = L"spine_procedure_test_window";

      ::RegisterClassW(&wndclass);

      return wndclass.lpszClassName;

   }


   HWND procedure_test_create(::windows::window * pwindow, DWORD dwStyle)
   {

      return ::CreateWindowExW(0, procedure_test_class(), L"procedure", dwStyle, 100, 100, 200, 150, nullptr, nullptr, ::GetModuleHandleW(nullptr), pwindow);

   }


   ::pointer < ::windows::window > procedure_test_mapped(HWND hwnd)
   {

      return ::windows::windowing::process_windowing()->mapped_window(hwnd);

   }


   POINT procedure_test_top_left(HWND hwnd)
   {

      RECT rectangle{};

      ::GetWindowRect(hwnd, &rectangle);

      return { rectangle.left, rectangle.top };

   }


   bool procedure_test_pointer_at(int x, int y)
   {

      POINT point{};

      return ::GetCursorPos(&point) && point.x == x && point.y == y;

   }


   // The display's pointer at the point, read back until it stays there: the X server takes a
   // warp in its own time, and under load the motion of an earlier warp arrives after a later
   // one was read back, putting the pointer back where it was.
   bool procedure_test_put_pointer(int x, int y)
   {

      int iStill = 0;

      for (int i = 0; i < 200 && iStill < 5; i++)
      {

         if (!procedure_test_pointer_at(x, y))
         {

            ::SetCursorPos(x, y);

            iStill = 0;

         }
         else
         {

            iStill++;

         }

         ::Sleep(10);

      }

      return iStill >= 5;

   }


   // The pointer reaches the point within two seconds, as the X server takes a warp.
   bool procedure_test_pointer_reaches(int x, int y)
   {

      for (int i = 0; i < 200; i++)
      {

         if (procedure_test_pointer_at(x, y))
         {

            return true;

         }

         ::Sleep(10);

      }

      return false;

   }


   // Id 0 is a separator.
   HMENU procedure_test_menu(std::initializer_list < UINT > ua)
   {

      auto hmenu = ::CreatePopupMenu();

      for (auto u : ua)
      {

         ::AppendMenuW(hmenu, u ? MF_STRING : MF_SEPARATOR, u, u ? L"item" : nullptr);

      }

      return hmenu;

   }


   std::vector < UINT > procedure_test_ids(HMENU hmenu)
   {

      std::vector < UINT > ua;

      for (int i = 0; i < ::GetMenuItemCount(hmenu); i++)
      {

         ua.push_back(::GetMenuItemID(hmenu, i));

      }

      return ua;

   }


} // namespace


using WindowProcedure = spine_fixture;


TEST_F(WindowProcedure, CreationBindsTheObjectToItsHandle)
{

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_POPUP);

   ASSERT_NE(nullptr, hwnd);

   EXPECT_EQ(hwnd, pwindow->m_hwnd);

   EXPECT_EQ(pwindow.m_p, procedure_test_mapped(hwnd).m_p);

   EXPECT_TRUE(pwindow->saw(WM_NCCREATE));

   EXPECT_TRUE(pwindow->saw(WM_CREATE));

   ::DestroyWindow(hwnd);

}


TEST_F(WindowProcedure, PostedProcedureRunsOnceWithoutReachingTheWindow)
{

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_POPUP);

   int iRun = 0;

   auto procedure = ::procedure_of([&iRun]() { iRun++; });

   ASSERT_TRUE(::post_procedure_to_window(hwnd, procedure));

   EXPECT_EQ(2, procedure.get_callable()->m_countReference) << "the window's queue holds one";

   spine_pump_thread_messages();

   EXPECT_EQ(1, iRun);

   EXPECT_EQ(1, procedure.get_callable()->m_countReference) << "released where it ran";

   EXPECT_FALSE(pwindow->saw(::windows::WM_RUN_PROCEDURE));

   ::SendMessageW(hwnd, ::windows::WM_RUN_PROCEDURE, 1, 0);

   EXPECT_TRUE(pwindow->saw(::windows::WM_RUN_PROCEDURE)) << "a non-zero wParam is an ordinary message";

   auto procedureThrowing = ::procedure_of([]() { throw ::exception(::error_failed, "dropped"); });

   ASSERT_TRUE(::post_procedure_to_window(hwnd, procedureThrowing));

   spine_pump_thread_messages();

   EXPECT_EQ(1, procedureThrowing.get_callable()->m_countReference) << "dropped and released";

   ::DestroyWindow(hwnd);

}


TEST_F(WindowProcedure, WakeMessageFromOutsideTheQueueRunsNothingWhateverItsParameter)
{

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_POPUP);

   int iRun = 0;

   auto procedure = ::procedure_of([&iRun]() { iRun++; });

   // A live callable's address is what a raw-pointer message would have carried.
   const LPARAM lparama[] = { 0, 1, 0x1234, (LPARAM) 0xDEADBEEF0000ll, (LPARAM) procedure.get_callable() };

   for (auto lparam : lparama)
   {

      ASSERT_TRUE(::PostMessageW(hwnd, ::windows::WM_RUN_PROCEDURE, 0, lparam)) << lparam;

      spine_pump_thread_messages();

      EXPECT_EQ(0, ::SendMessageW(hwnd, ::windows::WM_RUN_PROCEDURE, 0, lparam)) << lparam;

      // No send is under way: no token is live.
      EXPECT_EQ(0, ::SendMessageW(hwnd, ::windows::WM_RUN_SENT_PROCEDURE, 0, lparam)) << lparam;

      EXPECT_EQ(0, iRun) << lparam;

      EXPECT_EQ(1, procedure.get_callable()->m_countReference) << lparam;

   }

   EXPECT_FALSE(pwindow->saw(::windows::WM_RUN_PROCEDURE));

   EXPECT_FALSE(pwindow->saw(::windows::WM_RUN_SENT_PROCEDURE));

   ::DestroyWindow(hwnd);

}


TEST_F(WindowProcedure, ProcedureSentFromAnotherThreadRunsOnTheWindowsThreadAndWhatItRaisedReachesTheSender)
{

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_POPUP);

   DWORD uRanOn = 0;

   bool bSent = false;

   long long iStatus = 0;

   std::atomic < bool > bDone{ false };

   std::thread thread([&]()
   {

      bSent = pwindow->send_to_own_thread(::procedure_of([&uRanOn]() { uRanOn = ::GetCurrentThreadId(); }));

      try
      {

         pwindow->send_to_own_thread(::procedure_of([]() { throw ::exception(::error_failed, "raised on the window's thread"); }));

      }
      catch (const ::exception & exception)
      {

         iStatus = exception.m_estatus.as_i64();

      }

      bDone = true;

   });

   while (!bDone)
   {

      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);

      spine_pump_thread_messages();

   }

   thread.join();

   EXPECT_TRUE(bSent);

   EXPECT_EQ(uRanOn, ::GetCurrentThreadId());

   EXPECT_EQ(iStatus, ::e_status(::error_failed).as_i64());

   EXPECT_FALSE(pwindow->saw(::windows::WM_RUN_SENT_PROCEDURE)) << "the window's object never sees the message";

   // A gone window takes nothing: the procedure did not run.
   ::DestroyWindow(hwnd);

   int iRun = 0;

   EXPECT_FALSE(pwindow->send_to_own_thread(::procedure_of([&iRun]() { iRun++; })));

   EXPECT_EQ(iRun, 0);

}


TEST_F(WindowProcedure, ProcedurePostedFromAnotherThreadRunsOnTheWindowsThread)
{

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_POPUP);

   std::vector < DWORD > dwaRunOn;

   BOOL bPosted = FALSE;

   std::thread thread([&]()
   {

      bPosted = ::post_procedure_to_window(hwnd, ::procedure_of([&dwaRunOn]() { dwaRunOn.push_back(::GetCurrentThreadId()); }));

   });

   thread.join();

   ASSERT_TRUE(bPosted);

   EXPECT_TRUE(dwaRunOn.empty()) << "not before the window's thread pumps";

   spine_pump_thread_messages();

   EXPECT_EQ((std::vector < DWORD > { ::GetCurrentThreadId() }), dwaRunOn);

   ::DestroyWindow(hwnd);

}


TEST_F(WindowProcedure, ProcedureForAWindowWithoutAnObjectHereIsRefused)
{

   auto hwndPlain = procedure_test_create(nullptr, WS_POPUP);

   auto hwndGone = procedure_test_create(::pointer < procedure_test_window >::adopt(new procedure_test_window()), WS_POPUP);

   ::DestroyWindow(hwndGone);

   auto procedure = ::procedure_of([]() {});

   for (HWND hwnd : { hwndPlain, hwndGone, ::GetDesktopWindow(), (HWND) nullptr })
   {

      EXPECT_FALSE(::post_procedure_to_window(hwnd, procedure)) << hwnd;

      EXPECT_EQ(1, procedure.get_callable()->m_countReference) << hwnd;

   }

   // An empty procedure is refused even by a window that would take a made one.
   auto pwindowLive = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwndLive = procedure_test_create(pwindowLive, WS_POPUP);

   EXPECT_FALSE(::post_procedure_to_window(hwndLive, ::procedure())) << "an empty procedure";

   ::DestroyWindow(hwndLive);

   // Still mapped, the gone handle cannot be woken: nothing stays queued on its object.
   auto pwindowStale = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   ::windows::windowing::process_windowing()->bind_window(hwndGone, pwindowStale);

   EXPECT_FALSE(::post_procedure_to_window(hwndGone, procedure));

   EXPECT_EQ(1, procedure.get_callable()->m_countReference);

   ::windows::windowing::process_windowing()->bind_window(hwndGone, nullptr);

   ::DestroyWindow(hwndPlain);

}


TEST_F(WindowProcedure, DestroyedWindowsLeaveTheMapAndTheirObjectsAreReleased)
{

   auto & windowmap = ::windows::windowing::process_windowing()->m_windowmap;

   auto cBefore = windowmap.get_count();

   int iDestroyed = 0;

   auto procedureNeverRun = ::procedure_of([]() {});

   for (int i = 0; i < 100; i++)
   {

      auto pwindow = ::pointer < procedure_test_counted_window >::adopt(new procedure_test_counted_window(&iDestroyed));

      auto hwnd = procedure_test_create(pwindow, WS_POPUP);

      ASSERT_NE(nullptr, hwnd) << i;

      ASSERT_TRUE(::post_procedure_to_window(hwnd, procedureNeverRun)) << i;

      pwindow.release();

      ::DestroyWindow(hwnd);

   }

   EXPECT_EQ(cBefore, windowmap.get_count());

   EXPECT_EQ(100, iDestroyed);

   EXPECT_EQ(1, procedureNeverRun.get_callable()->m_countReference) << "queued procedures go with their window";

   auto pwindowKept = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwndKept = procedure_test_create(pwindowKept, WS_POPUP);

   ASSERT_TRUE(::post_procedure_to_window(hwndKept, procedureNeverRun));

   ::DestroyWindow(hwndKept);

   EXPECT_EQ(1, procedureNeverRun.get_callable()->m_countReference) << "they go with the native window, though its object lives";

   // Wake messages left for the destroyed windows find nothing.
   spine_pump_thread_messages();

   auto hwndPlain = procedure_test_create(nullptr, WS_POPUP);

   ::SendMessageW(hwndPlain, WM_NULL, 0, 0);

   EXPECT_EQ(cBefore, windowmap.get_count()) << "a window without an object adds no entry";

   ::DestroyWindow(hwndPlain);

}


TEST_F(WindowProcedure, SecondCreationOfAHandleRebindsItAndReleasesTheFirstObject)
{

   auto pwindowFirst = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto pwindowSecond = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindowFirst, WS_POPUP);

   auto iFirstCount = pwindowFirst->m_countReference;

   CREATESTRUCTW createstruct{};

   createstruct.lpCreateParams = pwindowSecond.m_p;

   ::windows::window_procedure(hwnd, WM_NCCREATE, 0, (LPARAM) &createstruct);

   EXPECT_EQ(pwindowSecond.m_p, procedure_test_mapped(hwnd).m_p);

   EXPECT_EQ(hwnd, pwindowSecond->m_hwnd);

   EXPECT_EQ(iFirstCount - 1, pwindowFirst->m_countReference);

   createstruct.lpCreateParams = nullptr;

   ::windows::window_procedure(hwnd, WM_NCCREATE, 0, (LPARAM) &createstruct);

   EXPECT_FALSE(procedure_test_mapped(hwnd)) << "no object clears the entry";

   EXPECT_EQ(1, pwindowSecond->m_countReference) << "and releases the object: only the test's reference is left";

   ::DestroyWindow(hwnd);

}


TEST_F(WindowProcedure, SecondWindowingDoesNotTakeOverTheWindowMap)
{

   auto pwindowingProcess = ::windows::windowing::process_windowing();

   EXPECT_EQ(static_cast < ::windows::windowing * >(m_pwindowing), pwindowingProcess);

   auto pwindowingSecond = ::pointer < ::win32::veru::windowing::windowing >::adopt(new ::win32::veru::windowing::windowing());

   EXPECT_EQ(pwindowingProcess, ::windows::windowing::process_windowing());

}


TEST(WindowsWindowing, TheFirstWindowingIsTheProcessesUntilItGoes)
{

   ASSERT_EQ(nullptr, ::windows::windowing::process_windowing()) << "no windowing lives between the suites";

   auto pwindowing = ::pointer < ::win32::veru::windowing::windowing >::adopt(new ::win32::veru::windowing::windowing());

   EXPECT_EQ(static_cast < ::windows::windowing * >(pwindowing.m_p), ::windows::windowing::process_windowing());

   pwindowing.release();

   EXPECT_EQ(nullptr, ::windows::windowing::process_windowing());

}


TEST_F(WindowProcedure, SystemMenuGainsAboutBeforeCloseAndLosesWhatTheStyleForbids)
{

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);

   // The Windows system menu of such a window; Wine's own ends with an extra item.
   auto hmenu = procedure_test_menu({ SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE });

   ::SendMessageW(hwnd, WM_INITMENU, (WPARAM) hmenu, 0);

   EXPECT_EQ(7, ::GetMenuItemCount(hmenu)) << "not the tracked menu";

   pwindow->m_hmenuSystem = hmenu;

   ::SendMessageW(hwnd, WM_INITMENU, (WPARAM) hmenu, 0);

   EXPECT_EQ((std::vector < UINT > { SC_MOVE, 0, 123, 0, SC_CLOSE }), procedure_test_ids(hmenu));

   wchar_t wszText[32] = {};

   ::GetMenuStringW(hmenu, 123, wszText, 32, MF_BYCOMMAND);

   EXPECT_STREQ(L"About...", wszText);

   auto hmenuOther = procedure_test_menu({ SC_MOVE, 0, SC_CLOSE, SC_MINIMIZE });

   pwindow->m_hmenuSystem = hmenuOther;

   long long lresult = 7;

   EXPECT_FALSE(pwindow->on_init_menu(lresult, hmenuOther)) << "does not end with a separator and Close";

   EXPECT_EQ((std::vector < UINT > { SC_MOVE, 0, SC_CLOSE, SC_MINIMIZE }), procedure_test_ids(hmenuOther));

   // Without system menu handling the tracked menu stays as it is and the system answers.
   auto hmenuUntouched = procedure_test_menu({ SC_MOVE, 0, SC_CLOSE });

   pwindow->m_hmenuSystem = hmenuUntouched;

   pwindow->m_bSystemMenuHandling = false;

   ::SendMessageW(hwnd, WM_INITMENU, (WPARAM) hmenuUntouched, 0);

   EXPECT_EQ((std::vector < UINT > { SC_MOVE, 0, SC_CLOSE }), procedure_test_ids(hmenuUntouched));

   EXPECT_EQ(9, ::SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)) << "the length of \"procedure\"";

   ::DestroyMenu(hmenuUntouched);

   ::DestroyMenu(hmenuOther);

   ::DestroyMenu(hmenu);

   // Tracking starts from the system's own menu, without what was added to the window's copy.
   // Another thread ends the menu loop.
   pwindow->m_bSystemMenuHandling = true;

   ::AppendMenuW(::GetSystemMenu(hwnd, FALSE), MF_STRING, 777, L"added");

   std::atomic < bool > bTracked{ false };

   std::thread threadEnd([&bTracked]()
   {

      for (int i = 0; i < 500 && !bTracked; i++)
      {

         ::Sleep(10);

         ::EndMenu();

      }

   });

   auto pmouse = ::pointer < ::user::mouse >::adopt(new ::user::mouse());

   pmouse->m_pointScreen = { 120, 120 };

   pwindow->track_system_menu(pmouse);

   bTracked = true;

   threadEnd.join();

   EXPECT_EQ((UINT) -1, ::GetMenuState(pwindow->m_hmenuSystem, 777, MF_BYCOMMAND)) << "the system's menu again";

   ::DestroyWindow(hwnd);

}


TEST_F(WindowProcedure, ArrowKeysMoveTheWindowBySteps)
{

   // The pointer is moved: tests that drive windows through it take turns.
   ::draw2d_gdiplus_test::pointer_lock pointerlock;

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_POPUP);

   ::SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);

   ASSERT_TRUE(pwindow->m_bMoveMode);

   struct case_t { double dStored; bool bRepeat; WPARAM uKey; double dStep; int iDeltaX; int iDeltaY; };

   const case_t cases[] =
   {
      { 0.0, false, VK_RIGHT, 1.0, 1, 0 },
      { 1.0, true, VK_RIGHT, 1.1, 1, 0 },
      { 1.1, true, VK_DOWN, 1.2, 0, 1 },
      { 7.95, true, VK_DOWN, 8.05, 0, 8 },
      { 8.05, true, VK_UP, 8.0, 0, -8 },
      { 8.0, true, VK_UP, 8.0, 0, -8 },
      { 8.0, false, VK_LEFT, 1.0, -1, 0 },
   };

   // Each step puts the cursor back at this offset from the moved window's corner.
   pwindow->m_pointCursorOffset = { 15, 25 };

   for (const auto & c : cases)
   {

      auto pointBefore = procedure_test_top_left(hwnd);

      pwindow->m_dMoveStep = c.dStored;

      pwindow->m_timeLastKeyMove = c.bRepeat ? ::veru::time::now() : ::veru::time{};

      ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));

      EXPECT_EQ(1, ::SendMessageW(hwnd, WM_KEYDOWN, c.uKey, 0));

      EXPECT_EQ(::LoadCursorW(nullptr, IDC_SIZEALL), ::GetCursor()) << "the move cursor while moving";

      auto pointAfter = procedure_test_top_left(hwnd);

      EXPECT_DOUBLE_EQ(c.dStep, pwindow->m_dMoveStep) << c.dStored;

      EXPECT_EQ(c.iDeltaX, pointAfter.x - pointBefore.x) << c.dStored;

      EXPECT_EQ(c.iDeltaY, pointAfter.y - pointBefore.y) << c.dStored;

      EXPECT_TRUE(procedure_test_pointer_reaches(pointAfter.x + 15, pointAfter.y + 25)) << c.dStored;

   }

   auto pointBefore = procedure_test_top_left(hwnd);

   ASSERT_TRUE(procedure_test_put_pointer(pointBefore.x + 40, pointBefore.y + 40));

   // The step's 300 ms begin after the pointer is put, which a loaded machine may take longer for.
   pwindow->m_timeLastKeyMove = ::veru::time::now();

   ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, 0);

   auto pointAfter = procedure_test_top_left(hwnd);

   EXPECT_EQ(pointBefore.x, pointAfter.x) << "a mouse move right after a key step";

   EXPECT_EQ(pointBefore.y, pointAfter.y) << "a mouse move right after a key step";

   pwindow->m_timeLastKeyMove = {};

   pwindow->m_pointCursorOffset = { 10, 20 };

   ASSERT_TRUE(procedure_test_put_pointer(250, 260));

   ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, 0);

   pointAfter = procedure_test_top_left(hwnd);

   EXPECT_EQ(240, pointAfter.x) << "the window follows the cursor";

   EXPECT_EQ(240, pointAfter.y) << "the window follows the cursor";

   ::SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);

   EXPECT_FALSE(pwindow->m_bMoveMode);

   ::DestroyWindow(hwnd);

}


TEST_F(WindowProcedure, CommandsStartTheMoveAndShowTheAboutBox)
{

   // The pointer is moved: tests that drive windows through it take turns.
   ::draw2d_gdiplus_test::pointer_lock pointerlock;

   auto papplication = ::pointer < procedure_test_application >::adopt(new procedure_test_application());

   auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

   auto hwnd = procedure_test_create(pwindow, WS_POPUP);

   EXPECT_EQ(0, ::SendMessageW(hwnd, WM_COMMAND, 123, 0));

   EXPECT_EQ(0, papplication->m_iAboutBoxes) << "no context, nothing shown";

   pwindow->m_pcontext = papplication;

   EXPECT_EQ(0, ::SendMessageW(hwnd, WM_COMMAND, 123, 0));

   EXPECT_EQ(1, papplication->m_iAboutBoxes);

   EXPECT_TRUE(papplication->m_ptoken);

   ASSERT_TRUE(procedure_test_put_pointer(130, 120));

   EXPECT_EQ(0, ::SendMessageW(hwnd, WM_COMMAND, SC_MOVE, 0));

   EXPECT_TRUE(pwindow->m_bMoveMode);

   EXPECT_EQ(hwnd, ::GetCapture()) << "the move holds the mouse";

   POINT pointCursor{};

   ::GetCursorPos(&pointCursor);

   auto pointTopLeft = procedure_test_top_left(hwnd);

   EXPECT_EQ(pointCursor.x - pointTopLeft.x, pwindow->m_pointCursorOffset.x);

   EXPECT_EQ(pointCursor.y - pointTopLeft.y, pwindow->m_pointCursorOffset.y);

   EXPECT_EQ(1, ::SendMessageW(hwnd, WM_LBUTTONUP, 0, 0)) << "the move's own answer";

   EXPECT_FALSE(pwindow->m_bMoveMode);

   EXPECT_EQ(nullptr, ::GetCapture()) << "and lets it go when it ends";

   pwindow->m_pcontext = nullptr;

   ::DestroyWindow(hwnd);

}



TEST_F(WindowProcedure, WindowsOfSeveralThreadsAreMappedPostedToAndLetGoAtOnce)
{

   auto & windowmap = ::windows::windowing::process_windowing()->m_windowmap;

   auto cBefore = windowmap.get_count();

   std::atomic < int > iRun{ 0 };

   auto procedure = ::procedure_of([&iRun]() { iRun++; });

   constexpr int THREAD_COUNT = 4;

   std::atomic < HWND > hwnda[THREAD_COUNT] = {};

   std::vector < std::thread > threada;

   std::atomic < int > iOwnPosted{ 0 };

   // Registered before the threads: under Wine a window made while another thread registers
   // its class can miss the class (error 1411).
   procedure_test_class();

   for (int iThread = 0; iThread < THREAD_COUNT; iThread++)
   {

      threada.emplace_back([&, iThread]()
      {

         for (int i = 0; i < 100; i++)
         {

            auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

            auto hwnd = procedure_test_create(pwindow, WS_POPUP);

            hwnda[iThread] = hwnd;

            // The neighbour's window may be going on its own thread meanwhile.
            ::post_procedure_to_window(hwnda[(iThread + 1) % THREAD_COUNT], procedure);

            iOwnPosted += ::post_procedure_to_window(hwnd, procedure) ? 1 : 0;

            spine_pump_thread_messages();

            hwnda[iThread] = nullptr;

            ::DestroyWindow(hwnd);

         }

      });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   EXPECT_EQ(cBefore, windowmap.get_count());

   EXPECT_EQ(THREAD_COUNT * 100, iOwnPosted.load()) << "each window takes its own";

   EXPECT_LE(THREAD_COUNT * 100, iRun.load()) << "each window ran at least its own";

   EXPECT_EQ(1, procedure.get_callable()->m_countReference);

   // Several threads post to one window while its own thread runs what they posted.
   std::atomic < HWND > hwndBusy{ nullptr };

   std::atomic < bool > bPosting{ true };

   std::thread threadBusy([&]()
   {

      auto pwindow = ::pointer < procedure_test_window >::adopt(new procedure_test_window());

      hwndBusy = procedure_test_create(pwindow, WS_POPUP);

      while (bPosting)
      {

         spine_pump_thread_messages();

      }

      spine_pump_thread_messages();

      ::DestroyWindow(hwndBusy);

   });

   while (!hwndBusy)
   {

      std::this_thread::yield();

   }

   iRun = 0;

   std::atomic < int > iPosted{ 0 };

   threada.clear();

   for (int iThread = 0; iThread < THREAD_COUNT; iThread++)
   {

      threada.emplace_back([&]()
      {

         for (int i = 0; i < 2000; i++)
         {

            iPosted += ::post_procedure_to_window(hwndBusy, procedure) ? 1 : 0;

         }

      });

   }

   // Others take them straight from the window's queue meanwhile.
   std::vector < std::thread > threadaTaking;

   for (int iThread = 0; iThread < 2; iThread++)
   {

      threadaTaking.emplace_back([&]()
      {

         ::procedure procedureTaken;

         while (bPosting)
         {

            if (::windows::windowing::process_windowing()->take_procedure_of_window(hwndBusy, procedureTaken))
            {

               procedureTaken();

            }

         }

      });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   bPosting = false;

   for (auto & thread : threadaTaking)
   {

      thread.join();

   }

   threadBusy.join();

   EXPECT_EQ(THREAD_COUNT * 2000, iPosted.load());

   EXPECT_EQ(iPosted.load(), iRun.load()) << "each posted procedure ran once";

   EXPECT_EQ(1, procedure.get_callable()->m_countReference);

   // The map's own steps, many at once: handle values no window has, bound and let go.
   auto pwindowing = ::windows::windowing::process_windowing();

   std::vector < ::pointer < procedure_test_window > > windowa;

   for (int iThread = 0; iThread < THREAD_COUNT; iThread++)
   {

      windowa.push_back(::pointer < procedure_test_window >::adopt(new procedure_test_window()));

   }

   threada.clear();

   for (int iThread = 0; iThread < THREAD_COUNT; iThread++)
   {

      threada.emplace_back([&, iThread]()
      {

         for (int iRound = 0; iRound < 200; iRound++)
         {

            for (int i = 0; i < 50; i++)
            {

               pwindowing->bind_window((HWND) (0x7F000000ll + iThread * 0x10000 + i * 4), windowa[iThread]);

            }

            for (int i = 0; i < 50; i++)
            {

               pwindowing->unbind_window((HWND) (0x7F000000ll + iThread * 0x10000 + i * 4));

            }

         }

      });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   EXPECT_EQ(cBefore, windowmap.get_count());

   for (auto & pwindow : windowa)
   {

      EXPECT_EQ(1, pwindow->m_countReference);

   }

}


// Run in a process of its own, as each suite is, the class is not registered yet.
TEST(FrameworkWindowClass, ThreadsAskingForItAtOnceEachGetTheOneClass)
{

   WNDCLASSEXW wndclass{};

   wndclass.cbSize = sizeof(wndclass);

   if (::GetClassInfoExW(::windows::framework_window_module(), L"veru_window_class", &wndclass))
   {

      GTEST_SKIP() << "registered by an earlier case of this process";

   }

   std::atomic < bool > bGo{ false };

   std::atomic < int > iFailed{ 0 };

   std::vector < std::thread > threada;

   for (int i = 0; i < 8; i++)
   {

      threada.emplace_back([&]()
      {

         while (!bGo)
         {

         }

         try
         {

            ::windows::framework_window_class();

         }
         catch (...)
         {

            iFailed++;

         }

      });

   }

   bGo = true;

   for (auto & thread : threada)
   {

      thread.join();

   }

   EXPECT_EQ(0, iFailed.load());

   EXPECT_TRUE(::GetClassInfoExW(::windows::framework_window_module(), L"veru_window_class", &wndclass));

}
