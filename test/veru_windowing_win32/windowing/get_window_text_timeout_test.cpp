#include "veru_windowing_win32/windowing/get_window_text_timeout.h"

#include <windows.h>

#include <gtest/gtest.h>


namespace
{


   // A plain static window whose text the test sets.
   class text_window
   {
   public:


      HWND m_hwnd = nullptr;


      explicit text_window(const wchar_t * pwszText)
      {

         m_hwnd = ::CreateWindowExW(0, L"STATIC", pwszText, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);

      }

      ~text_window()
      {

         ::DestroyWindow(m_hwnd);

      }


   };


} // namespace


TEST(WindowTextTimeout, TimeOutInWholeMillisecondsWithTheThirtyTwoBitCeiling)
{

   EXPECT_EQ(1500u, ::window_text_timeout_milliseconds({ 1, 500000000 }));

   EXPECT_EQ(0u, ::window_text_timeout_milliseconds({ 0, 999999 }));

   EXPECT_EQ(0xFFFFFFFFu, ::window_text_timeout_milliseconds({ 10000000, 0 }));

}


TEST(WindowTextTimeout, ReadsTheTextAsUtf8)
{

   text_window window(L"caf\u00e9 \U0001F600");

   ASSERT_NE(nullptr, window.m_hwnd);

   EXPECT_STREQ("caf\xc3\xa9 \xf0\x9f\x98\x80", ::get_window_text_timeout(window.m_hwnd, { 1, 0 }).c_str());

}


TEST(WindowTextTimeout, AnEmptyTitleOrAGoneWindowGivesNothing)
{

   text_window window(L"");

   ASSERT_NE(nullptr, window.m_hwnd);

   EXPECT_STREQ("", ::get_window_text_timeout(window.m_hwnd, { 1, 0 }).c_str());

   HWND hwndGone = nullptr;

   {

      text_window windowGone(L"gone");

      hwndGone = windowGone.m_hwnd;

   }

   EXPECT_STREQ("", ::get_window_text_timeout(hwndGone, { 1, 0 }).c_str());

}
