#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/object/quantum.h"
#include "veru/platform/system.h"

#include "../led_design_test_support.h"
#include "../../node_windows/node/recent_folder_watch.h"
#include "matter_startup.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <string>


namespace
{


   // The save dialog's request as the dialog leaves it when the user confirmed the path.
   ::pointer < ::file::file_dialog > confirmed_save(const ::string & strPath)
   {

      auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

      pdialog->m_bSave = true;

      pdialog->m_iChosenFilter = 0;

      pdialog->m_pathaChosen.add(::file::path(strPath));

      pdialog->set_flag(::e_flag_success);

      return pdialog;

   }


   std::filesystem::path recent_link_of(const char * pszName)
   {

      wchar_t wsz[MAX_PATH] = {};

      ::SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, 0, wsz);

      return std::filesystem::path(wsz) / (std::string(pszName) + ".lnk");

   }


} // namespace


// The program's controller on the program's own node: a saved project reaches the shell's
// recent documents, a path that names nothing does not.
TEST(RecentDocumentsOfTheProgram, ASavedProjectIsListedByTheShellAndAMissingPathIsNot)
{

   ::led_design_test::matter_startup startup;

   ASSERT_EQ(::platform::current_system(), startup.m_psystem.get());

   ::led_design_test::temporary_folder folder("vestrel_recent_save");

   std::error_code error;

   std::filesystem::remove(recent_link_of("listed_plan.hvnx"), error);

   std::filesystem::remove(recent_link_of("unwritten_plan.hvnx"), error);

   auto pglobal = ::pointer < ::Global >::adopt(new ::Global());

   pglobal->m_pcontext = startup.m_papplication.m_p;

   pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

   pglobal->m_pproject->m_pcontext = startup.m_papplication.m_p;

   ::node_windows_test::recent_folder_watch watch;

   ASSERT_TRUE(watch.is_watching());

   pglobal->on_save_project_dialog(confirmed_save(folder.path_text("listed_plan.hvnx")));

   ASSERT_TRUE(std::filesystem::exists(folder.m_path / "listed_plan.hvnx"));

   // The node lists documents on a thread of its own: the link comes soon after the save.
   EXPECT_TRUE(watch.was_made(L"listed_plan.hvnx.lnk", 10'000));

   // A file in a folder that is not there.
   pglobal->add_to_recent_documents(::file::path(folder.path_text("missing/unwritten_plan.hvnx")));

   EXPECT_FALSE(std::filesystem::exists(recent_link_of("unwritten_plan.hvnx")));

   std::filesystem::remove(recent_link_of("listed_plan.hvnx"), error);

   pglobal->m_pproject.release();

}
