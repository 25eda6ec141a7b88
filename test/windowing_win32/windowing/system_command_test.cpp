#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include "veru/message/message.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "windowing_win32/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr RECT g_rectCommandWindow{ 100, 90, 500, 390 };


   // Records whether the window's handlers took each system command, and what the commands
   // asked of it.
   class commanded_element :
      public ::user::interaction
   {
   public:


      bool m_bAllowsScreenSaver = true;
      int m_iTaskListShown = 0;
      int m_iKeyboardFocusSet = 0;
      int m_iCloseAsked = 0;
      std::vector < bool > m_baHandled;


      void message_handler(::message::message * pmessage) override
      {

         ::user::interaction::message_handler(pmessage);

         if ((unsigned int) pmessage->m_emessage == WM_SYSCOMMAND || (unsigned int) pmessage->m_emessage == WM_COMMAND)
         {

            m_baHandled.push_back(pmessage->m_bHandled);

         }

      }


      bool allows_screen_saver() override { return m_bAllowsScreenSaver; }

      void show_task_list() override { m_iTaskListShown++; }

      void set_keyboard_focus() override
      {

         m_iKeyboardFocusSet++;

         ::user::interaction::set_keyboard_focus();

      }

      bool on_message_close() override
      {

         m_iCloseAsked++;

         return true;

      }


      bool last_handled() const { return !m_baHandled.empty() && m_baHandled.back(); }


   };


   // Counts the about boxes it is asked for instead of showing one.
   class about_counting_application :
      public ::platform::application
   {
   public:


      int m_iAboutBoxShown = 0;


      void show_about_box(::user::activation_token *) override { m_iAboutBoxShown++; }


   };


   void pump_command_messages()
   {

      MSG msg;

      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {

         DispatchMessageW(&msg);

      }

   }


   RECT command_window_rectangle(HWND hwnd)
   {

      RECT rect{};

      GetWindowRect(hwnd, &rect);

      return rect;

   }


   bool operator == (const RECT & rect1, const RECT & rect2)
   {

      return rect1.left == rect2.left && rect1.top == rect2.top && rect1.right == rect2.right && rect1.bottom == rect2.bottom;

   }


   struct SystemCommand :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < commanded_element > m_pelement = ::pointer < commanded_element >::adopt(new commanded_element());
      HWND m_hwnd = nullptr;


      SystemCommand()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         m_pelement->on_initialize(0, 0, 0);

      }


      ~SystemCommand() override
      {

         m_pelement->destroy_host_window();

      }


      // A framed or plain window is placed at once; a layered one by its presentation.
      void create(bool bFrame, bool bLayered = false)
      {

         m_pelement->m_bFrameWindow = bFrame;

         ASSERT_TRUE(m_pelement->create_host_window({ (int) g_rectCommandWindow.left, (int) g_rectCommandWindow.top, (int) g_rectCommandWindow.right, (int) g_rectCommandWindow.bottom }));

         m_hwnd = (HWND) m_pelement->m_pwindow->native_handle();

         ASSERT_TRUE(IsWindow(m_hwnd));

         if (bLayered)
         {

            window()->modify_ex_style(0, WS_EX_LAYERED, 0);

         }

         ASSERT_EQ(window()->is_layered_window(), bLayered);

      }


      ::windowing_win32::window * window()
      {

         return dynamic_cast < ::windowing_win32::window * >(m_pelement->m_pwindow.m_p);

      }


      // Through the element's own routing, as the window procedure hands it a command: the
      // system's processing of these would start a modal loop or a screen saver.
      bool route_command(unsigned int uMessage, unsigned long long uCommand)
      {

         long long lparam = 0;

         auto pmessage = m_pelement->message_from_os_message((::enum_message) uMessage, uCommand, lparam, 0);

         m_pelement->message_handler(pmessage);

         return pmessage->m_bHandled;

      }


   };


} // namespace


TEST_F(SystemCommand, AWindowTheSystemPlacesMaximizesRestoresAndMinimizesItself)
{

   create(true);

   ShowWindow(m_hwnd, SW_SHOWNORMAL);

   const RECT rectNormal = command_window_rectangle(m_hwnd);

   RECT rectWork{};

   SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);

   EXPECT_EQ(SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0), 0);

   EXPECT_FALSE(m_pelement->last_handled()) << "the system's own";

   EXPECT_TRUE(IsZoomed(m_hwnd));

   const RECT rectZoomed = command_window_rectangle(m_hwnd);

   EXPECT_GE(rectZoomed.right - rectZoomed.left, rectWork.right - rectWork.left);

   EXPECT_GE(rectZoomed.bottom - rectZoomed.top, rectWork.bottom - rectWork.top);

   EXPECT_EQ(SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_RESTORE, 0), 0);

   EXPECT_FALSE(m_pelement->last_handled());

   EXPECT_FALSE(IsZoomed(m_hwnd));

   EXPECT_TRUE(command_window_rectangle(m_hwnd) == rectNormal) << "back where it was";

   SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);

   EXPECT_TRUE(IsIconic(m_hwnd));

   SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);

   EXPECT_FALSE(IsIconic(m_hwnd));

   EXPECT_TRUE(IsWindowVisible(m_hwnd));

}


TEST_F(SystemCommand, ALayeredWindowsDisplayCommandsGoToItsElementForItsNextFrame)
{

   create(false, true);

   ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

   EXPECT_EQ(SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0), 0);

   EXPECT_TRUE(m_pelement->last_handled());

   EXPECT_EQ(m_pelement->m_layout.sketch().m_edisplay, ::e_display_zoomed);

   EXPECT_FALSE(IsZoomed(m_hwnd)) << "its next frame shows it";

   EXPECT_EQ(SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_RESTORE, 0), 0);

   EXPECT_TRUE(m_pelement->last_handled());

   EXPECT_EQ(m_pelement->m_layout.sketch().m_edisplay, ::e_display_normal);

   // The same table answers WM_COMMAND.
   EXPECT_EQ(SendMessageW(m_hwnd, WM_COMMAND, SC_MINIMIZE, 0), 0);

   EXPECT_TRUE(m_pelement->last_handled());

   EXPECT_EQ(m_pelement->m_layout.sketch().m_edisplay, ::e_display_iconic);

   EXPECT_FALSE(IsIconic(m_hwnd));

   // Only the whole parameter names a command.
   SendMessageW(m_hwnd, WM_COMMAND, SC_MAXIMIZE | 0x10000, 0);

   EXPECT_FALSE(m_pelement->last_handled());

   EXPECT_EQ(m_pelement->m_layout.sketch().m_edisplay, ::e_display_iconic);

}


TEST_F(SystemCommand, CloseIsPostedOnceAndTheSystemSendsNoSecond)
{

   create(true);

   EXPECT_EQ(SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0), 0);

   EXPECT_TRUE(m_pelement->last_handled());

   EXPECT_EQ(m_pelement->m_iCloseAsked, 0) << "posted, not sent";

   pump_command_messages();

   EXPECT_EQ(m_pelement->m_iCloseAsked, 1);

   EXPECT_TRUE(IsWindow(m_hwnd)) << "the element refused";

}


TEST_F(SystemCommand, TheElementAnswersTheScreenSaverTheTaskListAndTheKeyboardPlacement)
{

   create(false, true);

   EXPECT_FALSE(route_command(WM_SYSCOMMAND, SC_SCREENSAVE)) << "allowed: the system goes on";

   m_pelement->m_bAllowsScreenSaver = false;

   EXPECT_TRUE(route_command(WM_SYSCOMMAND, SC_SCREENSAVE)) << "refused";

   // Installed a second time, the command's handler still runs once.
   window()->install_message_routing(m_pelement);

   EXPECT_TRUE(route_command(WM_SYSCOMMAND, SC_TASKLIST));

   EXPECT_EQ(m_pelement->m_iTaskListShown, 1);

   struct case_t { unsigned long long uCommand; int iMode; };

   for (const auto & c : { case_t{ SC_MOVE, 1 }, case_t{ SC_SIZE, 2 } })
   {

      const int iFocusBefore = m_pelement->m_iKeyboardFocusSet;

      EXPECT_FALSE(route_command(WM_SYSCOMMAND, c.uCommand)) << c.iMode;

      EXPECT_EQ(m_pelement->m_iKeyboardMoveMode, c.iMode);

      EXPECT_EQ(m_pelement->m_iKeyboardFocusSet, iFocusBefore + 1);

   }

   EXPECT_FALSE(route_command(WM_SYSCOMMAND, SC_HSCROLL)) << "not in the table";

}


TEST_F(SystemCommand, AWindowTheSystemPlacesLeavesMoveAndSizeToTheSystemAlone)
{

   for (bool bFrame : { true, false })
   {

      create(bFrame);

      for (auto uCommand : { (unsigned long long) SC_MOVE, (unsigned long long) SC_SIZE })
      {

         EXPECT_FALSE(route_command(WM_SYSCOMMAND, uCommand));

         EXPECT_EQ(m_pelement->m_iKeyboardMoveMode, 0) << "no second placement mode after the system's loop; frame " << bFrame;

      }

      m_pelement->destroy_host_window();

   }

}


TEST_F(SystemCommand, TheSystemMenusAboutItemAsksTheApplicationForItsBox)
{

   create(true);

   auto papplication = ::pointer < about_counting_application >::adopt(new about_counting_application());

   auto pcontextBefore = window()->m_pcontext;

   window()->m_pcontext = papplication;

   EXPECT_EQ(SendMessageW(m_hwnd, WM_SYSCOMMAND, 123, 0), 0);

   window()->m_pcontext = pcontextBefore;

   EXPECT_EQ(papplication->m_iAboutBoxShown, 1);

   EXPECT_FALSE(m_pelement->last_handled()) << "the system's processing goes on";

}
