#include "node_windows/console/console.h"
#include "node_windows/file/directory_context.h"
#include "node_windows/file/directory_system.h"
#include "node_windows/file/file_context.h"
#include "node_windows/file/file_memory_map.h"
#include "node_windows/file/file_system.h"
#include "node_windows/file/file_watch.h"
#include "node_windows/file/file_watcher.h"
#include "node_windows/file/path_system.h"
#include "node_windows/operating_system/application.h"
#include "node_windows/operating_system/pipe.h"
#include "node_windows/serial/serial.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


void veru_windows_factory(::factory::factory * pfactory);
void veru_windows_common_factory(::factory::factory * pfactory);


namespace
{


   std::string implementation_in(::factory::factory * pfactory, const ::atom & atom)
   {

      auto pitem = pfactory->get_item(atom);

      return pitem ? std::string(pitem->implementation_type_name().c_str()) : std::string();

   }


} // namespace


TEST(VeruWindowsFactory, EveryInterfaceCreatesItsWindowsClassAndTheCommonFileStays)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::veru_windows_common_factory(pfactory);

   const auto strCommonDirectorySystem = implementation_in(pfactory, ::factory::key_of < ::directory_system >());

   const auto iCountCommon = pfactory->get_count();

   ::veru_windows_factory(pfactory);

   struct row_t { ::atom m_atom; const char * m_pszImplementation; };

   const row_t rows[] =
   {
      { ::atom("platform::node"), "veru_windows::node" },
      { ::factory::key_of < ::directory_system >(), "veru_windows::directory_system" },
      { ::factory::key_of < ::file_system >(), "veru_windows::file_system" },
      { ::factory::key_of < ::path_system >(), "veru_windows::path_system" },
      { ::factory::key_of < ::directory_context >(), "veru_windows::directory_context" },
      { ::factory::key_of < ::file_context >(), "veru_windows::file_context" },
      { ::factory::key_of < ::file::watcher >(), "veru_windows::file_watcher" },
      { ::factory::key_of < ::file::watch >(), "veru_windows::file_watch" },
      { ::factory::key_of < ::serial::serial >(), "veru_windows::serial" },
      { ::factory::key_of < ::file::memory_map >(), "veru_windows::file_memory_map" },
      { ::factory::key_of < ::operating_system::pipe >(), "veru_windows::pipe" },
      { ::factory::key_of < ::console::console >(), "veru_windows::console" },
      { ::factory::key_of < ::operating_system::application >(), "veru_windows::application" },
      { ::factory::key_of < ::operating_system::main_window >(), "veru_windows::main_window" },
      { ::factory::key_of < ::file::file >(), "veru_windows_common::file" },
   };

   for (const auto & row : rows)
   {

      EXPECT_EQ(implementation_in(pfactory, row.m_atom), row.m_pszImplementation) << row.m_pszImplementation;

   }

   EXPECT_FALSE(strCommonDirectorySystem.empty());

   EXPECT_NE(strCommonDirectorySystem, "veru_windows::directory_system") << "the common layer had its own, now replaced";

   EXPECT_GT(pfactory->get_count(), iCountCommon);

   // Replacing keeps one entry per interface.
   const auto iCount = pfactory->get_count();

   ::veru_windows_factory(pfactory);

   EXPECT_EQ(pfactory->get_count(), iCount);

   auto pparticle = pfactory->create_particle(::factory::key_of < ::directory_system >());

   EXPECT_NE(dynamic_cast < ::veru_windows::directory_system * >(pparticle.get()), nullptr);

}


TEST(VeruWindowsFactory, APipeFromAFactoryWithoutAPipeItemIsRefusedByName)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   auto pcreator = ::pointer < ::particle >::adopt(new ::particle);

   ::pointer < ::operating_system::pipe > ppipe;

   std::string strMessage;

   try
   {

      ::factory::__øconstruct(pcreator, pfactory, ppipe);

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "No factory for type : 'operating_system::pipe'");

   EXPECT_FALSE(ppipe);

   ::veru_windows_factory(pfactory);

   ::factory::__øconstruct(pcreator, pfactory, ppipe);

   EXPECT_NE(dynamic_cast < ::veru_windows::pipe * >(ppipe.get()), nullptr);

   EXPECT_EQ(implementation_in(pfactory, ::factory::key_of < ::file::file >()), "veru_windows_common::file") << "the common layer comes with it";

}
