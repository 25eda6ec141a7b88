#include "../../veru/image/icon_file_bytes.h"
#include "innate_ui_win32/innate_ui/icon.h"
#include "innate_ui_win32/innate_ui/window.h"
#include "veru/file/path.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/innate_ui/button.h"
#include "veru/innate_ui/dialog.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/innate_ui/still.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void innate_ui_win32_factory(::factory::factory * pfactory);


namespace
{


   // A 2 × 2 red RGBA picture.
   const std::string INNATE_WIN32_PNG(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d"
      "\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x19\x60\x0c\x00\x47\xca\x07\xf9\x67\x59\x6e\xb7\x00\x00"
      "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 74);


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


   std::wstring innate_win32_text(HWND hwnd)
   {

      wchar_t wsz[256]{};

      ::GetWindowTextW(hwnd, wsz, 256);

      return wsz;

   }


   std::wstring innate_win32_class(HWND hwnd)
   {

      wchar_t wsz[256]{};

      ::GetClassNameW(hwnd, wsz, 256);

      return wsz;

   }


   SIZE innate_win32_icon_size(HICON hicon)
   {

      ICONINFO iconinfo{};

      ::GetIconInfo(hicon, &iconinfo);

      BITMAP bitmap{};

      ::GetObjectW(iconinfo.hbmColor ? iconinfo.hbmColor : iconinfo.hbmMask, sizeof(bitmap), &bitmap);

      if (iconinfo.hbmColor)
      {

         ::DeleteObject(iconinfo.hbmColor);

      }

      ::DeleteObject(iconinfo.hbmMask);

      return { bitmap.bmWidth, bitmap.bmHeight };

   }


   void innate_win32_pump()
   {

      MSG msg{};

      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {

         ::TranslateMessage(&msg);

         ::DispatchMessageW(&msg);

      }

   }


   HWND innate_win32_hwnd(::innate_ui::window * pwindow)
   {

      return dynamic_cast < ::windows::window * >(pwindow)->m_hwnd;

   }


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

         innate_win32_pump();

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


      ::file::path write(const char * pszName, const std::string & strBytes)
      {

         std::ofstream stream(m_pathFolder / pszName, std::ios::binary | std::ios::trunc);

         stream.write(strBytes.data(), (std::streamsize) strBytes.size());

         return ::file::path((const char *) (m_pathFolder / pszName).u8string().c_str());

      }


   };


} // namespace


TEST_F(InnateUiWin32, DialogHoldsNativeChildrenAndStaysListedUntilDestroyed)
{

   auto hwndDialog = innate_win32_hwnd(m_pdialog);

   ASSERT_TRUE(::IsWindow(hwndDialog));

   ASSERT_EQ(1, m_psystem->innate_ui()->m_windowa.get_count());

   EXPECT_EQ(m_pdialog.m_p, m_psystem->innate_ui()->m_windowa[0].m_p);

   ASSERT_EQ(2, m_pdialog->m_windowa.get_count());

   struct case_t { ::innate_ui::window * pwindow; const wchar_t * pwszClass; };

   const case_t cases[] = { { m_pstill, L"static" }, { m_pbutton, L"button" } };

   for (const auto & c : cases)
   {

      auto hwnd = innate_win32_hwnd(c.pwindow);

      EXPECT_EQ(hwndDialog, ::GetParent(hwnd)) << c.pwszClass;

      EXPECT_EQ(0, ::_wcsicmp(c.pwszClass, innate_win32_class(hwnd).c_str())) << c.pwszClass;

      EXPECT_EQ((int) c.pwindow->m_iId, ::GetDlgCtrlID(hwnd)) << c.pwszClass;

   }

   EXPECT_NE(m_pstill->m_iId, m_pbutton->m_iId);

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

   m_pdialog->show_front(nullptr);

   auto hwndDialog = innate_win32_hwnd(m_pdialog);

   EXPECT_EQ(L"About Vestrel LED Pro", innate_win32_text(hwndDialog));

   EXPECT_EQ(L"Application ID: vestrel/led_pro", innate_win32_text(innate_win32_hwnd(m_pstill)));

   EXPECT_EQ(L"OK", innate_win32_text(innate_win32_hwnd(m_pbutton)));

   RECT rectangleClient{};

   ::GetClientRect(hwndDialog, &rectangleClient);

   EXPECT_EQ(520, rectangleClient.right);

   EXPECT_EQ(215, rectangleClient.bottom);

   RECT rectangleButton{};

   ::GetWindowRect(innate_win32_hwnd(m_pbutton), &rectangleButton);

   ::MapWindowPoints(nullptr, hwndDialog, (POINT *) &rectangleButton, 2);

   EXPECT_EQ(390, rectangleButton.left);

   EXPECT_EQ(150, rectangleButton.top);

   EXPECT_EQ(490, rectangleButton.right);

   EXPECT_EQ(185, rectangleButton.bottom);

   MONITORINFO monitorinfo{};

   monitorinfo.cbSize = sizeof(monitorinfo);

   ::GetMonitorInfoW(::MonitorFromWindow(hwndDialog, MONITOR_DEFAULTTONEAREST), &monitorinfo);

   RECT rectangleDialog{};

   ::GetWindowRect(hwndDialog, &rectangleDialog);

   EXPECT_NEAR(monitorinfo.rcWork.left + monitorinfo.rcWork.right, rectangleDialog.left + rectangleDialog.right, 1);

   EXPECT_NEAR(monitorinfo.rcWork.top + monitorinfo.rcWork.bottom, rectangleDialog.top + rectangleDialog.bottom, 1);

   EXPECT_TRUE(::IsWindowVisible(hwndDialog));

}


TEST_F(InnateUiWin32, ButtonClickRunsTheClickProcedure)
{

   int iClicks = 0;

   m_pbutton->set_click_procedure(::procedure_of([&iClicks]() { iClicks++; }));

   // A click lands only inside the button.
   m_pbutton->set_size({ 100, 35 });

   auto hwndButton = innate_win32_hwnd(m_pbutton);

   ::SendMessageW(hwndButton, BM_CLICK, 0, 0);

   innate_win32_pump();

   EXPECT_EQ(1, iClicks);

   // A menu command of the same id is no click.
   ::SendMessageW(innate_win32_hwnd(m_pdialog), WM_COMMAND, (WPARAM) m_pbutton->m_iId, 0);

   ::SendMessageW(hwndButton, BM_CLICK, 0, 0);

   innate_win32_pump();

   EXPECT_EQ(2, iClicks);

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

      auto hwndDialog = innate_win32_hwnd(pdialog);

      auto hwndStill = innate_win32_hwnd(pstill);

      ASSERT_EQ(2, m_psystem->innate_ui()->m_windowa.get_count()) << c.pszWay;

      if (c.bCloseBox)
      {

         ::PostMessageW(hwndDialog, WM_CLOSE, 0, 0);

         innate_win32_pump();

      }
      else
      {

         pdialog->destroy_window();

      }

      EXPECT_FALSE(::IsWindow(hwndDialog)) << c.pszWay;

      EXPECT_FALSE(::IsWindow(hwndStill)) << c.pszWay;

      EXPECT_EQ(nullptr, innate_win32_hwnd(pstill)) << c.pszWay;

      EXPECT_EQ(0, pdialog->m_windowa.get_count()) << c.pszWay;

      ASSERT_EQ(1, m_psystem->innate_ui()->m_windowa.get_count()) << c.pszWay;

      EXPECT_EQ(m_pdialog.m_p, m_psystem->innate_ui()->m_windowa[0].m_p) << c.pszWay;

   }

}


TEST_F(InnateUiWin32, IconsAreMadeAtTheRequestedSizeFromIconAndPngFiles)
{

   struct case_t { const char * pszName; std::string strBytes; bool bIcon; };

   const case_t cases[] =
   {
      { "two.ico", innate_win32_icon_file({ 16, 48 }), true },
      { "one.ico", innate_win32_icon_file({ 32 }), true },
      { "red.png", INNATE_WIN32_PNG, true },
      { "text.ico", "no picture here", false },
      { "empty.ico", "", false },
   };

   for (const auto & c : cases)
   {

      auto picon = m_psystem->innate_ui()->create_icon(write(c.pszName, c.strBytes), { 48, 48 });

      auto piconWin32 = dynamic_cast < ::innate_ui_win32::icon * >(picon.m_p);

      ASSERT_NE(nullptr, piconWin32) << c.pszName;

      ASSERT_EQ(c.bIcon, piconWin32->m_hicon != nullptr) << c.pszName;

      if (c.bIcon)
      {

         auto size = innate_win32_icon_size(piconWin32->m_hicon);

         EXPECT_EQ(48, size.cx) << c.pszName;

         EXPECT_EQ(48, size.cy) << c.pszName;

      }

   }

}


TEST_F(InnateUiWin32, StillsAndButtonsShowTheIcon)
{

   auto picon = m_psystem->innate_ui()->create_icon(write("app.ico", innate_win32_icon_file({ 48 })), { 48, 48 });

   auto hicon = dynamic_cast < ::innate_ui_win32::icon * >(picon.m_p)->m_hicon;

   ASSERT_NE(nullptr, hicon);

   auto pstillIcon = make < ::innate_ui::still >();

   pstillIcon->create_icon_still(m_pdialog);

   auto hwndStillIcon = innate_win32_hwnd(pstillIcon);

   EXPECT_EQ((LONG) SS_ICON, ::GetWindowLongW(hwndStillIcon, GWL_STYLE) & SS_TYPEMASK);

   struct case_t { ::innate_ui::window * pwindow; UINT uGet; WPARAM wparam; };

   const case_t cases[] =
   {
      { pstillIcon, STM_GETICON, 0 },
      { m_pstill, STM_GETICON, 0 },
      { m_pbutton, BM_GETIMAGE, IMAGE_ICON },
   };

   for (const auto & c : cases)
   {

      c.pwindow->set_icon(picon);

      EXPECT_EQ((LRESULT) hicon, ::SendMessageW(innate_win32_hwnd(c.pwindow), c.uGet, c.wparam, 0)) << innate_win32_class(innate_win32_hwnd(c.pwindow)).size();

   }

   EXPECT_EQ((LONG) SS_ICON, ::GetWindowLongW(innate_win32_hwnd(m_pstill), GWL_STYLE) & SS_TYPEMASK) << "a text still becomes a picture";

}
