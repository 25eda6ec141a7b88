#if defined(_WIN32)

#include "veru/string/string.h"
#include "veru/task/thread_attributes/thread_capture_window.h"
#include "veru/task/thread_attributes/thread_description.h"

#include "../../diagnostic/debug_output_capture.h"
#include "../../../draw2d_gdiplus/nano2d/pointer_lock.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>


TEST(ThreadDescription, SetCurrentThreadName_SetsTheDescriptionAndOnlyTaskGoesToTheDebuggerOutput)
{

   struct name_case { const char * m_pszName; const char * m_pszDebugOutput; };

   const name_case namecasea[] = { { "task", "task" }, { "w\xC3\xB6rker", "" }, { "tasks", "" } };

   for (auto & namecase : namecasea)
   {

      std::string strOutput;

      std::string strDescription;

      std::string strDescriptionByHandle;

      std::thread thread([&]()
      {

         debug_output_capture capture;

         set_current_thread_name(namecase.m_pszName);

         strOutput = capture.text();

         strDescription = get_current_thread_description().c_str();

         strDescriptionByHandle = get_thread_description(::GetCurrentThread()).c_str();

      });

      thread.join();

      EXPECT_EQ(strOutput, namecase.m_pszDebugOutput) << namecase.m_pszName;

      EXPECT_EQ(strDescription, namecase.m_pszName);

      EXPECT_EQ(strDescriptionByHandle, namecase.m_pszName);

   }

}


TEST(ThreadDescription, NeverNamedThread_HasAnEmptyDescription)
{

   std::string strDescription = "unset";

   std::thread thread([&]() { strDescription = get_current_thread_description().c_str(); });

   thread.join();

   EXPECT_EQ(strDescription, "");

}


TEST(ThreadCaptureWindow, ThreadWithoutCapture_FallsBackToTheCallersCaptureNullWhenNone)
{

   // The id as the system knows it: a std::thread's native handle is no Win32 handle here.
   DWORD dwOtherThread = 0;

   std::thread thread([&dwOtherThread]() { dwOtherThread = ::GetCurrentThreadId(); });

   thread.join();

   ASSERT_NE(dwOtherThread, 0u);

   EXPECT_EQ(get_thread_capture_window(dwOtherThread), (void *) ::GetCapture());

   EXPECT_EQ(get_thread_capture_window(::GetCurrentThreadId()), nullptr);

}


// Thread id 0 is the system's shorthand for the foreground thread, which may be another
// program's: it is answered like a thread without capture.
TEST(ThreadCaptureWindow, ThreadIdZero_IsNotTheForegroundThreadsCapture)
{

   // The capture takes the display's mouse input while it lasts.
   ::draw2d_gdiplus_test::pointer_lock pointerlock;

   HANDLE hCaptured = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

   HANDLE hDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

   HWND hwndCapture = nullptr;

   DWORD dwCaptureThread = 0;

   std::thread thread([&]()
   {

      dwCaptureThread = ::GetCurrentThreadId();

      hwndCapture = ::CreateWindowExW(0, L"STATIC", L"capture", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);

      ::SetForegroundWindow(hwndCapture);

      ::SetCapture(hwndCapture);

      ::SetEvent(hCaptured);

      ::WaitForSingleObject(hDone, INFINITE);

      ::ReleaseCapture();

      ::DestroyWindow(hwndCapture);

   });

   const bool bCaptured = ::WaitForSingleObject(hCaptured, 60'000) == WAIT_OBJECT_0;

   if (bCaptured)
   {

      EXPECT_EQ(get_thread_capture_window(dwCaptureThread), (void *) hwndCapture) << "the thread's own capture";

      EXPECT_EQ(get_thread_capture_window(0), (void *) ::GetCapture());

   }

   ::SetEvent(hDone);

   thread.join();

   EXPECT_TRUE(bCaptured);

   ::CloseHandle(hCaptured);

   ::CloseHandle(hDone);

}

#endif
