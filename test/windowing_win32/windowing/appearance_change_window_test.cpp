#include "system_windowing_fixture.h"

#include "veru/user/control/style.h"
#include "veru/user/frame/user_frame_interaction.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


namespace
{


   // Counts the whole-window redraws it is asked for.
   class redraw_counting_frame :
      public ::user::frame_interaction
   {
   public:


      int m_iRedrawRequests = 0;


      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * predraw, const ::function < void() > & function, bool bAscendants) override
      {

         m_iRedrawRequests += rectanglea.empty() ? 1 : 0;

         ::user::frame_interaction::set_need_redraw(rectanglea, predraw, function, bAscendants);

      }


   };


   class AppearanceChangeWindow :
      public ::windowing_win32_test::system_windowing
   {
   public:


      ::pointer < redraw_counting_frame > m_pframe = ::pointer < redraw_counting_frame >::adopt(new redraw_counting_frame());


      AppearanceChangeWindow()
      {

         m_pframe->m_id = ::atom("appearance frame");

         m_pframe->on_initialize(0, 0, 0);

         m_pframe->place({ 120, 90, 520, 390 }, ::user::e_layout_sketch, nullptr);

         m_pframe->create_window();

      }


      ~AppearanceChangeWindow() override
      {

         m_pframe->destroy_host_window();

         m_pframe->finalize();

      }


      HWND hwnd() { return m_pframe->m_pwindow ? (HWND) m_pframe->m_pwindow->native_handle() : nullptr; }


   };


} // namespace


TEST_F(AppearanceChangeWindow, TheSystemsAppearanceMessagesRedrawTheFrameAndRefreshTheColours)
{

   ASSERT_TRUE(::IsWindow(hwnd()));

   struct appearance_case { const char * pszName; UINT uMessage; WPARAM wparam; const wchar_t * pwsz; int iChange; };

   const appearance_case casea[] =
   {
      { "colour set", WM_SETTINGCHANGE, 0, L"ImmersiveColorSet", 1 },
      { "theme", WM_THEMECHANGED, 0, nullptr, 1 },
      { "system colours", WM_SYSCOLORCHANGE, 0, nullptr, 1 },
      { "colour set in other letters", WM_SETTINGCHANGE, 0, L"immersivecolorset", 0 },
      { "another setting", WM_SETTINGCHANGE, 0, L"Environment", 0 },
      { "the work area", WM_SETTINGCHANGE, SPI_SETWORKAREA, L"ImmersiveColorSet", 0 },
   };

   for (auto & c : casea)
   {

      m_pwindowing->m_iRefresh = 0;

      const int iRedrawsBefore = m_pframe->m_iRedrawRequests;

      ::SendMessageW(hwnd(), c.uMessage, c.wparam, (LPARAM) c.pwsz);

      EXPECT_EQ(m_pframe->m_iRedrawRequests - iRedrawsBefore, c.iChange) << c.pszName;

      EXPECT_EQ(m_pwindowing->m_iRefresh, c.iChange) << c.pszName;

   }

}


TEST_F(AppearanceChangeWindow, AColourSetChangeMakesTheStyleReadTheSystemsModeAgain)
{

   m_pwindowing->m_bStampThemeChange = true;

   auto pstyle = ::pointer < ::user::style >::adopt(new ::user::style());

   pstyle->on_initialize(0, 0, 0);

   const auto timeBefore = pstyle->m_timeAppearance;

   ::Sleep(2);

   ::SendMessageW(hwnd(), WM_SETTINGCHANGE, 0, (LPARAM) L"ImmersiveColorSet");

   EXPECT_NE(pstyle->m_timeAppearance, timeBefore) << "the style read the mode again";

   EXPECT_EQ(pstyle->m_timeAppearance, m_psystem->theme_stamp());

   EXPECT_EQ(pstyle->m_bDark, m_psystem->dark_mode());

   pstyle->finalize();

}
