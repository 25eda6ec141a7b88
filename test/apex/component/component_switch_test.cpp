#include "../database/memory_data_server.h"
#include "../apex_layer_fixture.h"

#include "apex/component/component.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Throws for one key, as a broken store would.
   class failing_key_server :
      public ::apex_test::memory_data_server
   {
   public:

      bool data_server_load(::database::client * pclient, const ::scoped_string & scopedstrKey, ::memory & memory, long long iExtra) override
      {
         if (std::string(scopedstrKey.begin(), (size_t) scopedstrKey.size()) == "draw2d_broken")
         {
            throw ::exception(::error_failed, "the store failed");
         }
         return ::apex_test::memory_data_server::data_server_load(pclient, scopedstrKey, memory, iExtra);
      }

   };


   std::vector < std::string > derived_of(::apex::component * pcomponent)
   {

      std::vector < std::string > stra;

      for (auto & str : pcomponent->m_straDerivedImplementations)
      {
         stra.push_back(str.c_str());
      }

      return stra;

   }


} // namespace


TEST(ApexComponent, TheImplementationsSwitchedOnAreThoseStoredAsANonZeroByte)
{

   ::apex_test::apex_system_fixture fixture;

   auto pserver = ::pointer < failing_key_server >::adopt(new failing_key_server());

   pserver->m_mapValue["draw2d_gdiplus"] = std::string("\x01", 1);

   pserver->m_mapValue["draw2d_cairo"] = std::string("\x00", 1);

   pserver->m_mapValue["draw2d_empty"] = std::string();

   pserver->m_mapValue["draw2d_long"] = std::string("\x02\x00", 2);

   auto pcomponent = ::pointer < ::apex::component >::adopt(new ::apex::component());

   pcomponent->m_strName = "draw2d";

   pcomponent->set_server(pserver);

   for (auto psz : { "gdiplus", "cairo", "unstored", "empty", "broken", "long" })
   {

      pcomponent->m_straFoundImplementations.add(psz);

   }

   pcomponent->fill_derived_implementations();

   EXPECT_EQ(derived_of(pcomponent), std::vector < std::string >({ "gdiplus", "long" })) << "off, not stored, empty or failing: left out";

   pcomponent->fill_derived_implementations();

   EXPECT_EQ(derived_of(pcomponent), std::vector < std::string >({ "gdiplus", "long", "gdiplus", "long" })) << "the check itself clears nothing";

   pcomponent->set_server(nullptr);

}


TEST(ApexComponent, WithoutAServerNoImplementationIsSwitchedOn)
{

   ::apex_test::apex_system_fixture fixture;

   auto pcomponent = ::pointer < ::apex::component >::adopt(new ::apex::component());

   pcomponent->m_strName = "draw2d";

   pcomponent->m_straFoundImplementations.add("gdiplus");

   EXPECT_NO_THROW(pcomponent->fill_derived_implementations());

   EXPECT_TRUE(pcomponent->m_straDerivedImplementations.is_empty());

   // No store for a choice: said to the sender, not a crash.
   EXPECT_THROW(pcomponent->disable_implementation("gdiplus"), ::exception);

}
