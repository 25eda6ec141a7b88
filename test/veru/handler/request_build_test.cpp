#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/file/path_system.h"
#include "veru/handler/request.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   // The configuration folder of the test, in place of the user's.
   class build_test_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathConfig;

      ::file::path config() override { return m_pathConfig; }

   };


   class request_build_fixture :
      public ::testing::Test
   {
   public:

      // One folder per test: CTest runs the tests of this fixture at the same time.
      std::filesystem::path m_pathFolder = std::filesystem::temp_directory_path() / ("vestrel_request_build_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      // The services link to it without holding it.
      ::pointer < ::path_system > m_ppathsystem = ::pointer < ::path_system >::adopt(new ::path_system());

      void SetUp() override
      {

         std::filesystem::remove_all(m_pathFolder);

         std::filesystem::create_directories(m_pathFolder / "config" / "plugin");

         auto pdirectorysystem = ::pointer < build_test_directory_system >::adopt(new build_test_directory_system());

         pdirectorysystem->m_pathConfig = ::file::path(::string(m_pathFolder.string().c_str()));

         auto ppathsystem = m_ppathsystem.m_p;

         pdirectorysystem->m_ppathsystem = ppathsystem;

         m_psystem->m_pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

         m_psystem->m_pfilesystem->m_pdirectorysystem = pdirectorysystem;

         m_psystem->m_pfilesystem->m_ppathsystem = ppathsystem;

         m_psystem->m_pdirectorysystem = pdirectorysystem;

      }

      void TearDown() override
      {

         m_psystem->m_pfilesystem.release();

         m_psystem->m_pdirectorysystem.release();

         std::filesystem::remove_all(m_pathFolder);

      }

      void write_build_file(const char * pszText)
      {

         std::ofstream(m_pathFolder / "config" / "plugin" / "build.txt", std::ios::binary) << pszText;

      }

      static std::string build_of(const char * pszCommandLine)
      {

         auto prequest = ::pointer < ::request >::adopt(new ::request());

         prequest->initialize_command_line(pszCommandLine);

         auto pproperty = prequest->properties().find_property("build");

         return pproperty ? pproperty->as_string().c_str() : "(none)";

      }

   };


} // namespace


TEST_F(request_build_fixture, WithoutBuildOption_TheBuildFileIsRead)
{

   ASSERT_EQ(::platform::current_system(), m_psystem.m_p) << "the test needs its system to be the current one";

   EXPECT_EQ(build_of("prog"), "(none)") << "no build file yet";

   write_build_file("2026-12-17 build 42");

   EXPECT_EQ(build_of("prog"), "2026-12-17 build 42");

   EXPECT_EQ(build_of("prog --build="), "2026-12-17 build 42") << "an empty value counts as not given";

   EXPECT_EQ(build_of("prog --build=7"), "7");

}


TEST_F(request_build_fixture, CommandLineText_HasNoBuildStep)
{

   write_build_file("from the file");

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   prequest->initialize_command_line_text("prog");

   EXPECT_EQ(prequest->properties().find_property("build"), nullptr);

}
