#include "../../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "../led_design_test_support.h"
#include "../shell/main_screen_system.h"
#include "axis/system/system.h"
#include "led_design/program/application.h"
#include "led_design/panel/AddLayerContextMenu.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/program/main_window.h"
#include "led_design/shell/MainScreen.h"
#include "veru/handler/request.h"
#include "veru/message_box/message_box.h"
#include "veru/micro/button.h"
#include "veru/micro/message_box.h"
#include "veru/object/object.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "windowing_win32/windowing/cursor.h"
#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>


void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   // The design tool's application over the real drawing, imaging and windowing back-ends,
   // its requests handled on this test's thread, the main loop's; the user's settings file is
   // kept aside (under the program runs' lock) and put back. The system is the program's kind,
   // its windowing merged as the program merges it, the native one over the toolkit's: only the
   // native display reads the monitors the main window is placed on.
   class design_program
   {
   public:


      // The program runs' lock before the screen's pointer lock, in the order the runs take them.
      struct program_run_hold
      {
         HANDLE m_hmutex = ::CreateMutexW(nullptr, FALSE, L"Local\\vestrel_program_run");
         program_run_hold() { if (m_hmutex) ::WaitForSingleObject(m_hmutex, 600'000); }
         ~program_run_hold() { if (m_hmutex) { ::ReleaseMutex(m_hmutex); ::CloseHandle(m_hmutex); } }
         program_run_hold(const program_run_hold &) = delete;
         program_run_hold & operator = (const program_run_hold &) = delete;
      } m_hold;
      ::draw2d_gdiplus_test::pointer_lock m_pointerlock;
      ::pointer < ::axis::system > m_psystem = ::pointer < ::axis::system >::adopt(new ::axis::system());
      ::pointer < ::led_design::application > m_papplication = ::pointer < ::led_design::application >::adopt(new ::led_design::application());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::veru::windowing::windowing * m_pwindowing = nullptr;
      std::string m_strSettings;
      // The user's settings file, put back at the end.
      std::unique_ptr < ::led_design_test::file_kept_aside > m_pkept;


      design_program()
      {

         ::operating_system::initialize_single_threaded_apartment();

         m_papplication->m_pcontext = m_papplication.m_p;

         m_psystem->set_application(::pointer < ::platform::application >(m_papplication.m_p));

         m_psystem->create_file_services();

         ::draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         ::imaging_wic_factory(m_psystem->m_pfactoryProcess);

         m_psystem->windowing_factory_exchange();

         ::write_text_win32_factory(m_psystem->m_pfactoryProcess);

         ::draw2d_gdiplus_test::provide_program_faces();

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);

         m_pwindowing = ::veru::windowing::system_windowing_if_any();

         m_pwindowing->register_thread();

         m_strSettings = m_papplication->settings_file_path().c_str();

         m_pkept = std::make_unique < ::led_design_test::file_kept_aside >(m_strSettings);

         ::DeleteFileA(m_strSettings.c_str());

      }


      ~design_program()
      {

         if (auto pwindow = m_papplication->m_pmainwindow; pwindow && pwindow->m_pmainscreen)
         {

            pwindow->m_pmainscreen->m_pglobal->m_pproject.release();

            pwindow->destroy_main_window();

         }

         m_papplication->m_pmainwindow.release();

         m_pwindowing->unregister_thread();

         ::set_current_task(nullptr);

         m_psystem->m_papplication.release();

         m_papplication->m_pcontext = nullptr;

      }


      void request(::enum_command ecommand, const char * pszFile = nullptr)
      {

         auto prequest = ::pointer < ::request >::adopt(new ::request());

         prequest->m_ecommand = ecommand;

         if (pszFile)
         {

            prequest->m_payloadFile = ::string(pszFile);

         }

         m_papplication->on_request(prequest);

         ::draw2d_gdiplus_test::pump_window_messages();

      }


      ::Global * global() { return m_papplication->m_pmainwindow->m_pmainscreen->m_pglobal; }


   };


   // Runs the thread's messages until the condition holds; false when it never does.
   template < typename PREDICATE >
   bool pump_until(PREDICATE predicate)
   {

      for (int iPass = 0; iPass < 500; iPass++)
      {

         ::draw2d_gdiplus_test::pump_window_messages();

         if (predicate())
         {

            return true;

         }

      }

      return false;

   }


   // A box's context whose send runs the procedure on the calling thread, as the program's
   // application task runs it on its own.
   class box_context :
      public ::platform::application
   {
   public:


      void _send(const ::function < void() > & procedure, ::particle *, long long) override
      {

         procedure();

      }


   };


   std::string rect_text(const RECT & rect)
   {

      std::ostringstream stream;

      stream << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ")";

      return stream.str();

   }


} // namespace


TEST(DesignProgramRequests, StartNewAndOpenKeepOneWindowAndLoadOnlyWhatTheyAsk)
{

   design_program p;

   p.request(::e_command_application_started);

   auto pwindow = p.m_papplication->m_pmainwindow;

   ASSERT_TRUE(pwindow);

   // Made whole: the right panel and the add-layer menu too, the screen the window's look.
   EXPECT_TRUE(pwindow->m_bCreated);

   EXPECT_TRUE(pwindow->m_pmainscreen->m_prightpanel);

   EXPECT_TRUE(pwindow->m_pmainscreen->m_paddlayermenu);

   EXPECT_TRUE(pwindow->m_pappearance);

   // The window made by the request has drawn nothing: its first frame builds the design.
   EXPECT_FALSE(pwindow->m_pmainscreen->m_bLayersChanged.load());

   auto pprojectDefault = p.global()->m_pproject;

   ASSERT_TRUE(pprojectDefault) << "started without a project: the default layers";

   // Started again with a project open: not reloaded.
   p.request(::e_command_application_started);

   EXPECT_EQ(p.global()->m_pproject.get(), pprojectDefault.get());

   // An empty path to open: the project stays; the window too.
   p.request(::e_command_file_open, "");

   EXPECT_EQ(p.global()->m_pproject.get(), pprojectDefault.get());

   p.request(::e_command_file_open);

   EXPECT_EQ(p.global()->m_pproject.get(), pprojectDefault.get());

   EXPECT_EQ(p.m_papplication->m_pmainwindow.get(), pwindow.get()) << "a second open makes no second window";

   // File new with a project open: the default layers anew.
   p.global()->m_pproject->m_iWidth = 640;

   p.request(::e_command_file_new);

   ASSERT_TRUE(p.global()->m_pproject);

   EXPECT_NE(p.global()->m_pproject.get(), pprojectDefault.get());

   EXPECT_EQ(p.global()->m_pproject->m_iWidth, 1920);

   EXPECT_EQ(p.global()->m_pproject->m_iHeight, 1080);

   EXPECT_EQ(p.m_papplication->m_pmainwindow.get(), pwindow.get());

   // With layers, every request makes the first one current and marks the selection.
   auto pproject = p.global()->m_pproject;

   ASSERT_FALSE(pproject->m_layera.is_empty());

   pproject->m_iSelected = 5;

   pwindow->m_pmainscreen->m_bLayersChanged = false;

   p.request(::e_command_application_started);

   EXPECT_EQ(pproject->m_iSelected.load(), 0);

   EXPECT_TRUE(pwindow->m_pmainscreen->m_bLayersChanged.load());

   EXPECT_TRUE(::IsWindowVisible((HWND) pwindow->m_pwindow->native_handle())) << "the window is shown";

   {

      // Shown again, the window is asked whole, not only for the canvas the request redraws:
      // held here, its graphics thread takes that after the look.
      ::user::interaction_lock lock(pwindow.get());

      auto prequest = ::pointer < ::request >::adopt(new ::request());

      prequest->m_ecommand = ::e_command_application_started;

      p.m_papplication->on_request(prequest);

      std::lock_guard lockRedraw(pwindow->m_mutexRedraw);

      EXPECT_TRUE(pwindow->m_bRedrawAll);

   }

   ::draw2d_gdiplus_test::pump_window_messages();

   // Without layers there is no first one to make current: nothing is marked.
   pproject->m_layera.clear();

   pwindow->m_pmainscreen->m_bLayersChanged = false;

   p.request(::e_command_application_started);

   EXPECT_FALSE(pwindow->m_pmainscreen->m_bLayersChanged.load());

   // Destroyed, the window lets its screen go, and the screen its host.
   ::pointer < ::Halvern_VestrelPro::MainScreen > pscreen = pwindow->m_pmainscreen;

   pscreen->m_pglobal->m_pproject.release();

   pwindow->destroy_main_window();

   EXPECT_FALSE(pwindow->m_pmainscreen);

   EXPECT_FALSE(pscreen->m_phost);

}


TEST(DesignProgramWindow, TheProgramsMergesMakeTheWin32WindowingTheSystemsAndItMapsTheMainWindow)
{

   design_program p;

   auto pwindowing = dynamic_cast < ::windowing_win32::windowing * >(p.m_psystem->veru_windowing());

   ASSERT_NE(pwindowing, nullptr) << "the system's windowing is the Win32 one";

   EXPECT_EQ(::windowing::system_windowing(), pwindowing);

   p.request(::e_command_application_started);

   auto pwindow = p.m_papplication->m_pmainwindow;

   ASSERT_TRUE(pwindow);

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   ASSERT_TRUE(::IsWindow(hwnd));

   EXPECT_EQ(pwindowing->window(hwnd), pwindow->m_pwindow.m_p) << "the system's windowing knows the main window by its handle";

}


TEST(DesignProgramWindow, TheCursorAHandlerOfTheMainWindowChoosesIsTheCursorShown)
{

   design_program p;

   p.request(::e_command_application_started);

   auto pwindow = p.m_papplication->m_pmainwindow;

   ASSERT_TRUE(pwindow);

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   ASSERT_EQ(::GetWindowThreadProcessId(hwnd, nullptr), ::GetCurrentThreadId()) << "the cursor is the thread's";

   RECT rectClient{};

   ::GetClientRect(hwnd, &rectClient);

   const ::point_i32 point{ (int) rectClient.right / 2, (int) rectClient.bottom / 2 };

   // The main window's mouse handlers take its element cursor for the move.
   auto pinteraction = pwindow->m_pwindow->m_pinteractionHost;

   ASSERT_NE(pinteraction, nullptr);

   auto pcursor = ::pointer < ::windowing_win32::cursor >::adopt(new ::windowing_win32::cursor());

   pcursor->load_system_cursor(::e_cursor_hand);

   pinteraction->set_element_cursor(pcursor);

   ::SetCursor(nullptr);

   ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));

   pinteraction->set_element_cursor(nullptr);

   EXPECT_EQ(::GetCursor(), (HCURSOR) pcursor->get_os_cursor()) << "at " << point.x << ", " << point.y;

   EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));

}


TEST(DesignProgramWindow, ABuiltInMessageBoxShowsInAWin32WindowAndItsButtonAnswersIt)
{

   design_program p;

   auto pcontext = ::pointer < box_context >::adopt(new box_context());

   auto powner = ::pointer < ::object >::adopt(new ::object());

   powner->m_pcontext = pcontext;

   auto prequest = ::create_message_box(powner, "The program asks.", "Program box", 0, "", nullptr);

   ASSERT_TRUE(prequest->run());

   HWND hwnd = nullptr;

   ASSERT_TRUE(pump_until([&]() { hwnd = ::FindWindowW(nullptr, L"Program box"); return hwnd && ::IsWindowVisible(hwnd); })) << "the box shows";

   auto pbox = dynamic_cast < ::micro::message_box * >(prequest->m_prealization.get());

   ASSERT_NE(pbox, nullptr);

   EXPECT_NE(dynamic_cast < ::windowing_win32::window * >(pbox->veru_windowing_window()), nullptr) << "the back-end's window serves the built-in box";

   auto & rectangle = pbox->get_button(0)->m_rectangle;

   const auto lparam = MAKELPARAM((rectangle.left + rectangle.right) / 2, (rectangle.top + rectangle.bottom) / 2);

   ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lparam);

   ::PostMessageW(hwnd, WM_LBUTTONUP, 0, lparam);

   EXPECT_TRUE(pump_until([&]() { return !::IsWindow(hwnd); })) << "the click closes the box";

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 1)) << "answered " << prequest->m_payloadResult.as_int64();

   prequest->finalize();

   powner->m_pcontext = nullptr;

}


TEST(DesignProgramWindow, MovesAndSizesWriteTheSettingsOnlyOnceTheWidgetsAreBuilt)
{

   design_program p;

   p.request(::e_command_application_started);

   auto pwindow = p.m_papplication->m_pmainwindow;

   ASSERT_TRUE(pwindow);

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   struct step { bool m_bCreated; RECT m_rect; bool m_bWritten; };

   // A move alone, a size alone, each before and after the window counts as made.
   const step stepa[] =
   {
      { false, { 110, 100, 910, 700 }, false },
      { false, { 110, 100, 1010, 760 }, false },
      { true, { 130, 120, 1030, 780 }, true },
      { true, { 130, 120, 1000, 700 }, true },
   };

   for (const auto & s : stepa)
   {

      ::DeleteFileA(p.m_strSettings.c_str());

      pwindow->m_bCreated = s.m_bCreated;

      ::SetWindowPos(hwnd, nullptr, s.m_rect.left, s.m_rect.top, s.m_rect.right - s.m_rect.left, s.m_rect.bottom - s.m_rect.top, SWP_NOZORDER | SWP_NOACTIVATE);

      ::draw2d_gdiplus_test::pump_window_messages();

      auto strSettings = ::led_design_test::file_text_if_any(p.m_strSettings);

      EXPECT_EQ(strSettings.has_value(), s.m_bWritten) << s.m_rect.left << " " << s.m_rect.right;

      if (!strSettings)
      {

         continue;

      }

      ::payload payload;

      payload.parse_network_payload(strSettings->c_str());

      EXPECT_EQ(payload.property("main_window_left").as_int(), s.m_rect.left) << *strSettings;

      EXPECT_EQ(payload.property("main_window_right").as_int(), s.m_rect.right) << *strSettings;

      EXPECT_EQ(payload.property("main_window_bottom").as_int(), s.m_rect.bottom) << *strSettings;

   }

   // Asked again where it was last written, as showing the window asks, nothing is written.
   ::DeleteFileA(p.m_strSettings.c_str());

   p.m_papplication->save_main_window_rectangle();

   EXPECT_FALSE(::led_design_test::file_text_if_any(p.m_strSettings).has_value());

}


TEST(DesignProgramWindow, TheSystemsMaximizeAndRestoreCommandsPlaceTheMainWindow)
{

   design_program p;

   p.request(::e_command_application_started);

   auto pwindow = p.m_papplication->m_pmainwindow;

   ASSERT_TRUE(pwindow);

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   ASSERT_TRUE(::IsWindowVisible(hwnd));

   RECT rectNormal{};

   ::GetWindowRect(hwnd, &rectNormal);

   // Placed by its ratio of the main monitor, not left at the least size the system allows.
   MONITORINFO monitorinfo{};

   monitorinfo.cbSize = sizeof(monitorinfo);

   ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &monitorinfo));

   const auto & rectMonitor = monitorinfo.rcMonitor;

   const auto & rectangleRatio = pwindow->m_rectangleRatio;

   const RECT rectPlaced
   {
      rectMonitor.left + (int) (rectangleRatio.left * (rectMonitor.right - rectMonitor.left)),
      rectMonitor.top + (int) (rectangleRatio.top * (rectMonitor.bottom - rectMonitor.top)),
      rectMonitor.left + (int) (rectangleRatio.right * (rectMonitor.right - rectMonitor.left)),
      rectMonitor.top + (int) (rectangleRatio.bottom * (rectMonitor.bottom - rectMonitor.top)),
   };

   EXPECT_EQ(rect_text(rectNormal), rect_text(rectPlaced)) << "the ratio " << rectangleRatio.left << ", " << rectangleRatio.top << ", " << rectangleRatio.right << ", " << rectangleRatio.bottom << " of the monitor " << rect_text(rectMonitor);

   RECT rectWork{};

   ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);

   EXPECT_EQ(::SendMessageW(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0), 0);

   ::draw2d_gdiplus_test::pump_window_messages();

   EXPECT_TRUE(::IsZoomed(hwnd));

   RECT rectZoomed{};

   ::GetWindowRect(hwnd, &rectZoomed);

   EXPECT_GE(rectZoomed.right - rectZoomed.left, rectWork.right - rectWork.left);

   EXPECT_GE(rectZoomed.bottom - rectZoomed.top, rectWork.bottom - rectWork.top);

   EXPECT_EQ(::SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0), 0);

   ::draw2d_gdiplus_test::pump_window_messages();

   EXPECT_FALSE(::IsZoomed(hwnd));

   RECT rectRestored{};

   ::GetWindowRect(hwnd, &rectRestored);

   EXPECT_EQ(rect_text(rectRestored), rect_text(rectNormal)) << "the restored window against its place before the maximize";

}
