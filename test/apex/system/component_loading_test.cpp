#include "apex_system_fixture.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/operating_system/module_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif


namespace
{


#ifdef _WIN32
   constexpr const char * PLUGIN_FILE_NAME = "veru_test_plugin.dll";
#else
   constexpr const char * PLUGIN_FILE_NAME = "veru_test_plugin.so";
#endif


   std::filesystem::path plugin_path()
   {

      ::string strProgram(::operating_system::module_file_path(nullptr));

      return std::filesystem::path((const char8_t *) strProgram.c_str()).parent_path() / PLUGIN_FILE_NAME;

   }


   bool is_plugin_loaded()
   {

#ifdef _WIN32
      return ::GetModuleHandleW(L"veru_test_plugin.dll") != nullptr;
#else
      auto p = ::dlopen(plugin_path().c_str(), RTLD_NOW | RTLD_NOLOAD);

      if (p)
      {

         ::dlclose(p);

      }

      return p != nullptr;
#endif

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
