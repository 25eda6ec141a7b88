#include "node_windows/node/veru_windows_node.h"
#include "child_program.h"

#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <objbase.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // The tool starts the node hands to the shell, which runs none of them.
   class registration_recording_node :
      public ::veru_windows::node
   {
   public:


      struct start
      {
         std::wstring m_wstrVerb;
         std::wstring m_wstrFile;
         std::wstring m_wstrParameters;
         bool m_bWaited = false;
         unsigned long m_fMask = 0;
         int m_nShow = 0;
      };


      std::vector < start > m_starta;


      bool call_shell_execute(::_SHELLEXECUTEINFOW * pinfo) override
      {

         m_starta.push_back({ pinfo->lpVerb ? pinfo->lpVerb : L"", pinfo->lpFile ? pinfo->lpFile : L"", pinfo->lpParameters ? pinfo->lpParameters : L"", (pinfo->fMask & SEE_MASK_NOCLOSEPROCESS) != 0, pinfo->fMask, pinfo->nShow });

         return false;

      }


   };


   // A class of this test run only; its first part shows the key's letter case.
   GUID new_class()
   {

      GUID guid{};

      ::CoCreateGuid(&guid);

      guid.Data1 = 0x1a2b3c4d;

      return guid;

   }


   std::wstring key_path(const GUID & guid)
   {

      wchar_t wsz[64] = {};

      ::StringFromGUID2(guid, wsz, 64);

      return std::wstring(L"CLSID\\") + wsz + L"\\InprocServer32";

   }


   // The class's key, with a default text when one is given; gone with the test.
   class class_key
   {
   public:


      GUID m_guid = new_class();


      explicit class_key(const wchar_t * pwszLibrary)
      {

         HKEY hkey = nullptr;

         EXPECT_EQ(::RegCreateKeyW(HKEY_CLASSES_ROOT, key_path(m_guid).c_str(), &hkey), ERROR_SUCCESS);

         if (pwszLibrary)
         {

            ::RegSetValueExW(hkey, nullptr, 0, REG_SZ, (const BYTE *) pwszLibrary, (DWORD) ((wcslen(pwszLibrary) + 1) * sizeof(wchar_t)));

         }

         ::RegCloseKey(hkey);

      }


      ~class_key()
      {

         wchar_t wsz[64] = {};

         ::StringFromGUID2(m_guid, wsz, 64);

         ::RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + wsz).c_str());

      }


   };


   std::wstring system_tool()
   {

      wchar_t wsz[MAX_PATH] = {};

      ::GetSystemDirectoryW(wsz, MAX_PATH);

      return std::wstring(wsz) + L"\\regsvr32.exe";

   }


} // namespace


TEST(ComServerRegistration, TheRegisteredLibraryIsReadFromTheUpperCaseKey)
{

   registration_recording_node node;

   class_key key(L"C:\\Vestrel Test\\Lib.dll");

   wchar_t wsz[64] = {};

   ::StringFromGUID2(key.m_guid, wsz, 64);

   EXPECT_EQ(std::wstring(wsz).substr(0, 10), L"{1A2B3C4D-") << "the class text is upper case";

   ::file::path path;

   ASSERT_TRUE(node.get_com_server_path(path, key.m_guid));

   EXPECT_EQ(std::string(path.c_str()), "C:/Vestrel Test/Lib.dll") << "in the framework's path form";

   class_key keyEmpty(nullptr);

   path = ::file::path("left");

   EXPECT_TRUE(node.get_com_server_path(path, keyEmpty.m_guid)) << "a key without a library";

   EXPECT_TRUE(path.is_empty());

   path = ::file::path("left");

   EXPECT_FALSE(node.get_com_server_path(path, new_class())) << "no key";

   EXPECT_EQ(std::string(path.c_str()), "left");

   EXPECT_TRUE(node.m_starta.empty());

}


TEST(ComServerRegistration, AnotherLibraryIsUnregisteredAndWaitedForBeforeTheNewOneIsRegistered)
{

   struct case_t
   {
      const char * m_pszName;
      const wchar_t * m_pwszRegistered;
      bool m_bKey;
      const char * m_pszLibrary;
      std::vector < std::pair < std::wstring, bool > > m_starta;
   };

   const case_t casea[] =
   {
      { "the same library in other letters and slashes", L"C:\\Vestrel Test\\Lib.dll", true, "c:/vestrel test/LIB.dll", {} },
      { "another library", L"C:\\Vestrel Test\\Lib.dll", true, "C:/Other Place/New Lib.dll", { { L"/s /u \"C:\\Other Place\\New Lib.dll\"", true }, { L"/s \"C:\\Other Place\\New Lib.dll\"", false } } },
      { "a key without a library", nullptr, true, "C:/New Lib.dll", { { L"/s \"C:\\New Lib.dll\"", false } } },
      { "no key", nullptr, false, "C:/New Lib.dll", { { L"/s \"C:\\New Lib.dll\"", false } } },
      // No file name holds a double quote: one would end the argument and hand the elevated tool more.
      { "a path holding a double quote", nullptr, false, "C:/Lib.dll\" /u \"C:/Other.dll", {} },
   };

   for (auto & c : casea)
   {

      registration_recording_node node;

      std::unique_ptr < class_key > pkey;

      auto guid = new_class();

      if (c.m_bKey)
      {

         pkey = std::make_unique < class_key >(c.m_pwszRegistered);

         guid = pkey->m_guid;

      }

      node.ensure_com_server_registered(guid, ::file::path(c.m_pszLibrary));

      ASSERT_EQ(node.m_starta.size(), c.m_starta.size()) << c.m_pszName;

      for (size_t i = 0; i < c.m_starta.size(); i++)
      {

         auto & start = node.m_starta[i];

         EXPECT_EQ(start.m_wstrVerb, L"RunAs") << c.m_pszName;

         EXPECT_EQ(start.m_wstrFile, system_tool()) << c.m_pszName << ": the system's own tool";

         EXPECT_EQ(start.m_wstrParameters, c.m_starta[i].first) << c.m_pszName;

         EXPECT_EQ(start.m_bWaited, c.m_starta[i].second) << c.m_pszName << " " << i;

         EXPECT_EQ(start.m_fMask, c.m_starta[i].second ? (unsigned long) SEE_MASK_NOCLOSEPROCESS : 0ul) << c.m_pszName << ": nothing else asked of the shell";

         EXPECT_EQ(start.m_nShow, SW_SHOWNORMAL);

      }

   }

}


TEST(ComServerRegistration, UnregisteringNeedsTheClassesKey)
{

   registration_recording_node node;

   node.unregister_com_server(new_class(), ::file::path("C:/Lib.dll"));

   EXPECT_TRUE(node.m_starta.empty());

   class_key key(L"C:\\Lib.dll");

   node.unregister_com_server(key.m_guid, ::file::path("C:/Some Place/Lib.dll"));

   ASSERT_EQ(node.m_starta.size(), 1u);

   EXPECT_EQ(node.m_starta[0].m_wstrParameters, L"/s /u \"C:\\Some Place\\Lib.dll\"");

   EXPECT_FALSE(node.m_starta[0].m_bWaited);

   node.unregister_com_server(key.m_guid, ::file::path("C:/Lib.dll\" \"C:/Other.dll"));

   EXPECT_EQ(node.m_starta.size(), 1u) << "a path holding a double quote starts nothing";

}


// The real tool, elevated, registers a library whose path holds spaces.
TEST(ComServerRegistration, TheSystemsToolRegistersALibraryWhosePathHoldsSpaces)
{

   ::veru_windows::node node;

   auto pathFixture = std::filesystem::path(child_program::path().c_str()).parent_path() / "apex_windows_fixture.dll";

   if (!std::filesystem::exists(pathFixture))
   {

      GTEST_SKIP() << "the fixture library is built with the apex Windows tests";

   }

   auto pathFolder = std::filesystem::temp_directory_path() / ("vestrel com " + std::to_string(::GetCurrentProcessId()));

   std::filesystem::create_directories(pathFolder);

   auto pathLibrary = pathFolder / "fixture library.dll";

   std::filesystem::copy_file(pathFixture, pathLibrary, std::filesystem::copy_options::overwrite_existing);

   auto pathMark = pathLibrary;

   pathMark += ".registered";

   node.ensure_com_server_registered(new_class(), ::file::path((const char *) pathLibrary.u8string().c_str()));

   bool bRegistered = false;

   for (int i = 0; i < 300 && !bRegistered; i++)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(100));

      bRegistered = std::filesystem::exists(pathMark);

   }

   EXPECT_TRUE(bRegistered) << "the library's registration entry ran";

   std::error_code error;

   std::filesystem::remove_all(pathFolder, error);

}
