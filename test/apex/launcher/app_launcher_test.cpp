#include "apex/launcher/app_launcher.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   // A launcher whose places are a scratch folder: the last-run record, the executable
   // folder and the store's launcher; existence is the real file system's.
   class scratch_launcher :
      public ::apex::app_launcher
   {
   public:


      std::filesystem::path m_pathFolder;
      ::file::path m_pathLastRun;


      scratch_launcher()
      {

         m_pathFolder = std::filesystem::temp_directory_path() / ("vestrel_launcher_" + std::to_string((long long) std::chrono::steady_clock::now().time_since_epoch().count()));

         std::filesystem::create_directories(m_pathFolder);

      }


      ~scratch_launcher() override
      {

         std::error_code errorcode;

         std::filesystem::remove_all(m_pathFolder, errorcode);

      }


      ::file::path place(const char * pszName)
      {

         return ::file::path((m_pathFolder / pszName).string().c_str());

      }


      void create(const char * pszName)
      {

         std::ofstream((m_pathFolder / pszName).string()) << "x";

      }


      ::file::path last_run_path() override { return m_pathLastRun; }
      ::file::path executable_folder() override { return ::file::path(m_pathFolder.string().c_str()); }
      ::file::path store_launcher_path() override { return place("store_app_app"); }
      bool executable_exists(const ::file::path & path) override { return std::filesystem::is_regular_file(std::string(path.c_str())); }


   };


} // namespace


TEST(AppLauncher, OnlyAGroupAndANameOfSafeCharactersAreIdentifiers)
{

   for (auto psz : { "grp/my-tool", "a/b", "a.b/c_d-e", "G1/N.2" })
   {

      EXPECT_TRUE(::apex::app_launcher::is_valid_application_identifier(psz)) << psz;

   }

   for (auto psz : { "", "grp", "/x", "grp/", "a/b/c", "../x", "grp/..", "grp/.", "grp/a b", "grp/a\"b", "grp\\x/y", "grp/x\\..\\y", "grp/x:y" })
   {

      EXPECT_FALSE(::apex::app_launcher::is_valid_application_identifier(psz)) << psz;

   }

   scratch_launcher launcher;

   EXPECT_THROW(launcher.setup(nullptr, "x64", "grp/../../evil"), ::exception);

   EXPECT_STREQ(::apex::app_launcher::identifier_file_title("grp/my-tool").c_str(), "grp_my_tool");

}


TEST(AppLauncher, TheProgramIsTheLastRunOneThenTheIdentifiersThenTheStores)
{

   scratch_launcher launcher;

   launcher.setup(nullptr, "x64", "grp/my-tool");

   EXPECT_STREQ(launcher.executable_path().c_str(), launcher.place("store_app_app").c_str());

   launcher.create("grp_my_tool");

   EXPECT_STREQ(launcher.executable_path().c_str(), launcher.place("grp_my_tool").c_str());

   // A stale record is passed over, and so is one that names another program.
   launcher.m_pathLastRun = launcher.place("app");

   EXPECT_STREQ(launcher.executable_path().c_str(), launcher.place("grp_my_tool").c_str());

   launcher.create("evil");

   launcher.m_pathLastRun = launcher.place("evil");

   EXPECT_STREQ(launcher.executable_path().c_str(), launcher.place("grp_my_tool").c_str());

   for (auto pszName : { "app", "APP_APP", "grp_my_tool" })
   {

      launcher.create(pszName);

      launcher.m_pathLastRun = launcher.place(pszName);

      EXPECT_STREQ(launcher.executable_path().c_str(), launcher.place(pszName).c_str()) << pszName;

   }

   EXPECT_STREQ(launcher.parameters().c_str(), "");

   EXPECT_STREQ(launcher.executable_extension().c_str(), "");

}
