#include "innate_win32_support.h"
#include "apex/application/application.h"
#include "apex/system/system.h"
#include "innate_ui_win32/innate_ui/dialog.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/innate_ui/button.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/string_array/string_array.h"
#include "veru_windowing_win32/windowing/display.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void innate_ui_win32_factory(::factory::factory * pfactory);


namespace
{


   // The Win32 display on a desktop 1024 pixels wide.
   class about_test_display :
      public ::win32::veru::windowing::display
   {
   public:


      ::size_i32 get_main_screen_size() override
      {

         return { 1024, 768 };

      }


   };


   std::vector < std::string > g_straAboutLog;


   // The About box's dialog, logging how it is closed.
   class about_test_dialog :
      public ::innate_ui_win32::dialog
   {
   public:


      void hide() override
      {

         g_straAboutLog.push_back("hide");

         ::innate_ui_win32::dialog::hide();

      }


      void destroy_window() override
      {

         g_straAboutLog.push_back("destroy");

         ::innate_ui_win32::dialog::destroy_window();

      }


   };


   class about_test_application :
      public ::apex::application
   {
   public:


      bool m_bLines = true;


      ::string_array about_box_lines() override
      {

         return m_bLines ? ::apex::application::about_box_lines() : ::string_array();

      }


   };


   // An apex system with the Win32 windowing and innate interface, and the design tool's names.
   class AboutBox :
      public ::testing::Test
   {
   public:


      ::pointer < ::apex::system > m_psystem;
      ::pointer < about_test_application > m_papplication;


      void SetUp() override
      {

         ::innate_win32_test::start_gdiplus();

         g_straAboutLog.clear();

         m_psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

         m_psystem->register_portable_context_services();

         ::veru_windowing_win32_factory(m_psystem->m_pfactoryProcess);

         m_psystem->m_pfactoryProcess->add_factory_item < about_test_display, ::veru::windowing::display >();

         ::innate_ui_win32_factory(m_psystem->m_pfactoryProcess);

         m_psystem->m_pfactoryProcess->add_factory_item < about_test_dialog, ::innate_ui::dialog >();

         m_papplication = ::pointer < about_test_application >::adopt(new about_test_application());

         m_papplication->m_strAppId = "Halvern/VestrelPro";

         m_papplication->m_strAppName = "Vestrel LED Pro";

         m_psystem->set_application(m_papplication);

      }


      void TearDown() override
      {

         auto windowa = m_psystem->innate_ui()->m_windowa;

         for (auto & pwindow : windowa)
         {

            pwindow->destroy_window();

         }

         ::innate_win32_test::run_main_thread(m_psystem);

         m_psystem->m_papplication.release();

         m_psystem->m_pcontext = nullptr;

         m_papplication.release();

         m_psystem.release();

      }


      // The one About box the innate interface lists, after the posted work ran.
      ::innate_ui::dialog * shown_about_box()
      {

         m_papplication->show_about_box(nullptr);

         ::innate_win32_test::run_main_thread(m_psystem);

         if (m_psystem->innate_ui()->m_windowa.get_count() != 1)
         {

            return nullptr;

         }

         return dynamic_cast < ::innate_ui::dialog * >(m_psystem->innate_ui()->m_windowa[0].m_p);

      }


   };


} // namespace


TEST_F(AboutBox, ThreeLinesBesideTheIconAndOkBelowThem)
{

   auto pdialog = shown_about_box();

   ASSERT_NE(nullptr, pdialog);

   auto hwndDialog = ::innate_win32_test::hwnd_of(pdialog);

   EXPECT_EQ(L"About Halvern/VestrelPro", ::innate_win32_test::window_text(hwndDialog));

   EXPECT_TRUE(::IsWindowVisible(hwndDialog));

   auto sizeClient = ::innate_win32_test::client_size(hwndDialog);

   EXPECT_EQ(520, sizeClient.cx);

   EXPECT_EQ(215, sizeClient.cy);

   struct case_t { const wchar_t * pwszText; RECT rectangle; };

   const case_t cases[] =
   {
      { L"", { 30, 30, 78, 78 } },
      { L"Vestrel LED Pro", { 88, 30, 488, 60 } },
      { L"Application ID: Halvern/VestrelPro", { 88, 60, 488, 90 } },
      { L"Release Time: (not set)", { 88, 90, 488, 120 } },
      { L"OK", { 390, 150, 490, 185 } },
   };

   ASSERT_EQ(5, pdialog->m_windowa.get_count());

   for (int i = 0; i < 5; i++)
   {

      const auto & c = cases[i];

      auto hwnd = ::innate_win32_test::hwnd_of(pdialog->m_windowa[i]);

      EXPECT_EQ(c.pwszText, ::innate_win32_test::window_text(hwnd)) << i;

      auto rectangle = ::innate_win32_test::placed_rectangle(hwnd);

      EXPECT_EQ(c.rectangle.left, rectangle.left) << i;

      EXPECT_EQ(c.rectangle.top, rectangle.top) << i;

      EXPECT_EQ(c.rectangle.right, rectangle.right) << i;

      EXPECT_EQ(c.rectangle.bottom, rectangle.bottom) << i;

   }

   EXPECT_EQ((LONG) SS_OWNERDRAW, ::GetWindowLongW(::innate_win32_test::hwnd_of(pdialog->m_windowa[0]), GWL_STYLE) & SS_TYPEMASK) << "the icon still";

   RECT rectangleDesktop{};

   ::GetWindowRect(::GetDesktopWindow(), &rectangleDesktop);

   RECT rectangleDialog{};

   ::GetWindowRect(hwndDialog, &rectangleDialog);

   EXPECT_EQ(((rectangleDesktop.right - rectangleDesktop.left) - (rectangleDialog.right - rectangleDialog.left)) / 2, rectangleDialog.left) << "centred";

   EXPECT_EQ(((rectangleDesktop.bottom - rectangleDesktop.top) - (rectangleDialog.bottom - rectangleDialog.top)) / 2, rectangleDialog.top);

}


TEST_F(AboutBox, WithoutLinesTheButtonMovesUp)
{

   m_papplication->m_bLines = false;

   auto pdialog = shown_about_box();

   ASSERT_NE(nullptr, pdialog);

   auto sizeClient = ::innate_win32_test::client_size(::innate_win32_test::hwnd_of(pdialog));

   EXPECT_EQ(520, sizeClient.cx);

   EXPECT_EQ(125, sizeClient.cy);

   ASSERT_EQ(2, pdialog->m_windowa.get_count());

   auto rectangleButton = ::innate_win32_test::placed_rectangle(::innate_win32_test::hwnd_of(pdialog->m_windowa[1]));

   EXPECT_EQ(390, rectangleButton.left);

   EXPECT_EQ(60, rectangleButton.top);

}


TEST_F(AboutBox, ShowReturnsBeforeTheBoxIsBuilt)
{

   m_papplication->show_about_box(nullptr);

   EXPECT_EQ(0, m_psystem->innate_ui()->m_windowa.get_count()) << "only posted";

   EXPECT_TRUE(m_psystem->veru_windowing()->has_queued_work()) << "on the windowing's main thread";

   ::innate_win32_test::run_main_thread(m_psystem);

   EXPECT_EQ(1, m_psystem->innate_ui()->m_windowa.get_count());

   m_papplication->show_about_box(nullptr);

   ::innate_win32_test::run_main_thread(m_psystem);

   EXPECT_EQ(2, m_psystem->innate_ui()->m_windowa.get_count()) << "every command builds a new box";

}


TEST_F(AboutBox, OkHidesThenDestroysTheBox)
{

   auto pdialog = shown_about_box();

   ASSERT_NE(nullptr, pdialog);

   auto hwndDialog = ::innate_win32_test::hwnd_of(pdialog);

   auto hwndButton = ::innate_win32_test::hwnd_of(pdialog->m_windowa[pdialog->m_windowa.get_count() - 1]);

   EXPECT_EQ(0, ::SendMessageW(hwndDialog, WM_COMMAND, (WPARAM) ::GetDlgCtrlID(hwndButton), 0));

   const std::vector < std::string > straExpected = { "hide", "destroy" };

   EXPECT_EQ(straExpected, g_straAboutLog);

   EXPECT_FALSE(::IsWindow(hwndDialog));

   EXPECT_EQ(0, m_psystem->innate_ui()->m_windowa.get_count());

}


TEST_F(AboutBox, MissingInnatePartLeavesNoBox)
{

   m_psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::innate_ui::button >()).release();

   EXPECT_THROW(m_papplication->build_about_box(nullptr), ::exception);

   EXPECT_EQ(0, m_psystem->innate_ui()->m_windowa.get_count()) << "the half-built dialog went";

   m_papplication->show_about_box(nullptr);

   ::innate_win32_test::run_main_thread(m_psystem);

   EXPECT_EQ(0, m_psystem->innate_ui()->m_windowa.get_count()) << "the dispatch received the failure";

}

