#include "../../draw2d_gdiplus/gdiplus_test_support.h"
#include "../../veru/diagnostic/debug_output_capture.h"
#include "../../veru/trace/trace_test_support.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/platform/system.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/message/message.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/window.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   // Counts the messages that reached it; throws on the id it is told to.
   class counting_element :
      public ::user::interaction
   {
   public:


      unsigned int m_uMessageThrowing = 0;
      bool m_bThrowForeign = false;
      ::e_status m_estatusThrown = ::error_failed;
      std::vector < unsigned int > m_uaMessage;
      std::vector < unsigned int > m_uaMessageWithToken;
      bool m_bTokensMatchThisTask = true;


      void message_handler(::message::message * pmessage) override
      {

         const auto uMessage = (unsigned int) pmessage->m_emessage;

         m_uaMessage.push_back(uMessage);

         if (pmessage->m_pactivationtoken)
         {

            auto ptoken = dynamic_cast < ::win32::veru::windowing::activation_token * >(pmessage->m_pactivationtoken.m_p);

            m_uaMessageWithToken.push_back(uMessage);

            m_bTokensMatchThisTask = m_bTokensMatchThisTask && ptoken && ptoken->m_ptask == ::current_task();

         }

         if (uMessage == m_uMessageThrowing)
         {

            if (m_bThrowForeign)
            {

               throw std::runtime_error("not the framework's");

            }

            throw ::exception(m_estatusThrown, "handler refused");

         }

         ::user::interaction::message_handler(pmessage);

      }


      bool on_message_close() override { return true; }


      long long m_iMoveModifiers = -1;
      std::vector < long long > m_iaTopic;


      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override
      {

         if (ptopic->m_atom.is_integer())
         {

            m_iaTopic.push_back(ptopic->m_atom.m_iId);

         }

         ::user::interaction::handle_topic(ptopic, phandlercontext);

      }


      bool on_message_mouse_move(const ::point_type < int > & point, bool bLeftButton, long long iModifiers) override
      {

         m_iMoveModifiers = iModifiers;

         return ::user::interaction::on_message_mouse_move(point, bLeftButton, iModifiers);

      }


      long long count_of(unsigned int uMessage) const
      {

         return std::count(m_uaMessage.begin(), m_uaMessage.end(), uMessage);

      }


   };


   // A task that notes the exceptions it is handed.
   class recording_task :
      public ::task
   {
   public:


      std::vector < std::string > m_straException;


      void handle_exception(::exception & exception) override
      {

         m_straException.push_back(exception.m_strMessage.c_str());

      }


   };


   // The calling thread's task for the scope.
   class current_task_scope
   {
   public:


      ::task * m_ptaskBefore = ::current_task();


      explicit current_task_scope(::task * ptask) { ::set_current_task(ptask); }
      ~current_task_scope() { ::set_current_task(m_ptaskBefore); }


   };


   // A window asking for a child style with no parent.
   class child_style_window :
      public ::windowing_win32::window
   {
   public:


      void get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle) override
      {

         uExStyle = 0;

         uStyle = WS_CHILD;

      }


   };


   // A window presented through UpdateLayeredWindow.
   class translucent_window :
      public ::windowing_win32::window
   {
   public:


      void get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle) override
      {

         uExStyle = WS_EX_LAYERED;

         uStyle = WS_POPUP;

      }


   };


   void pump_procedure_messages()
   {

      MSG msg;

      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {

         DispatchMessageW(&msg);

      }

   }


   // Serves this thread's messages while another thread works, until it says it is done.
   void pump_until(const std::atomic < bool > & bDone)
   {

      while (!bDone)
      {

         MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);

         pump_procedure_messages();

      }

   }


   // Asks the window's destroy from a thread of its own while this one serves the window; true
   // when the destroy threw there.
   bool destroy_from_another_thread(::windowing_win32::window * pwindow)
   {

      std::atomic < bool > bDone{ false };

      bool bThrew = false;

      std::thread thread([&]()
      {

         try
         {

            pwindow->destroy_window();

         }
         catch (const ::exception &)
         {

            bThrew = true;

         }

         bDone = true;

      });

      pump_until(bDone);

      thread.join();

      return bThrew;

   }


   struct NativeWindowProcedure :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::trace_test::recording_tracer m_tracer;
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < counting_element > m_pelement = ::pointer < counting_element >::adopt(new counting_element());


      NativeWindowProcedure()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         m_pelement->on_initialize(0, 0, 0);

      }


      ~NativeWindowProcedure() override
      {

         m_pelement->destroy_host_window();

      }


      HWND create()
      {

         if (!m_pelement->create_host_window({ 60, 60, 360, 260 }))
         {

            return nullptr;

         }

         return (HWND) m_pelement->m_pwindow->native_handle();

      }


      ::windowing_win32::window * window()
      {

         return dynamic_cast < ::windowing_win32::window * >(m_pelement->m_pwindow.m_p);

      }


   };


} // namespace


TEST_F(NativeWindowProcedure, RepeatedMouseMovesAreDroppedBeforeAnyHandler)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   const LPARAM lparam = MAKELPARAM(21, 34);

   SendMessageW(hwnd, WM_MOUSEMOVE, 0, lparam);

   ASSERT_EQ(m_pelement->count_of(WM_MOUSEMOVE), 1);

   EXPECT_EQ(SendMessageW(hwnd, WM_MOUSEMOVE, 0, lparam), 0);

   EXPECT_EQ(m_pelement->count_of(WM_MOUSEMOVE), 1) << "the same lparam again";

   // Bits above the point's two words: a new lparam at the same point.
   const LPARAM lparamSamePoint = lparam | (LPARAM) (1LL << 40);

   EXPECT_EQ(SendMessageW(hwnd, WM_MOUSEMOVE, 0, lparamSamePoint), 0);

   EXPECT_EQ(m_pelement->count_of(WM_MOUSEMOVE), 1) << "the same point";

   EXPECT_EQ(window()->m_lparamLastMouseMove, (long long) lparamSamePoint);

   EXPECT_EQ(window()->m_pointLastMouseMove, (::point_i32{ 21, 34 }));

   SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(-2, 35));

   EXPECT_EQ(m_pelement->count_of(WM_MOUSEMOVE), 2);

   EXPECT_EQ(window()->m_pointLastMouseMove, (::point_i32{ -2, 35 }));

}


TEST_F(NativeWindowProcedure, TimersAndBackgroundErasesAreAnsweredWithoutAMessageObject)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   m_pelement->m_uaMessage.clear();

   EXPECT_EQ(SendMessageW(hwnd, WM_TIMER, 7, 0), 0);

   HDC hdc = GetDC(hwnd);

   EXPECT_EQ(SendMessageW(hwnd, WM_ERASEBKGND, (WPARAM) hdc, 0), 1);

   ReleaseDC(hwnd, hdc);

   EXPECT_EQ(m_pelement->count_of(WM_TIMER), 0);

   EXPECT_EQ(m_pelement->count_of(WM_ERASEBKGND), 0);

}


TEST_F(NativeWindowProcedure, WindowTextMessagesGoStraightToTheSystem)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   m_pelement->m_uaMessage.clear();

   EXPECT_TRUE(SendMessageW(hwnd, WM_SETTEXT, 0, (LPARAM) L"Wall A"));

   wchar_t wsz[32]{};

   EXPECT_EQ(GetWindowTextW(hwnd, wsz, 32), 6);

   EXPECT_STREQ(wsz, L"Wall A");

   EXPECT_EQ(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0), 6);

   for (unsigned int uMessage : { (unsigned int) WM_SETTEXT, (unsigned int) WM_GETTEXT, (unsigned int) WM_GETTEXTLENGTH })
   {

      EXPECT_EQ(m_pelement->count_of(uMessage), 0) << uMessage;

   }

}


TEST_F(NativeWindowProcedure, AHandlerThrowingOnCreateFailsTheCreation)
{

   m_pelement->m_uMessageThrowing = WM_CREATE;

   EXPECT_EQ(create(), nullptr);

   EXPECT_EQ(m_pelement->m_pwindow, nullptr);

   EXPECT_EQ(m_tracer.count_containing("Warning: Window creation failed: get_last_error returned:"), 1);

}


TEST_F(NativeWindowProcedure, HandlerExceptionsAreKeptInTheWindowsListNamingTheMessage)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   m_pelement->m_uMessageThrowing = WM_SIZE;

   SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90));

   ASSERT_EQ(window()->m_exceptiona.get_count(), 1);

   EXPECT_EQ(std::string(window()->m_exceptiona[0]->m_strMessage.c_str()), "handler refused, Exception while handling message 5");

   // Not one of the framework's: a new one in its place.
   m_pelement->m_bThrowForeign = true;

   SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(130, 90));

   ASSERT_EQ(window()->m_exceptiona.get_count(), 2);

   EXPECT_EQ(std::string(window()->m_exceptiona[1]->m_strMessage.c_str()), "Exception while handling message 5");

   EXPECT_TRUE(IsWindow(hwnd)) << "the window stays";

}


TEST_F(NativeWindowProcedure, AHandlerExceptionReachesTheRunningTaskOnceWithItsTextAfterTheProcedureReturned)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   auto ptask = ::pointer < recording_task >::adopt(new recording_task());

   {

      current_task_scope scope(ptask);

      m_pelement->m_uMessageThrowing = WM_SIZE;

      SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90));

   }

   EXPECT_TRUE(ptask->m_straException.empty()) << "not inside the window procedure";

   EXPECT_EQ(window()->m_exceptiona.get_count(), 1);

   ptask->run_posted_procedures();

   ptask->run_posted_procedures();

   EXPECT_EQ(ptask->m_straException, std::vector < std::string >{ "handler refused" });

}


TEST_F(NativeWindowProcedure, AnExitStatusAHandlerThrowsNeverLeavesTheWindowProcedure)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   // The task's own handling throws an exit status again.
   auto ptask = ::pointer < ::task >::adopt(new ::task());

   current_task_scope scope(ptask);

   m_pelement->m_uMessageThrowing = WM_SIZE;

   m_pelement->m_estatusThrown = ::e_status(-2147483590LL);

   EXPECT_NO_THROW(SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90)));

   EXPECT_EQ(window()->m_exceptiona.get_count(), 1);

   EXPECT_TRUE(IsWindow(hwnd)) << "the window stays";

}


TEST_F(NativeWindowProcedure, AChildStyleWithoutAParentIsRefusedWithItsReason)
{

   for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
   {

      pfactory->add_factory_item < child_style_window, ::veru::windowing::window >();

   }

   EXPECT_EQ(create(), nullptr);

   EXPECT_EQ(m_tracer.count_containing("Cannot create a top-level child window."), 1);

   EXPECT_EQ(m_tracer.count_containing("System Error Code: 1406"), 1);

}


TEST_F(NativeWindowProcedure, TheCloseCommandClosesOnce)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);

   pump_procedure_messages();

   EXPECT_EQ(m_pelement->count_of(WM_CLOSE), 1);

   EXPECT_TRUE(IsWindow(hwnd)) << "the element refused";

}


TEST_F(NativeWindowProcedure, ActivationIsTracedWithItsKindAndMinimizedState)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   SendMessageW(hwnd, WM_ACTIVATE, WA_CLICKACTIVE, 0);

   SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);

   EXPECT_EQ(m_tracer.count_containing("e_message_activate 6 WA_CLICKACTIVE"), 1);

   EXPECT_EQ(m_tracer.count_containing("e_message_activate 6 WA_ACTIVE minimized_state_active"), 1);

   SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));

   EXPECT_GE(m_tracer.count_containing("e_message_size 5"), 1);

}


namespace
{


   // Tells which size was asked for, and answers with the system's application icon.
   class size_asking_icon :
      public ::windowing::icon
   {
   public:


      std::vector < int > m_iaSize;


      void * get_os_icon(int iSize) override
      {

         m_iaSize.push_back(iSize);

         return ::LoadIconW(nullptr, IDI_APPLICATION);

      }


   };


} // namespace


TEST_F(NativeWindowProcedure, TheIconAnswersAtTheSystemsSizeForItsKind)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0) << "no icon yet";

   auto picon = ::pointer < size_asking_icon >::adopt(new size_asking_icon());

   window()->set_icon(picon);

   // Setting it asked for its own two sizes, and the system may have asked back at once.
   picon->m_iaSize.clear();

   EXPECT_EQ((HICON) SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), LoadIconW(nullptr, IDI_APPLICATION));

   SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0);

   SendMessageW(hwnd, WM_GETICON, ICON_SMALL2, 0);

   EXPECT_EQ(picon->m_iaSize, (std::vector < int > { GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXSMICON) }));

}


TEST_F(NativeWindowProcedure, ALayeredWindowPlacesWithoutZOrderRedrawOrActivation)
{

   const HWND hwndPlain = create();

   ASSERT_TRUE(IsWindow(hwndPlain));

   EXPECT_EQ(window()->m_uDefaultPositionFlags, 0u);

   RECT rectWindow{};

   RECT rectClient{};

   GetWindowRect(hwndPlain, &rectWindow);

   GetClientRect(hwndPlain, &rectClient);

   EXPECT_EQ(rectClient.right, rectWindow.right - rectWindow.left) << "a plain window has no frame";

   EXPECT_EQ(rectClient.bottom, rectWindow.bottom - rectWindow.top);

   m_pelement->destroy_host_window();

   for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
   {

      pfactory->add_factory_item < translucent_window, ::veru::windowing::window >();

   }

   const HWND hwndLayered = create();

   ASSERT_TRUE(IsWindow(hwndLayered));

   EXPECT_TRUE(GetWindowLongW(hwndLayered, GWL_EXSTYLE) & WS_EX_LAYERED);

   EXPECT_EQ(window()->m_uDefaultPositionFlags, 0x411Cu);

   EXPECT_EQ(m_tracer.count_containing("layered"), 1);

}


TEST_F(NativeWindowProcedure, ALayeredPlacementPastTheCoordinateEndsIsRefusedAndKeepsTheRecordedRectangle)
{

   for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
   {

      pfactory->add_factory_item < translucent_window, ::veru::windowing::window >();

   }

   ASSERT_TRUE(IsWindow(create()));

   const ::rectangle_i32 rectangleRecorded{ 60, 60, 360, 260 };

   struct case_t { ::rectangle_i32 m_rectangle; bool m_bNoMove; bool m_bNoSize; bool m_bTaken; ::rectangle_i32 m_rectangleAfter; };

   // The recorded window is 300 by 200: a move keeps that size.
   const case_t cases[] =
   {
      { { INT_MAX - 300, 0, INT_MAX - 299, 1 }, false, true, true, { INT_MAX - 300, 0, INT_MAX, 200 } },
      { { INT_MAX - 299, 0, INT_MAX - 298, 1 }, false, true, false, rectangleRecorded },
      { { 0, INT_MAX - 150, 1, INT_MAX - 149 }, false, true, false, rectangleRecorded },
      { { INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1 }, false, true, true, { INT_MIN, INT_MIN, INT_MIN + 300, INT_MIN + 200 } },
      { { 0, 0, INT_MAX, 10 }, true, false, false, rectangleRecorded },
      { { INT_MIN, 0, INT_MAX, 10 }, false, false, false, rectangleRecorded },
      { { -40, -30, INT_MAX - 40, 10 }, false, false, true, { -40, -30, INT_MAX - 40, 10 } },
   };

   for (auto & c : cases)
   {

      const auto strCase = std::to_string(c.m_rectangle.left) + ", " + std::to_string(c.m_rectangle.top) + ", " + std::to_string(c.m_rectangle.right) + ", " + std::to_string(c.m_rectangle.bottom);

      window()->m_rectangleWindow = rectangleRecorded;

      const bool bTaken = window()->__set_window_position({}, c.m_rectangle, {}, true, c.m_bNoMove, c.m_bNoSize, false, false);

      EXPECT_EQ(bTaken, c.m_bTaken) << strCase;

      EXPECT_TRUE(window()->m_rectangleWindow == c.m_rectangleAfter) << strCase;

   }

   window()->m_rectangleWindow = rectangleRecorded;

}


TEST_F(NativeWindowProcedure, TheDropTargetAnswersOnlyItsOwnInterfacesWithTheWindowsReferences)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   ::IDropTarget * pdroptarget = window();

   const auto countBefore = window()->m_countReference;

   void * pvDataObject = (void *) 1;

   EXPECT_EQ(pdroptarget->QueryInterface(IID_IDataObject, &pvDataObject), E_FAIL);

   EXPECT_EQ(pvDataObject, nullptr);

   EXPECT_EQ(window()->m_countReference, countBefore);

   for (auto & iid : { IID_IUnknown, IID_IDropTarget })
   {

      void * pv = nullptr;

      ASSERT_EQ(pdroptarget->QueryInterface(iid, &pv), S_OK);

      EXPECT_EQ(pv, (void *) pdroptarget);

      EXPECT_EQ(window()->m_countReference, countBefore + 1) << "the window's own count";

      pdroptarget->Release();

      EXPECT_EQ(window()->m_countReference, countBefore);

   }

   DWORD dwEffect = DROPEFFECT_COPY;

   EXPECT_EQ(pdroptarget->DragEnter(nullptr, 0, POINTL{ 1, 2 }, &dwEffect), S_OK);

   EXPECT_EQ(pdroptarget->DragOver(0, POINTL{ 1, 2 }, &dwEffect), S_OK);

   EXPECT_EQ(pdroptarget->Drop(nullptr, 0, POINTL{ 1, 2 }, &dwEffect), S_OK);

   EXPECT_EQ(pdroptarget->DragLeave(), S_OK);

   EXPECT_EQ(dwEffect, (DWORD) DROPEFFECT_COPY) << "no effect is written";

}


namespace
{


   void set_alt_key_state(bool bDown)
   {

      BYTE bytea[256]{};

      ::GetKeyboardState(bytea);

      bytea[VK_MENU] = bDown ? 0x80 : 0;

      ::SetKeyboardState(bytea);

   }


} // namespace


TEST_F(NativeWindowProcedure, AltOnAMouseMoveIsTheKeyboardsStateAsItsMessagesLeftIt)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   int iX = 0;

   auto alt_seen_on_move = [&]()
   {

      SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(++iX, 5));

      return (m_pelement->m_iMoveModifiers & ::user::e_key_alt) != 0;

   };

   // Focus elsewhere: the keyboard's state is asked each time.
   set_alt_key_state(true);

   EXPECT_TRUE(alt_seen_on_move());

   set_alt_key_state(false);

   EXPECT_FALSE(alt_seen_on_move());

   // The focus here: the state holds until a keyboard message says otherwise.
   SendMessageW(hwnd, WM_SETFOCUS, 0, 0);

   set_alt_key_state(true);
   EXPECT_TRUE(alt_seen_on_move());

   set_alt_key_state(false);

   EXPECT_TRUE(alt_seen_on_move()) << "no keyboard message came in between";

   SendMessageW(hwnd, WM_SYSKEYUP, VK_MENU, (LPARAM) 0xC0380001);

   EXPECT_FALSE(alt_seen_on_move()) << "the key message";

   set_alt_key_state(true);

   SendMessageW(hwnd, WM_EXITMENULOOP, 0, 0);

   EXPECT_TRUE(alt_seen_on_move()) << "a modal loop that took the keys";

   SendMessageW(hwnd, WM_KILLFOCUS, 0, 0);

   set_alt_key_state(false);

   EXPECT_FALSE(alt_seen_on_move()) << "the focus left";

   // Shift and Control come from the message itself.
   const long long iShiftControl = ::user::e_key_shift | ::user::e_key_control;

   SendMessageW(hwnd, WM_MOUSEMOVE, MK_SHIFT | MK_CONTROL, MAKELPARAM(++iX, 5));

   EXPECT_EQ(m_pelement->m_iMoveModifiers & iShiftControl, iShiftControl);

   SendMessageW(hwnd, WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(++iX, 5));

   EXPECT_EQ(m_pelement->m_iMoveModifiers, (long long) ::user::e_key_control) << "no button, no Alt";

}


TEST_F(NativeWindowProcedure, TheElementHearsWhenTheTaskbarWasMadeAgain)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   // The system's windowing is this layer's for the notice only: the window was made through
   // the process's own.
   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   pwindowing->initialize_windowing();

   auto pwindowingBefore = m_fixture.m_psystem->m_pwindowing;

   m_fixture.m_psystem->m_pwindowing = pwindowing;

   const auto uTaskbarCreated = pwindowing->m_uTaskbarCreatedMessage;

   ASSERT_NE(uTaskbarCreated, 0xFFFFFFFFu) << "registered when the windowing starts";

   m_pelement->m_iaTopic.clear();

   SendMessageW(hwnd, uTaskbarCreated, 0, 0);

   EXPECT_EQ(m_pelement->m_iaTopic, (std::vector < long long >{ 0x40000029 }));

   SendMessageW(hwnd, WM_USER + 7, 0, 0);

   EXPECT_EQ(m_pelement->m_iaTopic.size(), 1u) << "another message is no such notice";

   m_fixture.m_psystem->m_pwindowing = pwindowingBefore;

   pwindowing->finalize();

}


TEST_F(NativeWindowProcedure, AWindowErasedFromTheWindowingIsNoLongerFoundAndItsMessagesReachNoElement)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   ASSERT_EQ(pwindowing->window_from_handle(hwnd), window());

   auto pwindowUnmade = ::pointer < ::windowing_win32::window >::adopt(new ::windowing_win32::window());

   pwindowing->erase_window(pwindowUnmade);

   pwindowing->erase_window(nullptr);

   EXPECT_EQ(pwindowing->window_from_handle(hwnd), window()) << "a window without a handle erases nothing";

   auto pwindowStale = ::pointer < ::windowing_win32::window >::adopt(new ::windowing_win32::window());

   pwindowStale->m_hwnd = hwnd;

   pwindowing->erase_window(pwindowStale);

   pwindowStale->m_hwnd = nullptr;

   EXPECT_EQ(pwindowing->window_from_handle(hwnd), window()) << "an object the handle does not map to erases nothing";

   pwindowing->erase_window(window());

   EXPECT_EQ(pwindowing->window_from_handle(hwnd), nullptr);

   m_pelement->m_uaMessage.clear();

   SendMessageW(hwnd, WM_USER + 9, 0, 0);

   EXPECT_EQ(m_pelement->count_of(WM_USER + 9), 0) << "the class procedure finds no object for the handle";

   EXPECT_TRUE(IsWindow(hwnd)) << "the native window itself stays";

   pwindowing->finalize();

}


TEST_F(NativeWindowProcedure, ANewWindowTellsTheDebuggerItIsUnicodeAndSoDoesTheTaskbarNotice)
{

   ::debug_output_capture capture;

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   EXPECT_NE(capture.text().find("window is unicode\n"), std::string::npos) << "a line of its own: " << capture.text();

   EXPECT_EQ(capture.text().find("window is ANSI"), std::string::npos);

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   pwindowing->initialize_windowing();

   auto pwindowingBefore = m_fixture.m_psystem->m_pwindowing;

   m_fixture.m_psystem->m_pwindowing = pwindowing;

   SendMessageW(hwnd, pwindowing->m_uTaskbarCreatedMessage, 0, 0);

   EXPECT_NE(capture.text().find("TaskbarCreateMessage"), std::string::npos) << capture.text();

   m_fixture.m_psystem->m_pwindowing = pwindowingBefore;

   pwindowing->finalize();

}


namespace
{


   RECT g_rectSystemMenu{};
   bool g_bSystemMenuSeen = false;


   // The shown menu window of this thread: other programs on the screen may have menus open.
   BOOL CALLBACK note_shown_menu_of_thread(HWND hwnd, LPARAM)
   {

      wchar_t wszClass[16] = {};

      GetClassNameW(hwnd, wszClass, 16);

      if (wcscmp(wszClass, L"#32768") != 0 || !IsWindowVisible(hwnd))
      {

         return TRUE;

      }

      g_bSystemMenuSeen = GetWindowRect(hwnd, &g_rectSystemMenu) != FALSE;

      return FALSE;

   }


   // Runs inside the menu's own loop: notes where the open menu stands, then closes it.
   void CALLBACK note_and_end_system_menu(HWND, UINT, UINT_PTR uTimer, DWORD)
   {

      EnumThreadWindows(GetCurrentThreadId(), &note_shown_menu_of_thread, 0);

      KillTimer(nullptr, uTimer);

      EndMenu();

   }


} // namespace


TEST_F(NativeWindowProcedure, TheKeyboardMenuCommandOpensTheSystemMenuAtTheWindowsCornerWithoutTheElement)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   // A popup has no system menu of its own.
   SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | WS_CAPTION | WS_SYSMENU);

   SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);

   g_bSystemMenuSeen = false;

   m_pelement->m_uaMessage.clear();

   const UINT_PTR uTimer = SetTimer(nullptr, 0, 100, &note_and_end_system_menu);

   ASSERT_NE(uTimer, 0u);

   EXPECT_EQ(SendMessageW(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);

   KillTimer(nullptr, uTimer);

   ASSERT_TRUE(g_bSystemMenuSeen) << "the menu was open while the command ran";

   RECT rectWindow{};

   GetWindowRect(hwnd, &rectWindow);

   EXPECT_EQ(g_rectSystemMenu.left, rectWindow.left);

   EXPECT_EQ(g_rectSystemMenu.top, rectWindow.top);

   EXPECT_EQ(m_pelement->count_of(WM_SYSCOMMAND), 0) << "the command is the window's own";

}


TEST_F(NativeWindowProcedure, TheVisibleRectanglesAreTheWindowLessTheShownWindowsAboveIt)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   // Both above every ordinary window, so that windows of other programs on the screen stay out.
   SetWindowPos(hwnd, HWND_TOPMOST, 60, 60, 300, 200, SWP_NOACTIVATE | SWP_SHOWWINDOW);

   const HWND hwndCover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"cover", WS_POPUP, 160, 60, 300, 100, nullptr, nullptr, nullptr, nullptr);

   ASSERT_NE(hwndCover, nullptr);

   SetWindowPos(hwndCover, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);

   auto pwindow = window();

   pwindow->m_rectangleWindow = { 60, 60, 360, 260 };

   EXPECT_EQ(pwindow->visible_area(), 60'000 - 20'000) << "the cover hides 200 x 100 of it";

   EXPECT_TRUE(pwindow->is_point_visible({ 100, 100 }));

   EXPECT_FALSE(pwindow->is_point_visible({ 200, 100 }));

   ShowWindow(hwndCover, SW_HIDE);

   EXPECT_EQ(pwindow->visible_area(), 60'000) << "a hidden window covers nothing";

   ShowWindow(hwndCover, SW_SHOWNOACTIVATE);

   SetWindowPos(hwndCover, hwnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

   EXPECT_EQ(pwindow->visible_area(), 60'000) << "a window below covers nothing";

   ShowWindow(hwnd, SW_HIDE);

   EXPECT_TRUE(pwindow->list_window_rectangles().empty()) << "a hidden window has nothing visible";

   DestroyWindow(hwndCover);

}


TEST_F(NativeWindowProcedure, ButtonPressesAndReleasesCarryAnActivationTokenOfTheTaskDoubleClicksAndMovesDoNot)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   m_pelement->m_uaMessageWithToken.clear();

   const unsigned int uaMessage[] = { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MOUSEMOVE };

   int y = 10;

   for (auto uMessage : uaMessage)
   {

      SendMessageW(hwnd, uMessage, 0, MAKELPARAM(10, y++));

   }

   EXPECT_EQ(m_pelement->m_uaMessageWithToken, (std::vector < unsigned int >{ WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP }));

   EXPECT_TRUE(m_pelement->m_bTokensMatchThisTask);

}


TEST_F(NativeWindowProcedure, OnceDestructionBeganTheWindowsMessagesReachOnlyItAndTheSystem)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   SendMessageW(hwnd, WM_CLOSE, 0, 0);

   ASSERT_EQ(m_pelement->count_of(WM_CLOSE), 1);

   ASSERT_TRUE(IsWindow(hwnd)) << "the element refuses to close";

   window()->destroy_impl_only();

   m_pelement->m_uaMessage.clear();

   SendMessageW(hwnd, WM_USER + 5, 0, 0);

   EXPECT_EQ(m_pelement->count_of(WM_USER + 5), 0);

   SendMessageW(hwnd, WM_CLOSE, 0, 0);

   EXPECT_EQ(m_pelement->count_of(WM_CLOSE), 0) << "the element no longer refuses";

   EXPECT_FALSE(IsWindow(hwnd)) << "the system's default closed the window";

   EXPECT_TRUE(m_pelement->m_uaMessage.empty());

}


TEST_F(NativeWindowProcedure, DestroyingTheWindowTwiceDestroysItOnce)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   ::pointer < ::windowing_win32::window > pwindow(window());

   pwindow->destroy_window();

   EXPECT_FALSE(IsWindow(hwnd));

   // A second DestroyWindow of the gone handle would fail and throw.
   EXPECT_NO_THROW(pwindow->destroy_window());

   EXPECT_FALSE(IsWindow(hwnd));

}


TEST_F(NativeWindowProcedure, ThePollingTaskOfATransparentWindowReportsOneLeavePerTrackingRequest)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   window()->m_bTransparentMouseEvents = true;

   window()->m_timeLastMouseMove = {};

   window()->track_mouse_leave();

   EXPECT_EQ(window()->m_uchMouseFlags & 1, 1);

   // The window's client area is at (60, 60) on the screen: (10, 10) is outside.
   EXPECT_EQ(window()->transparent_mouse_pass({ 10, 10 }), 100);

   pump_procedure_messages();

   EXPECT_EQ(m_pelement->count_of(WM_MOUSELEAVE), 1);

   EXPECT_EQ(window()->transparent_mouse_pass({ 10, 10 }), 100);

   pump_procedure_messages();

   EXPECT_EQ(m_pelement->count_of(WM_MOUSELEAVE), 1) << "the leave was reported already";

   window()->track_mouse_leave();

   window()->transparent_mouse_pass({ 10, 10 });

   pump_procedure_messages();

   EXPECT_EQ(m_pelement->count_of(WM_MOUSELEAVE), 2);

}


TEST_F(NativeWindowProcedure, ThePollingTaskMovesTheMouseInsideAndWaitsAfterAMoveOrUnderACapture)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   window()->m_bTransparentMouseEvents = true;

   window()->m_timeLastMouseMove = {};

   m_pelement->m_uaMessage.clear();

   const auto timeBefore = ::veru::time::now();

   // The client area spans (0, 0) to (300, 200); its edges count as inside.
   EXPECT_EQ(window()->transparent_mouse_pass({ 60 + 300, 60 + 200 }), 5);

   EXPECT_FALSE(window()->m_timeLastMouseMove < timeBefore) << "the move's time is recorded";

   pump_procedure_messages();

   EXPECT_EQ(m_pelement->count_of(WM_MOUSEMOVE), 1);

   // Under load the pump alone can outlast the 20 ms: the recorded move is made recent here.
   const auto timeNow = ::veru::time::now();

   window()->m_timeLastMouseMove = { timeNow.m_iSecond + 60, timeNow.m_iNanosecond };

   EXPECT_EQ(window()->transparent_mouse_pass({ 60 + 21, 60 + 34 }), 30) << "a move less than 20 ms ago";

   // Half a second ago is no recent move.
   window()->m_timeLastMouseMove = timeNow.m_iNanosecond >= 500'000'000 ? ::veru::time{ timeNow.m_iSecond, timeNow.m_iNanosecond - 500'000'000 } : ::veru::time{ timeNow.m_iSecond - 1, timeNow.m_iNanosecond + 500'000'000 };

   EXPECT_EQ(window()->transparent_mouse_pass({ 60 + 22, 60 + 34 }), 5) << "a move half a second ago";

   window()->m_timeLastMouseMove = {};

   // The move went to the element, not through the window procedure: the point the window
   // recorded is still another one, so a resting pointer is moved again after the pause.
   EXPECT_EQ(window()->transparent_mouse_pass({ 60 + 300, 60 + 200 }), 5);

   window()->m_timeLastMouseMove = {};

   EXPECT_EQ(window()->transparent_mouse_pass({ 60 + 301, 60 + 200 }), 100) << "outside";

   window()->m_pointLastMouseMove = { 21, 34 };

   EXPECT_EQ(window()->transparent_mouse_pass({ 60 + 21, 60 + 34 }), 30) << "the point the window recorded";

   SetCapture(hwnd);

   EXPECT_EQ(window()->transparent_mouse_pass({ 60 + 40, 60 + 40 }), 50);

   ReleaseCapture();

   pump_procedure_messages();

   EXPECT_EQ(m_pelement->count_of(WM_MOUSEMOVE), 3);

   EXPECT_EQ(m_pelement->count_of(WM_MOUSELEAVE), 0) << "no leave was asked for";

}


TEST_F(NativeWindowProcedure, ThePollingTaskRunsOnItsOwnThreadUntilStopped)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   window()->m_bTransparentMouseEvents = true;

   window()->start_transparent_mouse_task();

   ASSERT_TRUE(window()->m_pthreadTransparentMouse);

   // A second start keeps the running task.
   window()->start_transparent_mouse_task();

   Sleep(60);

   window()->stop_transparent_mouse_task();

   EXPECT_FALSE(window()->m_pthreadTransparentMouse);

   pump_procedure_messages();

   EXPECT_EQ(m_tracer.count_containing("start window::_task_transparent_mouse_event"), 1);

   EXPECT_EQ(m_tracer.count_containing("end window::_task_transparent_mouse_event"), 1);

   window()->start_transparent_mouse_task();

   ::pointer < ::windowing_win32::window > pwindow(window());

   m_pelement->destroy_host_window();

   EXPECT_FALSE(pwindow->m_pthreadTransparentMouse) << "ending the window stops its polling task";

   // A window let go with its task running joins the task as it goes.
   pwindow->start_transparent_mouse_task();

   pwindow.release();

   EXPECT_EQ(m_tracer.count_containing("end window::_task_transparent_mouse_event"), 3);

}


namespace
{


   // Native icons made on request, one per size asked for.
   class sized_icon :
      public ::windowing::icon
   {
   public:


      std::vector < int > m_iaSizeAsked;
      std::vector < HICON > m_hicona;


      ~sized_icon() override
      {

         for (auto hicon : m_hicona)
         {

            DestroyIcon(hicon);

         }

      }


      void * get_os_icon(int iSize) override
      {

         m_iaSizeAsked.push_back(iSize);

         std::vector < unsigned char > bytesAnd((size_t) iSize * iSize / 8, 0xFF);

         std::vector < unsigned char > bytesXor((size_t) iSize * iSize / 8, 0x00);

         auto hicon = CreateIcon(GetModuleHandleW(nullptr), iSize, iSize, 1, 1, bytesAnd.data(), bytesXor.data());

         m_hicona.push_back(hicon);

         return hicon;

      }


   };


} // namespace


TEST_F(NativeWindowProcedure, TheWindowTextGoesToTheElementAndTheNativeTitle)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   window()->set_window_text("Wall B");

   EXPECT_STREQ(m_pelement->m_strWindowText.c_str(), "Wall B");

   wchar_t wsz[32]{};

   GetWindowTextW(hwnd, wsz, 32);

   EXPECT_STREQ(wsz, L"Wall B");

}


TEST_F(NativeWindowProcedure, AWindowIconIsSetAtTheSmallAndTheBigSizeAndANullOneIsRefused)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   EXPECT_THROW(window()->set_icon(nullptr), ::exception);

   auto picon = ::pointer < sized_icon >::adopt(new sized_icon());

   m_pelement->m_uaMessage.clear();

   window()->set_icon(picon);

   pump_procedure_messages();

   EXPECT_EQ(window()->get_icon(), picon.m_p);

   // The system may ask back at its own sizes once it heard of the icons.
   ASSERT_GE(picon->m_iaSizeAsked.size(), 2u);

   EXPECT_EQ(std::vector < int >(picon->m_iaSizeAsked.begin(), picon->m_iaSizeAsked.begin() + 2), (std::vector < int > { 24, 32 }));

   // Two sent to the native window, one posted to the element.
   EXPECT_EQ(m_pelement->count_of(WM_SETICON), 3);

}


TEST_F(NativeWindowProcedure, AWindowLeftOutOfTheTaskbarIsAToolWindow)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   window()->set_show_in_taskbar(false);

   EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

   window()->set_show_in_taskbar(true);

   EXPECT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

}


namespace
{


   // Tells when the window object is gone.
   class destruction_telling_window :
      public ::windowing_win32::window
   {
   public:


      static inline bool s_bDestroyed = false;


      ~destruction_telling_window() override { s_bDestroyed = true; }


   };


   // Closing lets go of the native window and of every reference the element holds to it,
   // from inside the window's own procedure.
   class self_closing_element :
      public ::user::interaction
   {
   public:


      bool m_bGoneInsideClose = true;


      bool on_message_close() override
      {

         m_pwindow->destroy_host_window();

         m_pwindow.release();

         m_bGoneInsideClose = destruction_telling_window::s_bDestroyed;

         return true;

      }


   };


} // namespace


TEST_F(NativeWindowProcedure, AProcedureSentFromAnotherThreadRunsOnTheWindowsThreadAndAPostWaitsForItsQueue)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   ::pointer < ::windowing_win32::window > pwindow(window());

   ASSERT_FALSE(pwindow->m_puserthread) << "a window made by create_host_window has no user thread";

   DWORD uRanOn = 0;

   std::atomic < bool > bDone{ false };

   std::thread thread([&]()
   {

      pwindow->send_procedure(::procedure_of([&uRanOn]() { uRanOn = GetCurrentThreadId(); }));

      bDone = true;

   });

   pump_until(bDone);

   thread.join();

   EXPECT_EQ(uRanOn, GetCurrentThreadId()) << "the thread that owns the native window";

   // A post never runs inside the poster's call, on the window's thread itself as well.
   std::vector < std::string > straOrder;

   m_pelement->post_to_user_thread(::procedure_of([&straOrder]() { straOrder.push_back("posted"); }));

   pwindow->call_by_kind(::windowing::e_window_route_post, ::procedure_of([&straOrder]() { straOrder.push_back("window post"); }));

   straOrder.push_back("returned");

   pump_procedure_messages();

   EXPECT_EQ(straOrder, (std::vector < std::string > { "returned", "posted", "window post" }));

}


TEST_F(NativeWindowProcedure, ADestroyAskedFromAnotherThreadDestroysTheWindowOnItsOwnThread)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   ::pointer < ::windowing_win32::window > pwindow(window());

   EXPECT_FALSE(destroy_from_another_thread(pwindow));

   EXPECT_FALSE(IsWindow(hwnd));

}


TEST_F(NativeWindowProcedure, ADestroyThatFailedLeavesTheNextOneFree)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   ::pointer < ::windowing_win32::window > pwindow(window());

   // Out of the windowing's map the window's thread cannot be reached: the destroy runs where
   // it was asked, and the system refuses it there.
   auto pwindowing = ::windows::windowing::process_windowing();

   pwindowing->bind_window(hwnd, nullptr);

   EXPECT_TRUE(destroy_from_another_thread(pwindow));

   ASSERT_TRUE(IsWindow(hwnd));

   pwindowing->bind_window(hwnd, pwindow);

   pwindow->destroy_window();

   EXPECT_FALSE(IsWindow(hwnd));

}


TEST_F(NativeWindowProcedure, AWindowDestroyedFromInsideItsOwnProcedureLivesUntilTheDispatchEnds)
{

   for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
   {

      pfactory->add_factory_item < destruction_telling_window, ::veru::windowing::window >();

   }

   destruction_telling_window::s_bDestroyed = false;

   auto pelement = ::pointer < self_closing_element >::adopt(new self_closing_element());

   pelement->on_initialize(0, 0, 0);

   ASSERT_TRUE(pelement->create_host_window({ 60, 60, 160, 160 }));

   const HWND hwnd = (HWND) pelement->m_pwindow->native_handle();

   SendMessageW(hwnd, WM_CLOSE, 0, 0);

   EXPECT_FALSE(IsWindow(hwnd));

   EXPECT_FALSE(pelement->m_bGoneInsideClose) << "the window object went while its procedure still ran";

   ASSERT_TRUE(destruction_telling_window::s_bDestroyed) << "something else still holds the window";

   for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
   {

      windowing_win32_factory(pfactory);

   }

}


TEST_F(NativeWindowProcedure, TheActiveWindowIsAskedOfTheWindowsOwnThreadAndAGoneWindowCannotBeActivated)
{

   const HWND hwndOther = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   SetActiveWindow(hwndOther);

   EXPECT_FALSE(window()->is_active_window());

   window()->set_active_window();

   EXPECT_TRUE(window()->is_active_window());

   EXPECT_EQ(m_tracer.count_containing("failed to window::set_active_window"), 0);

   EXPECT_EQ(m_tracer.count_containing("set_active_window"), 1) << "each request is traced";

   SetFocus(nullptr);

   window()->set_keyboard_focus();

   EXPECT_EQ(GetFocus(), hwnd) << "the active window takes this thread's keyboard";

   EXPECT_NO_THROW(window()->bring_to_top());

   DestroyWindow(hwndOther);

   DestroyWindow(hwnd);

   EXPECT_FALSE(window()->is_active_window());

   window()->set_active_window();

   EXPECT_EQ(m_tracer.count_containing("failed to window::set_active_window"), 1);

   EXPECT_THROW(window()->bring_to_top(), ::exception);

}


TEST_F(NativeWindowProcedure, TheOneCallOperationsAnswerAsTheSystemDoesForTheWindow)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   // Shown: a hidden window has nothing to update.
   ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);

   auto pwindow = window();

   auto hdcScreen = ::GetDC(nullptr);

   const double dDpi = (double) ::GetDeviceCaps(hdcScreen, LOGPIXELSX);

   ::ReleaseDC(nullptr, hdcScreen);

   struct case_t { const char * pszWhat; std::function < bool() > function; };

   const case_t cases[] =
   {
      { "an invalidated rectangle is the update rectangle", [&]()
         {
            ::ValidateRect(hwnd, nullptr);
            ::rectangle_i32 rectangle{};
            return pwindow->invalidate_rectangle({ 10, 20, 30, 40 }, false) && pwindow->get_update_rectangle(rectangle, false) && rectangle == ::rectangle_i32{ 10, 20, 30, 40 };
         } },
      { "a validated rectangle leaves nothing to update", [&]()
         {
            ::rectangle_i32 rectangle{};
            return pwindow->invalidate(false) && pwindow->validate_rectangle({ 0, 0, 4000, 4000 }) && !pwindow->get_update_rectangle(rectangle, false);
         } },
      { "the window update locks and unlocks", [&]()
         {
            return pwindow->lock_window_update() && !::LockWindowUpdate(::GetDesktopWindow()) && pwindow->unlock_window_update();
         } },
      { "the owned popups show and hide", [&]() { return pwindow->show_owned_popups(false) && pwindow->show_owned_popups(true); } },
      { "the native window exists while its handle lives", [&]() { return pwindow->native_window_exists(); } },
      { "a rectangle set is where the system puts the window", [&]()
         {
            pwindow->set_rectangle({ 70, 80, 270, 230 });
            RECT rect{};
            ::GetWindowRect(hwnd, &rect);
            return rect.left == 70 && rect.top == 80 && rect.right == 270 && rect.bottom == 230;
         } },
      { "without popups the last active one is the window itself", [&]()
         {
            // Found through the process's Win32 windowing.
            auto psystem = dynamic_cast < ::platform::system * >(::process_platform);
            ::pointer < ::veru::windowing::windowing > pwindowingBefore = psystem->m_pwindowing;
            auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());
            psystem->m_pwindowing = pwindowing;
            const bool b = pwindow->get_last_active_popup() == pwindow;
            psystem->m_pwindowing = pwindowingBefore;
            pwindowing->finalize();
            return b;
         } },
      { "the placement is the system's, its length set", [&]()
         {
            WINDOWPLACEMENT windowplacement{};
            WINDOWPLACEMENT windowplacementSystem{};
            windowplacementSystem.length = sizeof(windowplacementSystem);
            ::GetWindowPlacement(hwnd, &windowplacementSystem);
            return pwindow->get_window_placement(windowplacement) && windowplacement.length == sizeof(WINDOWPLACEMENT) && windowplacement.rcNormalPosition.left == windowplacementSystem.rcNormalPosition.left && windowplacement.showCmd == windowplacementSystem.showCmd;
         } },
      { "enabled until the system disables it", [&]()
         {
            const bool bBefore = pwindow->is_enabled();
            ::EnableWindow(hwnd, FALSE);
            const bool bDisabled = !pwindow->is_enabled();
            ::EnableWindow(hwnd, TRUE);
            return bBefore && bDisabled;
         } },
      { "the caret shows, moves, hides and goes", [&]()
         {
            ::CreateCaret(hwnd, nullptr, 2, 10);
            pwindow->set_caret_position({ 5, 7 });
            const bool b = pwindow->show_caret() && pwindow->get_caret_position() == ::point_i32{ 5, 7 } && pwindow->hide_caret();
            pwindow->destroy_caret();
            GUITHREADINFO guithreadinfo{};
            guithreadinfo.cbSize = sizeof(guithreadinfo);
            ::GetGUIThreadInfo(::GetCurrentThreadId(), &guithreadinfo);
            return b && guithreadinfo.hwndCaret == nullptr;
         } },
      { "the system's own placement is set again", [&]()
         {
            WINDOWPLACEMENT windowplacement{};
            windowplacement.length = sizeof(windowplacement);
            ::GetWindowPlacement(hwnd, &windowplacement);
            return pwindow->set_window_placement(windowplacement);
         } },
      { "72 points, 96 dips and one inch are the DPI in pixels", [&]()
         {
            return pwindow->get_dpi() == dDpi && pwindow->points_to_pixels(72.0) == dDpi && pwindow->dips_to_pixels(96.0) == dDpi && pwindow->pixels_to_inches(dDpi) == 1.0;
         } },
   };

   for (const auto & c : cases)
   {

      EXPECT_TRUE(c.function()) << c.pszWhat;

   }

   ::ShowWindow(hwnd, SW_HIDE);

}


namespace
{


   int count_of_thread_windows()
   {

      int iCount = 0;

      EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM lparam) -> BOOL { ++*(int *) lparam; return TRUE; }, (LPARAM) &iCount);

      return iCount;

   }


} // namespace


TEST_F(NativeWindowProcedure, ASecondCreateOnALiveWindowIsRefusedAndTheFirstHandleStays)
{

   const HWND hwnd = create();

   ASSERT_TRUE(IsWindow(hwnd));

   const int iWindowsBefore = count_of_thread_windows();

   EXPECT_THROW(window()->create_window(), ::exception);

   EXPECT_EQ((HWND) window()->native_handle(), hwnd);

   EXPECT_EQ(count_of_thread_windows(), iWindowsBefore) << "no second native window";

   m_pelement->destroy_host_window();

   EXPECT_FALSE(IsWindow(hwnd));

}
