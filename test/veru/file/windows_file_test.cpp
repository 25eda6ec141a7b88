#if defined(_WIN32)

#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/file/file_operation.h"
#include "veru/file/open_flags.h"
#include "veru_windows_common/file/directory_system.h"
#include "veru_windows_common/file/find_file.h"
#include "veru_windows_common/file/full_path_name.h"
#include "veru_windows_common/file/windows_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>


namespace
{


   HANDLE exclusive_handle_for_test(const ::file::path & path)
   {

      ::wstring wstr(path.c_str());

      return ::CreateFileW((const wchar_t *) wstr.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

   }


   bool rename_by_handle(HANDLE handle, const std::wstring & wstrPath)
   {

      std::vector < unsigned char > buffer(sizeof(FILE_RENAME_INFO) + (wstrPath.size() + 1) * sizeof(wchar_t));

      auto pinfo = (FILE_RENAME_INFO *) buffer.data();

      pinfo->ReplaceIfExists = TRUE;

      pinfo->FileNameLength = (DWORD) (wstrPath.size() * sizeof(wchar_t));

      ::memcpy(pinfo->FileName, wstrPath.c_str(), (wstrPath.size() + 1) * sizeof(wchar_t));

      return ::SetFileInformationByHandle(handle, FileRenameInfo, pinfo, (DWORD) buffer.size()) != FALSE;

   }


} // namespace


TEST(WindowsFile, OpenFlagsMapToTheCreateFileArguments)
{

   struct case_t { unsigned int eopen; unsigned int uAccess; unsigned int uShare; unsigned int uDisposition; bool bSecurity; };

   const case_t cases[] =
   {
      { 0x0, GENERIC_READ, 0, OPEN_EXISTING, false },
      { 0x1, GENERIC_READ, 0, OPEN_EXISTING, false },
      { 0x2, GENERIC_WRITE, 0, OPEN_EXISTING, false },
      { 0x3, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, false },
      { 0x21, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, false },
      { 0x31, GENERIC_READ, FILE_SHARE_WRITE, OPEN_EXISTING, false },
      { 0x41, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, false },
      { 0x11, GENERIC_READ, 0, OPEN_EXISTING, false },
      { 0x51, GENERIC_READ, 0, OPEN_EXISTING, false },
      { 0x61, GENERIC_READ, 0, OPEN_EXISTING, false },
      { 0x71, GENERIC_READ, 0, OPEN_EXISTING, false },
      { 0x81, GENERIC_READ, 0, OPEN_EXISTING, true },
      { 0x1002, GENERIC_WRITE, 0, CREATE_ALWAYS, false },
      { 0x3002, GENERIC_WRITE, 0, OPEN_ALWAYS, false },
   };

   for (const auto & c : cases)
   {

      auto arguments = ::windows::create_file_arguments::from_open_flags(c.eopen);

      EXPECT_EQ(arguments.m_uDesiredAccess, c.uAccess) << std::hex << c.eopen;

      EXPECT_EQ(arguments.m_uShareMode, c.uShare) << std::hex << c.eopen;

      EXPECT_EQ(arguments.m_uCreationDisposition, c.uDisposition) << std::hex << c.eopen;

      EXPECT_EQ(arguments.m_bSecurityAttributes, c.bSecurity) << std::hex << c.eopen;

      EXPECT_EQ(arguments.m_uFlagsAndAttributes, (unsigned int) FILE_ATTRIBUTE_NORMAL);

   }

}


TEST(WindowsFile, MissingAndLockedFilesAnswerFalse)
{

   temporary_folder folder("windows_file_fail_");

   ::windows::file file;

   EXPECT_FALSE(file.open(folder.path("missing.txt"), ::file::e_open_read));

   EXPECT_EQ(::GetLastError(), (DWORD) ERROR_FILE_NOT_FOUND);

   EXPECT_FALSE(file.is_open());

   folder.write("locked.txt", "x");

   auto handle = exclusive_handle_for_test(folder.path("locked.txt"));

   ASSERT_NE(handle, INVALID_HANDLE_VALUE);

   EXPECT_FALSE(file.open(folder.path("locked.txt"), ::file::e_open_read | ::file::e_open_share_deny_none));

   EXPECT_EQ(::GetLastError(), (DWORD) ERROR_SHARING_VIOLATION);

   ::CloseHandle(handle);

}


TEST(WindowsFile, WritesSizesAndCutsThroughTheHandle)
{

   temporary_folder folder("windows_file_write_");

   ::windows::file file;

   ASSERT_TRUE(file.open(folder.path("a.bin"), ::file::e_open_read_write | ::file::e_open_create));

   EXPECT_EQ(file.write("x", 0), 0);

   EXPECT_EQ(file.write("0123456789", 10), 10);

   EXPECT_EQ(file.get_size(), 10);

   file.set_size(4);

   EXPECT_EQ(file.get_size(), 4);

   LARGE_INTEGER largeintegerZero{};

   LARGE_INTEGER largeintegerPosition{};

   ASSERT_TRUE(::SetFilePointerEx(file.m_handle, largeintegerZero, &largeintegerPosition, FILE_CURRENT));

   EXPECT_EQ(largeintegerPosition.QuadPart, 4);

   file.flush_file_buffers();

   auto pathFinal = file.final_path();

   EXPECT_STRNE(pathFinal.c_str(), "");

   EXPECT_NE(std::string(pathFinal.c_str()).rfind("\\\\?\\", 0), 0u) << pathFinal.c_str();

   EXPECT_NE(std::string(pathFinal.c_str()).find("a.bin"), std::string::npos) << pathFinal.c_str();

   file.close();

   file.close();

   EXPECT_FALSE(file.is_open());

   file.m_handle = nullptr;

   file.close();

   EXPECT_EQ(file.m_handle, INVALID_HANDLE_VALUE);

}


// The path may grow between asking its length and reading it: the answer is still one whole name.
TEST(WindowsFile, FinalPathOfAFileRenamedToALongerNameMeanwhileIsOneWholeName)
{

   temporary_folder folder("windows_file_final_");

   folder.write("s.bin", "s");

   const std::wstring wstrShort = (folder.m_path / "s.bin").wstring();

   const std::wstring wstrLong = (folder.m_path / (std::string(180, 'l') + ".bin")).wstring();

   ::windows::file file;

   file.m_handle = ::CreateFileW(wstrShort.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

   ASSERT_NE(file.m_handle, INVALID_HANDLE_VALUE);

   ASSERT_TRUE(rename_by_handle(file.m_handle, wstrLong)) << ::GetLastError();

   std::atomic < bool > bStop{ false };

   std::atomic < int > iRenames{ 0 };

   std::thread thread([&]()
   {

      for (bool bLong = true; !bStop; bLong = !bLong)
      {

         if (rename_by_handle(file.m_handle, bLong ? wstrLong : wstrShort))
         {

            iRenames++;

         }

      }

   });

   const std::string strShortName = "/s.bin";

   const std::string strLongName = "/" + std::string(180, 'l') + ".bin";

   int iShort = 0;

   int iLong = 0;

   int iWrong = 0;

   std::string strWrong;

   // Both names seen, however the threads are scheduled on a loaded machine.
   for (int i = 0; i < 1000000 && (i < 4000 || iShort == 0 || iLong == 0); i++)
   {

      std::string strFinal = file.final_path().c_str();

      if (strFinal.ends_with(strShortName) && strFinal.find(folder.m_path.filename().string()) != std::string::npos)
      {

         iShort++;

      }
      else if (strFinal.ends_with(strLongName) && strFinal.find(folder.m_path.filename().string()) != std::string::npos)
      {

         iLong++;

      }
      else if (iWrong++ == 0)
      {

         strWrong = strFinal;

      }

   }

   bStop = true;

   thread.join();

   EXPECT_EQ(iWrong, 0) << "first: \"" << strWrong << "\"";

   EXPECT_GT(iRenames.load(), 0);

   EXPECT_GT(iShort, 0);

   EXPECT_GT(iLong, 0);

   file.close();

}


TEST(WindowsFile, RelativeDotDotAndPrefixedPathsOpenTheirFile)
{

   temporary_folder folder("windows_file_relative_");

   std::filesystem::create_directories(folder.m_path / "sub");

   folder.write("a.txt", "a");

   folder.write("sub/b.txt", "b");

   auto pathFormer = std::filesystem::current_path();

   std::filesystem::current_path(folder.m_path / "sub");

   const std::string strPrefixed = "\\\\?\\" + std::string((const char *) folder.m_path.u8string().c_str()) + "\\a.txt";

   for (auto psz : { "b.txt", "..\\a.txt", "../a.txt", "..\\sub\\..\\a.txt", strPrefixed.c_str() })
   {

      ::windows::file file;

      EXPECT_TRUE(file.safe_create_file(::file::path(psz), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) << psz << " " << ::GetLastError() << " " << ::file::path(psz).c_str();

   }

   std::filesystem::current_path(pathFormer);

}


// A path the system cannot hold is refused: handed over whole, its length can wrap below
// 64 KiB and name its own beginning, here a file that the open would empty.
TEST(WindowsFile, APathPastTheSystemsLengthIsRefusedAndNamesNoShorterOne)
{

   temporary_folder folder("windows_file_overlong_");

   folder.write("a.txt", "keep");

   const std::string strFolder((const char *) folder.m_path.u8string().c_str());

   const std::string strFile = strFolder + "\\a.txt";

   for (size_t iPadding : { (size_t) 32767, (size_t) 32768, (size_t) 65535 })
   {

      const std::string strPath = strFile + "\\" + std::string(iPadding, 'x');

      ::windows::file file;

      EXPECT_FALSE(file.safe_create_file(::file::path(strPath.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) << iPadding;

      EXPECT_TRUE(::veru_windows_common::absolute_long_path(strPath.c_str()).is_empty()) << iPadding;

      EXPECT_EQ(::file_attributes(strPath.c_str()), e_file_attribute_invalid) << iPadding << ": the attributes of no shorter path";

      ::find_file find;

      EXPECT_FALSE(find.find_first(::file::path(strPath.c_str()))) << iPadding << ": no shorter path found";

   }

   std::ifstream stream(folder.m_path / "a.txt", std::ios::binary);

   std::string strRead((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   EXPECT_EQ(strRead, "keep");

   // Wrapped, this one would name the folder itself.
   auto pdirectorysystem = ::pointer < ::veru_windows_common::directory_system >::adopt(new ::veru_windows_common::directory_system());

   auto pathCurrent = pdirectorysystem->current();

   // The exception carries the error: the thread's last error may change while it is made.
   long long iError = 0;

   try
   {

      pdirectorysystem->set_current(::file::path((strFolder + "\\" + std::string(32768, 'x')).c_str()));

   }
   catch (const ::exception & exception)
   {

      iError = exception.m_errorcodea.is_empty() ? -1 : exception.m_errorcodea[0].m_iValue;

   }

   EXPECT_EQ(iError, (long long) ERROR_FILENAME_EXCED_RANGE);

   EXPECT_STREQ(pdirectorysystem->current().c_str(), pathCurrent.c_str());

   const std::string strLongest = "\\\\?\\" + strFile + "\\" + std::string(32767 - 4 - strFile.length() - 1, 'x');

   EXPECT_EQ(::veru_windows_common::absolute_long_path(strLongest.c_str()).length(), 32767) << "the system's longest path is handed over";

}


TEST(WindowsFile, OpeningAgainClosesTheHandleHeldSoFar)
{

   temporary_folder folder("windows_file_reopen_");

   folder.write("a.txt", "a");

   folder.write("b.txt", "b");

   ::windows::file file;

   ASSERT_TRUE(file.open(folder.path("a.txt"), ::file::e_open_read));

   ASSERT_TRUE(file.open(folder.path("b.txt"), ::file::e_open_read));

   // An exclusive open succeeds only when no handle of the first open is left.
   auto handle = exclusive_handle_for_test(folder.path("a.txt"));

   EXPECT_NE(handle, INVALID_HANDLE_VALUE);

   ::CloseHandle(handle);

}


TEST(WindowsFile, ErrorsOfAClosedHandleRaiseFileExceptionsWithThePath)
{

   temporary_folder folder("windows_file_error_");

   ::windows::file file;

   file.open(folder.path("missing.txt"), ::file::e_open_read);

   try
   {

      file.get_size();

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_errorcodea.last().m_iKind, e_error_code_windows);

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("missing.txt"), std::string::npos);

   }

}


#endif
