#include "apex_windows/interprocess/interprocess_caller.h"
#include "apex_windows/interprocess/interprocess_target.h"
#include "apex_windows/launcher/app_launcher.h"
#include "apex_windows/node/node.h"
#include "apex_windows/operating_system/process.h"
#include "apex_windows/service/service_handler.h"

#include "veru/factory/factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


void apex_windows_factory(::factory::factory * pfactory);
void apex_windows_common_factory(::factory::factory * pfactory);


namespace
{


   std::string implementation_of(::factory::factory * pfactory, const ::atom & atom)
   {

      auto pitem = pfactory->get_item(atom);

      return pitem ? std::string(pitem->implementation_type_name().c_str()) : std::string();

   }


   struct factory_row { ::atom m_atom; const char * m_pszImplementation; };


   std::vector < factory_row > apex_windows_rows()
   {

      return
      {
         { ::factory::key_of < ::operating_system::process >(), "apex_windows::process" },
         { ::factory::key_of < ::apex::app_launcher >(), "apex_windows::app_launcher" },
         { ::factory::key_of < ::interprocess::target >(), "apex_windows::interprocess_target" },
         { ::factory::key_of < ::interprocess::caller >(), "apex_windows::interprocess_caller" },
         { ::factory::key_of < ::service_handler >(), "apex_windows::service_handler" },
         { ::factory::key_of < ::platform::node >(), "apex_windows::node" },
      };

   }


} // namespace


TEST(ApexWindowsFactory, RowsCreateTheWindowsClassesAndTheNodeEndsAsTheApexOne)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::apex_windows_factory(pfactory);

   for (const auto & row : apex_windows_rows())
   {

      EXPECT_EQ(implementation_of(pfactory, row.m_atom), row.m_pszImplementation) << row.m_pszImplementation;

   }

   auto pitemDirectorySystem = pfactory->get_item(::atom("directory_system"));

   ASSERT_TRUE(pitemDirectorySystem) << "the Windows node layer registers under this one";

   EXPECT_STREQ(pitemDirectorySystem->implementation_type_name().c_str(), "veru_windows::directory_system");

   auto pparticle = pfactory->create_particle(::factory::key_of < ::platform::node >());

   EXPECT_NE(dynamic_cast < ::apex_windows::node * >(pparticle.get()), nullptr);

   auto pprocess = pfactory->create < ::operating_system::process >(nullptr);

   EXPECT_NE(dynamic_cast < ::apex_windows::process * >(pprocess.get()), nullptr);

}


TEST(ApexWindowsFactory, SecondRegistrationKeepsOneItemPerKeyTheNewest)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::apex_windows_factory(pfactory);

   auto iCount = pfactory->get_count();

   // Held here, so that a new item cannot take a released one's address.
   std::vector < ::pointer < ::factory::factory_item_interface > > itemaFirst;

   for (const auto & row : apex_windows_rows())
   {

      itemaFirst.push_back(pfactory->get_item(row.m_atom));

   }

   ::apex_windows_factory(pfactory);

   EXPECT_EQ(pfactory->get_count(), iCount);

   auto rows = apex_windows_rows();

   for (size_t i = 0; i < rows.size(); i++)
   {

      EXPECT_NE(pfactory->get_item(rows[i].m_atom).get(), itemaFirst[i].get()) << rows[i].m_pszImplementation;
      EXPECT_EQ(itemaFirst[i]->m_countReference, 1) << "the factory let go of the first item of " << rows[i].m_pszImplementation;
      EXPECT_EQ(implementation_of(pfactory, rows[i].m_atom), rows[i].m_pszImplementation);

   }

}


TEST(ApexWindowsFactory, TheCommonRegistrationBringsTheCommonWindowsLayerUnderItsNode)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::apex_windows_common_factory(pfactory);

   struct row_t { const char * m_pszInterface; const char * m_pszImplementation; };

   const row_t rows[] =
   {
      { "platform::node", "apex_windows_common::node" },
      { "file::file", "veru_windows_common::file" },
      { "mutex", "veru_windows_common::mutex" },
      { "directory_system", "veru_windows_common::directory_system" },
   };

   for (const auto & row : rows)
   {

      EXPECT_EQ(implementation_of(pfactory, ::atom(row.m_pszInterface)), row.m_pszImplementation) << row.m_pszInterface;

   }

}
