#include "apex_system_fixture.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "library_beside_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


namespace
{


   constexpr const char * PLUGIN_TITLE = "veru_test_plugin";


   std::filesystem::path plugin_path()
   {

      return ::apex_test::library_beside_program(PLUGIN_TITLE);

   }


   bool is_plugin_loaded()
   {

      return ::apex_test::is_library_beside_program_loaded(PLUGIN_TITLE);

   }


} // namespace


// Only components built into the program are used: a library that could have been fetched
// and placed beside it, with the registration function a component has, is never loaded.
TEST(ApexSystemComponents, ALibraryBesideTheProgramIsNeverLoadedAsAComponent)
{

   ASSERT_TRUE(std::filesystem::exists(plugin_path())) << plugin_path().string();

   ::apex_test::apex_system_fixture fixture;

   std::string strMessage;

   try
   {

      fixture.m_psystem->component_factory("veru_test", "plugin");

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "veru_test_plugin_factory not found!!");

   EXPECT_FALSE(is_plugin_loaded());

   EXPECT_EQ(fixture.m_psystem->factory_exchange(), nullptr) << "nor is the apex layer's Windows component, which this test lacks";

   EXPECT_FALSE(is_plugin_loaded());

}
