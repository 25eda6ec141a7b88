#include "../../veru/image/icon_file_bytes.h"
#include "../../veru/trace/trace_test_support.h"
#include "innate_win32_support.h"
#include "innate_ui_win32/innate_ui/activation_context.h"
#include "innate_ui_win32/innate_ui/button.h"
#include "innate_ui_win32/innate_ui/dialog.h"
#include "innate_ui_win32/innate_ui/icon.h"
#include "innate_ui_win32/innate_ui/innate_ui.h"
#include "innate_ui_win32/innate_ui/still.h"
#include "innate_ui_win32/innate_ui/window.h"
#include "innate_ui_win32/innate_ui/window_message.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/innate_ui/button.h"
#include "veru/innate_ui/dialog.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/innate_ui/still.h"
#include "veru/platform/application.h"
#include "veru/platform/platform.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/user/input/activation_token.h"
#include "veru/user/input/mouse.h"
#include "veru/windowing/windowing.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "veru_windowing_win32/windowing/window_procedure.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void innate_ui_win32_factory(::factory::factory * pfactory);


using ::innate_win32_test::start_gdiplus;
using ::innate_win32_test::pump;
using ::innate_win32_test::run_main_thread;
using ::innate_win32_test::hwnd_of;
using ::innate_win32_test::window_text;
using ::innate_win32_test::placed_rectangle;
using ::innate_win32_test::client_size;
using ::innate_win32_test::client_pixel;
using ::innate_win32_test::quadrant_bmp;


namespace
{


   // A 2 × 2 red RGBA picture.
   const std::string INNATE_WIN32_PNG(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d"
      "\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x19\x60\x0c\x00\x47\xca\x07\xf9\x67\x59\x6e\xb7\x00\x00"
      "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 74);

   constexpr unsigned int QUADRANT_COLORS[4] = { 0xff0000, 0x00ff00, 0x0000ff, 0xffffff };
   constexpr unsigned int ALL_BLUE[4] = { 0x0000ff, 0x0000ff, 0x0000ff, 0x0000ff };


   // An icon file of one 32-bit image per width, each image square.
   std::string innate_win32_icon_file(std::initializer_list < int > iaWidth)
   {

      std::vector < ::icon_file_test::picture > picturea;

      for (auto iWidth : iaWidth)
      {

         picturea.push_back({ iWidth, 0xff2060c0 });

      }

      return ::icon_file_test::icon_file_bytes(picturea);

   }


   std::wstring innate_win32_class(HWND hwnd)
   {

      wchar_t wsz[256]{};

      ::GetClassNameW(hwnd, wsz, 256);

      return wsz;

   }


   // What the message handling leaves to the system, and the windows that go, in order.
   std::vector < std::string > g_straInnateLog;
   int g_iInnateDestructed = 0;


   // A dialog that logs what it leaves to DefWindowProcW and counts its class registrations.
   class logging_dialog :
      public ::innate_ui_win32::dialog
   {
   public:


      int m_iClassFills = 0;
      std::vector < unsigned int > m_uaDefault;
      // The destructions counted when the last WM_CLOSE's handling returned; -1 before any.
      int m_iDestructedAtCloseReturn = -1;
      // A class of this name instead of the implementation's, when set.
      std::string m_strClass;


      ~logging_dialog() override
      {

         g_iInnateDestructed++;

      }


      ::string get_class_name() override
      {

         return m_strClass.empty() ? ::innate_ui_win32::dialog::get_class_name() : ::string(m_strClass.c_str());

      }


      void fill_window_class(::tagWNDCLASSEXW & wndclass) override
      {

         m_iClassFills++;

         ::innate_ui_win32::dialog::fill_window_class(wndclass);

      }


      long long on_window_message(unsigned int uMessage, unsigned long long wparam, long long lparam) override
      {

         auto lresult = ::innate_ui_win32::dialog::on_window_message(uMessage, wparam, lparam);

         if (uMessage == WM_CLOSE)
         {

            // Only a process-wide count: the object itself may be gone by now.
            g_straInnateLog.push_back("closed");

         }

         return lresult;

      }


      void destroy_window() override
      {

         g_straInnateLog.push_back("dialog");

         ::innate_ui_win32::dialog::destroy_window();

      }


   protected:


      long long default_window_procedure(unsigned int uMessage, unsigned long long wparam, long long lparam) override
      {

         m_uaDefault.push_back(uMessage);

         return ::innate_ui_win32::dialog::default_window_procedure(uMessage, wparam, lparam);

      }


   };


   // A dialog that records how many innate objects were destroyed when WM_CLOSE returned to it.
   class close_watching_dialog :
      public ::innate_ui_win32::dialog
   {
   public:


      ~close_watching_dialog() override
      {

         g_iInnateDestructed++;

      }


      long long on_window_message(unsigned int uMessage, unsigned long long wparam, long long lparam) override
      {

         auto lresult = ::innate_ui_win32::dialog::on_window_message(uMessage, wparam, lparam);

         if (uMessage == WM_CLOSE)
         {

            g_straInnateLog.push_back("destructed at close return: " + std::to_string(g_iInnateDestructed));

         }

         return lresult;

      }


   };


   // A dialog of a class of its own per run whose first class fill waits (a bounded time) for a
   // second thread to fill the same class too.
   class rendezvous_dialog :
      public ::innate_ui_win32::dialog
   {
   public:


      static inline std::atomic < int > s_iFills;
      static inline std::string s_strClass;


      ::string get_class_name() override
      {

         return s_strClass.c_str();

      }


      void fill_window_class(::tagWNDCLASSEXW & wndclass) override
      {

         if (++s_iFills == 1)
         {

            for (int i = 0; i < 200 && s_iFills < 2; i++)
            {

               ::Sleep(10);

            }

         }

         ::innate_ui_win32::dialog::fill_window_class(wndclass);

      }


   };


   // A window or dialog of a class of its own that the system refuses to register.
   template < typename BASE >
   class unregistrable :
      public BASE
   {
   public:


      int m_iClassFills = 0;
      std::string m_strClass = "class unregistrable " + std::to_string(::GetCurrentProcessId()) + " " + std::to_string(::GetTickCount64()) + " " + std::to_string((unsigned long long) this);


      ::string get_class_name() override
      {

         return m_strClass.c_str();

      }


      void fill_window_class(::tagWNDCLASSEXW & wndclass) override
      {

         m_iClassFills++;

         BASE::fill_window_class(wndclass);

         wndclass.cbSize = 0;

      }


   };


   // A still that logs its destruction and whether its parent was still there.
   class logging_still :
      public ::innate_ui_win32::still
   {
   public:


      std::string m_strName;


      void destroy_window() override
      {

         auto hwndParent = ::GetParent(m_hwnd);

         g_straInnateLog.push_back(m_strName + (::IsWindow(hwndParent) ? " under a live parent" : " after its parent"));

         ::innate_ui_win32::still::destroy_window();

      }


   };


   // A system whose factory holds the Win32 windowing and innate interface, and a dialog
   // with a text and a button in it.
   class InnateUiWin32 :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem;
      ::pointer < ::platform::application > m_papplication;
      ::pointer < ::innate_ui::dialog > m_pdialog;
      ::pointer < ::innate_ui::still > m_pstill;
      ::pointer < ::innate_ui::button > m_pbutton;
      std::filesystem::path m_pathFolder;


      void SetUp() override
      {

         start_gdiplus();

         g_straInnateLog.clear();

         g_iInnateDestructed = 0;

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_psystem->register_portable_context_services();

         ::veru_windowing_win32_factory(m_psystem->m_pfactoryProcess);

         ::innate_ui_win32_factory(m_psystem->m_pfactoryProcess);

         m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

         m_psystem->innate_ui()->m_pcontext = m_papplication.m_p;

         m_pdialog = make < ::innate_ui::dialog >();

         m_pdialog->create();

         m_pstill = make < ::innate_ui::still >();

         m_pstill->create_child(m_pdialog);

         m_pbutton = make < ::innate_ui::button >();

         m_pbutton->create_child(m_pdialog);

         m_pathFolder = std::filesystem::temp_directory_path() / ("innate_ui_win32_" + std::to_string(::GetCurrentProcessId()));

         std::filesystem::create_directories(m_pathFolder);

      }


      void TearDown() override
      {

         m_pdialog->destroy_window();

         m_pbutton.release();

         m_pstill.release();

         m_pdialog.release();

         run_main_thread(m_psystem);

         auto windowaLeft = m_psystem->innate_ui()->m_windowa;

         for (auto & pwindow : windowaLeft)
         {

            pwindow->destroy_window();

         }

         std::error_code errorcode;

         std::filesystem::remove_all(m_pathFolder, errorcode);

         m_psystem->innate_ui()->m_pcontext = nullptr;

         m_papplication.release();

         m_psystem.release();

      }


      template < typename TYPE >
      ::pointer < TYPE > make()
      {

         return m_psystem->m_pfactoryProcess->create < TYPE >(m_psystem->innate_ui());

      }


      template < typename TYPE >
      ::pointer < TYPE > make_own()
      {

         return ::pointer < TYPE >::initialize_new(m_psystem->innate_ui(), new TYPE());

      }


      ::file::path write(const char * pszName, const std::string & strBytes)
      {

         std::ofstream stream(m_pathFolder / pszName, std::ios::binary | std::ios::trunc);

         stream.write(strBytes.data(), (std::streamsize) strBytes.size());

         return ::file::path((const char *) (m_pathFolder / pszName).u8string().c_str());

      }


      ::pointer < ::innate_ui::icon > icon_of(const char * pszName, const std::string & strBytes)
      {

         return m_psystem->innate_ui()->create_icon(write(pszName, strBytes), { 48, 48 });

      }


      // A shown 100 × 100 icon still at (20, 20) of the fixture's dialog.
      ::pointer < ::innate_ui_win32::still > shown_icon_still()
      {

         auto pstill = make < ::innate_ui::still >();

         pstill->create_icon(m_pdialog);

         pstill->set_position({ 20, 20 });

         pstill->set_size({ 100, 100 });

         m_pdialog->adjust_for_client_size({ 300, 200 });

         m_pdialog->show();

         run_main_thread(m_psystem);

         return dynamic_cast < ::innate_ui_win32::still * >(pstill.m_p);

      }


      void repaint(HWND hwnd)
      {

         ::InvalidateRect(hwnd, nullptr, TRUE);

         ::UpdateWindow(hwnd);

      }


      ::innate_ui_win32::innate_ui * service()
      {

         return dynamic_cast < ::innate_ui_win32::innate_ui * >(m_psystem->innate_ui());

      }


   };


} // namespace


TEST_F(InnateUiWin32, FactoryMakesTheWin32ImplementationOfEachInterface)
{

   ASSERT_NE(nullptr, service()) << "the system's service is this component's";

   EXPECT_NE(nullptr, dynamic_cast < ::innate_ui_win32::window * >(make < ::innate_ui::window >().m_p));

   EXPECT_NE(nullptr, dynamic_cast < ::innate_ui_win32::dialog * >(m_pdialog.m_p));

   EXPECT_NE(nullptr, dynamic_cast < ::innate_ui_win32::still * >(m_pstill.m_p));

   EXPECT_NE(nullptr, dynamic_cast < ::innate_ui_win32::button * >(m_pbutton.m_p));

   EXPECT_NE(nullptr, dynamic_cast < ::innate_ui_win32::icon * >(make < ::innate_ui::icon >().m_p));

}


TEST_F(InnateUiWin32, DialogHoldsNativeChildrenAndStaysListedUntilDestroyed)
{

   auto hwndDialog = hwnd_of(m_pdialog);

   ASSERT_TRUE(::IsWindow(hwndDialog));

   ASSERT_EQ(1, m_psystem->innate_ui()->m_windowa.get_count());

   EXPECT_EQ(m_pdialog.m_p, m_psystem->innate_ui()->m_windowa[0].m_p);

   ASSERT_EQ(2, m_pdialog->m_windowa.get_count());

   struct case_t { ::innate_ui::window * pwindow; const wchar_t * pwszClass; int iId; };

   const case_t cases[] = { { m_pstill, L"static", 1001 }, { m_pbutton, L"button", 1002 } };

   for (const auto & c : cases)
   {

      auto hwnd = hwnd_of(c.pwindow);

      EXPECT_EQ(hwndDialog, ::GetParent(hwnd)) << c.pwszClass;

      EXPECT_EQ(0, ::_wcsicmp(c.pwszClass, innate_win32_class(hwnd).c_str())) << c.pwszClass;

      EXPECT_EQ(c.iId, ::GetDlgCtrlID(hwnd)) << c.pwszClass;

      EXPECT_EQ(c.iId, dynamic_cast < ::innate_ui_win32::window * >(c.pwindow)->get_control_id()) << c.pwszClass;

      EXPECT_EQ(0, ::GetWindowLongW(hwnd, GWL_EXSTYLE)) << c.pwszClass;

   }

   EXPECT_EQ(1002, dynamic_cast < ::innate_ui_win32::window * >(m_pdialog.m_p)->m_iLastChildId);

   EXPECT_EQ((LONG) 0x50010000, ::GetWindowLongW(hwnd_of(m_pstill), GWL_STYLE) & ~WS_GROUP) << "a text still";

   EXPECT_EQ((LONG) 0x50010001, ::GetWindowLongW(hwnd_of(m_pbutton), GWL_STYLE) & ~WS_GROUP) << "the default push button";

}


TEST_F(InnateUiWin32, WindowClassIsRegisteredOncePerImplementation)
{

   auto pdialogA = make_own < logging_dialog >();

   auto pdialogB = make_own < logging_dialog >();

   // Classes outlive the service that registered them: a class new to the process on every run.
   static int s_iRun = 0;

   pdialogA->m_strClass = "class logging_dialog " + std::to_string(::GetCurrentProcessId()) + " " + std::to_string(++s_iRun);

   pdialogB->m_strClass = pdialogA->m_strClass;

   pdialogA->create();

   pdialogB->create();

   EXPECT_EQ(1, pdialogA->m_iClassFills + pdialogB->m_iClassFills) << "the second create takes the kept atom";

   unsigned short uAtom = 0;

   ASSERT_TRUE(service()->m_mapClassAtom.lookup(pdialogA->get_class_name(), uAtom));

   EXPECT_NE(0, uAtom);

   EXPECT_EQ(uAtom, (unsigned short) ::GetClassLongW(hwnd_of(pdialogA), GCW_ATOM));

   EXPECT_EQ(uAtom, (unsigned short) ::GetClassLongW(hwnd_of(pdialogB), GCW_ATOM));

   auto pwindow = make < ::innate_ui::window >();

   pwindow->create();

   EXPECT_GE(m_psystem->innate_ui()->m_windowa.find_first(pwindow.m_p), 0) << "a created top-level window is listed";

   // The program's instance as the platform keeps it, the executable's when it keeps none.
   auto hinstanceProgram = ::process_platform->m_hinstance ? (HINSTANCE) ::process_platform->m_hinstance : ::GetModuleHandleW(nullptr);

   struct case_t { const char * pszName; HWND hwnd; const wchar_t * pwszClass; LONG uStyle; ULONG_PTR uBrush; HINSTANCE hinstance; };

   const case_t cases[] =
   {
      { "window", hwnd_of(pwindow), L"class innate_ui_win32::window", WS_OVERLAPPEDWINDOW, (ULONG_PTR) (COLOR_WINDOW + 1), hinstanceProgram },
      { "dialog", hwnd_of(m_pdialog), L"class innate_ui_win32::dialog", (LONG) (WS_POPUPWINDOW | WS_DLGFRAME), (ULONG_PTR) ::GetSysColorBrush(COLOR_BTNFACE), ::windows::framework_window_module() },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.pwszClass, innate_win32_class(c.hwnd)) << c.pszName;

      EXPECT_EQ((ULONG_PTR) (CS_HREDRAW | CS_VREDRAW), ::GetClassLongPtrW(c.hwnd, GCL_STYLE)) << c.pszName;

      EXPECT_EQ(c.uBrush, ::GetClassLongPtrW(c.hwnd, GCLP_HBRBACKGROUND)) << c.pszName;

      EXPECT_EQ(c.uStyle, ::GetWindowLongW(c.hwnd, GWL_STYLE) & c.uStyle) << c.pszName;

      EXPECT_EQ((LONG_PTR) c.hinstance, ::GetWindowLongPtrW(c.hwnd, GWLP_HINSTANCE)) << c.pszName;

   }

   pwindow->destroy_window();

   pdialogA->destroy_window();

   pdialogB->destroy_window();

}


// Sends run on the calling thread, so two threads may create windows of one class at once.
TEST_F(InnateUiWin32, AClassAskedForOnTwoThreadsAtOnceIsRegisteredOnce)
{

   static int s_iRun = 0;

   rendezvous_dialog::s_strClass = "class rendezvous_dialog " + std::to_string(::GetCurrentProcessId()) + " " + std::to_string(++s_iRun);

   rendezvous_dialog::s_iFills = 0;

   std::atomic < int > iCreated = 0;

   auto create_and_destroy = [this, &iCreated]()
   {

      auto pdialog = make_own < rendezvous_dialog >();

      try
      {

         pdialog->create();

         iCreated++;

      }
      catch (const ::exception &)
      {

      }

      // A window goes with the thread that made it: it is destroyed there.
      pdialog->destroy_window();

   };

   std::thread threadA(create_and_destroy);

   std::thread threadB(create_and_destroy);

   threadA.join();

   threadB.join();

   EXPECT_EQ(2, iCreated.load());

   EXPECT_EQ(1, rendezvous_dialog::s_iFills.load()) << "the second thread takes the first one's atom";

   unsigned short uAtom = 0;

   ASSERT_TRUE(service()->m_mapClassAtom.lookup(rendezvous_dialog::s_strClass.c_str(), uAtom));

   EXPECT_NE(0, uAtom);

}


TEST_F(InnateUiWin32, TextsPositionsAndSizesReachTheNativeWindows)
{

   m_pdialog->set_text("About Vestrel LED Pro");

   m_pstill->set_text("Application ID: vestrel/led_pro");

   m_pstill->set_position({ 88, 30 });

   m_pstill->set_size({ 400, 30 });

   m_pbutton->set_text("OK");

   m_pbutton->set_position({ 390, 150 });

   m_pbutton->set_size({ 100, 35 });

   m_pdialog->adjust_for_client_size({ 520, 215 });

   m_pdialog->center();

   auto hwndDialog = hwnd_of(m_pdialog);

   EXPECT_EQ(L"", window_text(hwndDialog)) << "texts are posted";

   m_pdialog->show_front(nullptr);

   run_main_thread(m_psystem);

   EXPECT_EQ(L"About Vestrel LED Pro", window_text(hwndDialog));

   EXPECT_EQ(L"Application ID: vestrel/led_pro", window_text(hwnd_of(m_pstill)));

   EXPECT_EQ(L"OK", window_text(hwnd_of(m_pbutton)));

   auto size = client_size(hwndDialog);

   EXPECT_EQ(520, size.cx);

   EXPECT_EQ(215, size.cy);

   auto rectangleButton = placed_rectangle(hwnd_of(m_pbutton));

   EXPECT_EQ(390, rectangleButton.left);

   EXPECT_EQ(150, rectangleButton.top);

   EXPECT_EQ(490, rectangleButton.right);

   EXPECT_EQ(185, rectangleButton.bottom);

   RECT rectangleDesktop{};

   ::GetWindowRect(::GetDesktopWindow(), &rectangleDesktop);

   RECT rectangleDialog{};

   ::GetWindowRect(hwndDialog, &rectangleDialog);

   EXPECT_EQ(((rectangleDesktop.right - rectangleDesktop.left) - (rectangleDialog.right - rectangleDialog.left)) / 2, rectangleDialog.left);

   EXPECT_EQ(((rectangleDesktop.bottom - rectangleDesktop.top) - (rectangleDialog.bottom - rectangleDialog.top)) / 2, rectangleDialog.top);

   EXPECT_TRUE(::IsWindowVisible(hwndDialog));

}


TEST_F(InnateUiWin32, CenterAndClientSizeOfATopLevelWindow)
{

   auto pwindow = make < ::innate_ui::window >();

   pwindow->create();

   auto hwnd = hwnd_of(pwindow);

   EXPECT_EQ((LONG) WS_OVERLAPPEDWINDOW, ::GetWindowLongW(hwnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW);

   pwindow->set_size({ 200, 100 });

   pwindow->center();

   RECT rectangleDesktop{};

   ::GetWindowRect(::GetDesktopWindow(), &rectangleDesktop);

   ASSERT_EQ(1920, rectangleDesktop.right - rectangleDesktop.left) << "the test display";

   ASSERT_EQ(1080, rectangleDesktop.bottom - rectangleDesktop.top) << "the test display";

   auto rectangle = placed_rectangle(hwnd);

   EXPECT_EQ(860, rectangle.left);

   EXPECT_EQ(490, rectangle.top);

   EXPECT_EQ(200, rectangle.right - rectangle.left);

   EXPECT_EQ(100, rectangle.bottom - rectangle.top);

   pwindow->adjust_for_client_size({ 400, 300 });

   auto size = client_size(hwnd);

   EXPECT_EQ(400, size.cx);

   EXPECT_EQ(300, size.cy);

   EXPECT_EQ(860, placed_rectangle(hwnd).left) << "the size alone changes";

   pwindow->set_position({ 0, 0 });

   rectangle = placed_rectangle(hwnd);

   EXPECT_EQ(0, rectangle.left);

   EXPECT_EQ(0, rectangle.top);

   EXPECT_EQ(400, client_size(hwnd).cx) << "the size stays";

   pwindow->destroy_window();

}


TEST_F(InnateUiWin32, NegativePositionsCountFromTheParentsFarEdge)
{

   m_pdialog->adjust_for_client_size({ 520, 215 });

   m_pstill->set_size({ 100, 30 });

   struct case_t { ::point_i32 point; LONG x; LONG y; };

   const case_t cases[] =
   {
      { { -10, -10 }, 410, 175 },
      { { 5, -20 }, 5, 165 },
      { { -1, 7 }, 419, 7 },
      { { 0, 0 }, 0, 0 },
      { { -10, 0 }, 410, 0 },
   };

   for (const auto & c : cases)
   {

      m_pstill->set_position(c.point);

      auto rectangle = placed_rectangle(hwnd_of(m_pstill));

      EXPECT_EQ(c.x, rectangle.left) << c.point.x << ", " << c.point.y;

      EXPECT_EQ(c.y, rectangle.top) << c.point.x << ", " << c.point.y;

   }

}


TEST_F(InnateUiWin32, CloseDestroysTheChildrenFirstAndAnswersItself)
{

   auto pdialog = make_own < logging_dialog >();

   pdialog->create();

   for (auto pszName : { "first", "second" })
   {

      auto pstill = make_own < logging_still >();

      pstill->m_strName = pszName;

      pstill->create_child(pdialog);

   }

   auto hwndDialog = hwnd_of(pdialog);

   ASSERT_EQ(2, m_psystem->innate_ui()->m_windowa.get_count());

   g_straInnateLog.clear();

   auto lresult = ::SendMessageW(hwndDialog, WM_CLOSE, 0, 0);

   EXPECT_EQ(0, lresult);

   const std::vector < std::string > straExpected = { "dialog", "first under a live parent", "second under a live parent", "closed" };

   EXPECT_EQ(straExpected, g_straInnateLog);

   EXPECT_FALSE(::IsWindow(hwndDialog));

   EXPECT_EQ(0, pdialog->m_windowa.get_count());

   EXPECT_EQ(nullptr, hwnd_of(pdialog));

   ASSERT_EQ(1, m_psystem->innate_ui()->m_windowa.get_count()) << "the closed dialog left the service's list";

   EXPECT_EQ(m_pdialog.m_p, m_psystem->innate_ui()->m_windowa[0].m_p);

   EXPECT_EQ(0, std::count(pdialog->m_uaDefault.begin(), pdialog->m_uaDefault.end(), (unsigned int) WM_CLOSE)) << "WM_CLOSE never reaches DefWindowProcW";

}


TEST_F(InnateUiWin32, CloseBoxAndDestroyBothTakeTheWholeDialog)
{

   struct case_t { const char * pszWay; bool bCloseBox; };

   const case_t cases[] = { { "close box", true }, { "destroy_window", false } };

   for (const auto & c : cases)
   {

      auto pdialog = make < ::innate_ui::dialog >();

      pdialog->create();

      auto pstill = make < ::innate_ui::still >();

      pstill->create_child(pdialog);

      auto hwndDialog = hwnd_of(pdialog);

      auto hwndStill = hwnd_of(pstill);

      ASSERT_EQ(2, m_psystem->innate_ui()->m_windowa.get_count()) << c.pszWay;

      if (c.bCloseBox)
      {

         ::PostMessageW(hwndDialog, WM_CLOSE, 0, 0);

         pump();

      }
      else
      {

         pdialog->destroy_window();

      }

      EXPECT_FALSE(::IsWindow(hwndDialog)) << c.pszWay;

      EXPECT_FALSE(::IsWindow(hwndStill)) << c.pszWay;

      EXPECT_EQ(nullptr, hwnd_of(pstill)) << c.pszWay;

      EXPECT_EQ(0, pdialog->m_windowa.get_count()) << c.pszWay;

      ASSERT_EQ(1, m_psystem->innate_ui()->m_windowa.get_count()) << c.pszWay;

      EXPECT_EQ(m_pdialog.m_p, m_psystem->innate_ui()->m_windowa[0].m_p) << c.pszWay;

      pdialog->destroy_window();

      EXPECT_EQ(nullptr, hwnd_of(pdialog)) << c.pszWay << ": a second destroy does nothing";

   }

}


TEST_F(InnateUiWin32, ClosedWindowLivesUntilItsMessageHandlingReturns)
{

   HWND hwnd = nullptr;

   {

      auto pdialog = make_own < close_watching_dialog >();

      pdialog->create();

      hwnd = hwnd_of(pdialog);

   }

   ASSERT_TRUE(::IsWindow(hwnd));

   ASSERT_EQ(0, g_iInnateDestructed) << "the service's list and the window registry hold it";

   ::SendMessageW(hwnd, WM_CLOSE, 0, 0);

   ASSERT_EQ(1u, g_straInnateLog.size());

   EXPECT_EQ("destructed at close return: 0", g_straInnateLog[0]) << "the dispatch holds the window";

   EXPECT_EQ(1, g_iInnateDestructed) << "and lets it go afterwards";

}


TEST_F(InnateUiWin32, ButtonClickRunsTheClickProcedure)
{

   int iClicks = 0;

   m_pbutton->set_click_procedure(::procedure_of([&iClicks]() { iClicks++; }));

   // A click lands only inside the button.
   m_pbutton->set_size({ 100, 35 });

   auto hwndButton = hwnd_of(m_pbutton);

   ::SendMessageW(hwndButton, BM_CLICK, 0, 0);

   pump();

   EXPECT_EQ(1, iClicks);

   auto lresult = ::SendMessageW(hwnd_of(m_pdialog), WM_COMMAND, 1002, 0);

   EXPECT_EQ(0, lresult);

   EXPECT_EQ(2, iClicks) << "the command of the button's identifier is its click";

}


TEST_F(InnateUiWin32, CommandsWithoutAnAnsweringChildGoToTheSystem)
{

   auto pdialog = make_own < logging_dialog >();

   pdialog->create();

   auto pbuttonWithProcedure = make < ::innate_ui::button >();

   pbuttonWithProcedure->create_child(pdialog);

   int iClicks = 0;

   pbuttonWithProcedure->set_click_procedure(::procedure_of([&iClicks]() { iClicks++; }));

   auto pbuttonWithout = make < ::innate_ui::button >();

   pbuttonWithout->create_child(pdialog);

   auto pstill = make < ::innate_ui::still >();

   pstill->create_child(pdialog);

   struct case_t { const char * pszName; WPARAM wparam; int iClicks; bool bDefault; };

   const case_t cases[] =
   {
      { "button with a procedure", 1001, 1, false },
      { "notification code in the high word", MAKEWPARAM(1001, BN_CLICKED), 2, false },
      { "button without a procedure", 1002, 2, true },
      { "still", 1003, 2, true },
      { "no such child", 1004, 2, true },
   };

   for (const auto & c : cases)
   {

      pdialog->m_uaDefault.clear();

      EXPECT_EQ(0, ::SendMessageW(hwnd_of(pdialog), WM_COMMAND, c.wparam, 0)) << c.pszName;

      EXPECT_EQ(c.iClicks, iClicks) << c.pszName;

      EXPECT_EQ(c.bDefault, std::count(pdialog->m_uaDefault.begin(), pdialog->m_uaDefault.end(), (unsigned int) WM_COMMAND) == 1) << c.pszName;

   }

   EXPECT_THROW(pbuttonWithout->set_click_procedure({}), ::exception) << "an empty procedure is refused";

   pdialog->destroy_window();

}


TEST_F(InnateUiWin32, PlainWindowAsAChildThrowsAfterTakingAnIdentifier)
{

   auto pwindow = make < ::innate_ui::window >();

   auto pdialog = dynamic_cast < ::innate_ui_win32::window * >(m_pdialog.m_p);

   auto iLastChildId = pdialog->m_iLastChildId;

   EXPECT_THROW(pwindow->create_child(m_pdialog), ::exception);

   EXPECT_EQ(iLastChildId + 1, pdialog->m_iLastChildId);

   ASSERT_EQ(3, m_pdialog->m_windowa.get_count()) << "listed although it has no native window";

   EXPECT_EQ(pwindow.m_p, m_pdialog->m_windowa[2].m_p);

   auto pstill = make < ::innate_ui::still >();

   pstill->create_child(m_pdialog);

   EXPECT_EQ(iLastChildId + 2, ::GetDlgCtrlID(hwnd_of(pstill))) << "identifiers are never reused";

}


TEST_F(InnateUiWin32, ATopLevelWindowWhoseClassFailsThrowsIsNotListedAndTriesAgain)
{

   auto check = [this](::innate_ui_win32::window * pwindow, int & iClassFills, const char * pszName)
   {

      EXPECT_THROW(pwindow->create(), ::exception) << pszName;

      EXPECT_EQ(nullptr, pwindow->m_hwnd) << pszName;

      EXPECT_LT(m_psystem->innate_ui()->m_windowa.find_first(pwindow), 0) << pszName << ": a window without a handle is not listed";

      unsigned short uAtom = 1;

      EXPECT_TRUE(service()->m_mapClassAtom.lookup(pwindow->get_class_name(), uAtom)) << pszName;

      EXPECT_EQ(0, uAtom) << pszName;

      EXPECT_THROW(pwindow->create(), ::exception) << pszName;

      EXPECT_EQ(2, iClassFills) << pszName << ": the next create registers again";

   };

   auto pwindow = make_own < unregistrable < ::innate_ui_win32::window > >();

   check(pwindow, pwindow->m_iClassFills, "window");

   auto pdialog = make_own < unregistrable < ::innate_ui_win32::dialog > >();

   check(pdialog, pdialog->m_iClassFills, "dialog");

}


TEST_F(InnateUiWin32, TheAboutCommandShowsTheApplicationsAboutBoxFromTheMenuOrACommand)
{

   class about_counting_application :
      public ::platform::application
   {
   public:


      int m_iAboutBoxes = 0;


      void show_about_box(::user::activation_token *) override
      {

         m_iAboutBoxes++;

      }


   };

   auto papplication = ::pointer < about_counting_application >::adopt(new about_counting_application());

   m_pdialog->m_pcontext = papplication.m_p;

   auto hwndDialog = hwnd_of(m_pdialog);

   struct case_t { UINT uMessage; WPARAM wparam; int iAboutBoxes; };

   const case_t cases[] =
   {
      { WM_COMMAND, ::innate_ui_win32::ABOUT_COMMAND_ID, 1 },
      { WM_SYSCOMMAND, ::innate_ui_win32::ABOUT_COMMAND_ID, 2 },
      { WM_COMMAND, MAKEWPARAM(::innate_ui_win32::ABOUT_COMMAND_ID, BN_CLICKED), 3 },
      { WM_COMMAND, ::innate_ui_win32::ABOUT_COMMAND_ID + 1, 3 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(0, ::SendMessageW(hwndDialog, c.uMessage, c.wparam, 0)) << c.uMessage << " " << c.wparam;

      EXPECT_EQ(c.iAboutBoxes, papplication->m_iAboutBoxes) << c.uMessage << " " << c.wparam;

   }

   m_pdialog->m_pcontext = m_papplication.m_p;

}


namespace
{


   bool g_bSystemMenuTracked = false;


   // Runs inside the menu's own loop: notes the menu and ends it.
   void CALLBACK end_tracked_menu(HWND, UINT, UINT_PTR, DWORD)
   {

      g_bSystemMenuTracked = g_bSystemMenuTracked || ::FindWindowW(L"#32768", nullptr) != nullptr;

      ::EndMenu();

   }


} // namespace


TEST_F(InnateUiWin32, ThePoppedUpSystemMenuIsTrackedUntilItEnds)
{

   m_pdialog->show();

   run_main_thread(m_psystem);

   g_bSystemMenuTracked = false;

   auto uTimer = ::SetTimer(nullptr, 0, 100, &end_tracked_menu);

   auto pmouse = ::pointer < ::user::mouse >::adopt(new ::user::mouse());

   pmouse->m_pointScreen = { 50, 50 };

   m_pdialog->popup_system_menu(pmouse);

   ::KillTimer(nullptr, uTimer);

   EXPECT_TRUE(g_bSystemMenuTracked);

   EXPECT_NE(nullptr, dynamic_cast < ::windows::window * >(m_pdialog.m_p)->m_hmenuSystem);

}


TEST_F(InnateUiWin32, ShowFrontAsksTheTokensTaskForTheForeground)
{

   auto pdialog = make_own < logging_dialog >();

   pdialog->create();

   auto hwndDialog = hwnd_of(pdialog);

   auto ptask = ::pointer < ::task >::adopt(new ::task());

   pdialog->show_front(nullptr);

   EXPECT_FALSE(::IsWindowVisible(hwndDialog)) << "posted";

   run_main_thread(m_psystem);

   EXPECT_TRUE(::IsWindowVisible(hwndDialog)) << "a null token only shows";

   auto pactivationtoken = ::pointer < ::win32::veru::windowing::activation_token >::adopt(new ::win32::veru::windowing::activation_token(ptask));

   pdialog->show_front(pactivationtoken);

   run_main_thread(m_psystem);

   ASSERT_TRUE(ptask->has_queued_work()) << "the foreground is asked on the token's task";

   // Other test programs share the display and its foreground: the activation is what is seen.
   auto hwndOther = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);

   ::SetForegroundWindow(hwndOther);

   // Under Wine a thread whose program loses the foreground keeps no active window: either
   // way the dialog is not active, and its activation is a change it hears of.
   ::SetActiveWindow(hwndOther);

   pump();

   ASSERT_NE(::GetActiveWindow(), hwndDialog) << "the dialog not active first";

   pdialog->m_uaDefault.clear();

   ptask->run_posted_procedures();

   pump();

   // Another program's window may take the shared display's foreground right after.
   EXPECT_GE(std::count(pdialog->m_uaDefault.begin(), pdialog->m_uaDefault.end(), (unsigned int) WM_ACTIVATE), 1) << "the dialog was brought to the front";

   ::DestroyWindow(hwndOther);

   pdialog->destroy_window();

}


TEST_F(InnateUiWin32, FirstShowPreparesTheSystemMenuOnce)
{

   auto pdialog = dynamic_cast < ::innate_ui_win32::window * >(m_pdialog.m_p);

   auto hwndDialog = hwnd_of(m_pdialog);

   auto hmenu = ::GetSystemMenu(hwndDialog, FALSE);

   // Wine appends an item of its own after Close; Windows ends the menu with it.
   auto iLast = ::GetMenuItemCount(hmenu) - 1;

   if (::GetMenuItemID(hmenu, iLast) != SC_CLOSE)
   {

      ::DeleteMenu(hmenu, iLast, MF_BYPOSITION);

      ::DeleteMenu(hmenu, iLast - 1, MF_BYPOSITION);

   }

   ASSERT_EQ((UINT) SC_CLOSE, ::GetMenuItemID(hmenu, ::GetMenuItemCount(hmenu) - 1));

   ::SendMessageW(hwndDialog, WM_SHOWWINDOW, 0, 0);

   EXPECT_EQ(nullptr, pdialog->m_hmenuSystem) << "a hide prepares nothing";

   m_pdialog->show();

   run_main_thread(m_psystem);

   ASSERT_EQ(hmenu, pdialog->m_hmenuSystem);

   EXPECT_NE((UINT) -1, ::GetMenuState(hmenu, ::innate_ui_win32::ABOUT_COMMAND_ID, MF_BYCOMMAND)) << "About... is there";

   auto iCount = ::GetMenuItemCount(hmenu);

   ::ShowWindow(hwndDialog, SW_HIDE);

   ::ShowWindow(hwndDialog, SW_SHOW);

   EXPECT_EQ(iCount, ::GetMenuItemCount(hmenu)) << "a second show adds nothing";

   EXPECT_EQ(0, ::SendMessageW(hwndDialog, WM_INITMENU, (WPARAM) hmenu, 0));

   EXPECT_EQ(iCount, ::GetMenuItemCount(hmenu)) << "opening the menu adds no second About...";

}


TEST_F(InnateUiWin32, IconStillStretchesThePictureOverItsWholeControl)
{

   auto pstill = shown_icon_still();

   auto hwndStill = hwnd_of(pstill);

   EXPECT_EQ((LONG) 0x5001000D, ::GetWindowLongW(hwndStill, GWL_STYLE) & ~WS_GROUP);

   EXPECT_EQ(100, client_size(hwndStill).cx);

   auto uBackground = client_pixel(hwndStill, 50, 50);

   pstill->set_icon(icon_of("quadrants.bmp", quadrant_bmp(64, 32, QUADRANT_COLORS)));

   ASSERT_NE(nullptr, pstill->m_pimage);

   repaint(hwndStill);

   struct case_t { int x; int y; unsigned int uColor; };

   // Near each corner, where the stretch samples no pixel outside the picture.
   const case_t cases[] = { { 6, 6, 0xff0000 }, { 93, 6, 0x00ff00 }, { 6, 93, 0x0000ff }, { 93, 93, 0xffffff }, { 30, 20, 0xff0000 }, { 70, 80, 0xffffff } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.uColor, client_pixel(hwndStill, c.x, c.y)) << c.x << ", " << c.y;

   }

   auto pimageFirst = pstill->m_pimage;

   pstill->set_icon(icon_of("blue.bmp", quadrant_bmp(8, 8, ALL_BLUE)));

   EXPECT_NE(pimageFirst, pstill->m_pimage);

   repaint(hwndStill);

   EXPECT_EQ(0x0000ffu, client_pixel(hwndStill, 15, 15)) << "the second picture replaced the first";

   EXPECT_EQ(0x0000ffu, client_pixel(hwndStill, 85, 85));

   EXPECT_NE(0x0000ffu, uBackground);

}


TEST_F(InnateUiWin32, IconStillWithoutPictureAnswersPaintAndDrawsNothing)
{

   auto pstill = shown_icon_still();

   auto hwndStill = hwnd_of(pstill);

   ::InvalidateRect(hwndStill, nullptr, FALSE);

   EXPECT_EQ(0, ::SendMessageW(hwndStill, WM_PAINT, 0, 0));

   RECT rectangleUpdate{};

   EXPECT_FALSE(::GetUpdateRect(hwndStill, &rectangleUpdate, FALSE)) << "the paint was answered";

   const POINT pointa[] = { { 15, 15 }, { 50, 50 }, { 85, 85 } };

   repaint(hwndStill);

   std::vector < unsigned int > uaEmpty;

   for (auto point : pointa)
   {

      uaEmpty.push_back(client_pixel(hwndStill, point.x, point.y));

      EXPECT_NE(0x0000ffu, uaEmpty.back()) << point.x;

   }

   pstill->set_icon(icon_of("text.ico", "no picture here"));

   EXPECT_EQ(nullptr, pstill->m_pimage);

   repaint(hwndStill);

   for (int i = 0; i < 3; i++)
   {

      EXPECT_EQ(uaEmpty[i], client_pixel(hwndStill, pointa[i].x, pointa[i].y)) << pointa[i].x << ": nothing of its own";

   }

   pstill->set_icon(icon_of("blue.bmp", quadrant_bmp(8, 8, ALL_BLUE)));

   repaint(hwndStill);

   EXPECT_EQ(0x0000ffu, client_pixel(hwndStill, 50, 50)) << "a picture shows";

}


TEST_F(InnateUiWin32, IconStillTracesEachMessageAtTheDebugLevelOnly)
{

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope tracerscope(&tracer);

   auto pstill = shown_icon_still();

   const char * pszLine = "::windows::window::window_procedure";

   tracer.m_linea.clear();

   ::SendMessageW(hwnd_of(m_pstill), WM_NULL, 0, 0);

   EXPECT_EQ(0, tracer.count_containing(pszLine)) << "a text still traces nothing";

   ::SendMessageW(hwnd_of(pstill), WM_NULL, 0, 0);

   ASSERT_GT(tracer.count_containing(pszLine), 0) << "an icon still traces its messages";

   for (auto & line : tracer.m_linea)
   {

      if (line.m_strText.find(pszLine) != std::string::npos)
      {

         EXPECT_EQ(::e_trace_level_debug, line.m_iLevel) << "below the program's usual output";

      }

   }

}


TEST_F(InnateUiWin32, PicturesDecodeFromIconPngAndBmpFiles)
{

   struct case_t { const char * pszName; std::string strBytes; bool bPicture; };

   const case_t cases[] =
   {
      { "two.ico", innate_win32_icon_file({ 16, 48 }), true },
      { "one.ico", innate_win32_icon_file({ 32 }), true },
      { "red.png", INNATE_WIN32_PNG, true },
      { "quadrants.bmp", quadrant_bmp(64, 32, QUADRANT_COLORS), true },
      { "text.ico", "no picture here", false },
      { "empty.ico", "", false },
   };

   auto pstill = make < ::innate_ui::still >();

   pstill->create_icon(m_pdialog);

   auto pstillWin32 = dynamic_cast < ::innate_ui_win32::still * >(pstill.m_p);

   for (const auto & c : cases)
   {

      auto picon = icon_of(c.pszName, c.strBytes);

      ASSERT_NE(nullptr, dynamic_cast < ::innate_ui_win32::icon * >(picon.m_p)) << c.pszName;

      EXPECT_EQ((long long) c.strBytes.size(), picon->m_memory.size()) << c.pszName << ": the icon keeps the bytes";

      EXPECT_EQ((::size_i32{ 48, 48 }), picon->m_size) << c.pszName;

      pstill->set_icon(picon);

      EXPECT_EQ(c.bPicture, pstillWin32->m_pimage != nullptr) << c.pszName;

   }

}


TEST_F(InnateUiWin32, TextStillKeepsAPictureThatNothingDrawsAndButtonsShowNone)
{

   m_pstill->set_text("text");

   m_pstill->set_position({ 10, 10 });

   m_pstill->set_size({ 100, 100 });

   m_pbutton->set_position({ 150, 10 });

   m_pbutton->set_size({ 100, 100 });

   m_pdialog->adjust_for_client_size({ 300, 200 });

   m_pdialog->show();

   run_main_thread(m_psystem);

   auto picon = icon_of("blue.bmp", quadrant_bmp(8, 8, ALL_BLUE));

   m_pstill->set_icon(picon);

   m_pbutton->set_icon(picon);

   EXPECT_NE(nullptr, dynamic_cast < ::innate_ui_win32::still * >(m_pstill.m_p)->m_pimage) << "decoded and kept";

   EXPECT_EQ((LONG) 0, ::GetWindowLongW(hwnd_of(m_pstill), GWL_STYLE) & SS_TYPEMASK) << "still a text control";

   EXPECT_EQ((LONG) 0, ::GetWindowLongW(hwnd_of(m_pbutton), GWL_STYLE) & (BS_ICON | BS_BITMAP));

   EXPECT_EQ(0, ::SendMessageW(hwnd_of(m_pbutton), BM_GETIMAGE, IMAGE_ICON, 0));

   for (auto * pwindow : { (::innate_ui::window *) m_pstill, (::innate_ui::window *) m_pbutton })
   {

      repaint(hwnd_of(pwindow));

      EXPECT_NE(0x0000ffu, client_pixel(hwnd_of(pwindow), 90, 90)) << innate_win32_class(hwnd_of(pwindow)).size();

   }

}


// Each picture below is about 9 MB once decoded; thirty kept would hold hundreds of them.
TEST_F(InnateUiWin32, AReplacedPictureAndThePictureOfAStillLetGoAreFreed)
{

   auto picon = icon_of("large.bmp", quadrant_bmp(1500, 1500, QUADRANT_COLORS));

   auto committed_bytes = []()
   {

      PROCESS_MEMORY_COUNTERS_EX counters{};

      counters.cb = sizeof(counters);

      ::K32GetProcessMemoryInfo(::GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS *) &counters, sizeof(counters));

      // The committed bytes (Wine leaves PrivateUsage at 0).
      return (long long) counters.PagefileUsage;

   };

   const char * rows[] = { "replaced on one still", "a still let go each time" };

   for (const auto * pszRow : rows)
   {

      auto bReplace = pszRow == rows[0];

      auto pstillKept = make < ::innate_ui::still >();

      pstillKept->set_icon(picon);

      auto iBefore = committed_bytes();

      for (int i = 0; i < 30; i++)
      {

         if (bReplace)
         {

            pstillKept->set_icon(picon);

            continue;

         }

         auto pstill = make < ::innate_ui::still >();

         pstill->set_icon(picon);

         ASSERT_NE(nullptr, dynamic_cast < ::innate_ui_win32::still * >(pstill.m_p)->m_pimage) << pszRow;

      }

      EXPECT_LT(committed_bytes() - iBefore, 100ll * 1024 * 1024) << pszRow;

   }

}


TEST_F(InnateUiWin32, QuitIdReachingAWindowEndsNoLoop)
{

   auto pdialog = make_own < logging_dialog >();

   pdialog->create();

   struct case_t { const char * pszWay; bool bPost; };

   const case_t cases[] = { { "sent", false }, { "posted", true } };

   for (const auto & c : cases)
   {

      pdialog->m_uaDefault.clear();

      if (c.bPost)
      {

         ::PostMessageW(hwnd_of(pdialog), ::innate_ui_win32::WM_QUIT_INTERFACE_THREAD, 0, 0);

         MSG msg{};

         while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {

            ASSERT_NE((UINT) WM_QUIT, msg.message) << c.pszWay;

            ::DispatchMessageW(&msg);

         }

      }
      else
      {

         ::SendMessageW(hwnd_of(pdialog), ::innate_ui_win32::WM_QUIT_INTERFACE_THREAD, 0, 0);

      }

      MSG msg{};

      EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.pszWay << ": no quit was posted";

      EXPECT_EQ(1, std::count(pdialog->m_uaDefault.begin(), pdialog->m_uaDefault.end(), ::innate_ui_win32::WM_QUIT_INTERFACE_THREAD)) << c.pszWay << ": left to the system";

   }

   pdialog->destroy_window();

}


TEST_F(InnateUiWin32, ServiceAsksOnlyItsOwnThreadToQuit)
{

   DWORD uThreadId = 0;

   HANDLE hReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

   MSG msgReceived{};

   std::thread thread([&]()
   {

      MSG msg{};

      ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);

      uThreadId = ::GetCurrentThreadId();

      ::SetEvent(hReady);

      if (::GetMessageW(&msg, nullptr, 0, 0) > 0)
      {

         msgReceived = msg;

      }

   });

   ::WaitForSingleObject(hReady, INFINITE);

   {

      auto pinnateui = ::pointer < ::innate_ui_win32::innate_ui >::adopt(new ::innate_ui_win32::innate_ui());

      pinnateui->m_iThreadId = uThreadId;

   }

   thread.join();

   ::CloseHandle(hReady);

   EXPECT_EQ(::innate_ui_win32::WM_QUIT_INTERFACE_THREAD, msgReceived.message);

   EXPECT_EQ(nullptr, msgReceived.hwnd) << "a thread message, no window";

   EXPECT_EQ(0u, (unsigned int) msgReceived.wParam);

   EXPECT_EQ(0, (long long) msgReceived.lParam);

}


TEST_F(InnateUiWin32, InnateControlsAreTheCommonControls6OfTheManifest)
{

   ASSERT_NE(nullptr, ::innate_ui_win32::manifest_activation_context()) << "the test program carries the innate interface's manifest";

   SIZE size{};

   EXPECT_TRUE(::SendMessageW(hwnd_of(m_pbutton), BCM_GETIDEALSIZE, 0, (LPARAM) &size)) << "a button of the common controls 6";

   auto hwndPlain = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 10, 10, hwnd_of(m_pdialog), nullptr, ::GetModuleHandleW(nullptr), nullptr);

   ASSERT_NE(nullptr, hwndPlain);

   SIZE sizePlain{};

   EXPECT_FALSE(::SendMessageW(hwndPlain, BCM_GETIDEALSIZE, 0, (LPARAM) &sizePlain)) << "outside the context the process's standard button";

   ::DestroyWindow(hwndPlain);

}

