#if defined(_WIN32)

#include "thread_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>


using ::thread_test::e_message_other;
using ::thread_test::e_message_record;
using ::thread_test::finish;
using ::thread_test::run_on;
using ::thread_test::start_recording_thread;
using ::thread_test::wait_records;


namespace
{


   std::atomic < int > g_iWindowRecord{ 0 };
   std::atomic < int > g_iWindowKeyDown{ 0 };
   std::atomic < int > g_iWindowChar{ 0 };


   LRESULT CALLBACK recording_window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      if (uMessage == e_message_record)
      {

         g_iWindowRecord++;

         return 0;

      }

      if (uMessage == WM_KEYDOWN)
      {

         g_iWindowKeyDown++;

      }
      else if (uMessage == WM_CHAR)
      {

         g_iWindowChar++;

      }

      return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

   }


   HWND create_recording_window()
   {

      WNDCLASSW wndclass{};

      wndclass.lpfnWndProc = &recording_window_procedure;

      wndclass.hInstance = ::GetModuleHandleW(nullptr);

      wndclass.lpszClassName = L"thread_window_test";

      ::RegisterClassW(&wndclass);

      return ::CreateWindowExW(0, L"thread_window_test", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, wndclass.hInstance, nullptr);

   }


   bool window_eventually(const std::atomic < int > & i, int iCount)
   {

      for (int iTry = 0; iTry < 1000; iTry++)
      {

         if (i.load() >= iCount)
         {

            return true;

         }

         ::sleep({ 0, 5'000'000 });

      }

      return false;

   }


} // namespace


TEST(ThreadPump, MessageWithAWindowIsTranslatedAndDispatchedToTheWindowNotRouted)
{

   auto pthread = start_recording_thread();

   HWND hwnd = nullptr;

   run_on(pthread.m_p, [&hwnd]() { hwnd = create_recording_window(); });

   ASSERT_NE(hwnd, nullptr);

   ASSERT_TRUE(::PostMessageW(hwnd, e_message_record, 1, 0));

   ASSERT_TRUE(::PostMessageW(hwnd, WM_KEYDOWN, 'A', 1));

   EXPECT_TRUE(window_eventually(g_iWindowRecord, 1)) << "dispatched to the window procedure";

   EXPECT_TRUE(window_eventually(g_iWindowKeyDown, 1));

   EXPECT_TRUE(window_eventually(g_iWindowChar, 1)) << "the key message was translated into a character";

   pthread->post_message(e_message_other, 2, 0);

   ASSERT_TRUE(wait_records(pthread, 1));

   EXPECT_EQ(pthread->records(), (std::vector < std::pair < unsigned int, unsigned long long > >{ { e_message_other, 2 } })) << "only the message without a window is routed";

   run_on(pthread.m_p, [hwnd]() { ::DestroyWindow(hwnd); });

   finish(pthread);

}


#endif
