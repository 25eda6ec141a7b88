#if defined(_WIN32)

#include "veru/file/path.h"
#include "veru/operating_system/module_path.h"
#include "veru/string/string.h"
#include "veru/string/text_functions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


namespace
{


   ::string module_path_test_folder()
   {

      wchar_t wsz[MAX_PATH] = {};

      ::GetTempPathW(MAX_PATH, wsz);

      return ::string(wsz) + "vestrel module path test with a long folder name";

   }


} // namespace


TEST(ModulePath, NullModule_IsTheProgramsOwnFile)
{

   wchar_t wsz[MAX_PATH] = {};

   ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);

   auto path = ::operating_system::module_file_path(nullptr);

   EXPECT_STREQ(path.c_str(), ::file::path(::string(wsz)).c_str());

   EXPECT_TRUE(::case_insensitive_ends(path, "veru_test.exe")) << path.c_str();

}


TEST(ModulePath, ProcessModule_OfThisProcessIsTheSameFile)
{

   auto path = ::operating_system::process_module_file_path(::GetCurrentProcess(), ::GetModuleHandleW(L"kernel32.dll"));

   EXPECT_STREQ(path.c_str(), ::operating_system::module_file_path(::GetModuleHandleW(L"kernel32.dll")).c_str());

   EXPECT_FALSE(path.is_empty());

}


TEST(ModulePath, PathFromWide_LowPointerIsEmpty)
{

   EXPECT_TRUE(::operating_system::path_from_wide((const wchar_t *) 0x100, 0, 0, true, -1).is_empty());

   EXPECT_STREQ(::operating_system::path_from_wide(L"C:\\a\\b.txt", 0, 0, true, -1).c_str(), ::file::path("C:\\a\\b.txt").c_str());

}


TEST(ShortPath, MissingPath_IsUnchanged)
{

   // The prefix alone names something to the system: an empty path must not become it.
   const ::string straPath[] =
   {
      module_path_test_folder() + "\\not there at all.txt",
      module_path_test_folder() + "\\" + ::string(std::string(32768, 'x').c_str()),
      "",
   };

   for (auto & strPath : straPath)
   {

      EXPECT_STREQ(::operating_system::short_path(strPath).c_str(), strPath.c_str()) << strPath.length();

   }

}


TEST(ShortPath, ExistingLongPath_GivesTheShortFormWithPrefix)
{

   auto strFolder = module_path_test_folder();

   ::wstring wstrFolder(strFolder.c_str());

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto strShort = ::operating_system::short_path(strFolder);

   wchar_t wszExpected[MAX_PATH] = {};

   ::GetShortPathNameW(wstrFolder.c_str(), wszExpected, MAX_PATH);

   ::RemoveDirectoryW(wstrFolder.c_str());

   ASSERT_EQ(std::string(strShort.c_str()).rfind("\\\\?\\", 0), 0u) << strShort.c_str();

   EXPECT_STREQ(strShort.c_str() + 4, ::string(wszExpected).c_str());

}

#endif
