#include "veru_windowing_win32/windowing/get_window_text_timeout.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <string>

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


   // What a window of another kind announces and writes; the test reads what it was asked.
   struct text_window_answer
   {

      unsigned long long m_uAnnouncedLength = 0;
      std::string m_strWritten;
      bool m_bWritesBytes = false;
      int m_iGetTextCount = 0;
      WPARAM m_wparamBufferSize = 0;

   };


   LRESULT CALLBACK text_window_answer_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      auto panswer = (text_window_answer *) ::GetWindowLongPtrW(hwnd, GWLP_USERDATA);

      if (!panswer || (uMessage != WM_GETTEXTLENGTH && uMessage != WM_GETTEXT))
      {

         return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

      }

      if (uMessage == WM_GETTEXTLENGTH)
      {

         return (LRESULT) panswer->m_uAnnouncedLength;

      }

      panswer->m_iGetTextCount++;

      panswer->m_wparamBufferSize = wparam;

      if (panswer->m_bWritesBytes)
      {

         std::memcpy((char *) lparam, panswer->m_strWritten.c_str(), panswer->m_strWritten.size() + 1);

         return (LRESULT) panswer->m_strWritten.size();

      }

      auto pwsz = (wchar_t *) lparam;

      for (size_t i = 0; i < panswer->m_strWritten.size(); i++)
      {

         pwsz[i] = (wchar_t) (unsigned char) panswer->m_strWritten[i];

      }

      pwsz[panswer->m_strWritten.size()] = L'\0';

      return (LRESULT) panswer->m_strWritten.size();

   }


   HWND text_window_answering(text_window_answer * panswer)
   {

      WNDCLASSW wndclass{};

      wndclass.lpfnWndProc = &text_window_answer_procedure;

      wndclass.hInstance = ::GetModuleHandleW(nullptr);

      wndclass.lpszClassName = L"window_text_answer_test";

      ::RegisterClassW(&wndclass);

      auto hwnd = ::CreateWindowExW(0, wndclass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);

      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR) panswer);

      return hwnd;

   }


} // namespace


TEST(WindowTextTimeout, TimeOutInWholeMillisecondsWithTheThirtyTwoBitCeiling)
{

   EXPECT_EQ(1500u, ::window_text_timeout_milliseconds({ 1, 500000000 }));

   EXPECT_EQ(0u, ::window_text_timeout_milliseconds({ 0, 999999 }));

   EXPECT_EQ(0xFFFFFFFFu, ::window_text_timeout_milliseconds({ 10000000, 0 }));

   EXPECT_EQ(0xFFFFFFFFu, ::window_text_timeout_milliseconds({ 4294967, 296000000 })) << "one past the ceiling";

   EXPECT_EQ(0xFFFFFFFEu, ::window_text_timeout_milliseconds({ 4294967, 294999999 }));

   // Seconds whose milliseconds wrap a 64-bit count: 2^64 + 384 would be sent as 384.
   EXPECT_EQ(0xFFFFFFFFu, ::window_text_timeout_milliseconds({ 18446744073709552ll, 0 }));

   EXPECT_EQ(0xFFFFFFFFu, ::window_text_timeout_milliseconds({ LLONG_MAX, 999999999 }));

   EXPECT_EQ(0xFFFFFFFFu, ::window_text_timeout_milliseconds({ LLONG_MIN, 0 }));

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


TEST(WindowTextTimeout, WhatTheWindowCopiedDecidesNotWhatItAnnounced)
{

   constexpr unsigned long long uLimit = 1024 * 1024;

   struct case_t { unsigned long long m_uAnnounced; const char * m_pszWritten; bool m_bBytes; const char * m_pszExpected; int m_iGetTextCount; WPARAM m_wparamBufferSize; };

   const case_t casea[] =
   {
      // An over-reported length sizes no buffer beyond the limit, and is no sign of 8-bit text.
      { 1ull << 40, "abc", false, "abc", 1, uLimit + 1 },
      { uLimit + 1, "abc", false, "abc", 1, uLimit + 1 },
      { 10, "abc", false, "abc", 1, 11 },
      // 8-bit text copied as bytes reads as UTF-8.
      { 5, "caf\xc3\xa9", true, "caf\xc3\xa9", 1, 6 },
      { 2, "\xc3\xa9", true, "\xc3\xa9", 1, 3 },
      // An empty title needs no second message.
      { 0, "abc", false, "", 0, 0 },
   };

   for (const auto & c : casea)
   {

      text_window_answer answer;

      answer.m_uAnnouncedLength = c.m_uAnnounced;

      answer.m_strWritten = c.m_pszWritten;

      answer.m_bWritesBytes = c.m_bBytes;

      auto hwnd = text_window_answering(&answer);

      ASSERT_NE(nullptr, hwnd);

      EXPECT_STREQ(c.m_pszExpected, ::get_window_text_timeout(hwnd, { 1, 0 }).c_str()) << c.m_uAnnounced << " " << c.m_pszWritten;

      EXPECT_EQ(c.m_iGetTextCount, answer.m_iGetTextCount) << c.m_uAnnounced << " " << c.m_pszWritten;

      EXPECT_EQ(c.m_wparamBufferSize, answer.m_wparamBufferSize) << c.m_uAnnounced << " " << c.m_pszWritten;

      ::DestroyWindow(hwnd);

   }

}
