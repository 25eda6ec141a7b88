#include "veru/string_array/string_array.h"
#include "veru/windowing/keyboard.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>


namespace
{


   ::user::zorder zorder_of(int iKind, void * oswindow = nullptr)
   {

      ::user::zorder zorder;

      zorder.m_iKind = iKind;

      zorder.m_oswindow = oswindow;

      return zorder;

   }


   struct WindowingZorder :
      public ::testing::Test
   {

      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());
      HWND m_hwndLive = ::CreateWindowExW(0, L"STATIC", L"live", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      HWND m_hwndDead = ::CreateWindowExW(0, L"STATIC", L"dead", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);


      WindowingZorder()
      {

         ::DestroyWindow(m_hwndDead);

      }


      ~WindowingZorder() override
      {

         ::DestroyWindow(m_hwndLive);

         m_pwindowing->finalize();

      }


   };


} // namespace


TEST_F(WindowingZorder, KindsGiveTheirInsertAfterHandles)
{

   ASSERT_NE(m_hwndLive, nullptr);

   struct case_t { int iKind; void * oswindow; void * hwndExpected; };

   const case_t cases[] =
   {
      { 4, nullptr, HWND_TOP },
      { 1, nullptr, HWND_BOTTOM },
      { 7, nullptr, HWND_TOPMOST },
      // Not top-most must be able to leave the top-most band: HWND_NOTOPMOST, not HWND_TOP.
      { 5, nullptr, HWND_NOTOPMOST },
      { -1, m_hwndLive, m_hwndLive },
      { 3, m_hwndLive, m_hwndLive },
      { 3, m_hwndDead, HWND_TOP },
      { 0, m_hwndLive, HWND_TOP },
      { 2, nullptr, HWND_TOP },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(m_pwindowing->handle_from_zorder(zorder_of(c.iKind, c.oswindow)), c.hwndExpected) << c.iKind;

   }

}


TEST_F(WindowingZorder, HandlesGiveTheirKinds)
{

   struct case_t { void * hwnd; int iKind; void * oswindow; };

   const case_t cases[] =
   {
      { HWND_TOP, 4, nullptr },
      { HWND_BOTTOM, 1, nullptr },
      { HWND_TOPMOST, 7, nullptr },
      { HWND_NOTOPMOST, 5, nullptr },
      { m_hwndLive, -1, m_hwndLive },
      { m_hwndDead, 4, nullptr },
   };

   for (const auto & c : cases)
   {

      auto zorder = m_pwindowing->zorder_from_handle(c.hwnd);

      EXPECT_EQ(zorder.m_iKind, c.iKind) << c.hwnd;
      EXPECT_EQ(zorder.m_oswindow, c.oswindow) << c.hwnd;

   }

}


TEST(WindowingKeyboardMap, VirtualKeysGiveTheFrameworkCodes)
{

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   auto pkeyboard = ::pointer < ::windowing::keyboard >::adopt(new ::windowing::keyboard());

   pwindowing->on_keyboard_created(pkeyboard);

   struct case_t { int iVirtualKey; long long iKey; };

   const case_t cases[] =
   {
      { 'A', 12 }, { 'M', 24 }, { 'Z', 37 }, { '0', 2 }, { '5', 7 }, { '9', 11 }, { VK_BACK, 41 }, { VK_TAB, 53 },
      { VK_RETURN, 50 }, { VK_ESCAPE, 64 }, { VK_SPACE, 43 }, { VK_PRIOR, 48 }, { VK_NEXT, 49 }, { VK_END, 52 },
      { VK_HOME, 51 }, { VK_LEFT, 46 }, { VK_UP, 47 }, { VK_RIGHT, 44 }, { VK_DOWN, 45 }, { VK_DELETE, 42 },
      { VK_F1, 77 }, { VK_F6, 82 }, { VK_F12, 88 }, { VK_LSHIFT, 0x100000000 }, { VK_RSHIFT, 0x200000000 },
      { VK_LCONTROL, 0x400000000 }, { VK_RCONTROL, 0x800000000 }, { VK_LMENU, 0x1000000000 }, { VK_RMENU, 0x2000000000 },
   };

   for (const auto & c : cases)
   {

      ::user::enum_key ekey{};

      ASSERT_TRUE(pkeyboard->m_mapVirtualKey.lookup(c.iVirtualKey, ekey)) << c.iVirtualKey;

      EXPECT_EQ((long long) ekey, c.iKey) << c.iVirtualKey;

   }

   ::user::enum_key ekey{};

   for (int iVirtualKey : { VK_INSERT, VK_NUMPAD0, VK_ADD, VK_OEM_COMMA, VK_OEM_1 })
   {

      EXPECT_FALSE(pkeyboard->m_mapVirtualKey.lookup(iVirtualKey, ekey)) << iVirtualKey;

   }

   // The side of Shift comes from the scan code in bits 16 to 23, of Control and Alt from the extended bit.
   struct side_case_t { WPARAM wparam; LPARAM lparam; int iSideKey; };

   const side_case_t sidecases[] =
   {
      { VK_SHIFT, 0x00360001, VK_RSHIFT }, { VK_SHIFT, 0x002A0001, VK_LSHIFT },
      { VK_CONTROL, 0x011D0001, VK_RCONTROL }, { VK_CONTROL, 0x001D0001, VK_LCONTROL },
      { VK_MENU, 0x01380001, VK_RMENU }, { VK_MENU, 0x00380001, VK_LMENU }, { 'A', 0x011E0001, 'A' },
   };

   for (const auto & c : sidecases)
   {

      EXPECT_EQ(::windowing_win32::side_virtual_key(c.wparam, c.lparam), c.iSideKey) << c.wparam << " " << std::hex << c.lparam;

   }

   pwindowing->finalize();

}


TEST(WindowingTitles, SubstringsMatchWithAsciiCaseFoldedOnly)
{

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   // U+00C9 in the title: its bytes compare exactly, so U+00E9 does not match it.
   HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"xabcx \u00C9t\u00E9 \u03A9mega-7", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);

   ASSERT_NE(hwnd, nullptr);

   struct case_t { const char * psz; bool bFound; };

   const case_t cases[] =
   {
      { "ABC", true }, { "xAbCx", true }, { "\xC3\x89t\xC3\xA9", true }, { "\xC3\xA9t\xC3\xA9", false },
      { "\xCE\xA9MEGA-7", true }, { "\xCF\x89mega-7", false }, { "", false }, { "abd", false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pwindowing->has_window_with_title(c.psz), c.bFound) << c.psz;
      EXPECT_EQ(pwindowing->has_visible_window_with_title(c.psz), c.bFound) << c.psz;

   }

   ::string_array straBoth;

   straBoth.add("abc");
   straBoth.add("mega-7");

   EXPECT_TRUE(pwindowing->has_visible_window_with_all_titles(straBoth));

   straBoth.add("absent");

   EXPECT_FALSE(pwindowing->has_visible_window_with_all_titles(straBoth));

   EXPECT_TRUE(pwindowing->has_visible_window_with_all_titles({})) << "one visible top-level window exists";

   ::ShowWindow(hwnd, SW_HIDE);

   EXPECT_TRUE(pwindowing->has_window_with_title("xabcx"));
   EXPECT_FALSE(pwindowing->has_visible_window_with_title("xabcx")) << "hidden now";

   ::DestroyWindow(hwnd);

   pwindowing->register_taskbar_created_message();

   auto uMessage = pwindowing->m_uTaskbarCreatedMessage;

   EXPECT_GE(uMessage, 0xC000u);

   // Registered once: a second call leaves whatever the member holds.
   pwindowing->m_uTaskbarCreatedMessage = 5;

   pwindowing->register_taskbar_created_message();

   EXPECT_EQ(pwindowing->m_uTaskbarCreatedMessage, 5u);

   pwindowing->finalize();

}


TEST(WindowingDesktopWindows, APointNearAnotherVisibleWindowIsOverItWithinTheMarginAndOne)
{

   // Far off the screen, where no other test puts a window.
   HWND hwnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, -6000, -6000, 100, 100, nullptr, nullptr, nullptr, nullptr);

   ASSERT_TRUE(hwnd);

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   struct point_case { int x; int y; void * oswindowExcluded; int iMargin; bool bOver; };

   // A margin at the end of int grows the window by 2^31 on every side, or shrinks it to nothing.
   const point_case casea[] =
   {
      { -5950, -5950, nullptr, 3, true },
      { -5950, -5950, hwnd, 3, false },
      { -5896, -5950, nullptr, 3, true },
      { -5895, -5950, nullptr, 3, false },
      { -6004, -6004, nullptr, 3, true },
      { -6005, -5950, nullptr, 3, false },
      { -5950, -5896, nullptr, 3, true },
      { -5950, -5895, nullptr, 3, false },
      { -5950, -5950, nullptr, INT_MAX, true },
      { INT_MAX - 10000, INT_MIN + 10000, nullptr, INT_MAX, true },
      { -5950, -5950, nullptr, INT_MIN, false },
   };

   for (const auto & c : casea)
   {

      EXPECT_EQ(pwindowing->is_point_over_other_window({ c.x, c.y }, c.oswindowExcluded, c.iMargin), c.bOver) << c.x << ", " << c.y << " margin " << c.iMargin;

   }

   ::ShowWindow(hwnd, SW_HIDE);

   EXPECT_FALSE(pwindowing->is_point_over_other_window({ -5950, -5950 }, nullptr, 3)) << "a hidden window is not listed";

   ::DestroyWindow(hwnd);

   pwindowing->finalize();

}
