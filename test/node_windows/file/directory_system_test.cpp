#include "node_windows/file/directory_system.h"
#include "veru/exception/hresult_exception.h"
#include "veru/file/listing.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   // The environment variable for the scope of the object, restored after.
   class environment_scope
   {
   public:


      std::wstring m_wstrName;
      std::wstring m_wstrFormer;
      bool m_bHadValue;


      environment_scope(const wchar_t * pwszName, const wchar_t * pwszValue) : m_wstrName(pwszName)
      {

         wchar_t wsz[2080] = {};

         m_bHadValue = ::GetEnvironmentVariableW(pwszName, wsz, 2080) > 0;

         m_wstrFormer = wsz;

         ::SetEnvironmentVariableW(pwszName, pwszValue);

      }


      ~environment_scope()
      {

         ::SetEnvironmentVariableW(m_wstrName.c_str(), m_bHadValue ? m_wstrFormer.c_str() : nullptr);

      }


   };


   // A roaming folder and a profile query the test decides.
   class fixed_directory_system :
      public ::veru_windows::directory_system
   {
   public:


      ::file::path m_pathRoaming;
      bool m_bProfileFails = false;


      ::file::path roaming_app_data() override { return m_pathRoaming; }


   protected:


      ::file::path profile_folder() override
      {

         if (m_bProfileFails)
         {

            throw ::hresult_exception((int) E_FAIL);

         }

         return ::veru_windows::directory_system::profile_folder();

      }


   };


   ::pointer < fixed_directory_system > new_fixed_directory_system()
   {

      return ::pointer < fixed_directory_system >::adopt(new fixed_directory_system());

   }


} // namespace


TEST(WindowsDirectorySystem, ArchiveAndToolFolders)
{

   auto pdirectorysystem = new_fixed_directory_system();

   {

      environment_scope environment(L"__archive", L"");

      EXPECT_STREQ(pdirectorysystem->archive().c_str(), "C:/archive") << "an empty variable counts as unset";

      EXPECT_STREQ(pdirectorysystem->tool_windows().c_str(), "C:/archive/tool-windows");

   }

   {

      environment_scope environment(L"__archive", L"D:\\arc");

      EXPECT_STREQ(pdirectorysystem->archive().c_str(), "D:/arc");

   }

   auto pcommon = ::pointer < ::veru_windows_common::directory_system >::adopt(new ::veru_windows_common::directory_system());

   EXPECT_STREQ(pcommon->tool_windows().c_str(), "C:/operating_system/tool-windows");

}


TEST(WindowsDirectorySystem, InstalledFoldersFollowThePlatform)
{

   environment_scope environment32(L"PROGRAMFILES(X86)", L"C:\\PF32\\");

   environment_scope environment64(L"PROGRAMW6432", L"C:\\PF64");

   auto pdirectorysystem = new_fixed_directory_system();

   EXPECT_STREQ(pdirectorysystem->store_folder("A/B", "Win32", "basis").c_str(), "C:/PF32/A/B");

   EXPECT_STREQ(pdirectorysystem->store_folder("A/B", "x64", "basis").c_str(), "C:/PF64/A/B");

   EXPECT_STREQ(pdirectorysystem->store_build_folder("App", "amd64", "basis").c_str(), "C:/PF64/App/time/x64/basis");

   EXPECT_STREQ(pdirectorysystem->store_app("x64", "basis").c_str(), "C:/PF64/zv8 Store/time/x64/basis/app.exe");

}


TEST(WindowsDirectorySystem, SafeFolderNameDropsColonsAndTheExeExtension)
{

   auto pdirectorysystem = new_fixed_directory_system();

   EXPECT_STREQ(pdirectorysystem->strip_colons(::file::path("C:app.EXE", ::file::e_path_file, 0, false, -1)).c_str(), "Capp");

   EXPECT_STREQ(pdirectorysystem->strip_colons(::file::path("app.exe.txt")).c_str(), "app.exe.txt");

   EXPECT_STREQ(pdirectorysystem->strip_colons(::file::path("D:/bin/tool.EXE")).c_str(), "D/bin/tool");

}


TEST(WindowsDirectorySystem, RoamingRootAndItsFolders)
{

   auto pdirectorysystem = new_fixed_directory_system();

   for (auto pszRoaming : { "C:\\R\\", "C:\\R" })
   {

      pdirectorysystem->m_pathRoaming = ::file::path(pszRoaming);

      EXPECT_STREQ(pdirectorysystem->roaming_base_text().c_str(), "C:\\R\\zv8") << pszRoaming;

   }

   struct case_t { ::file::path (::directory_system::* pfn)(); const char * pszExpected; };

   const case_t cases[] =
   {
      { &::directory_system::config, "C:/R/zv8/config" },
      { &::directory_system::local, "C:/R/zv8/local" },
      { &::directory_system::localconfig, "C:/R/zv8/localconfig" },
      { &::directory_system::appdata, "C:/R/zv8/appdata" },
      { &::directory_system::matter_folder, "C:/R/zv8/_matter" },
      { &::directory_system::memory_map_folder, "C:/R/zv8/memory_map" },
      { &::directory_system::bookmark, "C:/R/zv8/localconfig/bookmark" },
      { &::directory_system::user, "C:/R/user" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ((pdirectorysystem.m_p->*c.pfn)().c_str(), c.pszExpected);

   }

}


TEST(WindowsDirectorySystem, TheFolderMembersComeFromTheSystemsFolders)
{

   auto pdirectorysystem = new_fixed_directory_system();

   pdirectorysystem->m_pathRoaming = ::file::path("C:\\R");

   pdirectorysystem->m_pathTime = "C:\\T";

   pdirectorysystem->initialize_folders();

   auto special_folder = [](int iFolder)
   {

      wchar_t wsz[2080] = {};

      ::SHGetSpecialFolderPathW(nullptr, wsz, iFolder, FALSE);

      return std::string(::string(wsz).c_str());

   };

   const auto strCommon = special_folder(CSIDL_COMMON_APPDATA);

   ASSERT_FALSE(strCommon.empty());

   EXPECT_STREQ(pdirectorysystem->m_pathCommonAppData.c_str(), ::file::path((strCommon + "\\zv8").c_str()).c_str());

   EXPECT_STREQ(pdirectorysystem->m_pathPrograms.c_str(), ::file::path(special_folder(CSIDL_PROGRAMS).c_str()).c_str());

   EXPECT_STREQ(pdirectorysystem->m_pathCommonPrograms.c_str(), ::file::path(special_folder(CSIDL_COMMON_PROGRAMS).c_str()).c_str());

   EXPECT_STREQ(pdirectorysystem->m_pathRoamingAppData.c_str(), "C:/R");

   EXPECT_STREQ(pdirectorysystem->m_pathRoamingBase.c_str(), "C:/R/zv8");

   EXPECT_STREQ(pdirectorysystem->m_pathTime.c_str(), "C:/T") << "a time folder already set stays";

}


TEST(WindowsDirectorySystem, HomeFallsBackToUserProfile)
{

   environment_scope environment(L"USERPROFILE", L"C:\\users\\fallback");

   auto pdirectorysystem = new_fixed_directory_system();

   EXPECT_FALSE(pdirectorysystem->home().is_empty()) << "the known folder answers under Wine";

   pdirectorysystem->m_bProfileFails = true;

   EXPECT_STREQ(pdirectorysystem->home().c_str(), "C:/users/fallback");

   EXPECT_STREQ(pdirectorysystem->sensitive().c_str(), "C:/users/fallback/.sensitive/sensitive");

}


TEST(WindowsDirectorySystem, FoundEntriesSkipDotsAndKeepTheirFullSize)
{

   auto pdirectorysystem = new_fixed_directory_system();

   auto pathFolder = ::file::path((const char *) std::filesystem::temp_directory_path().u8string().c_str()) / ::string(("dot_only_" + std::to_string(::veru::time::now_in_nanoseconds())).c_str());

   std::filesystem::create_directories(std::filesystem::u8path(pathFolder.c_str()));

   ::file::listing listing;

   listing.m_pathFolder = pathFolder;

   EXPECT_TRUE(pdirectorysystem->enumerate(listing));

   EXPECT_EQ(listing.get_count(), 0) << "only . and .. in a new folder";

   WIN32_FIND_DATAW finddata{};

   ::wcscpy(finddata.cFileName, L"..");

   ::veru_windows::directory_system::add_found_entry(listing, finddata);

   EXPECT_EQ(listing.get_count(), 0);

   ::wcscpy(finddata.cFileName, L"big.bin");

   finddata.nFileSizeHigh = 1;

   finddata.nFileSizeLow = 5;

   ::veru_windows::directory_system::add_found_entry(listing, finddata);

   ASSERT_EQ(listing.get_count(), 1);

   EXPECT_EQ(listing[0].m_iSize, 4294967301LL);

   EXPECT_EQ(listing[0].m_eflag, (unsigned int) (::file::e_flag_exists | ::file::e_flag_file));

   std::filesystem::remove_all(std::filesystem::u8path(pathFolder.c_str()));

}


TEST(WindowsDirectorySystem, SystemShortNameSkipsTheByteOrderMarkAndBlanks)
{

   auto pathRoaming = ::file::path((const char *) std::filesystem::temp_directory_path().u8string().c_str()) / ::string(("short_name_" + std::to_string(::veru::time::now_in_nanoseconds())).c_str());

   auto pdirectorysystem = new_fixed_directory_system();

   pdirectorysystem->m_pathRoaming = pathRoaming;

   EXPECT_STREQ(pdirectorysystem->system_short_name().c_str(), "") << "a missing file";

   std::filesystem::create_directories(std::filesystem::u8path(pdirectorysystem->localconfig().c_str()));

   std::ofstream(std::filesystem::u8path((pdirectorysystem->localconfig() / "system_short_name.txt").c_str()), std::ios::binary) << "\xEF\xBB\xBF  box7 \r\n";

   EXPECT_STREQ(pdirectorysystem->system_short_name().c_str(), "box7");

   std::filesystem::remove_all(std::filesystem::u8path(pathRoaming.c_str()));

}
