#if defined(_WIN32)

#include "temporary_folder.h"

#include "veru/exception/file_exception.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_status.h"
#include "veru/file/open_flags.h"
#include "veru_windows_common/datetime/file_time.h"
#include "veru/message_box/message_box.h"
#include "veru/object/function.h"
#include "veru/platform/application.h"
#include "veru_windows_common/file/file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>


namespace
{


   ::pointer < ::veru_windows_common::file > new_windows_common_file()
   {

      return ::pointer < ::veru_windows_common::file >::adopt(new ::veru_windows_common::file());

   }


   HANDLE exclusive_handle_of(const ::file::path & path)
   {

      ::wstring wstr(path.c_str());

      return ::CreateFileW((const wchar_t *) wstr.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

   }


   // Keeps what is posted to it instead of running it.
   class posting_application :
      public ::platform::application
   {
   public:

      std::vector < ::function < void() > > m_procedurea;

      void post(const ::function < void() > & procedure, ::particle *, long long) override
      {
         m_procedurea.push_back(procedure);
      }

   };


} // namespace


TEST(WindowsCommonFile, EmptyPathFailsWithoutASystemCall)
{

   auto pfile = new_windows_common_file();

   try
   {

      pfile->open(::file::path(), ::file::e_open_read);

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) (int) 0x800007E0);

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("file with empty name!!"), std::string::npos);

      ASSERT_GE(exception.m_errorcodea.get_count(), 1);

      EXPECT_EQ(exception.m_errorcodea.last(), (::error_code{ 1, -1 }));

   }

   ::pointer < ::file::exception > pexception;

   pfile->open(::file::path(), ::file::e_open_read | ::file::e_open_no_exception, &pexception);

   ASSERT_TRUE(pexception);

   EXPECT_EQ(pexception->m_estatus, ::error_empty_file_name);

   EXPECT_EQ(pexception->m_errorcodea.last(), (::error_code{ 1, -1 }));

}


TEST(WindowsCommonFile, SharingViolationSleepIsATenthOfTheTimeOutAtLeast50Ms)
{

   struct case_t { ::veru::time timeTimeout; ::veru::time timeSleep; };

   const case_t cases[] =
   {
      { { 2, 0 }, { 0, 200'000'000 } },
      { { 0, 100'000'000 }, { 0, 50'000'000 } },
      { { 250, 0 }, { 25, 0 } },
      { { 0, 0 }, { 0, 50'000'000 } },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::veru_windows_common::file::sharing_violation_sleep(c.timeTimeout), c.timeSleep) << c.timeTimeout.m_iSecond << " s " << c.timeTimeout.m_iNanosecond << " ns";

   }

}


TEST(WindowsCommonFile, SharingViolationFailsAtOnceWithoutTimeOutOrWhenAsked)
{

   temporary_folder folder("wcf_sharing_");

   folder.write("held.txt", "x");

   auto path = folder.path("held.txt");

   auto handle = exclusive_handle_of(path);

   ASSERT_NE(handle, INVALID_HANDLE_VALUE);

   for (unsigned int eopenExtra : { 0u, (unsigned int) ::file::e_open_no_share_violation_wait })
   {

      auto pfile = new_windows_common_file();

      if (eopenExtra)
      {

         pfile->m_timeOpenTimeout = { 100, 0 };

      }

      try
      {

         pfile->open(path, ::file::e_open_read | ::file::e_open_share_deny_none | eopenExtra);

         FAIL() << "no exception";

      }
      catch (const ::file::exception & exception)
      {

         EXPECT_EQ(exception.m_estatus.as_i64(), (long long) (int) 0x80000FAA);

         EXPECT_EQ(exception.m_errorcodea.last(), (::error_code{ 2, 32 }));

         EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("Create File has failed."), std::string::npos);

      }

      EXPECT_TRUE(pfile->has_flag(e_flag_failure));

   }

   // Within the time-out the open waits and succeeds once the holder lets go.
   auto pfile = new_windows_common_file();

   pfile->m_timeOpenTimeout = { 5, 0 };

   auto hthread = ::CreateThread(nullptr, 0, [](void * p) -> DWORD { ::Sleep(300); ::CloseHandle((HANDLE) p); return 0; }, handle, 0, nullptr);

   pfile->open(path, ::file::e_open_read | ::file::e_open_share_deny_none);

   EXPECT_TRUE(pfile->is_opened());

   ::WaitForSingleObject(hthread, INFINITE);

   ::CloseHandle(hthread);

}


TEST(WindowsCommonFile, AFlushThatFailsOnTheLastCloseLeavesTheDestructorQuietly)
{

   temporary_folder folder("wcf_flush_");

   auto pfile = new_windows_common_file();

   pfile->open(folder.path("a.txt"), ::file::e_open_write | ::file::e_open_create);

   ASSERT_TRUE(pfile->is_opened());

   // The file's handle swapped for a pipe client whose server let it go: flushing it fails.
   auto wstrPipe = L"\\\\.\\pipe\\vestrel_flush_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(::GetTickCount64());

   HANDLE hServer = ::CreateNamedPipeW(wstrPipe.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);

   ASSERT_NE(hServer, INVALID_HANDLE_VALUE);

   HANDLE hClient = ::CreateFileW(wstrPipe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);

   ASSERT_NE(hClient, INVALID_HANDLE_VALUE);

   ::DisconnectNamedPipe(hServer);

   ::CloseHandle(hServer);

   ::CloseHandle(pfile->m_file.m_handle);

   pfile->m_file.m_handle = hClient;

   EXPECT_THROW(pfile->flush(), ::file::exception) << "the flush fails";

   // Destroyed with its flush failing again: a raise from here would end the program.
   pfile.release();

   SUCCEED();

}


TEST(WindowsCommonFile, DeniedWriteThrowsOrHandsTheFailureOver)
{

   // The tests run as root, which writes read-only files; a folder opened as a file is the
   // access denial that reproduces.
   temporary_folder folder("wcf_denied_");

   std::filesystem::create_directories(folder.m_path / "denied");

   auto path = folder.path("denied");

   auto pfile = new_windows_common_file();

   try
   {

      pfile->open(path, ::file::e_open_write);

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_access_denied);

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("Create File has failed."), std::string::npos);

      EXPECT_EQ(exception.m_errorcodea.last(), (::error_code{ 2, 5 }));

   }

   // The write-only open was retried once with read access added.
   EXPECT_EQ(pfile->m_eopen, (unsigned int) (::file::e_open_write | ::file::e_open_read));

   ::pointer < ::file::exception > pexception;

   pfile->open(path, ::file::e_open_write | ::file::e_open_no_exception, &pexception);

   ASSERT_TRUE(pexception);

   EXPECT_EQ(pexception->m_estatus, ::error_access_denied);

   EXPECT_FALSE(pfile->is_opened());

   // With a context the denial is posted to it as a message box naming the file and the program.
   posting_application application;

   application.m_pcontext = &application;

   auto pfileInContext = new_windows_common_file();

   pfileInContext->m_pcontext = &application;

   pfileInContext->open(path, ::file::e_open_write | ::file::e_open_no_exception, nullptr);

   ASSERT_EQ(application.m_procedurea.size(), 1u);

   auto pmessagebox = dynamic_cast < ::message_box * >(application.m_procedurea[0].get_callable());

   ASSERT_NE(pmessagebox, nullptr);

   EXPECT_NE(std::string(pmessagebox->m_strTitle.c_str()).find(" - Access Denied!"), std::string::npos) << pmessagebox->m_strTitle.c_str();

   EXPECT_EQ(std::string(pmessagebox->m_strMessage.c_str()).rfind("Couldn't write to file \"" + std::string(::string(path).c_str()) + "\".\nAccess Denied!!\n(Is any anti-virus program blocking this program: \"", 0), 0u) << pmessagebox->m_strMessage.c_str();

   // A read-only open that fails never shows the box.
   pfileInContext->open(folder.path("missing.txt"), ::file::e_open_read | ::file::e_open_no_exception, nullptr);

   EXPECT_EQ(application.m_procedurea.size(), 1u);

   application.m_procedurea.clear();

   application.m_pcontext = nullptr;

}


TEST(WindowsCommonFile, ReadsWritesAndPositionsThroughTheHandle)
{

   temporary_folder folder("wcf_read_write_");

   auto pfile = new_windows_common_file();

   pfile->open(folder.path("sub/deeper/a.bin"), ::file::e_open_read_write | ::file::e_open_create | ::file::e_open_defer_create_directory | 0x8000);

   ASSERT_TRUE(pfile->is_opened());

   EXPECT_EQ(pfile->m_eopen & 0x8000u, 0u);

   pfile->write(nullptr, 10);

   pfile->write("abc", 0);

   EXPECT_EQ(pfile->get_size(), 0);

   pfile->write("0123456789", 10);

   EXPECT_EQ(pfile->get_size(), 10);

   pfile->translate(-4, ::file::seek_end);

   char sz[16] = {};

   EXPECT_EQ(pfile->read(sz, 10), 4);

   EXPECT_EQ(std::string(sz), "6789");

   EXPECT_EQ(pfile->read(sz, 10), 0);

   EXPECT_EQ(pfile->get_position(), 10);

   pfile->set_modification_time({ 5, -1 });

   EXPECT_EQ(pfile->modification_time(), (::veru::time{ 4, 999'999'900 }));

   for (auto time : { ::veru::time{ LLONG_MAX, 0 }, ::veru::time{ LLONG_MIN, 0 }, ::veru::time{ 922337203686LL, 0 }, ::veru::time{ 1844674407371LL, 0 } })
   {

      EXPECT_THROW(pfile->set_modification_time(time), ::file::exception) << time.m_iSecond << " s: refused, not wrapped";

      EXPECT_EQ(pfile->modification_time(), (::veru::time{ 4, 999'999'900 })) << time.m_iSecond << " s";

   }

   auto filestatus = pfile->get_status();

   EXPECT_EQ(filestatus.m_iSize, 10);

   EXPECT_EQ(filestatus.m_iModificationTime, 4);

   pfile->close();

   EXPECT_FALSE(pfile->is_opened());

   EXPECT_EQ(pfile->m_eopen, 0u);

   EXPECT_TRUE(pfile->get_file_path().is_empty());

   pfile->close();

   try
   {

      pfile->translate(0, ::file::seek_begin);

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("m_file.nok()"), std::string::npos);

   }

}


TEST(WindowsCommonFile, FileTimesConvertWithFloorDivision)
{

   EXPECT_EQ(::veru_windows_common::time_from_file_time(116444736000000000ull), (::veru::time{ 0, 0 }));

   EXPECT_EQ(::veru_windows_common::time_from_file_time(116444736000000001ull), (::veru::time{ 0, 100 }));

   EXPECT_EQ(::veru_windows_common::time_from_file_time(116444735999999999ull), (::veru::time{ -1, 999'999'900 }));

   EXPECT_EQ(::veru_windows_common::file_time_from_time({ 0, 0 }), 116444736000000000ull);

   EXPECT_EQ(::veru_windows_common::file_time_from_time({ 5, -1 }), ::veru_windows_common::file_time_from_time({ 4, 999'999'999 }));

   EXPECT_EQ(::veru_windows_common::file_time_from_time({ -1, 999'999'900 }), 116444735999999999ull);

   struct checked_case { ::veru::time m_time; bool m_bHeld; unsigned long long m_uTicks; };

   const checked_case casea[] =
   {
      { { 0, 0 }, true, 116444736000000000ull },
      { { 5, -1 }, true, 116444736049999999ull },
      { { -1, 999'999'900 }, true, 116444735999999999ull },
      { { -11644473600LL, 100 }, true, 1ull },
      { { -11644473600LL, 99 }, false, 0 },
      { { -11644473600LL, 0 }, false, 0 },
      { { -11644473601LL, 999'999'999 }, false, 0 },
      { { 910692730085LL, 477'580'700 }, true, 0x7FFFFFFFFFFFFFFFull },
      { { 910692730085LL, 477'580'800 }, false, 0 },
      { { 0, LLONG_MIN }, true, 116444736000000000ull - 92233720368547759ull },
      { { LLONG_MAX, 0 }, false, 0 },
      { { LLONG_MIN, 0 }, false, 0 },
      { { LLONG_MAX, LLONG_MAX }, false, 0 },
   };

   for (auto & c : casea)
   {

      unsigned long long uTicks = 0;

      EXPECT_EQ(::veru_windows_common::checked_file_time_from_time(c.m_time, uTicks), c.m_bHeld) << c.m_time.m_iSecond << " s " << c.m_time.m_iNanosecond << " ns";

      EXPECT_EQ(uTicks, c.m_uTicks) << c.m_time.m_iSecond << " s " << c.m_time.m_iNanosecond << " ns";

   }

}


TEST(WindowsCommonFile, SizesPositionsAndLocksPastFourGibibytesKeepTheirHighPart)
{

   temporary_folder folder("wcf_huge_");

   auto pfile = new_windows_common_file();

   auto path = folder.path("huge.bin");

   pfile->open(path, ::file::e_open_read_write | ::file::e_open_create | ::file::e_open_share_deny_none);

   constexpr long long iFar = (5LL << 30) + 3;

   EXPECT_EQ(pfile->set_size(iFar), iFar);

   EXPECT_EQ(pfile->get_size(), iFar);

   EXPECT_EQ(pfile->get_status().m_iSize, iFar);

   EXPECT_EQ(pfile->translate((4LL << 30) + 1, ::file::seek_begin), (4LL << 30) + 1);

   pfile->write("xy", 2);

   EXPECT_EQ(pfile->get_position(), (4LL << 30) + 3);

   EXPECT_EQ(pfile->translate(-1, ::file::seek_end), iFar - 1);

   char sz[8] = {};

   EXPECT_EQ(pfile->read(sz, 8), 1);

   EXPECT_EQ(pfile->read(sz, -1), 0);

   pfile->translate((4LL << 30) + 1, ::file::seek_begin);

   EXPECT_EQ(pfile->read(sz, 2), 2);

   EXPECT_EQ(std::string(sz, 2), "xy");

   EXPECT_THROW(pfile->translate(-1, ::file::seek_begin), ::file::exception);

   EXPECT_THROW(pfile->translate(LLONG_MAX, ::file::seek_end), ::file::exception);

   EXPECT_THROW(pfile->set_size(-1), ::file::exception);

   EXPECT_EQ(pfile->get_size(), iFar);

   // Another handle meets the lock only at its full 64-bit offset.
   pfile->lock((4LL << 30) + 1, 1);

   ::wstring wstr(path.c_str());

   HANDLE hOther = ::CreateFileW((const wchar_t *) wstr.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

   ASSERT_NE(hOther, INVALID_HANDLE_VALUE);

   auto other_locks_at = [&](long long iPosition)
   {
      if (!::LockFile(hOther, (DWORD) iPosition, (DWORD) (iPosition >> 32), 1, 0))
      {
         return false;
      }
      ::UnlockFile(hOther, (DWORD) iPosition, (DWORD) (iPosition >> 32), 1, 0);
      return true;
   };

   EXPECT_TRUE(other_locks_at(1));

   EXPECT_FALSE(other_locks_at((4LL << 30) + 1));

   pfile->unlock((4LL << 30) + 1, 1);

   EXPECT_TRUE(other_locks_at((4LL << 30) + 1));

   EXPECT_THROW(pfile->unlock((4LL << 30) + 1, 1), ::file::exception);

   ::CloseHandle(hOther);

   pfile->set_size(0);

   pfile->close();

}


#endif
