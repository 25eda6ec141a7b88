#include "apex_windows/interprocess/interprocess_caller.h"
#include "apex_windows/interprocess/interprocess_target.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


void apex_windows_factory(::factory::factory * pfactory);


namespace
{


   // What reached a handler, with the sender's process as the window transport told it.
   class recording_handler :
      public ::interprocess::handler
   {
   public:

      std::mutex m_mutex;
      std::vector < std::string > m_stra;
      std::vector < long long > m_iaSender;
      bool m_bAnswer = false;
      bool m_bThrow = false;

      bool _handle_uri(const ::scoped_string & scopedstrText, long long iSender) override
      {
         {
            std::lock_guard lock(m_mutex);
            m_stra.emplace_back(scopedstrText.begin(), (size_t) scopedstrText.size());
            m_iaSender.push_back(iSender);
         }
         if (m_bThrow)
         {
            throw ::exception(::error_failed);
         }
         return m_bAnswer;
      }

      size_t count()
      {
         std::lock_guard lock(m_mutex);
         return m_stra.size();
      }

      std::string text(size_t i)
      {
         std::lock_guard lock(m_mutex);
         return m_stra[i];
      }

   };


   template < typename TYPE >
   ::pointer < TYPE > make()
   {
      return ::pointer < TYPE >::adopt(new TYPE());
   }


   std::string channel(const char * pszName, DWORD dwProcess = ::GetCurrentProcessId())
   {
      return std::string("vestrel-transport-") + pszName + "-" + std::to_string(dwProcess);
   }


   // Lets sent messages in until the condition holds or the time passes.
   template < typename PREDICATE >
   bool pump_until(PREDICATE predicate, int iMilliseconds)
   {
      auto tpEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
      while (!predicate())
      {
         if (std::chrono::steady_clock::now() > tpEnd)
         {
            return false;
         }
         ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
         MSG msg;
         while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {
            ::DispatchMessageW(&msg);
         }
      }
      return true;
   }


   // The remote window's wait without its sleeps: steps and searches counted.
   class counting_caller :
      public ::apex_windows::interprocess_caller
   {
   public:

      int m_iSteps = 0;
      int m_iSearches = 0;
      int m_iStopAfterSteps = -1;

      bool wait_step() override
      {
         if (m_iSteps == m_iStopAfterSteps)
         {
            return false;
         }
         m_iSteps++;
         return true;
      }

      bool find_window() override
      {
         m_iSearches++;
         return ::apex_windows::interprocess_caller::find_window();
      }

   };


   class stopping_task :
      public ::task
   {
   public:

      bool should_keep_running() override { return false; }

   };


   class counting_launcher :
      public ::interprocess::launcher
   {
   public:

      int m_iLaunches = 0;

      void launch() override { m_iLaunches++; }

   };


   TEST(interprocess_transport, time_out_in_milliseconds)
   {
      struct case_t { ::veru::time time; long long iMilliseconds; };
      const case_t casea[] =
      {
         { ::veru::time(0, 0), 0 },
         { ::veru::time(1, 500'000'000), 1500 },
         { ::veru::time(60, 0), 60000 },
         { ::veru::time(5'000'000, 0), 4294967295LL },
         { ::veru::time::infinite(), -1 },
         { ::veru::time(-1, 0), 0 },
         { ::veru::time(-9'223'372'036'854'776LL, 0), 0 },
         { ::veru::time(LLONG_MIN, 0), 0 },
      };
      for (auto & c : casea)
      {
         EXPECT_EQ(::apex_windows::copy_data_timeout_milliseconds(c.time), c.iMilliseconds) << c.time.m_iSecond;
      }
   }


   TEST(interprocess_transport, the_component_makes_both_ends)
   {
      auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::apex_windows_factory(pfactory);
      ::pointer < ::interprocess::target > ptarget;
      ::pointer < ::interprocess::caller > pcaller;
      pfactory->construct(ptarget);
      pfactory->construct(pcaller);
      EXPECT_TRUE(dynamic_cast < ::apex_windows::interprocess_target * >(ptarget.m_p));
      EXPECT_TRUE(dynamic_cast < ::apex_windows::interprocess_caller * >(pcaller.m_p));
   }


   TEST(interprocess_transport, handlers_are_kept_once_and_walked_in_order)
   {
      auto ptarget = make < ::apex_windows::interprocess_target >();
      auto pfirst = make < recording_handler >();
      auto psecond = make < recording_handler >();
      ptarget->add_handler(pfirst);
      ptarget->add_handler(pfirst);
      ptarget->add_handler(psecond);
      EXPECT_EQ(ptarget->m_handlera.size(), 2);
      pfirst->m_bThrow = true;
      EXPECT_FALSE(ptarget->_handle_uri("a", 1));
      EXPECT_EQ(psecond->count(), 1u) << "a handler that throws is passed over";
      pfirst->m_bThrow = false;
      pfirst->m_bAnswer = true;
      EXPECT_TRUE(ptarget->_handle_uri("b", 1));
      EXPECT_EQ(psecond->count(), 1u) << "the first handler answering true hides the text";
      ptarget->finalize();
   }


   TEST(interprocess_transport, records_of_other_senders_are_ignored_and_answered_zero)
   {
      auto ptarget = make < ::apex_windows::interprocess_target >();
      EXPECT_FALSE(ptarget->is_target_ok()) << "no window before create";
      auto phandler = make < recording_handler >();
      ptarget->add_handler(phandler);
      ptarget->create(channel("records").c_str());
      ASSERT_TRUE(ptarget->is_target_ok());
      auto hwnd = (HWND) ptarget->m_hwnd;
      EXPECT_EQ(::GetClassLongPtrW(hwnd, GCL_CBWNDEXTRA), 40);
      char sz[] = "abc";
      COPYDATASTRUCT copydata{ 0x0000000080000000ULL, 3, sz };
      EXPECT_EQ(::SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM) &copydata), 0);
      EXPECT_EQ(::SendMessageW(hwnd, WM_COPYDATA, 0, 0), 0);
      EXPECT_EQ(phandler->count(), 0u);
      copydata.dwData = 0xFFFFFFFF80000000ULL;
      phandler->m_bAnswer = true;
      EXPECT_EQ(::SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM) &copydata), 0) << "handled or not, the answer is 0";
      ASSERT_EQ(phandler->count(), 1u);
      EXPECT_EQ(phandler->text(0), "abc");
      EXPECT_EQ(phandler->m_iaSender[0], 0) << "no sender window: no sender";
      ptarget->finalize();
      EXPECT_FALSE(ptarget->is_target_ok());
      auto ptargetReleased = make < ::apex_windows::interprocess_target >();
      ptargetReleased->create(channel("released").c_str());
      auto hwndReleased = (HWND) ptargetReleased->m_hwnd;
      ptargetReleased = nullptr;
      EXPECT_FALSE(::IsWindow(hwndReleased)) << "a target released without finalize takes its window along";
      auto ptargetGone = make < ::apex_windows::interprocess_target >();
      ptargetGone->create(channel("gone").c_str());
      ::DestroyWindow((HWND) ptargetGone->m_hwnd);
      EXPECT_FALSE(ptargetGone->is_target_ok()) << "a window destroyed under the target";
   }


   TEST(interprocess_transport, a_caller_finds_only_channel_windows)
   {
      auto strChannel = channel("lookalike");
      std::wstring wstrChannel(strChannel.begin(), strChannel.end());
      auto hwndLookalike = ::CreateWindowExW(0, L"STATIC", wstrChannel.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
      ASSERT_TRUE(hwndLookalike);
      auto pcaller = make < counting_caller >();
      pcaller->open(strChannel.c_str(), nullptr);
      EXPECT_FALSE(pcaller->is_caller_ok()) << "a window with the channel's title only is not a receiver";
      EXPECT_EQ(pcaller->m_iSearches, 25) << "one search, a second, then one after each of 23 waits";
      EXPECT_EQ(pcaller->m_iSteps, 23 * 40);
      EXPECT_EQ(std::string(pcaller->m_strChannelWindows.c_str()), strChannel) << "the name is kept for the next open";
      pcaller->close();
      EXPECT_EQ(std::string(pcaller->m_strChannelWindows.c_str()), strChannel) << "close forgets a window, and there is none";
      ::DestroyWindow(hwndLookalike);
   }


   TEST(interprocess_transport, a_used_up_launcher_or_a_stop_request_ends_the_search)
   {
      auto pcaller = make < counting_caller >();
      auto plauncher = make < counting_launcher >();
      EXPECT_THROW(pcaller->open(channel("nobody").c_str(), plauncher), ::exception);
      EXPECT_EQ(pcaller->m_iSearches, 1);
      EXPECT_EQ(plauncher->m_iLaunches, 0);
      plauncher->m_iStart = 1;
      pcaller->m_iSearches = 0;
      EXPECT_THROW(pcaller->open(channel("nobody").c_str(), plauncher), ::exception);
      EXPECT_EQ(plauncher->m_iLaunches, 1) << "a search, a launch, a search with its waits, then used up";
      auto pstopped = make < counting_caller >();
      pstopped->m_iStopAfterSteps = 3;
      EXPECT_THROW(pstopped->open(channel("nobody").c_str(), nullptr), ::exception);
      EXPECT_EQ(pstopped->m_iSteps, 3) << "the stop is seen at the next 25 ms step";
      EXPECT_TRUE(pstopped->m_strChannelWindows.is_empty());
      EXPECT_THROW(pstopped->call("x", ::veru::time(1, 0)), ::exception) << "nothing to send to";
      auto pwaiting = make < ::apex_windows::interprocess_caller >();
      auto ptaskBefore = ::current_task();
      ::set_current_task(nullptr);
      EXPECT_TRUE(pwaiting->wait_step()) << "without a task nothing asks the wait to stop";
      auto ptask = make < stopping_task >();
      ::set_current_task(ptask);
      EXPECT_FALSE(pwaiting->wait_step()) << "the calling task must stop";
      ::set_current_task(ptaskBefore);
   }


   TEST(interprocess_transport, a_text_crosses_threads_and_an_empty_text_arrives_empty)
   {
      auto ptarget = make < ::apex_windows::interprocess_target >();
      auto phandler = make < recording_handler >();
      ptarget->add_handler(phandler);
      auto strChannel = channel("threads");
      ptarget->create(strChannel.c_str());
      std::atomic < int > iStage{ 0 };
      std::thread thread([&]
      {
         auto pcaller = make < ::apex_windows::interprocess_caller >();
         pcaller->m_ptargetSender = ptarget;
         pcaller->open(strChannel.c_str(), nullptr);
         if (pcaller->is_caller_ok())
         {
            pcaller->call("abc", ::veru::time(60, 0));
            pcaller->call("", ::veru::time::infinite());
         }
         iStage = 1;
      });
      EXPECT_TRUE(pump_until([&] { return iStage == 1; }, 20000));
      thread.join();
      ASSERT_EQ(phandler->count(), 2u);
      EXPECT_EQ(phandler->text(0), "abc");
      EXPECT_EQ(phandler->text(1), "");
      EXPECT_EQ(phandler->m_iaSender[0], (long long) ::GetCurrentProcessId());
      ptarget->finalize();
   }


   TEST(interprocess_transport, a_target_finalized_on_another_thread_than_its_own_takes_its_window_along)
   {
      auto strChannel = channel("elsewhere");
      auto ptarget = make < ::apex_windows::interprocess_target >();
      auto phandler = make < recording_handler >();
      ptarget->add_handler(phandler);
      auto hCreated = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
      std::atomic < bool > bDone{ false };
      std::thread thread([&]
      {
         ptarget->create(strChannel.c_str());
         ::SetEvent(hCreated);
         pump_until([&] { return bDone.load(); }, 20000);
      });
      ASSERT_EQ(::WaitForSingleObject(hCreated, 20000), WAIT_OBJECT_0);
      auto hwnd = (HWND) ptarget->m_hwnd;
      ptarget->finalize();
      EXPECT_FALSE(::IsWindow(hwnd)) << "the channel's window goes while its thread lives on";
      auto pcaller = make < counting_caller >();
      pcaller->open(strChannel.c_str(), nullptr);
      EXPECT_FALSE(pcaller->is_caller_ok()) << "a later launch finds no channel to hand over to";
      bDone = true;
      thread.join();
      EXPECT_EQ(phandler->count(), 0u);
      ::CloseHandle(hCreated);
   }


   // A text sent before the close but handled after finalize began reaches no handler.
   TEST(interprocess_transport, a_text_still_queued_when_another_thread_finalizes_reaches_no_handler)
   {
      auto ptarget = make < ::apex_windows::interprocess_target >();
      auto phandler = make < recording_handler >();
      ptarget->add_handler(phandler);
      auto hCreated = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
      auto hPump = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
      std::atomic < bool > bDone{ false };
      std::thread threadOwner([&]
      {
         ptarget->create(channel("queued").c_str());
         ::SetEvent(hCreated);
         ::WaitForSingleObject(hPump, 20000);
         pump_until([&] { return bDone.load(); }, 20000);
      });
      ASSERT_EQ(::WaitForSingleObject(hCreated, 20000), WAIT_OBJECT_0);
      auto hwnd = (HWND) ptarget->m_hwnd;
      std::thread threadSender([hwnd]
      {
         char sz[] = "late";
         COPYDATASTRUCT copydata{ ::apex_windows::e_copy_data_call, 4, sz };
         ::SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM) &copydata);
      });
      // The text waits in the owner's queue; the owner pumps once finalize has begun.
      ::Sleep(100);
      std::thread threadRelease([hPump] { ::Sleep(200); ::SetEvent(hPump); });
      ptarget->finalize();
      threadRelease.join();
      threadSender.join();
      bDone = true;
      threadOwner.join();
      EXPECT_EQ(phandler->count(), 0u);
      ::CloseHandle(hCreated);
      ::CloseHandle(hPump);
   }


   // A receiver that does not pump: a finite time-out ends the wait and fails the call.
   TEST(interprocess_transport, a_receiver_that_does_not_answer_in_time_fails_the_call)
   {
      auto strChannel = channel("busy");
      auto hCreated = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
      auto hRelease = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
      std::atomic < bool > bDone{ false };
      std::thread thread([&]
      {
         auto ptarget = make < ::apex_windows::interprocess_target >();
         ptarget->create(strChannel.c_str());
         ::SetEvent(hCreated);
         ::WaitForSingleObject(hRelease, 20000);
         pump_until([&] { return bDone.load(); }, 20000);
         ptarget->finalize();
      });
      ::WaitForSingleObject(hCreated, 20000);
      auto pcaller = make < counting_caller >();
      pcaller->open(strChannel.c_str(), nullptr);
      EXPECT_TRUE(pcaller->is_caller_ok());
      EXPECT_THROW(pcaller->call("x", ::veru::time(0, 100'000'000)), ::exception);
      ::SetEvent(hRelease);
      bDone = true;
      thread.join();
      ::CloseHandle(hCreated);
      ::CloseHandle(hRelease);
   }


   // A record counts at most 4 GiB - 1 bytes: a longer text is refused, not cut short.
   TEST(interprocess_transport, a_text_past_four_gigabytes_is_refused)
   {
      const unsigned long long uSize = 0x100000000ULL + 3;
      auto pch = (const char *) ::VirtualAlloc(nullptr, (SIZE_T) uSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
      if (!pch)
      {
         GTEST_SKIP() << "no room for the text";
      }
      auto ptarget = make < ::apex_windows::interprocess_target >();
      auto phandler = make < recording_handler >();
      ptarget->add_handler(phandler);
      auto strChannel = channel("huge");
      ptarget->create(strChannel.c_str());
      auto pcaller = make < ::apex_windows::interprocess_caller >();
      pcaller->open(strChannel.c_str(), nullptr);
      ASSERT_TRUE(pcaller->is_caller_ok());
      EXPECT_THROW(pcaller->call(::scoped_string(pch, (long long) uSize), ::veru::time(60, 0)), ::exception);
      EXPECT_EQ(phandler->count(), 0u) << "nothing is sent";
      ptarget->finalize();
      ::VirtualFree((void *) pch, 0, MEM_RELEASE);
   }


   // The far end of the two-process test: a channel of its own, announced to the parent, a
   // text awaited and echoed back.
   TEST(interprocess_child, serve)
   {
      auto pszParent = std::getenv("VESTREL_TRANSPORT_PARENT");
      if (!pszParent)
      {
         GTEST_SKIP() << "started by the two-process test only";
      }
      auto ptarget = make < ::apex_windows::interprocess_target >();
      auto phandler = make < recording_handler >();
      ptarget->add_handler(phandler);
      ptarget->create(channel("child").c_str());
      auto pcaller = make < ::apex_windows::interprocess_caller >();
      pcaller->m_ptargetSender = ptarget;
      pcaller->open(pszParent, nullptr);
      ASSERT_TRUE(pcaller->is_caller_ok());
      pcaller->call("ready", ::veru::time(60, 0));
      ASSERT_TRUE(pump_until([&] { return phandler->count() > 0; }, 30000));
      pcaller->call(("got:" + phandler->text(0)).c_str(), ::veru::time(60, 0));
      ptarget->finalize();
   }


   TEST(interprocess_transport, two_processes_call_each_other)
   {
      auto ptarget = make < ::apex_windows::interprocess_target >();
      auto phandler = make < recording_handler >();
      ptarget->add_handler(phandler);
      auto strChannel = channel("parent");
      ptarget->create(strChannel.c_str());
      ::SetEnvironmentVariableA("VESTREL_TRANSPORT_PARENT", strChannel.c_str());
      wchar_t wszPath[MAX_PATH];
      ::GetModuleFileNameW(nullptr, wszPath, MAX_PATH);
      std::wstring wstrCommandLine = L"\"" + std::wstring(wszPath) + L"\" --gtest_filter=interprocess_child.serve";
      STARTUPINFOW startupinfo{};
      startupinfo.cb = sizeof(startupinfo);
      PROCESS_INFORMATION processinformation{};
      ASSERT_TRUE(::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startupinfo, &processinformation));
      ::SetEnvironmentVariableA("VESTREL_TRANSPORT_PARENT", nullptr);
      EXPECT_TRUE(pump_until([&] { return phandler->count() >= 1; }, 60000)) << "the child announces itself";
      if (phandler->count() >= 1)
      {
         EXPECT_EQ(phandler->text(0), "ready");
         EXPECT_EQ(phandler->m_iaSender[0], (long long) processinformation.dwProcessId) << "the sender is told by its window";
         auto pcaller = make < ::apex_windows::interprocess_caller >();
         pcaller->m_ptargetSender = ptarget;
         pcaller->open(channel("child", processinformation.dwProcessId).c_str(), nullptr);
         ASSERT_TRUE(pcaller->is_caller_ok());
         pcaller->call("abc", ::veru::time(60, 0));
         EXPECT_TRUE(pump_until([&] { return phandler->count() >= 2; }, 60000));
         if (phandler->count() >= 2)
         {
            EXPECT_EQ(phandler->text(1), "got:abc");
         }
      }
      EXPECT_EQ(::WaitForSingleObject(processinformation.hProcess, 30000), WAIT_OBJECT_0);
      DWORD dwExit = 1;
      ::GetExitCodeProcess(processinformation.hProcess, &dwExit);
      EXPECT_EQ(dwExit, 0u);
      ::CloseHandle(processinformation.hThread);
      ::CloseHandle(processinformation.hProcess);
      ptarget->finalize();
   }


} // namespace
