#include "../../apex/system/apex_system_fixture.h"
#include "../../veru/file/temporary_folder.h"

#include "aura/application/application.h"
#include "aura/theme/theme.h"
#include "node_windows/file/file_watch.h"
#include "veru/file/directory_system.h"
#include "veru/file/watch.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>


void node_windows_factory(::factory::factory * pfactory);


namespace
{


   // The profile folder is the test's.
   class watched_home_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathHome;

      ::file::path home() override { return m_pathHome; }

   };


   bool wait_until_true(const std::function < bool() > & function)
   {

      for (int i = 0; i < 3000 && !function(); i++)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(10));

      }

      return function();

   }


} // namespace


TEST(AuraWindowsTheme, AnAmbientFileWrittenByAnotherProgramIsFollowedThroughTheSystemsWatcher)
{

   ::temporary_folder folder("vestrel_theme_watch_");

   std::filesystem::create_directories(folder.m_path / "home");

   auto pdirectorysystem = ::pointer < watched_home_directory_system >::adopt(new watched_home_directory_system());

   pdirectorysystem->m_pathHome = folder.path("home");

   ::pointer < ::aura::theme > ptheme;

   {

      auto psystem = ::pointer < ::apex_test::counting_system >::adopt(new ::apex_test::counting_system());

      auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

      auto pnode = ::pointer < ::apex_test::recording_node >::adopt(new ::apex_test::recording_node());

      psystem->set_application(papplication);
      psystem->m_pnode = pnode;
      psystem->m_bCommandLineProcessed = true;

      ::node_windows_factory(psystem->m_pfactoryProcess);

      psystem->create_file_services();

      papplication->m_pdirectorysystem = pdirectorysystem;
      papplication->m_pcontext = papplication;
      papplication->m_bTheme = true;

      papplication->create_theme();

      ptheme = papplication->m_ptheme;

      ASSERT_TRUE(ptheme);

      EXPECT_EQ(std::string(ptheme->get_theme().c_str()), "lite");

      auto pwatch = dynamic_cast < ::veru_windows::file_watch * >(ptheme->m_pwatch.m_p);

      ASSERT_NE(pwatch, nullptr) << "the Windows watch of the ambient folder";

      ASSERT_TRUE(wait_until_true([pwatch] { return pwatch->is_reading(); }));

      // As an editor saves it: a new file with a line break.
      {
         std::ofstream stream(folder.m_path / "home" / ".ambient" / "ambient.txt", std::ios::binary);
         stream << "blue\r\n";
      }

      EXPECT_TRUE(wait_until_true([ptheme] { return std::string(ptheme->get_theme().c_str()) == "blue"; }));

      EXPECT_EQ(ptheme->m_pcolors, ptheme->m_mapColors["blue"]);

      auto ptask = ptheme->m_ptaskReload;

      EXPECT_TRUE(wait_until_true([ptask] { return !ptask || !ptask->m_hThread; }));

      papplication->term_application();

      EXPECT_FALSE(papplication->m_ptheme);

      EXPECT_FALSE(ptheme->m_pwatch) << "the watch goes with the application";

      papplication->m_pcontext = nullptr;
      papplication->m_pdirectorysystem.release();
      psystem->m_pnode.release();
      psystem->m_papplication.release();
      psystem->m_pcontext = nullptr;

   }

}
