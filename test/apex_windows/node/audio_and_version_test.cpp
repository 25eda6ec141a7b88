#include "apex_windows/node/audio_implementation.h"
#include "apex_windows/node/file_version.h"
#include "apex_windows/node/node.h"
#include "../../node_windows/node/child_program.h"
#include "long_path_folder.h"
#include "roaming_system.h"

#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   using roaming_system = ::apex_windows_test::roaming_system;


} // namespace


TEST(ApexWindowsAudio, TheConfiguredTextIsANameOfLettersDigitsAndUnderscoresOnly)
{

   struct case_t { const char * pszText; const char * pszName; };

   const case_t cases[] =
   {
      { "", "audio_mmsystem" },
      { "wasapi", "audio_wasapi" },
      { "wasapi\r\n", "audio_wasapi" },
      { "wasapi \t\n\n", "audio_wasapi" },
      { "direct_sound2", "audio_direct_sound2" },
      { " \r\n", "audio_mmsystem" },
      { " wasapi", "audio_mmsystem" },
      { "Wasapi", "audio_mmsystem" },
      { "was api", "audio_mmsystem" },
      { "..\\..\\evil", "audio_mmsystem" },
      { "evil.dll", "audio_mmsystem" },
      { "wasapi\nsecond", "audio_mmsystem" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::apex_windows::audio_implementation_of(c.pszText).c_str(), c.pszName) << c.pszText;

   }

}


TEST(ApexWindowsAudio, TheNameComesFromTheApplicationsFileOrTheUsersWhenTheSystemSwitchIsThere)
{

   roaming_system system;

   ::apex_windows::node node;

   struct case_t { const char * pszSwitch; const char * pszUser; const char * pszApplication; const char * pszName; const char * pszWhy; };

   const case_t cases[] =
   {
      { nullptr, nullptr, nullptr, "audio_mmsystem", "no files at all" },
      { "pulse", nullptr, nullptr, "audio_mmsystem", "the switch's own text is never used" },
      { "", "pulse", nullptr, "audio_pulse", "the switch chooses the user's file" },
      { "", nullptr, "wasapi", "audio_mmsystem", "with the switch the application's file is not read" },
      { nullptr, "pulse", "wasapi", "audio_wasapi", "without the switch the application's file" },
      { nullptr, nullptr, "wasapi\r\n", "audio_wasapi", "the line end is dropped" },
      { nullptr, nullptr, "\xEF\xBB\xBF" "alsa", "audio_alsa", "a byte-order mark is dropped" },
      { nullptr, nullptr, "..\\bin\\tool", "audio_mmsystem", "not a name" },
   };

   for (auto & c : cases)
   {

      system.clear();

      if (c.pszSwitch)
      {

         system.write("system/audio.txt", c.pszSwitch);

      }

      if (c.pszUser)
      {

         system.write("user/config/system/audio.txt", c.pszUser);

      }

      if (c.pszApplication)
      {

         system.write("vestrel/audio_test/audio.txt", c.pszApplication);

      }

      EXPECT_STREQ(node.get_audio_implementation_name().c_str(), c.pszName) << c.pszWhy;

   }

   EXPECT_STREQ(node.get_audio_mixer_implementation_name().c_str(), "mmsystem");

   EXPECT_STREQ(node.get_music_midi_implementation_name().c_str(), "mmsystem");

}


TEST(ApexWindowsVersion, TheFirstTranslationWithAFileVersionGivesIt)
{

   auto wstrFixture = child_program::beside_test_program(L"apex_windows_fixture.dll");

   ASSERT_NE(::GetFileAttributesW(wstrFixture.c_str()), INVALID_FILE_ATTRIBUTES);

   EXPECT_STREQ(::apex_windows::file_version_text(::string(wstrFixture.c_str())).c_str(), "1.2.3.4 fixture") << "the second translation's";

   auto strOwn = ::apex_windows::module_path_text(nullptr);

   wchar_t wsz[MAX_PATH * 4] = {};

   ::GetModuleFileNameW(nullptr, wsz, MAX_PATH * 4);

   EXPECT_STREQ(strOwn.c_str(), ::string(wsz).c_str());

   EXPECT_STREQ(::apex_windows::file_version_text(strOwn).c_str(), "") << "the test program has no version resource";

   ::apex_windows::node node;

   EXPECT_STREQ(node.get_application_file_version().c_str(), "");

   EXPECT_STREQ(::apex_windows::file_version_text("C:/vestrel/no such file.dll").c_str(), "");

   // A system library's only translation gives its version.
   wchar_t wszSystem[MAX_PATH] = {};

   ::GetSystemDirectoryW(wszSystem, MAX_PATH);

   auto strSystemVersion = ::apex_windows::file_version_text(::string((std::wstring(wszSystem) + L"\\kernel32.dll").c_str()));

   EXPECT_TRUE(strSystemVersion.c_str()[0] >= '0' && strSystemVersion.c_str()[0] <= '9') << strSystemVersion.c_str();

   // Files that are no program give no version; a program under a non-ASCII name gives its own.
   auto pathFolder = std::filesystem::temp_directory_path() / (L"vestrel version \u00e9 " + std::to_wstring(::GetCurrentProcessId()));

   std::filesystem::create_directories(pathFolder);

   struct case_t { const wchar_t * m_pwszName; std::string m_strContent; };

   const case_t cases[] = { { L"empty.dll", "" }, { L"text.dll", "no program here\r\n" }, { L"cut.dll", "MZ\x90" } };

   for (auto & c : cases)
   {

      std::ofstream(pathFolder / c.m_pwszName, std::ios::binary) << c.m_strContent;

      EXPECT_STREQ(::apex_windows::file_version_text(::string((pathFolder / c.m_pwszName).wstring().c_str())).c_str(), "") << std::wstring(c.m_pwszName);

   }

   auto pathCopy = pathFolder / L"\u00e9\u4e2d.dll";

   std::filesystem::copy_file(wstrFixture, pathCopy, std::filesystem::copy_options::overwrite_existing);

   EXPECT_STREQ(::apex_windows::file_version_text(::string(pathCopy.wstring().c_str())).c_str(), "1.2.3.4 fixture");

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


TEST(ApexWindowsVersion, AModulePathLongerThanTheFirstBufferIsFoundWhole)
{

   // The first buffer holds 261 characters.
   ::apex_windows_test::long_path_folder folder(L"vestrel_long_module_", 300);

   ASSERT_TRUE(folder.exists());

   auto wstrLibrary = folder.m_wstrDeepest + L"\\apex_windows_fixture.dll";

   ASSERT_TRUE(::CopyFileW(child_program::beside_test_program(L"apex_windows_fixture.dll").c_str(), (L"\\\\?\\" + wstrLibrary).c_str(), FALSE));

   auto hmodule = ::LoadLibraryW(wstrLibrary.c_str());

   ASSERT_NE(hmodule, nullptr);

   auto strPath = ::apex_windows::module_path_text(hmodule);

   EXPECT_STREQ(strPath.c_str(), ::string(wstrLibrary.c_str()).c_str());

   EXPECT_STREQ(::apex_windows::file_version_text(strPath).c_str(), "1.2.3.4 fixture");

   ::FreeLibrary(hmodule);

}
