#include "../file/temporary_folder.h"
#include "../message_box/recording_reificator.h"
#include "system_test_support.h"
#include "veru/file/directory_system.h"
#include "veru/function/callable_function.h"
#include "veru/operating_system/a_system_menu.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/text_record.h"
#include "veru/platform/application_user_message.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <string>


namespace
{


   ::pointer < ::platform::application > new_identified_application(const char * pszAppId)
   {

      auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

      papplication->m_strAppId = pszAppId;

      return papplication;

   }


   std::string identity_text(const ::string & str)
   {

      return str.c_str();

   }


} // namespace


TEST(ApplicationIdentity, TextsDeriveFromTheId)
{

   struct case_t { const char * m_pszId; const char * m_pszRoot; const char * m_pszCode; const char * m_pszAppRoot; const char * m_pszTitle; const char * m_pszReverse; const char * m_pszName; };

   const case_t cases[] =
   {
      { "a/b/c", "a", "b/c", "a", "b c", "com.a.b.c", "a_b_c" },
      { "Halvern/VestrelPro", "Halvern", "VestrelPro", "Halvern", "VestrelPro", "com.Halvern.VestrelPro", "Halvern_VestrelPro" },
      { "solo", "solo", "", "", "", "com.solo", "solo" },
      { "x/my_app-one.two", "x", "my_app-one.two", "x", "my app one two", "com.x.my-app-one.two", "x_my_app_one.two" },
   };

   for (auto & c : cases)
   {

      auto papplication = new_identified_application(c.m_pszId);

      papplication->initialize_application_id();

      EXPECT_EQ(identity_text(papplication->m_strAppRoot), c.m_pszRoot) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->m_strAppCode), c.m_pszCode) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->app_root()), c.m_pszAppRoot) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->title()), c.m_pszTitle) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->reverse_domain_id()), c.m_pszReverse) << c.m_pszId;

      EXPECT_EQ(identity_text(papplication->app_name()), c.m_pszName) << c.m_pszId;

   }

}


TEST(ApplicationIdentity, AboutTextNamesTheApplicationItsIdAndReleaseTime)
{

   auto papplication = new_identified_application("Halvern/VestrelPro");

   papplication->m_strAppName = "Vestrel Pro";

   EXPECT_EQ(identity_text(papplication->app_name()), "Vestrel Pro");

   EXPECT_EQ(identity_text(papplication->about_box_text()), "About\n\nVestrel Pro\nApplication ID: Halvern/VestrelPro\nRelease Time: (not set)");

}


// The built-in box of an application whose task never runs it: the leak check at exit counts
// what the box and its realization kept of each other.
TEST(ApplicationIdentity, AnAboutBoxThatNeverRunsLeavesNothingBehind)
{

   auto papplication = new_identified_application("Halvern/VestrelPro");

   papplication->m_pcontext = papplication;

   papplication->show_about_box(nullptr);

   papplication->m_pcontext = nullptr;

}


TEST(ApplicationFlags, DefaultsFillOnlyWhatIsUnset)
{

   ::APPLICATION_FLAGS flags;

   flags.set_optional_flag(8, false);

   flags.set_default_flags(false);

   EXPECT_TRUE(flags.is_optional_flag_set(8));

   EXPECT_FALSE(flags.is_optional_flag_on(8)) << "a pair set beforehand keeps its value";

   EXPECT_FALSE(flags.is_optional_flag_set(14)) << "12-13 were never set before";

   for (int iByte : { 2, 12, 16, 18, 20, 28, 36 })
   {

      EXPECT_TRUE(flags.is_optional_flag_on(iByte)) << iByte;

   }

   EXPECT_TRUE(flags.is_optional_flag_set(30));

   EXPECT_FALSE(flags.is_optional_flag_on(30));

   ::APPLICATION_FLAGS flagsFollowing;

   flagsFollowing.set_optional_flag(12, false);

   flagsFollowing.set_default_flags(false);

   EXPECT_TRUE(flagsFollowing.is_optional_flag_set(14));

   EXPECT_FALSE(flagsFollowing.is_optional_flag_on(14)) << "14-15 take the value of 12-13";

   ::APPLICATION_FLAGS flagsPlatform;

   flagsPlatform.set_default_flags(true);

   EXPECT_FALSE(flagsPlatform.is_optional_flag_on(2)) << "with the platform flag set, the defaults read false";

   EXPECT_TRUE(flagsPlatform.is_optional_flag_on(36));

}


namespace
{


   // Counts the iCloud boxes instead of showing them.
   class cloud_counting_application :
      public ::platform::application
   {
   public:

      int m_iShown = 0;

      void show_icloud_not_available(::particle *, long long, long long) override { m_iShown++; }

   };


   // Roaming data in a folder of the test.
   class roaming_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathRoaming;

      ::file::path roaming_app_data() override { return m_pathRoaming; }

      ::file::path config() override { return m_pathRoaming / "config"; }

   };


   // The design tool's id, its own context, its roaming data (and configuration) in the folder.
   ::pointer < ::platform::application > new_roaming_application(::platform::system * psystem, const ::file::path & pathRoaming)
   {

      auto papplication = new_identified_application("Halvern/VestrelPro");

      papplication->m_pcontext = papplication;

      papplication->initialize(psystem);

      auto pdirectorysystem = ::pointer < roaming_directory_system >::adopt(new roaming_directory_system());

      pdirectorysystem->m_pathRoaming = pathRoaming;

      papplication->m_pdirectorysystem = pdirectorysystem;

      return papplication;

   }


} // namespace


TEST(ApplicationIdentity, TheCloudMessageWaitsInTheQueueUntilReadyAndOtherMessagesAreIgnored)
{

   auto papplication = ::pointer < cloud_counting_application >::adopt(new cloud_counting_application());

   papplication->m_pcontext = papplication;

   auto ptarget = ::pointer < ::particle >::adopt(new ::particle());

   papplication->handle_user_message((long long) 0xFFFFFFFF80000FB2ull, ptarget, 1, 2);

   papplication->handle_user_message(0x80000FB2, ptarget, 1, 2);

   ASSERT_EQ(papplication->m_usermessagea.get_count(), 1) << "queued once; an id of other width is another id";

   EXPECT_EQ(papplication->m_usermessagea[0]->m_pparticle.m_p, ptarget.m_p);

   EXPECT_EQ(papplication->m_usermessagea[0]->m_iB, 2);

   EXPECT_EQ(papplication->m_iShown, 0);

   papplication->m_bUserMessagesReady = true;

   papplication->handle_user_message((long long) 0xFFFFFFFF80000FB2ull, ptarget, 1, 2);

   EXPECT_EQ(papplication->m_iShown, 1) << "shown at once when ready";

   EXPECT_EQ(papplication->m_usermessagea.get_count(), 1);

   papplication->m_usermessagea.erase_all();

   papplication->m_pcontext = nullptr;

   // The base shows the message in a box of its own and waits for it.
   auto precording = ::pointer < ::message_box_test::recording_application >::adopt(new ::message_box_test::recording_application());

   precording->m_pcontext = precording;

   precording->show_icloud_not_available(ptarget, 1, 2);

   ASSERT_EQ(precording->m_realizationa.size(), 1u);

   EXPECT_EQ(precording->m_realizationa[0]->m_iRunCount, 1) << "shown before the call returned";

   EXPECT_STREQ(precording->box(0)->m_strMessage.c_str(), "Application needs iCloud and it is not Available");

   EXPECT_STREQ(precording->box(0)->m_strTitle.c_str(), "iCloud is not Available.");

   EXPECT_EQ(precording->box(0)->m_iBoxFlags, 0x30);

   precording->m_pcontext = nullptr;

}


TEST(ApplicationIdentity, SettingsAreTheIniOfTheRoamingDataFolderThisIniWithoutANameAndTheBuildFileTrimmed)
{

   ::temporary_folder folder("vestrel_ini_");

   auto psystem = ::system_test::new_system_with_file_services();

   auto papplication = new_roaming_application(psystem, folder.path());

   std::filesystem::create_directories(std::filesystem::path(folder.path().c_str()) / "Halvern" / "VestrelPro");

   folder.write("Halvern/VestrelPro/this.ini", "[wall]\nwidth=12\n");

   folder.write("Halvern/VestrelPro/panel.ini", "[panel]\npitch=3\n");

   EXPECT_EQ(identity_text(papplication->app_data_folder()), identity_text(folder.path() / "Halvern" / "VestrelPro"));

   auto setThis = papplication->ini_settings("");

   EXPECT_FALSE(setThis.is_empty());

   EXPECT_NE(identity_text(setThis.to_text()).find("12"), std::string::npos) << setThis.to_text().c_str();

   auto setPanel = papplication->ini_settings("panel");

   EXPECT_NE(identity_text(setPanel.to_text()).find("3"), std::string::npos) << setPanel.to_text().c_str();

   EXPECT_TRUE(papplication->ini_settings("missing").is_empty());

   {

      auto strAppId = papplication->m_strAppId;

      // An id that is no plain folder path has no data folder: joined, it would name one elsewhere.
      for (auto pszAppId : { "../../escape", "Halvern/../../escape", "..", "", "C:/x" })
      {

         papplication->m_strAppId = pszAppId;

         EXPECT_TRUE(papplication->app_data_folder().is_empty()) << pszAppId;

      }

      papplication->m_strAppId = strAppId;

   }

   {

      // Without a roaming folder there is no data folder: nothing is read from wherever the
      // program started.
      auto papplicationNowhere = new_roaming_application(psystem, {});

      papplicationNowhere->m_strAppId = ("vestrel_no_roaming_" + std::to_string(::veru::time::now_in_nanoseconds()) + "/tool").c_str();

      auto pathStartup = std::filesystem::path(psystem->m_pdirectorysystem->startup_current_folder().c_str());

      auto pathStray = pathStartup / papplicationNowhere->m_strAppId.c_str();

      std::filesystem::create_directories(pathStray);

      std::ofstream(pathStray / "this.ini") << "[wall]\nwidth=99\n";

      auto pathFolder = papplicationNowhere->app_data_folder();

      auto setStray = papplicationNowhere->ini_settings("");

      std::filesystem::remove_all(pathStray.parent_path());

      EXPECT_TRUE(pathFolder.is_empty()) << pathFolder.c_str();

      EXPECT_TRUE(setStray.is_empty()) << setStray.to_text().c_str();

      papplicationNowhere->finalize_services();

      papplicationNowhere->m_pcontext = nullptr;

   }

   EXPECT_EQ(identity_text(papplication->vs_build()), "") << "no build file";

   std::filesystem::create_directories(std::filesystem::path(folder.path().c_str()) / "config" / "programming");

   folder.write("config/programming/vs_build.txt", " \t2026-12-18\r\n");

   EXPECT_EQ(identity_text(papplication->vs_build()), "2026-12-18");

   papplication->finalize_services();

   papplication->m_pcontext = nullptr;

}


TEST(ApplicationIdentity, SettingTextsAreTheTrimmedFileOfTheConfigurationFolderOrEmpty)
{

   ::temporary_folder folder("vestrel_setting_");

   auto psystem = ::system_test::new_system_with_file_services();

   auto papplication = new_roaming_application(psystem, folder.path());

   std::filesystem::create_directories(std::filesystem::path(folder.path().c_str()) / "config");

   folder.write("config/wall_size.txt", "\t 12 x 8 \r\n");

   EXPECT_EQ(identity_text(papplication->read_setting_text("wall_size.txt")), "12 x 8");

   EXPECT_EQ(identity_text(papplication->read_setting_text("missing.txt")), "");

   papplication->finalize_services();

   papplication->m_pcontext = nullptr;

}


TEST(ApplicationIdentity, TitlesAreTheirTextsWhenSetElseMadeFromTheId)
{

   struct case_t { const char * m_pszTitle; const char * m_pszAlternate; const char * m_pszTitleExpected; const char * m_pszAlternateExpected; };

   const case_t cases[] =
   {
      { nullptr, nullptr, "Vestrel Pro", "Vestrel Pro" },
      { "", "Wall Designer", "Vestrel Pro", "Wall Designer" },
      { "Vestrel", nullptr, "Vestrel", "Vestrel Pro" },
   };

   for (auto & c : cases)
   {

      auto papplication = new_identified_application("Halvern/Vestrel_Pro");

      if (c.m_pszTitle)
      {

         papplication->m_ptextTitle = new ::text_record{ nullptr, {}, c.m_pszTitle };

      }

      if (c.m_pszAlternate)
      {

         papplication->m_ptextAlternateTitle = new ::text_record{ nullptr, {}, c.m_pszAlternate };

      }

      EXPECT_EQ(identity_text(papplication->title()), c.m_pszTitleExpected);

      EXPECT_EQ(identity_text(papplication->alternate_title()), c.m_pszAlternateExpected);

   }

}


TEST(ApplicationIdentity, TheSystemMenuGetsTheAboutItemAndTheKeysAreTheNodes)
{

   auto papplication = new_identified_application("Halvern/VestrelPro");

   ::operating_system::a_system_menu systemmenu;

   EXPECT_TRUE(papplication->add_system_menu_items(&systemmenu));

   ASSERT_EQ(systemmenu.get_count(), 1);

   EXPECT_EQ(identity_text(systemmenu[0]->m_strLabel), "About...");

   EXPECT_EQ(identity_text(systemmenu[0]->m_strCommand), "about_box");

   EXPECT_FALSE(papplication->add_system_menu_items(nullptr));

   auto functionControlDown = ::function_of < bool(long long) >([](long long) { return true; });

   auto pnodePrevious = ::platform::system_node();

   ::platform::set_system_node(nullptr);

   EXPECT_EQ(papplication->command_for_key(14, functionControlDown), 0) << "no node";

   auto pnode = ::pointer < ::platform::node >::adopt(new ::platform::node());

   ::platform::set_system_node(pnode);

   EXPECT_EQ(papplication->command_for_key(14, functionControlDown), 0) << "the portable node has no key commands";

   ::platform::set_system_node(pnodePrevious);

}


TEST(ApplicationIdentity, TheModulePathIsTheRunningProgramComputedOnceForManyThreads)
{

   auto papplication = new_identified_application("Halvern/VestrelPro");

   std::vector < std::string > straPath(8);

   std::vector < std::thread > threada;

   for (auto & strPath : straPath)
   {

      threada.emplace_back([&papplication, &strPath]() { strPath = papplication->module_path().c_str(); });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   for (auto & strPath : straPath)
   {

      EXPECT_EQ(strPath, straPath[0]);

   }

   std::filesystem::path path(straPath[0]);

   EXPECT_TRUE(std::filesystem::is_regular_file(path)) << straPath[0];

   EXPECT_NE(path.filename().string().find("veru_test"), std::string::npos) << straPath[0];

   EXPECT_TRUE(std::filesystem::equivalent(path.parent_path(), std::filesystem::path(papplication->module_folder().c_str()))) << papplication->module_folder().c_str();

}
