#include "spine_fixture.h"

#include "veru/exception/exception.h"
#include "veru/message_box/message_box.h"
#include "veru_windowing_win32/windowing/message_box_result.h"

#include <atomic>
#include <thread>


namespace
{


   constexpr const wchar_t * THEME_TEST_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
   constexpr int THEME_TEST_ABSENT = -1;
   constexpr int THEME_TEST_TEXT = -2;


   // Sets a theme value as a DWORD, as a text, or deletes it.
   void theme_test_put(const wchar_t * pwszName, int iValue)
   {

      HKEY hkey = nullptr;

      ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyW(HKEY_CURRENT_USER, THEME_TEST_KEY, &hkey));

      if (iValue == THEME_TEST_ABSENT)
      {

         ::RegDeleteValueW(hkey, pwszName);

      }
      else if (iValue == THEME_TEST_TEXT)
      {

         ::RegSetValueExW(hkey, pwszName, 0, REG_SZ, (const BYTE *) L"0", 2 * sizeof(wchar_t));

      }
      else
      {

         DWORD dwValue = (DWORD) iValue;

         ::RegSetValueExW(hkey, pwszName, 0, REG_DWORD, (const BYTE *) &dwValue, sizeof(dwValue));

      }

      ::RegCloseKey(hkey);

   }


   int theme_test_get(const wchar_t * pwszName)
   {

      DWORD dwValue = 0;

      DWORD dwSize = sizeof(dwValue);

      if (::RegGetValueW(HKEY_CURRENT_USER, THEME_TEST_KEY, pwszName, RRF_RT_REG_DWORD, nullptr, &dwValue, &dwSize) != ERROR_SUCCESS)
      {

         return THEME_TEST_ABSENT;

      }

      return (int) dwValue;

   }


   class theme_test_threadless_windowing :
      public ::win32::veru::windowing::windowing
   {
   public:


      bool init_threads() override { return false; }


   };


   int g_iThemeTestColorSetBroadcasts = 0;


   LRESULT CALLBACK theme_test_window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      if (uMessage == WM_SETTINGCHANGE && lparam && ::wcscmp((const wchar_t *) lparam, L"ImmersiveColorSet") == 0)
      {

         g_iThemeTestColorSetBroadcasts++;

      }

      return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

   }


   // A top-level window of the calling thread, so that a broadcast reaches it by a direct call.
   HWND theme_test_top_level_window()
   {

      WNDCLASSW wndclass{};

      wndclass.lpfnWndProc = &theme_test_window_procedure;

      wndclass.hInstance = ::GetModuleHandleW(nullptr);

      wndclass.lpszClassName = L"spine_theme_test_window";

      ::RegisterClassW(&wndclass);

      return ::CreateWindowExW(0, wndclass.lpszClassName, L"theme", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, wndclass.hInstance, nullptr);

   }


} // namespace


using WindowingTheme = spine_fixture;


TEST_F(WindowingTheme, DarkWhenEitherDwordIsZeroAndLightOtherwise)
{

   struct case_t { int iApps; int iSystem; bool bDark; };

   const case_t cases[] =
   {
      { THEME_TEST_ABSENT, 0, true },
      { THEME_TEST_ABSENT, THEME_TEST_ABSENT, false },
      { 0, 1, true },
      { 1, 1, false },
      { 1, 0, true },
      { THEME_TEST_TEXT, THEME_TEST_ABSENT, false },
   };

   for (const auto & c : cases)
   {

      theme_test_put(L"AppsUseLightTheme", c.iApps);

      theme_test_put(L"SystemUsesLightTheme", c.iSystem);

      EXPECT_EQ(c.bDark, m_pwindowing->is_dark_mode()) << c.iApps << " " << c.iSystem;

      EXPECT_TRUE(m_pwindowing->get_background_color() == (c.bDark ? ::color::color(0, 0, 0, 255) : ::color::color(255, 255, 255, 255))) << c.iApps << " " << c.iSystem;

   }

}


TEST_F(WindowingTheme, SetDarkModeWritesBothValuesAndBroadcastsOnce)
{

   auto hwnd = theme_test_top_level_window();

   ASSERT_NE(nullptr, hwnd);

   for (bool bDark : { true, false })
   {

      g_iThemeTestColorSetBroadcasts = 0;

      m_pwindowing->set_dark_mode(bDark);

      EXPECT_EQ(bDark ? 0 : 1, theme_test_get(L"AppsUseLightTheme")) << bDark;

      EXPECT_EQ(bDark ? 0 : 1, theme_test_get(L"SystemUsesLightTheme")) << bDark;

      EXPECT_EQ(1, g_iThemeTestColorSetBroadcasts) << bDark;

      EXPECT_EQ(bDark, m_pwindowing->is_dark_mode());

   }

   ::DestroyWindow(hwnd);

}


TEST_F(WindowingTheme, InitializingPublishesTheBackgroundColourToTheSystem)
{

   m_pwindowing->set_dark_mode(true);

   m_pwindowing->initialize_windowing();

   EXPECT_TRUE(m_psystem->m_colorBackground == ::color::color(0, 0, 0, 255));

   EXPECT_TRUE(m_psystem->m_bDarkBackground);

   EXPECT_NE(0, m_pwindowing->m_timeThemeChange.m_iSecond);

   m_pwindowing->set_dark_mode(false);

   EXPECT_TRUE(m_psystem->m_bDarkBackground) << "the colour follows only when it is updated";

   m_pwindowing->update_background_color();

   EXPECT_TRUE(m_psystem->m_colorBackground == ::color::color(255, 255, 255, 255));

   EXPECT_FALSE(m_psystem->m_bDarkBackground);

}


TEST_F(WindowingTheme, AnAnnouncedThemeChangeRefreshesTheSystemsBackgroundColour)
{

   m_pwindowing->set_dark_mode(true);

   m_pwindowing->refresh_window_background_color();

   EXPECT_TRUE(m_psystem->m_colorBackground == ::color::color(0, 0, 0, 255));

   EXPECT_TRUE(m_psystem->m_bDarkBackground);

   m_pwindowing->set_dark_mode(false);

   m_pwindowing->refresh_window_background_color();

   EXPECT_TRUE(m_psystem->m_colorBackground == ::color::color(255, 255, 255, 255));

   EXPECT_FALSE(m_psystem->m_bDarkBackground);

}


TEST(WindowingInitialization, FailsWhenTheSystemsWindowingCannotInitThreads)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < theme_test_threadless_windowing, ::veru::windowing::windowing >();

   try
   {

      psystem->veru_windowing()->initialize_windowing();

      FAIL() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ("Failed to init threads for initializing windowing", exception.m_strMessage.c_str());

   }

   EXPECT_EQ(0, psystem->m_colorBackground.m_uchAlpha) << "no colour published";

}


TEST(WindowingMessageBox, AnswersMapToDialogResults)
{

   struct case_t { int iAnswer; int iResult; };

   const case_t cases[] =
   {
      { IDOK, 1 }, { IDCANCEL, 2 }, { IDABORT, 3 }, { IDRETRY, 4 }, { IDTRYAGAIN, 4 }, { IDIGNORE, 5 },
      { IDYES, 6 }, { IDNO, 7 }, { IDCLOSE, 8 }, { IDHELP, 9 }, { IDCONTINUE, 11 }, { 32000, 32000 }, { 0, 0 }, { 12, 0 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.iResult, ::message_box_result(c.iAnswer)) << c.iAnswer;

   }

}


using WindowingNativeMessageBox = spine_fixture;


TEST_F(WindowingNativeMessageBox, ShowsTheBoxAndStoresTheAnswer)
{

   auto pmessagebox = ::pointer < ::message_box >::adopt(new ::message_box("Keep the layout?", "spine native box", 4, "", nullptr));

   std::atomic < bool > bAnswered{ false };

   // Answers "No" while the box is up: an answer that comes before the box is ready is lost.
   std::thread threadAnswer([&bAnswered]()
   {

      for (int i = 0; i < 2000 && !bAnswered; i++)
      {

         if (auto hwndBox = ::FindWindowW(nullptr, L"spine native box"))
         {

            ::PostMessageW(hwndBox, WM_COMMAND, IDNO, 0);

         }

         ::Sleep(5);

      }

   });

   m_pwindowing->show_native_message_box(::pointer < ::particle >(pmessagebox.m_p));

   bAnswered = true;

   threadAnswer.join();

   EXPECT_EQ(7, pmessagebox->m_payloadResult.as_atom().m_iId);

   EXPECT_EQ(10, pmessagebox->m_payloadResult.as_atom().m_etype);

   auto pparticle = ::pointer < ::particle >::adopt(new ::particle());

   EXPECT_NO_THROW(m_pwindowing->show_native_message_box(pparticle));

   EXPECT_NO_THROW(m_pwindowing->show_native_message_box(nullptr));

}
