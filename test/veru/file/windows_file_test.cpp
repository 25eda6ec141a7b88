#if defined(_WIN32)

#include "temporary_folder.h"

#include "veru/exception/file_exception.h"
#include "veru/file/open_flags.h"
#include "veru_windows_common/file/full_path_name.h"
#include "veru_windows_common/file/windows_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>


namespace
{


   HANDLE exclusive_handle_for_test(const ::file::path & path)
   {

      ::wstring wstr(path.c_str());

      return ::CreateFileW((const wchar_t *) wstr.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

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
