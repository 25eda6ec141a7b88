#if defined(_WIN32)

#include "temporary_folder.h"

#include "veru_windows_common/file/find_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


TEST(FindFile, StartOnAMissingFolderAnswersFalseAndLeavesNoHandle)
{

   temporary_folder folder("find_file_missing_");

   ::find_file findfile;

   EXPECT_FALSE(findfile.find_first(folder.path("missing") / "*"));

   EXPECT_FALSE(findfile.is_open());

}


TEST(FindFile, SecondStartClosesTheFirstSearchAndFindsItsOwnEntry)
{

   temporary_folder folder("find_file_second_");

   folder.write("a.txt", "a");

   folder.write("b.txt", "bb");

   DWORD dwHandlesBefore = 0;

   ASSERT_TRUE(::GetProcessHandleCount(::GetCurrentProcess(), &dwHandlesBefore));

   {

      ::find_file findfile;

      ASSERT_TRUE(findfile.find_first(folder.path("a.txt")));

      ASSERT_TRUE(findfile.find_first(folder.path("b.txt")));

      EXPECT_EQ(std::wstring(findfile.m_finddata.cFileName), L"b.txt");

      EXPECT_EQ(findfile.m_finddata.nFileSizeLow, 2u);

      if (dwHandlesBefore == 0)
      {

         GTEST_SKIP() << "this Windows keeps no handle count, so the closed first search cannot be seen";

      }

      DWORD dwHandlesOpen = 0;

      ::GetProcessHandleCount(::GetCurrentProcess(), &dwHandlesOpen);

      EXPECT_EQ(dwHandlesOpen, dwHandlesBefore + 1) << "only the second search stays open";

   }

   DWORD dwHandlesAfter = 0;

   ::GetProcessHandleCount(::GetCurrentProcess(), &dwHandlesAfter);

   EXPECT_EQ(dwHandlesAfter, dwHandlesBefore) << "the destructor closes the search";

}


// This Windows keeps no handle count; a folder a search still holds stays on the disk after
// its removal, so the removed folders show whether each search was closed.
TEST(FindFile, ASecondStartAndTheEndCloseTheirSearchesAndTheFoldersGoWhenRemoved)
{

   temporary_folder folder("find_file_close_");

   for (auto pszName : { "first", "second" })
   {
      std::filesystem::create_directories(folder.m_path / pszName);
      folder.write((std::string(pszName) + "/x.txt").c_str(), "x");
   }

   auto remove_first_then = [&](const char * pszName)
   {
      std::error_code errorcode;
      std::filesystem::remove_all(folder.m_path / pszName, errorcode);
      return !std::filesystem::exists(folder.m_path / pszName);
   };

   {

      ::find_file findfile;

      ASSERT_TRUE(findfile.find_first(folder.path("first") / "*"));

      ASSERT_TRUE(findfile.find_first(folder.path("second") / "*"));

      EXPECT_TRUE(remove_first_then("first")) << "the first search was closed by the second start";

   }

   EXPECT_TRUE(remove_first_then("second")) << "the end closed the search";

}


TEST(FindFile, PatternOfMoreThan260UnitsOpens)
{

   temporary_folder folder("find_file_long_");

   std::wstring wstrName(250, L'n');

   auto pathFolder = folder.path();

   auto wstrFolder = std::wstring(::wstring(pathFolder.c_str()).c_str());

   for (auto & wch : wstrFolder)
   {

      wch = wch == L'/' ? L'\\' : wch;

   }

   auto wstrLong = L"\\\\?\\" + wstrFolder + L"\\" + wstrName + L".txt";

   HANDLE hfile = ::CreateFileW(wstrLong.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

   ASSERT_NE(hfile, INVALID_HANDLE_VALUE);

   ::CloseHandle(hfile);

   auto pathPattern = pathFolder / (std::string(250, 'n') + ".txt").c_str();

   ASSERT_GE(::wstring(pathPattern.c_str()).length(), 260);

   ::find_file findfile;

   EXPECT_TRUE(findfile.find_first(pathPattern));

   findfile.close();

   ::DeleteFileW(wstrLong.c_str());

}


#endif
