#include "../../veru/file/temporary_folder.h"

#include "node_windows/file/directory_context.h"
#include "node_windows/file/directory_system.h"
#include "veru/exception/exception.h"
#include "veru/file/listing.h"
#include "veru/file/thread_archive.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   // The trash clock and the registry root the test decides.
   class fixed_directory_context :
      public ::veru_windows::directory_context
   {
   public:


      ::veru::time m_timeTrash;
      HKEY m_hkeyRoot = HKEY_CURRENT_USER;


      ::veru::time trash_time() override { return m_timeTrash; }
      HKEY registry_root() override { return m_hkeyRoot; }


   };


   ::pointer < fixed_directory_context > new_fixed_directory_context()
   {

      return ::pointer < fixed_directory_context >::adopt(new fixed_directory_context());

   }


} // namespace


TEST(WindowsDirectoryContext, ParentFolderTreatsTheColonAsASeparator)
{

   auto pcontext = new_fixed_directory_context();

   struct case_t { const char * pszText; const char * pszParent; };

   const case_t cases[] =
   {
      { "C:\\data\\docs\\file.txt", "C:/data/docs" },
      { "C:\\data\\", "C:" },
      { "C:\\file.txt", "C" },
      { "file.txt", "" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(pcontext->parent_folder(c.pszText).c_str(), c.pszParent) << c.pszText;

   }

}


TEST(WindowsDirectoryContext, TrashFolderIsDatedPerDrive)
{

   auto pcontext = new_fixed_directory_context();

   // 2025-06-08 12:34:56 UTC
   pcontext->m_timeTrash = ::veru::time(1749386096, 0);

   struct case_t { const char * pszPath; const char * pszTrash; };

   const case_t cases[] =
   {
      { "C:\\data\\docs\\file.txt", "C:/trash_that_is_not_trash/2025-06-08 12-34-56/data/docs" },
      { "C:\\file.txt", "C:/trash_that_is_not_trash/2025-06-08 12-34-56" },
      { "\\\\server\\share\\f.txt", "" },
      { "rel\\f.txt", "" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(pcontext->trash_that_is_not_trash(::file::path(c.pszPath)).c_str(), c.pszTrash) << c.pszPath;

   }

}


TEST(WindowsDirectoryContext, IsFolderAsksTheDiskForEveryNameButRootsAndDrives)
{

   ::temporary_folder folder("context_is_folder_");

   std::ofstream(folder.m_path / "notes.txt") << "n";

   std::ofstream(folder.m_path / "a.ZIP") << "z";

   auto pcontext = new_fixed_directory_context();

   for (auto pszText : { "C:\\", "C:", "", "\\", "\\\\?\\C:\\", "//?/c:/" })
   {

      EXPECT_TRUE(pcontext->is_folder(::file::path(pszText))) << pszText;

   }

   EXPECT_FALSE(pcontext->is_folder(folder.path("notes.txt")));

   EXPECT_TRUE(pcontext->is_folder(folder.path()));

   EXPECT_THROW(pcontext->is_folder(::file::path("no_such_name_here.txt")), ::exception) << "a single name is not taken for a folder";

   EXPECT_THROW(pcontext->is_folder(folder.path("x/y")), ::exception);

   EXPECT_THROW(pcontext->is_folder(::file::path("ab:")), ::exception) << "two letters are no drive";

   EXPECT_FALSE(pcontext->is_folder(folder.path("a.ZIP")));

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, true);

   EXPECT_TRUE(pcontext->is_folder(::file::path("C:\\x\\a.ZIP"))) << "no attributes read";

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, false);

}


TEST(WindowsDirectoryContext, IsInsideMatchesOnlyAtASeparator)
{

   auto pcontext = new_fixed_directory_context();

   struct case_t { const char * pszPath; const char * pszFolder; bool bInside; };

   const case_t cases[] =
   {
      { "C:\\Data\\x", "c:\\data", true },
      { "C:\\data", "C:\\data", true },
      { "C:\\data\\", "C:\\data", true },
      { "C:\\database", "C:\\data", false },
      { "C:\\dat", "C:\\data", false },
      { "C:\\x", "", false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pcontext->is_inside(::file::path(c.pszPath), ::file::path(c.pszFolder)), c.bInside) << c.pszPath << " in " << c.pszFolder;

   }

}


TEST(WindowsDirectoryContext, TheTimeFolderAndListingsComeFromTheWindowsDirectorySystem)
{

   auto pcontext = new_fixed_directory_context();

   auto pdirectorysystem = ::pointer < ::veru_windows::directory_system >::adopt(new ::veru_windows::directory_system());

   pdirectorysystem->m_pathTime = "C:\\zv8\\timeroot";

   pcontext->m_pdirectorysystemWindows = pdirectorysystem;

   EXPECT_STREQ(pcontext->time_root().c_str(), "C:/zv8/timeroot");

   EXPECT_TRUE(pcontext->contains_time_folder(::file::path("C:\\zv8")));

   EXPECT_FALSE(pcontext->contains_time_folder(::file::path("C:\\other")));

   EXPECT_TRUE(pcontext->time_root_begins_with(::file::path("c:\\ZV8")));

   EXPECT_FALSE(pcontext->time_root_begins_with(::file::path("C:\\other")));

   EXPECT_TRUE(pcontext->path_begins_with(::file::path("C:\\Data\\x"), ::file::path("c:\\data")));

   EXPECT_FALSE(pcontext->path_begins_with(::file::path("C:\\dat"), ::file::path("C:\\data")));

   ::temporary_folder folder("context_listing_");

   std::ofstream(folder.m_path / "one.txt") << "1";

   ::file::listing listing;

   listing.set_listing(folder.path(), 0, ::file::e_listing_kind_all);

   EXPECT_TRUE(pcontext->enumerate(listing));

   EXPECT_EQ(listing.get_count(), 1);

   pcontext->finalize();

   EXPECT_FALSE(pcontext->m_pdirectorysystemWindows.is_set()) << "the end lets the directory system go";

}


TEST(WindowsDirectoryContext, DrivesSubFoldersAndOneDrive)
{

   auto pcontext = new_fixed_directory_context();

   ::file::listing listing;

   listing.m_iKindFlags = 0;

   pcontext->list_drives(listing);

   EXPECT_EQ(listing.m_iKindFlags, (int) ::file::e_listing_kind_all);

   ASSERT_GE(listing.get_count(), 1);

   ASSERT_EQ(listing.m_straExtraA.get_count(), listing.get_count());

   EXPECT_STREQ(listing.m_straExtraA[0].c_str(), ("Drive " + std::string(1, listing[0].c_str()[0])).c_str());

   bool bDriveC = false;

   for (auto & str : listing.m_straExtraA)
   {

      bDriveC = bDriveC || str == ::scoped_string("Drive C");

   }

   EXPECT_TRUE(bDriveC);

   ::temporary_folder folder("context_sub_");

   std::ofstream(folder.m_path / "only.txt") << "f";

   EXPECT_FALSE(pcontext->has_subfolder(folder.path()));

   std::filesystem::create_directories(folder.m_path / "zz_last");

   EXPECT_TRUE(pcontext->has_subfolder(folder.path()));

   EXPECT_FALSE(pcontext->has_subfolder(folder.path("missing")));

   auto wstrRoot = L"Software\\vestrel_onedrive_test_" + std::to_wstring(::veru::time::now_in_nanoseconds());

   HKEY hkeyRoot = nullptr;

   ASSERT_EQ(::RegCreateKeyW(HKEY_CURRENT_USER, wstrRoot.c_str(), &hkeyRoot), ERROR_SUCCESS);

   pcontext->m_hkeyRoot = hkeyRoot;

   EXPECT_TRUE(pcontext->onedrive_folder().is_empty()) << "neither key";

   HKEY hkey = nullptr;

   ::RegCreateKeyW(hkeyRoot, L"SOFTWARE\\Microsoft\\OneDrive", &hkey);

   ::RegCloseKey(hkey);

   ::RegCreateKeyW(hkeyRoot, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SkyDrive", &hkey);

   const wchar_t wszValue[] = L"D:\\od";

   ::RegSetValueExW(hkey, L"UserFolder", 0, REG_SZ, (const BYTE *) wszValue, sizeof(wszValue));

   ::RegCloseKey(hkey);

   EXPECT_STREQ(pcontext->onedrive_folder().c_str(), "D:/od");

   EXPECT_STREQ(pcontext->cloud_folder().c_str(), "D:/od");

   ::RegDeleteTreeW(hkeyRoot, nullptr);

   ::RegCloseKey(hkeyRoot);

   ::RegDeleteKeyW(HKEY_CURRENT_USER, wstrRoot.c_str());

}
