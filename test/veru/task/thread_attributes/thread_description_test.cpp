#if defined(_WIN32)

#include "veru/string/string.h"
#include "veru/task/thread_attributes/thread_capture_window.h"
#include "veru/task/thread_attributes/thread_description.h"

#include "../../diagnostic/debug_output_capture.h"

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

   std::thread thread([]() {});

   auto dwOtherThread = ::GetThreadId((HANDLE) thread.native_handle());

   EXPECT_EQ(get_thread_capture_window(dwOtherThread), (void *) ::GetCapture());

   EXPECT_EQ(get_thread_capture_window(::GetCurrentThreadId()), nullptr);

   thread.join();

}

#endif
