#include "../windowing/system_windowing_fixture.h"

#include "aura/session/session.h"
#include "aura/user/user.h"
#include "veru/platform/application.h"
#include "veru/task/task.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <functional>

#include <windows.h>


namespace
{


   // Two real windows of this thread, an aura session and its user layer over the system's
   // Win32 windowing.
   class UserLayerWindows :
      public ::windowing_win32_test::system_windowing
   {
   public:


      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::aura::session > m_psession = ::pointer < ::aura::session >::adopt(new ::aura::session());
      ::pointer < ::user::user > m_puser = ::pointer < ::user::user >::adopt(new ::user::user());
      ::pointer < ::user::interaction > m_pinteractionA = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < ::user::interaction > m_pinteractionB = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      // This thread, for the queries: without a thread they answer for the foreground thread,
      // which another test program on the display may hold at any moment.
      ::pointer < ::task > m_ptaskHere = ::pointer < ::task >::adopt(new ::task());


      UserLayerWindows()
      {

         m_ptaskHere->m_uThreadId = ::GetCurrentThreadId();

         m_psession->initialize(m_psystem.get());
         m_psession->m_pcontext = m_papplication;
         m_puser->initialize(m_psession);
         m_psession->m_puser = m_puser;

         int iLeft = 100;

         for (auto & pinteraction : { m_pinteractionA, m_pinteractionB })
         {

            pinteraction->on_initialize(0, 0, 0);
            pinteraction->install_message_routing(pinteraction);
            EXPECT_TRUE(pinteraction->create_host_window({ iLeft, 100, iLeft + 300, 300 }));
            ::ShowWindow(hwnd(pinteraction), SW_SHOW);
            iLeft += 400;

         }

      }


      ~UserLayerWindows() override
      {

         ::ReleaseCapture();

         for (auto & pinteraction : { m_pinteractionA, m_pinteractionB })
         {

            pinteraction->destroy_host_window();

         }

         m_psession->m_puser.release();
         m_puser->finalize();
         m_psession->m_pcontext = nullptr;

      }


      static HWND hwnd(::user::interaction * pinteraction)
      {

         return pinteraction->m_pwindow ? (HWND) pinteraction->m_pwindow->native_handle() : nullptr;

      }


      // Other test programs on the display may take the foreground at any moment: an action
      // is tried again until its effect is seen at once, at most twenty times.
      static bool holds_after(const std::function < void() > & act, const std::function < bool() > & check)
      {

         for (int i = 0; i < 20; i++)
         {

            act();

            if (check())
            {

               return true;

            }

            ::Sleep(50);

         }

         return false;

      }


      bool activates(::user::interaction * pinteraction)
      {

         return holds_after([&]() { m_puser->set_active_window(pinteraction); },
            [&]() { return ::GetActiveWindow() == hwnd(pinteraction) && m_puser->active_interaction(m_ptaskHere) == pinteraction; });

      }


   };


} // namespace


TEST_F(UserLayerWindows, TheNativeWindowQueriesAnswerTheInteractionsOfOurWindowsOnly)
{

   ASSERT_EQ(dynamic_cast < ::platform::system * >(::process_platform), m_psystem.get()) << "the queries go through this system";

   ASSERT_TRUE(hwnd(m_pinteractionA) && hwnd(m_pinteractionB));

   EXPECT_EQ(m_puser->interaction_from_os_window(hwnd(m_pinteractionA)), m_pinteractionA.get());
   EXPECT_EQ(m_puser->interaction_from_os_window(hwnd(m_pinteractionB)), m_pinteractionB.get());
   EXPECT_EQ(m_puser->interaction_from_os_window(::GetDesktopWindow()), nullptr) << "a window of none of ours";

   EXPECT_TRUE(activates(m_pinteractionB));

   EXPECT_TRUE(activates(m_pinteractionA));

   m_puser->set_active_window(nullptr);
   EXPECT_NE(::GetActiveWindow(), hwnd(m_pinteractionB)) << "no element, nothing done";

   EXPECT_EQ(m_puser->mouse_capture_interaction(), nullptr);
   ::SetCapture(hwnd(m_pinteractionB));
   EXPECT_EQ(m_puser->mouse_capture_interaction(), m_pinteractionB.get());
   ::ReleaseCapture();
   EXPECT_EQ(m_puser->mouse_capture_interaction(), nullptr);

   EXPECT_EQ(m_puser->system_window_interaction(), nullptr) << "none on this platform";

}


TEST_F(UserLayerWindows, TheSessionsKeyboardFocusActivatesTheElementsWindowAndGivesItTheFocus)
{

   ASSERT_EQ(dynamic_cast < ::platform::system * >(::process_platform), m_psystem.get()) << "the queries go through this system";

   holds_after([&]() { ASSERT_TRUE(activates(m_pinteractionA)); m_psession->set_session_keyboard_focus(m_pinteractionB); },
      [&]() { return ::GetActiveWindow() == hwnd(m_pinteractionB) && m_puser->keyboard_focus_interaction(m_ptaskHere) == m_pinteractionB.get(); });

   EXPECT_EQ(m_puser->keyboard_focus_element(), m_pinteractionB.get()) << "stored in the user layer";
   EXPECT_EQ(::GetActiveWindow(), hwnd(m_pinteractionB)) << "its native window activated";
   EXPECT_TRUE(m_pinteractionB->has_keyboard_focus());
   EXPECT_EQ(m_puser->keyboard_focus_interaction(m_ptaskHere), m_pinteractionB.get()) << "the focus element inside the focus window";

   m_psession->set_session_keyboard_focus(nullptr);

   EXPECT_EQ(m_puser->keyboard_focus_element(), nullptr) << "empty clears";
   EXPECT_NE(::GetActiveWindow(), hwnd(m_pinteractionA)) << "and activates nothing";

}
