#include "../../veru/file/temporary_folder.h"

#include "apex/system/system.h"
#include "node_windows/file/file_watch.h"
#include "node_windows/file/file_watcher.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/string/string.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"
#include "veru_windows_common/exception/exception_translator.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winioctl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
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
      // came within the time (ten seconds unless said).
      int wait_for(unsigned int eaction, const std::string & strFile, int iStart = 0, std::chrono::milliseconds milliseconds = std::chrono::seconds(10))
      {

         std::unique_lock lock(m_mutex);

         int iFound = -1;

         m_condition.wait_for(lock, milliseconds, [&]()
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


   // A listener that holds the watcher's thread in its call until the gate is opened.
   class gate
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      bool m_bEntered = false;
      bool m_bOpen = false;


      ::file::action_function function()
      {

         return ::function_of < void(::file::action *) >([this](::file::action *)
         {

            std::unique_lock lock(m_mutex);

            m_bEntered = true;

            m_condition.notify_all();

            m_condition.wait(lock, [this]() { return m_bOpen; });

         });

      }


      bool wait_entered()
      {

         std::unique_lock lock(m_mutex);

         return m_condition.wait_for(lock, std::chrono::seconds(10), [this]() { return m_bEntered; });

      }


      void open()
      {

         std::lock_guard lock(m_mutex);

         m_bOpen = true;

         m_condition.notify_all();

      }


   };


   void translator_of_the_test(unsigned int, ::_EXCEPTION_POINTERS *)
   {

   }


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


   // A question answered on the watcher's thread in its alertable wait, between two steps.
   class asked_between_steps
   {
   public:


      std::function < bool() > m_function;
      std::atomic < bool > m_bAnswer{ false };
      HANDLE m_hAnswered = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);


      ~asked_between_steps() { ::CloseHandle(m_hAnswered); }


      static void CALLBACK answer(ULONG_PTR uData)
      {

         auto pasked = (asked_between_steps *) uData;

         pasked->m_bAnswer = pasked->m_function();

         ::SetEvent(pasked->m_hAnswered);

      }


   };


   bool ask_between_steps(::task * ptask, const std::function < bool() > & function)
   {

      auto pasked = new asked_between_steps();

      pasked->m_function = function;

      if (!ptask->m_hThread || !::QueueUserAPC(&asked_between_steps::answer, (HANDLE) (void *) ptask->m_hThread, (ULONG_PTR) pasked))
      {

         delete pasked;

         return false;

      }

      if (::WaitForSingleObject(pasked->m_hAnswered, 10000) != WAIT_OBJECT_0)
      {

         // Left to the thread, which may still answer.
         return false;

      }

      auto bAnswer = pasked->m_bAnswer.load();

      delete pasked;

      return bAnswer;

   }


   // A read is marked outstanding just before it is requested, and a change made before the
   // request is not reported: the mark counts once the thread that requested it has gone on
   // to its wait.
   bool wait_for_outstanding_read(::veru_windows::file_watch * pwatch)
   {

      return wait_until([pwatch]()
      {

         return ask_between_steps(pwatch->m_pwatcher, [pwatch]() { return pwatch->is_reading(); });

      });

   }


   // No other handle holds it: an open that shares nothing succeeds.
   bool opens_alone(const std::filesystem::path & path)
   {

      auto handle = ::CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);

      if (handle == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      ::CloseHandle(handle);

      return true;

   }


   class watch_fixture :
      public ::testing::Test
   {
   public:


      ::temporary_folder m_folder{ "vestrel_watch_" };
      // Members, not locals of a test: a listener may still be called until TearDown has
      // ended the watchers.
      action_log m_log;
      action_log m_logSecond;
      gate m_gate;
      ::pointer < registered_watcher > m_pwatcher = ::pointer < registered_watcher >::adopt(new registered_watcher());
      ::pointer < registered_watcher > m_pwatcherSecond;


      void TearDown() override
      {

         m_gate.open();

         for (auto pwatcher : { m_pwatcher.m_p, m_pwatcherSecond.m_p })
         {

            if (!pwatcher)
            {

               continue;

            }

            pwatcher->finalize();

            EXPECT_TRUE(wait_until([pwatcher]() { return !pwatcher->m_hThread; })) << "the watcher's thread ended";

         }

      }


      // Changes made before the watcher's first read of the folder are not reported.
      ::pointer < ::file::watch > add_reading_watch(action_log & log, bool bRecursive)
      {

         return add_reading_watch(log.function(), bRecursive);

      }


      ::pointer < ::file::watch > add_reading_watch(const ::file::action_function & function, bool bRecursive)
      {

         auto pwatch = m_pwatcher->add_watch(m_folder.path(), function, bRecursive);

         if (pwatch)
         {

            auto pwatchWindows = dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p);

            EXPECT_TRUE(wait_for_outstanding_read(pwatchWindows));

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


   // The last record as Wine packs it: its name not padded to four bytes.
   DWORD put_unpadded_last_record(unsigned char * p, DWORD dwAction, const wchar_t * pwszName)
   {

      put_record(p, dwAction, pwszName, true);

      return (DWORD) (offsetof(FILE_NOTIFY_INFORMATION, FileName) + ::wcslen(pwszName) * sizeof(wchar_t));

   }


   // Its read is issued just after a stop from another thread: the stop finds no read to cancel.
   class stopped_while_issuing_watch :
      public ::veru_windows::file_watch
   {
   public:


      bool read_changes() override
      {

         finalize();

         return ::veru_windows::file_watch::read_changes();

      }


   };


   // Its first read is refused, as a failing ReadDirectoryChangesW would be.
   class refused_once_watch :
      public ::veru_windows::file_watch
   {
   public:


      std::atomic < int > m_iTries{ 0 };


      bool read_changes() override
      {

         return m_iTries++ > 0 && ::veru_windows::file_watch::read_changes();

      }


   };


   template < typename WATCH >
   class watcher_of :
      public registered_watcher
   {
   public:


      ::pointer < ::file::watch > create_watch() override
      {

         return ::pointer < ::file::watch >::adopt(new WATCH());

      }


   };


   using stopping_watcher = watcher_of < stopped_while_issuing_watch >;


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

   ASSERT_TRUE(wait_for_outstanding_read(pwatchWindows));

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

      ASSERT_TRUE(wait_for_outstanding_read(pwatchWindows));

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

   write("plain.txt", "p");

   EXPECT_FALSE(m_pwatcher->add_watch(m_folder.path("plain.txt"), m_log.function(), false).is_set()) << "a file is no folder to watch";

   EXPECT_TRUE(opens_alone(m_folder.m_path / "plain.txt")) << "and is not held open";

   EXPECT_EQ(m_pwatcher->m_hThread, nullptr);

   EXPECT_TRUE(m_pwatcher->m_watcha.empty());

}


TEST_F(watch_fixture, TwoWatchesOfOneFolderEachDeliverAndOneCallableIsOneEntry)
{

   auto pwatchA = add_reading_watch(m_log, false);

   auto pwatchB = add_reading_watch(m_logSecond, false);

   ASSERT_TRUE(pwatchA.is_set() && pwatchB.is_set());

   EXPECT_NE(pwatchA.m_p, pwatchB.m_p);

   write("c.txt", "c");

   EXPECT_GE(m_log.wait_for(::file::e_action_added, "c.txt"), 0);

   EXPECT_GE(m_logSecond.wait_for(::file::e_action_added, "c.txt"), 0);

   ::file::listener listener(m_logSecond.function());

   pwatchA->add_listener(listener);

   pwatchA->add_listener(listener);

   EXPECT_EQ(pwatchA->m_listenera.size(), 2u);

   EXPECT_EQ(pwatchA->remove_listener(listener), 1);

   EXPECT_EQ(pwatchA->remove_listener(::file::listener(pwatchA->m_listenera[0].m_function)), 0);

   EXPECT_EQ(m_pwatcher->m_watcha.size(), 2u) << "a watch without listeners stays";

}


TEST_F(watch_fixture, SubFolderChangesReachOnlyTheRecursiveWatchWithTheirRelativeName)
{

   ASSERT_TRUE(add_reading_watch(m_log, false).is_set());

   ASSERT_TRUE(add_reading_watch(m_logSecond, true).is_set());

   // Wine follows only the folders made while the watch reads (one that was there before is
   // not watched below it), and only once it has seen the new folder: each level is made after
   // the one above it was reported (Wine reports folders, which the filter does not ask for;
   // where they are not reported the wait just ends).
   std::filesystem::create_directory(m_folder.m_path / "sub");

   m_logSecond.wait_for(::file::e_action_added, "sub", 0, std::chrono::seconds(2));

   std::filesystem::create_directory(m_folder.m_path / "sub" / "deeper");

   m_logSecond.wait_for(::file::e_action_added, std::string(::file::path("sub\\deeper").c_str()), 0, std::chrono::seconds(2));

   write("sub/deeper/c.txt", "c");

   EXPECT_GE(m_logSecond.wait_for(::file::e_action_added, std::string(::file::path("sub\\deeper\\c.txt").c_str())), 0) << m_logSecond.text();

   // Written after the deep file: once the flat watch has it, it would have had the deep one.
   write("z.txt", "z");

   ASSERT_GE(m_log.wait_for(::file::e_action_added, "z.txt"), 0);

   ASSERT_GE(m_logSecond.wait_for(::file::e_action_added, "z.txt"), 0);

   for (auto & action : m_log.actions())
   {

      EXPECT_EQ(action.m_strFile.find("c.txt"), std::string::npos) << action.m_strFile;

   }

}


TEST_F(watch_fixture, AOneCharacterNameIsReported)
{

   ASSERT_TRUE(add_reading_watch(m_log, false).is_set());

   write("q", "q");

   EXPECT_GE(m_log.wait_for(::file::e_action_added, "q"), 0) << m_log.text();

}


TEST_F(watch_fixture, EndingOneWatcherIsNotHeldByAnotherWatchersRead)
{

   m_pwatcherSecond = ::pointer < registered_watcher >::adopt(new registered_watcher());

   auto & pwatcherOther = m_pwatcherSecond;

   std::filesystem::create_directory(m_folder.m_path / "other");

   auto pwatchOther = pwatcherOther->add_watch(m_folder.path("other"), m_logSecond.function(), false);

   ASSERT_TRUE(pwatchOther.is_set());

   ASSERT_TRUE(wait_for_outstanding_read(dynamic_cast < ::veru_windows::file_watch * >(pwatchOther.m_p)));

   ASSERT_TRUE(add_reading_watch(m_log, false).is_set());

   auto timeStart = std::chrono::steady_clock::now();

   m_pwatcher->finalize();

   ASSERT_TRUE(wait_until([this]() { return !m_pwatcher->m_hThread; }));

   auto iMilliseconds = std::chrono::duration_cast < std::chrono::milliseconds >(std::chrono::steady_clock::now() - timeStart).count();

   // The other watcher's read stays outstanding: counted with this watcher's, it held this
   // thread for the whole drain of two seconds.
   EXPECT_LT(iMilliseconds, ::veru_windows::file_watcher::DRAIN_STEPS * ::veru_windows::file_watcher::DRAIN_STEP_MS / 2);

   EXPECT_EQ(m_pwatcher->m_iReading, 0);

   EXPECT_EQ(pwatcherOther->m_iReading, 1);

   pwatcherOther->finalize();

   EXPECT_TRUE(wait_until([&]() { return !pwatcherOther->m_hThread; }));

   EXPECT_EQ(pwatcherOther->m_iReading, 0);

}


TEST_F(watch_fixture, EndedFromAnotherThreadTheWatcherLeavesItsTaskToItsOwnThread)
{

   ASSERT_TRUE(add_reading_watch(m_gate.function(), false).is_set());

   write("held.txt", "h");

   ASSERT_TRUE(m_gate.wait_entered()) << "the listener holds the watcher's thread";

   auto pfnBefore = ::veru_windows_common::set_se_translator(&translator_of_the_test);

   m_pwatcher->finalize();

   auto pfnAfter = ::veru_windows_common::set_se_translator(pfnBefore);

   // Finalised here too, the task's translator was detached from this thread while the
   // watcher's thread released it as it ended: one of them wrote into a freed translator.
   EXPECT_EQ(pfnAfter, &translator_of_the_test) << "the caller's translator is left alone";

   EXPECT_TRUE(m_pwatcher->m_pexceptiontranslator.is_set()) << "the running thread keeps its translator";

   m_gate.open();

   ASSERT_TRUE(wait_until([this]() { return !m_pwatcher->m_hThread; }));

   EXPECT_FALSE(m_pwatcher->m_pexceptiontranslator.is_set()) << "the thread's end finalised the task";

}


TEST(WatchStop, AReadIssuedAfterTheStopStillCompletesAndLetsTheWatchGo)
{

   ::temporary_folder folder("vestrel_watch_stop_");

   auto pwatcher = ::pointer < stopping_watcher >::adopt(new stopping_watcher());

   action_log log;

   std::atomic < bool > bEnded{ false };

   ::pointer < ::file::watch > pwatch = pwatcher->add_watch(folder.path(), log.function(), false);

   ASSERT_TRUE(pwatch.is_set());

   pwatcher->set_end_procedure(pwatch, ::procedure_of([&bEnded]() { bEnded = true; }));

   auto pwatchWindows = dynamic_cast < ::veru_windows::file_watch * >(pwatch.m_p);

   // The read is issued once and must complete (cancelled) on the watcher's thread.
   ASSERT_TRUE(wait_until([&]() { return pwatchWindows->m_bStopping.load() && !pwatchWindows->is_reading(); })) << "the read never completed";

   EXPECT_EQ(pwatcher->m_iReading, 0);

   pwatcher->erase_watch(pwatch);

   pwatch.release();

   EXPECT_TRUE(wait_until([&]() { return bEnded.load(); })) << "the watch ended with its last holder";

   pwatcher->finalize();

   EXPECT_TRUE(wait_until([&]() { return !pwatcher->m_hThread; }));

}


TEST_F(watch_fixture, SyntheticRecordsDispatchInOrderAndAnOverflowAsksForARescan)
{

   auto pwatch = ::pointer < ::veru_windows::file_watch >::adopt(new ::veru_windows::file_watch());

   // A listener that fails, ahead of the one that logs (with the framework's exception, then
   // a standard one): the others still hear every record, and the completion (the system's
   // frame) sees no exception.
   int iFailed = 0;

   pwatch->add_listener(::file::listener(::function_of < void(::file::action *) >([&](::file::action *)
   {
      if (iFailed++ == 0) throw ::exception(::error_failed, "the listener failed");
      throw std::runtime_error("the listener failed again");
   })));

   pwatch->add_listener(::file::listener(m_log.function()));

   auto dwSize = put_record(pwatch->m_buffer, FILE_ACTION_RENAMED_NEW_NAME, L"n.txt", false);

   dwSize += put_record(pwatch->m_buffer + dwSize, FILE_ACTION_MODIFIED, L"m.txt", true);

   EXPECT_NO_THROW(pwatch->on_read_completed(NO_ERROR, dwSize));

   EXPECT_EQ(iFailed, 2);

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

   // The overflow as Wine delivers it and Windows documents it.
   pwatch->m_bReadAgain = false;

   pwatch->on_read_completed(ERROR_NOTIFY_ENUM_DIR, 0);

   ASSERT_EQ(m_log.actions().size(), 4u);

   EXPECT_EQ(m_log.actions()[3], (seen_action{ ::file::e_action_none, "", 0 }));

   EXPECT_TRUE(pwatch->m_bReadAgain) << "read again after the overflow";

   // The last record with a one-character name, not padded after it.
   dwSize = put_record(pwatch->m_buffer, FILE_ACTION_ADDED, L"n.txt", false);

   dwSize += put_unpadded_last_record(pwatch->m_buffer + dwSize, FILE_ACTION_REMOVED, L"x");

   ASSERT_EQ(dwSize % 4, 2u);

   pwatch->on_read_completed(NO_ERROR, dwSize);

   ASSERT_EQ(m_log.actions().size(), 6u);

   EXPECT_EQ(m_log.actions()[5], (seen_action{ ::file::e_action_removed, "x", 0 }));

   // A name said to run past the bytes delivered is cut at their end.
   dwSize = put_unpadded_last_record(pwatch->m_buffer, FILE_ACTION_ADDED, L"yz");

   ((FILE_NOTIFY_INFORMATION *) pwatch->m_buffer)->FileNameLength = 400;

   pwatch->on_read_completed(NO_ERROR, dwSize);

   ASSERT_EQ(m_log.actions().size(), 7u);

   EXPECT_EQ(m_log.actions()[6], (seen_action{ ::file::e_action_added, "yz", 0 }));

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

   ASSERT_TRUE(wait_for_outstanding_read(pwatchWindows));

   std::atomic < DWORD > dwEndThread{ 0 };

   m_pwatcher->set_end_procedure(pwatch, ::procedure_of([&dwEndThread]() { dwEndThread = ::GetCurrentThreadId(); }));

   m_pwatcher->clear_end_procedure(m_folder.path("watched by nobody"));

   // The watcher's thread is kept out of its alertable wait until the caller has let go, so
   // that the cancelled read cannot complete before: the caller's release is never the last.
   std::atomic < bool > bHeld{ false };

   std::atomic < bool > bReleased{ false };

   m_pwatcher->post_procedure(::procedure_of([&]()
   {

      bHeld = true;

      while (!bReleased)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

      }

   }));

   ASSERT_TRUE(wait_until([&bHeld]() { return bHeld.load(); }));

   // Released here, on another thread than the one whose read is outstanding.
   m_pwatcher->erase_watch(pwatch);

   pwatch.release();

   bReleased = true;

   ASSERT_TRUE(wait_until([&dwEndThread]() { return dwEndThread != 0; })) << "the watch went once its read completed";

   EXPECT_NE(dwEndThread.load(), ::GetCurrentThreadId()) << "the cancelled read completed on the watcher's thread";

   EXPECT_TRUE(wait_until([this]() { return !m_pwatcher->m_hThread; })) << "no watch left: the thread ends";

   EXPECT_TRUE(opens_alone(m_folder.m_path)) << "the watch's end closed the folder";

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

   ASSERT_TRUE(wait_for_outstanding_read(pwatchWindows));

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



TEST_F(watch_fixture, ARefusedReadIsTriedAgainAtTheNextStep)
{

   m_pwatcherSecond = ::pointer < watcher_of < refused_once_watch > >::adopt(new watcher_of < refused_once_watch >());

   auto pwatch = m_pwatcherSecond->add_watch(m_folder.path(), m_log.function(), false);

   ASSERT_TRUE(pwatch.is_set());

   auto pwatchRefused = dynamic_cast < refused_once_watch * >(pwatch.m_p);

   ASSERT_TRUE(wait_for_outstanding_read(pwatchRefused)) << "no second try";

   EXPECT_EQ(pwatchRefused->m_iTries, 2);

   write("retried.txt", "r");

   EXPECT_GE(m_log.wait_for(::file::e_action_added, "retried.txt"), 0) << m_log.text();

}
