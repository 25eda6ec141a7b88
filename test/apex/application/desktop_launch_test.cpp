#include "../apex_layer_fixture.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/platform/node.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{




   struct launcher_run
   {

      std::string m_strLauncher;
      std::string m_strParameters;
      std::string m_strFolder;
      int m_iDisplay;
      long long m_iTimeoutSeconds;

   };


   // The node's trust is the test's answer (the real one needs a signed program); the start
   // is recorded, since the store launcher is not installed here.
   class launch_recording_application :
      public ::apex::application
   {
   public:

      bool m_bTrusted = true;
      std::vector < std::string > m_straJudged;
      std::vector < launcher_run > m_runa;
      std::vector < std::string > m_straDeclined;

      bool is_trusted_desktop_launcher(const ::file::path & pathLauncher) override
      {
         m_straJudged.push_back(::apex_test::text_of(pathLauncher));
         return m_bTrusted;
      }

      void run_desktop_launcher(const ::file::path & pathLauncher, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout) override
      {
         m_runa.push_back({ ::apex_test::text_of(pathLauncher), std::string(scopedstrParameters.begin(), (size_t) scopedstrParameters.size()), ::apex_test::text_of(pathFolder), iDisplay, timeTimeout.m_iSecond });
      }

      void desktop_launch_declined(const ::scoped_string & scopedstrCommandLine, ::platform::application *, long long, long long) override
      {
         m_straDeclined.push_back(std::string(scopedstrCommandLine.begin(), (size_t) scopedstrCommandLine.size()));
      }

   };


   struct desktop_launch_fixture :
      public ::testing::Test
   {

      ::apex_test::apex_layer_fixture m_fixture;
      ::pointer < launch_recording_application > m_papplication = ::pointer < launch_recording_application >::adopt(new launch_recording_application());

      std::string store_launcher()
      {
         auto pnode = m_fixture.m_psystem->m_pnode;
         return ::apex_test::text_of(m_papplication->get_directory_system()->store_app_app(pnode->build_platform(), pnode->build_configuration()));
      }

   };


} // namespace


TEST_F(desktop_launch_fixture, the_parameter_starts_the_store_launcher_from_its_folder_with_only_the_named_arguments_quoted)
{

   m_papplication->desktop_launch("\"C:\\Program Files\\vlp\\vestrel.exe\" \"red wall.hvnx\" enable_desktop_launch=0 /install mode=\"a b\" x=1\"&calc\"");

   ASSERT_EQ(m_papplication->m_runa.size(), 1u);

   auto & run = m_papplication->m_runa[0];

   EXPECT_EQ(run.m_strLauncher, store_launcher());
   EXPECT_NE(run.m_strLauncher.find("zv8 Store"), std::string::npos) << run.m_strLauncher;
   EXPECT_TRUE(run.m_strLauncher.ends_with("app_app.exe")) << run.m_strLauncher;
   EXPECT_EQ(run.m_strFolder, ::apex_test::text_of(::file::path(run.m_strLauncher.c_str()).folder())) << "a folder, never the program file";
   EXPECT_NE(run.m_strFolder, run.m_strLauncher);
   EXPECT_EQ(run.m_strParameters, "enable_desktop_launch=0 \"mode=a b\" \"x=1\\\"&calc\\\"\"") << "no program path, no file, no flag; each value one argument";
   EXPECT_EQ(run.m_iDisplay, 1);
   EXPECT_EQ(run.m_iTimeoutSeconds, 120);
   EXPECT_EQ(m_papplication->m_straJudged, (std::vector < std::string >{ store_launcher() }));
   EXPECT_TRUE(m_papplication->m_straDeclined.empty());

   m_papplication->desktop_launch("enable_desktop_launch=1");

   ASSERT_EQ(m_papplication->m_runa.size(), 2u) << "the parameter at the very start of the line counts";

   EXPECT_EQ(m_papplication->m_runa[1].m_strParameters, "enable_desktop_launch=1");

}


TEST_F(desktop_launch_fixture, without_the_parameter_the_declined_hook_runs_once_and_nothing_starts)
{

   for (const char * pszLine : { "vestrel.exe red.hvnx", "vestrel.exe xenable_desktop_launch=1", "vestrel.exe enable_desktop_launch" })
   {

      m_papplication->m_straDeclined.clear();

      m_papplication->desktop_launch(pszLine);

      EXPECT_EQ(m_papplication->m_straDeclined, (std::vector < std::string >{ pszLine }));

   }

   EXPECT_TRUE(m_papplication->m_runa.empty());

   EXPECT_TRUE(m_papplication->m_straJudged.empty());

}


TEST_F(desktop_launch_fixture, an_untrusted_store_launcher_is_refused_and_not_started)
{

   m_papplication->m_bTrusted = false;

   long long iStatus = 0;

   try
   {
      m_papplication->desktop_launch("vestrel.exe enable_desktop_launch=1");
   }
   catch (const ::exception & exception)
   {
      iStatus = exception.m_estatus.as_i64();
   }

   EXPECT_EQ(iStatus, ::e_status(::error_access_denied).as_i64());

   EXPECT_TRUE(m_papplication->m_runa.empty());

}


TEST(ApexDesktopLaunch, ANodeThatCannotJudgeAProgramTrustsNone)
{

   ::apex_test::apex_layer_fixture fixture;

   EXPECT_FALSE(fixture.m_papplication->is_trusted_desktop_launcher("C:\\Program Files\\zv8 Store\\time\\x64\\release\\app_app.exe"));

}
