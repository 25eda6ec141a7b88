#ifdef _WIN32
#include "../../veru/user/frame/menu_entries_test_support.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matter_startup.h"


// The edit control's context menu as the program reads it: its document comes out of the
// program's resource archive through the application's file context.
TEST(ProgramMatterMenu, TheEditControlsContextMenuComesFromTheArchive)
{
   ::led_design_test::matter_startup startup;
   auto pmenu = startup.m_papplication->create_menu(::file::path("matter://plain_edit_context_menu.menu"), nullptr);
   EXPECT_EQ(::menu_test::menu_entries(pmenu), (std::vector < std::string > { "edit_cut=Cut", "edit_copy=Copy", "edit_paste=Paste" }));
   EXPECT_FALSE(startup.m_papplication->create_menu(::file::path("matter://no_such_context_menu.menu"), nullptr)) << "a missing document makes no menu";
}
#endif
