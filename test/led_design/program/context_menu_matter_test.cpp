#ifdef _WIN32
#include "veru/atom/atom.h"
#include "veru/file/path.h"
#include "veru/menu/application_menu.h"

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
   auto papplicationmenu = dynamic_cast < ::application_menu * >(pmenu.m_p);
   ASSERT_TRUE(papplicationmenu);
   std::vector < std::string > straEntries;
   for (long long i = 0; i < papplicationmenu->get_count(); i++)
   {
      auto & pentry = papplicationmenu->element_at(i);
      straEntries.push_back(std::string(pentry->m_atomCommand.as_string().c_str()) + "=" + pentry->m_strName.c_str());
   }
   EXPECT_EQ(straEntries, (std::vector < std::string > { "edit_cut=Cut", "edit_copy=Copy", "edit_paste=Paste" }));
   EXPECT_FALSE(startup.m_papplication->create_menu(::file::path("matter://no_such_context_menu.menu"), nullptr)) << "a missing document makes no menu";
}
#endif
