#include "../../veru/file/sparse_file.h"
#include "../../veru/file/temporary_folder.h"

#include "node_windows/file/file_find.h"
#include "veru/exception/exception.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   // Texts of the folder's paths as the search takes them.
   class find_folder :
      public ::temporary_folder
   {
   public:


      using ::temporary_folder::temporary_folder;


      ::string text(const char * pszName = nullptr) const { return ::string(path(pszName)); }


   };


   // A search whose current entry is the record the test fills.
   class filled_file_find :
      public ::veru_windows::file_find
   {
   public:


      void set_current(const wchar_t * pwszName, DWORD dwAttributes)
      {

         m_finddataFirst = {};

         ::wcscpy(m_finddataFirst.cFileName, pwszName);

         m_finddataFirst.dwFileAttributes = dwAttributes;

         m_pfinddataCurrent = &m_finddataFirst;

      }


   };


} // namespace


TEST(FileFind, OneFileIsCurrentAfterTheFirstStepWhichAnswersFalse)
{

   find_folder folder("file_find_one_");

   std::ofstream(folder.m_path / "a.txt") << "12345";

   ::veru_windows::file_find filefind;

   EXPECT_FALSE(filefind.find_next_file()) << "no search yet";

   ASSERT_TRUE(filefind.find_file(::file::path(folder.text("*.txt"))));

   EXPECT_FALSE(filefind.find_next_file());

   auto path = filefind.file_name();

   EXPECT_STREQ(path.c_str(), "a.txt");

   EXPECT_EQ(path.m_eflag, (unsigned int) (::file::e_flag_exists | ::file::e_flag_file));

   EXPECT_EQ(path.m_iSize, 5);

   EXPECT_FALSE(filefind.is_dots());

   unsigned long long uFileTime = 0;

   long long iSeconds = 0;

   ASSERT_TRUE(filefind.last_write_file_time(uFileTime));

   ASSERT_TRUE(filefind.last_write_time(iSeconds));

   EXPECT_EQ(iSeconds, (long long) ((uFileTime - 116444736000000000ULL) / 10000000ULL));

   EXPECT_TRUE(filefind.last_access_time(iSeconds) && filefind.last_access_file_time(uFileTime));

   EXPECT_TRUE(filefind.creation_time(iSeconds) && filefind.creation_file_time(uFileTime));

   filefind.close();

   EXPECT_FALSE(filefind.find_next_file()) << "no search after the close";

   EXPECT_STREQ(filefind.file_name().c_str(), "a.txt") << "and the last entry stays current";

}


TEST(FileFind, AFolderDeeperThanTwoHundredSixtyCharactersIsSearched)
{

   find_folder folder("file_find_deep_");

   auto pathDeep = folder.m_path;

   for (int i = 0; i < 5; i++)
   {

      pathDeep /= std::string(60, 'd');

   }

   std::wstring wstrDeep = L"\\\\?\\" + pathDeep.wstring();

   for (auto & wch : wstrDeep)
   {

      wch = wch == L'/' ? L'\\' : wch;

   }

   ASSERT_TRUE(std::filesystem::create_directories(wstrDeep));

   std::ofstream(std::filesystem::path(wstrDeep + L"\\a.txt")) << "x";

   for (const auto & wstrFolder : { wstrDeep, wstrDeep.substr(4) })
   {

      ::veru_windows::file_find filefind;

      ASSERT_TRUE(filefind.find_file(::file::path(::string((wstrFolder + L"\\*.txt").c_str())))) << ::GetLastError();

      EXPECT_FALSE(filefind.find_next_file());

      EXPECT_STREQ(filefind.file_name().c_str(), "a.txt");

      EXPECT_TRUE(std::string(filefind.folder().c_str()).ends_with(std::string(60, 'd'))) << filefind.folder().c_str();

   }

}


TEST(FileFind, ASizePastFourGibibytesKeepsItsHighPart)
{

   find_folder folder("file_find_big_");

   ASSERT_TRUE(make_sparse_file(folder.m_path / "big.bin", (5LL << 30) + 3));

   ::veru_windows::file_find filefind;

   ASSERT_TRUE(filefind.find_file(::file::path(folder.text("big.bin"))));

   filefind.find_next_file();

   EXPECT_EQ(filefind.file_name().m_iSize, (5LL << 30) + 3);

}


TEST(FileFind, DotsOnlyFolderVisitsBothDots)
{

   find_folder folder("file_find_dots_");

   ::veru_windows::file_find filefind;

   ASSERT_TRUE(filefind.find_file(::file::path(folder.text("*.*"))));

   int iDots = 0;

   bool bMore = true;

   while (bMore)
   {

      bMore = filefind.find_next_file();

      iDots += filefind.is_dots() ? 1 : 0;

   }

   EXPECT_EQ(iDots, 2);

   ASSERT_TRUE(filefind.find_file(::file::path(folder.text("*.*"))));

   filefind.close();

   EXPECT_FALSE(filefind.find_next_file()) << "the close ended the search";

   std::filesystem::create_directory(folder.m_path / "held");

   {

      ::veru_windows::file_find filefindHeld;

      ASSERT_TRUE(filefindHeld.find_file(::file::path(folder.text("held/*.*"))));

   }

   EXPECT_TRUE(::RemoveDirectoryW((folder.m_path / "held").wstring().c_str())) << "the search ended with its object and holds the folder no more";

}


TEST(FileFind, MissingFolderAnswersFalseWithTheWindowsError)
{

   find_folder folder("file_find_missing_");

   ::veru_windows::file_find filefind;

   EXPECT_FALSE(filefind.find_file(::file::path(folder.text("none/*.*"))));

   EXPECT_EQ(::GetLastError(), (DWORD) ERROR_PATH_NOT_FOUND);

   long long iSeconds = 7;

   unsigned long long uFileTime = 7;

   EXPECT_FALSE(filefind.last_write_time(iSeconds) || filefind.last_access_time(iSeconds) || filefind.creation_time(iSeconds));

   EXPECT_FALSE(filefind.last_write_file_time(uFileTime) || filefind.last_access_file_time(uFileTime) || filefind.creation_file_time(uFileTime));

   EXPECT_EQ(iSeconds, 7);

   EXPECT_EQ(uFileTime, 7u);

   EXPECT_TRUE(filefind.file_name().is_empty());

}


TEST(FileFind, TitlesAndPathsOfTheCurrentEntry)
{

   filled_file_find filefind;

   struct case_t { const wchar_t * pwszName; const char * pszTitle; };

   const case_t cases[] = { { L"a.b.c", "a.b" }, { L"README", "README" }, { L"archive.tar.gz", "archive.tar" } };

   for (const auto & c : cases)
   {

      filefind.set_current(c.pwszName, FILE_ATTRIBUTE_NORMAL);

      EXPECT_STREQ(filefind.file_title().c_str(), c.pszTitle);

   }

   // 200 two-byte letters: a title past 260 bytes of UTF-8.
   std::wstring wstrLong(200, L'\u00e9');

   filefind.set_current((wstrLong + L".txt").c_str(), FILE_ATTRIBUTE_NORMAL);

   EXPECT_STREQ(filefind.file_title().c_str(), ::string(wstrLong.c_str()).c_str());

   // One second before 1970 is the conversion's failure value.
   filefind.set_current(L"old.txt", FILE_ATTRIBUTE_NORMAL);

   filefind.m_finddataFirst.ftLastWriteTime = FILETIME { (DWORD) 116444735990000000ULL, (DWORD) (116444735990000000ULL >> 32) };

   long long iSeconds = 0;

   EXPECT_THROW(filefind.last_write_time(iSeconds), ::exception);

   filefind.set_current(L"a.txt", FILE_ATTRIBUTE_NORMAL);

   filefind.m_strFolder = "C:\\data";

   EXPECT_STREQ(filefind.file_path().c_str(), "C:/data/a.txt");

   filefind.m_strFolder = "C:\\data\\";

   EXPECT_STREQ(filefind.file_path().c_str(), "C:/data/a.txt") << "no second separator";

   EXPECT_STREQ(filefind.file_url().c_str(), "file://C:/data/a.txt");

   filefind.set_current(L"..", FILE_ATTRIBUTE_DIRECTORY);

   EXPECT_TRUE(filefind.is_dots());

   filefind.set_current(L"..", FILE_ATTRIBUTE_NORMAL);

   EXPECT_FALSE(filefind.is_dots()) << "a file named .. is no dot entry";

}
