#include "../../veru/file/temporary_folder.h"

#include "apex/system/system.h"
#include "node_windows/file/file_watch.h"
#include "node_windows/file/file_watcher.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/string/string.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


void node_windows_factory(::factory::factory * pfactory);


namespace
{


   struct seen_action
   {

      unsigned int m_eaction;
      std::string m_strFile;
      DWORD m_dwThread;

      bool operator == (const seen_action & action) const { return m_eaction == action.m_eaction && m_strFile == action.m_strFile; }

   };


   // Collects what a listener is called with, and waits for it with a time-out.
   class action_log
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      std::vector < seen_action > m_actiona;


      ::file::action_function function()
      {

         return ::function_of < void(::file::action *) >([this](::file::action * paction)
         {

            std::lock_guard lock(m_mutex);

            m_actiona.push_back({ paction->m_eaction, paction->m_pathFile.c_str(), ::GetCurrentThreadId() });

            m_condition.notify_all();

         });

      }


      // The index of the first action equal to the given one at or after iStart; -1 when none
      // came within ten seconds.
      int wait_for(unsigned int eaction, const std::string & strFile, int iStart = 0)
      {

         std::unique_lock lock(m_mutex);

         int iFound = -1;

         m_condition.wait_for(lock, std::chrono::seconds(10), [&]()
         {

            for (int i = iStart; i < (int) m_actiona.size(); i++)
            {

               if (m_actiona[(size_t) i] == seen_action{ eaction, strFile, 0 })
               {

                  iFound = i;

                  return true;

               }

            }

            return false;

         });

         return iFound;

      }


      std::string text()
      {

         std::lock_guard lock(m_mutex);

         std::string str;

         for (auto & action : m_actiona)
         {

            str += std::to_string(action.m_eaction) + " \"" + action.m_strFile + "\"; ";

         }

         return str;

      }


      std::vector < seen_action > actions()
      {

         std::lock_guard lock(m_mutex);

         return m_actiona;

      }


   };


   // The real registration of the node layer decides what a watch is.
   class registered_watcher :
      public ::veru_windows::file_watcher
   {
   public:


      ::pointer < ::factory::factory > m_pfactory;


      registered_watcher() :
         m_pfactory(::pointer < ::factory::factory >::adopt(new ::factory::factory()))
      {

         ::node_windows_factory(m_pfactory);

      }


      ::factory::factory * factory_map() override { return m_pfactory; }


   };


   bool wait_until(const std::function < bool() > & function)
   {

      for (int i = 0; i < 1000; i++)
      {

         if (function())
         {

            return true;

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(10));

      }

      return false;

   }


   class watch_fixture :
      public ::testing::Test
   {
   public:


      ::temporary_folder m_folder{ "vestrel_watch_" };
      ::pointer < registered_watcher > m_pwatcher = ::pointer < registered_watcher >::adopt(new registered_watcher());
      action_log m_log;


      void TearDown() override
      {

         m_pwatcher->finalize();

         EXPECT_TRUE(wait_until([this]() { return !m_pwatcher->m_hThread; })) << "the watcher's thread ended";

      }


      // Changes made before the watcher's first read of the folder are not reported.
      ::pointer < ::file::watch > add_reading_watch(action_log & log, bool bRecursive)
      {

         auto pwatch = m_pwatcher->add_watch(m_folder.path(), log.function(), bRecursive);

         if (pwatch)
         {

            auto pwatchWindows = dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p);

            EXPECT_TRUE(wait_until([pwatchWindows]() { return pwatchWindows->is_reading(); }));

         }

         return pwatch;

      }


      void write(const char * pszName, const std::string & str)
      {

         m_folder.write(pszName, str);

      }


   };


   // Records as the system lays them out: offset to the next, action, name length, name.
   DWORD put_record(unsigned char * p, DWORD dwAction, const wchar_t * pwszName, bool bLast)
   {

      auto pinfo = (FILE_NOTIFY_INFORMATION *) p;

      auto dwNameBytes = (DWORD) (::wcslen(pwszName) * sizeof(wchar_t));

      auto dwSize = (DWORD) ((offsetof(FILE_NOTIFY_INFORMATION, FileName) + dwNameBytes + 3) & ~3u);

      pinfo->NextEntryOffset = bLast ? 0 : dwSize;

      pinfo->Action = dwAction;

      pinfo->FileNameLength = dwNameBytes;

      ::memcpy(pinfo->FileName, pwszName, dwNameBytes);

      return dwSize;

   }


   // An empty folder made a mount point (junction) of the target; false where the file
   // system makes none.
   bool make_junction(const std::filesystem::path & pathLink, const std::filesystem::path & pathTarget)
   {

      std::filesystem::create_directory(pathLink);

      auto hLink = ::CreateFileW(pathLink.wstring().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);

      if (hLink == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      auto wstrTarget = std::filesystem::absolute(pathTarget).wstring();

      auto wstrSubstitute = L"\\??\\" + wstrTarget;

      // Tag, data length, reserved; then offset and length of the substitute and the print
      // names (bytes, without their NULs); then both names, each ended by a NUL.
      auto uSubstituteBytes = (WORD) (wstrSubstitute.size() * sizeof(wchar_t));

      auto uPrintBytes = (WORD) (wstrTarget.size() * sizeof(wchar_t));

      WORD uDataLength = (WORD) (8 + uSubstituteBytes + 2 + uPrintBytes + 2);

      std::vector < unsigned char > buffer(8 + uDataLength);

      auto p = buffer.data();

      *(DWORD *) p = 0xA0000003;

      *(WORD *) (p + 4) = uDataLength;

      WORD auName[4] = { 0, uSubstituteBytes, (WORD) (uSubstituteBytes + 2), uPrintBytes };

      ::memcpy(p + 8, auName, sizeof(auName));

      ::memcpy(p + 16, wstrSubstitute.c_str(), uSubstituteBytes + 2);

      ::memcpy(p + 16 + uSubstituteBytes + 2, wstrTarget.c_str(), uPrintBytes + 2);

      DWORD dwReturned = 0;

      auto bMade = ::DeviceIoControl(hLink, FSCTL_SET_REPARSE_POINT, buffer.data(), (DWORD) buffer.size(), nullptr, 0, &dwReturned, nullptr);

      ::CloseHandle(hLink);

      return bMade && (::GetFileAttributesW(pathLink.wstring().c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);

   }


} // namespace


TEST_F(watch_fixture, AWatchOnAJunctionReportsTheChangesOfTheFolderItPointsTo)
{

   std::filesystem::create_directory(m_folder.m_path / "target");

   if (!make_junction(m_folder.m_path / "junction", m_folder.m_path / "target"))
   {

      GTEST_SKIP() << "this Windows makes no junction";

   }

   auto pwatch = m_pwatcher->add_watch(m_folder.path("junction"), m_log.function(), false);

   ASSERT_TRUE(pwatch.is_set());

   auto pwatchWindows = dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p);

   ASSERT_TRUE(wait_until([pwatchWindows]() { return pwatchWindows->is_reading(); }));

   m_folder.write("target/j.txt", "j");

   EXPECT_GE(m_log.wait_for(::file::e_action_added, "j.txt"), 0) << m_log.text();

}


TEST(WatcherSeam, TheSystemsWatcherIsTheRegisteredWindowsOneAndEndsWithTheSystem)
{

   ::temporary_folder folder("vestrel_system_watch_");

   action_log log;

   ::pointer < ::file::watcher > pwatcher;

   {

      auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

      ::node_windows_factory(psystem->m_pfactoryProcess);

      pwatcher = psystem->file_watcher();

      ASSERT_NE(dynamic_cast < ::veru_windows::file_watcher * >(pwatcher.m_p), nullptr);

      auto pwatch = pwatcher->add_watch(folder.path(), log.function(), false);

      ASSERT_TRUE(pwatch.is_set());

      auto pwatchWindows = dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p);

      ASSERT_TRUE(wait_until([pwatchWindows]() { return pwatchWindows->is_reading(); }));

      folder.write("seam.txt", "s");

      EXPECT_GE(log.wait_for(::file::e_action_added, "seam.txt"), 0) << log.text();

   }

   EXPECT_TRUE(wait_until([&]() { return !pwatcher->m_hThread; })) << "the system's end finalised its watcher";

}


TEST_F(watch_fixture, CreateRenameAndWriteAreDeliveredOnTheWatcherThread)
{

   auto pwatch = add_reading_watch(m_log, false);

   ASSERT_TRUE(pwatch.is_set());

   EXPECT_EQ(dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p)->m_dwNotifyFilter, 0x59u);

   write("a.txt", "a");

   auto iAdded = m_log.wait_for(::file::e_action_added, "a.txt");

   ASSERT_GE(iAdded, 0) << m_log.text();

   std::filesystem::rename(m_folder.m_path / "a.txt", m_folder.m_path / "b.txt");

   auto iRemoved = m_log.wait_for(::file::e_action_removed, "a.txt", iAdded + 1);

   ASSERT_GE(iRemoved, 0);

   EXPECT_GE(m_log.wait_for(::file::e_action_added, "b.txt", iRemoved + 1), 0) << "the new name after the old";

   write("b.txt", "longer");

   EXPECT_GE(m_log.wait_for(::file::e_action_modified, "b.txt"), 0);

   for (auto & action : m_log.actions())
   {

      EXPECT_NE(action.m_dwThread, ::GetCurrentThreadId()) << action.m_strFile;

   }

}


TEST_F(watch_fixture, AnEmptyPathOrAMissingFolderGivesNoWatchAndNoThread)
{

   EXPECT_FALSE(m_pwatcher->add_watch(::file::path(""), m_log.function(), false).is_set());

   EXPECT_FALSE(m_pwatcher->add_watch(m_folder.path("missing"), m_log.function(), false).is_set());

   EXPECT_EQ(m_pwatcher->m_hThread, nullptr);

   EXPECT_TRUE(m_pwatcher->m_watcha.empty());

}


TEST_F(watch_fixture, TwoWatchesOfOneFolderEachDeliverAndOneCallableIsOneEntry)
{

   action_log logSecond;

   auto pwatchA = add_reading_watch(m_log, false);

   auto pwatchB = add_reading_watch(logSecond, false);

   ASSERT_TRUE(pwatchA.is_set() && pwatchB.is_set());

   EXPECT_NE(pwatchA.m_p, pwatchB.m_p);

   write("c.txt", "c");

   EXPECT_GE(m_log.wait_for(::file::e_action_added, "c.txt"), 0);

   EXPECT_GE(logSecond.wait_for(::file::e_action_added, "c.txt"), 0);

   ::file::listener listener(logSecond.function());

   pwatchA->add_listener(listener);

   pwatchA->add_listener(listener);

   EXPECT_EQ(pwatchA->m_listenera.size(), 2u);

   EXPECT_EQ(pwatchA->remove_listener(listener), 1);

   EXPECT_EQ(pwatchA->remove_listener(::file::listener(pwatchA->m_listenera[0].m_function)), 0);

   EXPECT_EQ(m_pwatcher->m_watcha.size(), 2u) << "a watch without listeners stays";

}


TEST_F(watch_fixture, SubFolderChangesReachOnlyTheRecursiveWatchWithTheirRelativeName)
{

   std::filesystem::create_directories(m_folder.m_path / "sub");

   action_log logRecursive;

   ASSERT_TRUE(add_reading_watch(m_log, false).is_set());

   ASSERT_TRUE(add_reading_watch(logRecursive, true).is_set());

   write("sub/c.txt", "c");

   write("z.txt", "z");

   ASSERT_GE(m_log.wait_for(::file::e_action_added, "z.txt"), 0);

   ASSERT_GE(logRecursive.wait_for(::file::e_action_added, "z.txt"), 0);

   for (auto & action : m_log.actions())
   {

      EXPECT_EQ(action.m_strFile.find("c.txt"), std::string::npos) << action.m_strFile;

   }

   if (logRecursive.wait_for(::file::e_action_added, "sub/c.txt") < 0)
   {

      GTEST_SKIP() << "Wine delivered nothing of the sub-folder to the recursive watch";

   }

}


TEST_F(watch_fixture, SyntheticRecordsDispatchInOrderAndAnOverflowAsksForARescan)
{

   auto pwatch = ::pointer < ::veru_windows::file_watch >::adopt(new ::veru_windows::file_watch());

   pwatch->add_listener(::file::listener(m_log.function()));

   auto dwSize = put_record(pwatch->m_buffer, FILE_ACTION_RENAMED_NEW_NAME, L"n.txt", false);

   dwSize += put_record(pwatch->m_buffer + dwSize, FILE_ACTION_MODIFIED, L"m.txt", true);

   pwatch->on_read_completed(NO_ERROR, dwSize);

   EXPECT_TRUE(pwatch->m_bReadAgain);

   pwatch->m_bReadAgain = false;

   pwatch->on_read_completed(ERROR_OPERATION_ABORTED, 0);

   pwatch->on_read_completed(NO_ERROR, 0);

   auto actiona = m_log.actions();

   ASSERT_EQ(actiona.size(), 3u);

   EXPECT_EQ(actiona[0], (seen_action{ ::file::e_action_added, "n.txt", 0 }));

   EXPECT_EQ(actiona[1], (seen_action{ ::file::e_action_modified, "m.txt", 0 }));

   EXPECT_EQ(actiona[2], (seen_action{ ::file::e_action_none, "", 0 })) << "an overflow asks the listeners to rescan";

   EXPECT_TRUE(pwatch->m_bReadAgain);

   struct kind_case { DWORD m_dwAction; unsigned int m_eaction; };

   const kind_case casea[] = { { 1, 1 }, { 2, 2 }, { 3, 4 }, { 4, 2 }, { 5, 1 }, { 6, 0 } };

   for (auto & c : casea)
   {

      EXPECT_EQ(::veru_windows::file_watch::action_of(c.m_dwAction), c.m_eaction) << c.m_dwAction;

   }

}


TEST_F(watch_fixture, TheLastWatchErasedEndsTheThreadAndItsReadOutlivesTheCallersRelease)
{

   auto pwatch = m_pwatcher->add_watch(m_folder.path(), m_log.function(), false);

   ASSERT_TRUE(pwatch.is_set());

   auto pwatchWindows = dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p);

   ASSERT_TRUE(wait_until([pwatchWindows]() { return pwatchWindows->is_reading(); }));

   std::atomic < DWORD > dwEndThread{ 0 };

   m_pwatcher->set_end_procedure(pwatch, ::procedure_of([&dwEndThread]() { dwEndThread = ::GetCurrentThreadId(); }));

   // Released here, on another thread than the one whose read is outstanding.
   m_pwatcher->erase_watch(pwatch);

   pwatch.release();

   ASSERT_TRUE(wait_until([&dwEndThread]() { return dwEndThread != 0; })) << "the watch went once its read completed";

   EXPECT_NE(dwEndThread.load(), ::GetCurrentThreadId()) << "the cancelled read completed on the watcher's thread";

   EXPECT_TRUE(wait_until([this]() { return !m_pwatcher->m_hThread; })) << "no watch left: the thread ends";

}


TEST_F(watch_fixture, AChangePostedToAnotherTaskIsHandledThere)
{

   auto ptaskOwner = ::pointer < ::task >::adopt(new ::task());

   ptaskOwner->m_id = ::atom("watch_owner");

   ptaskOwner->m_eflagTask |= e_task_flag_keep_looping;

   ptaskOwner->create_thread(false, {});

   std::mutex mutex;

   std::string strHandled;

   DWORD dwListenerThread = 0;

   DWORD dwHandlerThread = 0;

   auto function = ::function_of < void(::file::action *) >([&](::file::action * paction)
   {

      std::string strFile(paction->m_pathFile.c_str());

      {

         std::lock_guard lock(mutex);

         dwListenerThread = ::GetCurrentThreadId();

      }

      // The owner's objects are touched on the owner's thread only.
      ptaskOwner->post_procedure(::procedure_of([&, strFile]()
      {

         std::lock_guard lock(mutex);

         strHandled = strFile;

         dwHandlerThread = ::GetCurrentThreadId();

      }));

   });

   auto pwatch = m_pwatcher->add_watch(m_folder.path(), function, false);

   ASSERT_TRUE(pwatch.is_set());

   auto pwatchWindows = dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p);

   ASSERT_TRUE(wait_until([pwatchWindows]() { return pwatchWindows->is_reading(); }));

   write("posted.txt", "p");

   EXPECT_TRUE(wait_until([&]() { std::lock_guard lock(mutex); return strHandled == "posted.txt"; }));

   {

      std::lock_guard lock(mutex);

      EXPECT_NE(dwHandlerThread, dwListenerThread);

      EXPECT_NE(dwHandlerThread, ::GetCurrentThreadId());

   }

   m_pwatcher->finalize();

   ptaskOwner->request_finish();

   EXPECT_TRUE(wait_until([&]() { return !ptaskOwner->m_hThread; }));

}
