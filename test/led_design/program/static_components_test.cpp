#include <gtest/gtest.h>

#include "led_design/program/static_components.h"
#include "veru/string/string.h"

#include <string>
#include <vector>

namespace
{
   // The back-end components of the program's start-up, in registration order.
   const char * const g_pszaStartUp[] =
   {
      "crypto_openssl", "networking_bsd", "folder_zip", "regular_expression_pcre2", "draw2d_gdiplus",
      "imaging_wic", "node_windows", "database_sqlite3", "veru_windowing_win32", "nano_graphics_gdi",
      "nano_graphics", "innate_ui_win32", "operating_ambient_windows", "windowing_win32", "write_text_win32",
      "interprocess_windows",
   };
}

TEST(StaticComponents, ListHoldsEveryStartUpComponentInOrder)
{
   std::vector<std::string> linked;
   for (auto p = factory_registration_list; p; p = p->m_pnext)
   {
      linked.insert(linked.begin(), p->m_pszName);
   }
   ASSERT_EQ(linked.size(), std::size(g_pszaStartUp));
   for (size_t i = 0; i < linked.size(); i++)
   {
      EXPECT_EQ(linked[i], g_pszaStartUp[i]) << "position " << i;
   }
}

TEST(StaticComponents, EachComponentIsFoundByItsName)
{
   for (auto pszName : g_pszaStartUp)
   {
      EXPECT_NE(find_factory_registration(pszName), nullptr) << pszName;
   }
   EXPECT_EQ(find_factory_registration("node_windows_factory"), nullptr);
}
