#include "../../node_windows/node/child_program.h"

#include "aura_windows/node/node.h"
#include "aura_windows/shell/shell_open.h"
#include "draw2d_gdiplus/gdiplus/startup.h"
#include "node_windows/node/node.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/image/image.h"
#include "veru/operating_system/process.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


void aura_windows_factory(::factory::factory * pfactory);
void node_windows_factory(::factory::factory * pfactory);


namespace
{


   const wchar_t g_wszPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";


   // The user's theme values as the test sets them; both go when it ends.
   class personalize_values
   {
   public:

      ~personalize_values()
      {
         for (auto pwszName : { L"AppsUseLightTheme", L"SystemUsesLightTheme" })
         {
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, g_wszPersonalize, pwszName);
         }
      }

      void set_dword(const wchar_t * pwszName, DWORD dw)
      {
         ::RegSetKeyValueW(HKEY_CURRENT_USER, g_wszPersonalize, pwszName, REG_DWORD, &dw, sizeof(dw));
      }

      void set_text(const wchar_t * pwszName, const wchar_t * pwszText)
      {
         ::RegSetKeyValueW(HKEY_CURRENT_USER, g_wszPersonalize, pwszName, REG_SZ, pwszText, (DWORD) ((wcslen(pwszText) + 1) * sizeof(wchar_t)));
      }

      void erase(const wchar_t * pwszName)
      {
         ::RegDeleteKeyValueW(HKEY_CURRENT_USER, g_wszPersonalize, pwszName);
      }

   };


   std::string module_path(const wchar_t * pwszName)
   {

      return ::string(::child_program::beside_test_program(pwszName).c_str()).c_str();

   }


   SIZE icon_size(HICON hicon)
   {

      ICONINFO iconinfo{};

      SIZE size{ -1, -1 };

      if (!::GetIconInfo(hicon, &iconinfo))
      {

         return size;

      }

      BITMAP bitmap{};

      if (::GetObjectW(iconinfo.hbmColor ? iconinfo.hbmColor : iconinfo.hbmMask, sizeof(bitmap), &bitmap))
      {

         size = { bitmap.bmWidth, bitmap.bmHeight };

      }

      if (iconinfo.hbmColor)
      {

         ::DeleteObject(iconinfo.hbmColor);

      }

      ::DeleteObject(iconinfo.hbmMask);

      return size;

   }


   std::string implementation_of(::factory::factory * pfactory, const ::atom & atom)
   {

      auto pitem = pfactory->get_item(atom);

      return pitem ? std::string(pitem->implementation_type_name().c_str()) : std::string();

   }


} // namespace


TEST(AuraWindowsNode, DarkModeIsAskedOnlyByAZeroNumberUnderTheUsersThemeKey)
{

   personalize_values values;

   ::aura_windows::node node;

   struct case_t { const char * m_pszCase; int m_iKind; DWORD m_dw; bool m_bDark; };

   // Kinds: 0 a number, 1 the text "0", 2 no value.
   const case_t casea[] =
   {
      { "number 0", 0, 0, true },
      { "number 1", 0, 1, false },
      { "number 2", 0, 2, false },
      { "text 0", 1, 0, false },
      { "missing", 2, 0, false },
   };

   for (bool bSystem : { false, true })
   {

      auto pwszName = bSystem ? L"SystemUsesLightTheme" : L"AppsUseLightTheme";

      auto pwszOther = bSystem ? L"AppsUseLightTheme" : L"SystemUsesLightTheme";

      // The other value asks the opposite, so that reading the wrong one shows.
      for (auto & c : casea)
      {

         values.set_dword(pwszOther, c.m_bDark ? 1 : 0);

         if (c.m_iKind == 0)
         {

            values.set_dword(pwszName, c.m_dw);

         }
         else if (c.m_iKind == 1)
         {

            values.set_text(pwszName, L"0");

         }
         else
         {

            values.erase(pwszName);

         }

         bool bDark = bSystem ? node.is_system_dark_mode() : node.is_app_dark_mode();

         EXPECT_EQ(bDark, c.m_bDark) << (bSystem ? "system, " : "apps, ") << c.m_pszCase;

      }

   }

}


TEST(AuraWindowsNode, RegisteringALibraryRunsTheSystemsRegsvr32ElevatedWithTheQuotedPath)
{

   class recording_node :
      public ::aura_windows::node
   {
   public:

      std::string m_strCall;
      long long m_iSeconds = -1;
      bool m_bPrivileged = false;

      void shell_execute_and_wait(const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int & iExitCode) override
      {
         m_strCall = std::string(native_path(pathProgram).c_str()) + "|" + ::string(scopedstrParameters).c_str() + "|" + native_path(pathFolder).c_str() + "|" + std::to_string(iDisplay);
         m_iSeconds = timeTimeout.m_iSecond;
         auto pproperty = set.find_property("privileged");
         m_bPrivileged = pproperty && pproperty->is_true();
         iExitCode = 0;
      }

   };

   ::CreateDirectoryW(L"C:\\a b", nullptr);

   ::CloseHandle(::CreateFileW(L"C:\\a b\\x.dll", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

   wchar_t wszSystem[2048] = {};

   ::GetSystemDirectoryW(wszSystem, 2048);

   std::string strSystem(::string(wszSystem).c_str());

   recording_node node;

   node.register_dll(::file::path("C:\\a b\\x.dll"));

   EXPECT_EQ(node.m_strCall, strSystem + "\\regsvr32.exe|/s \"C:\\a b\\x.dll\"|" + strSystem + "|0");
   EXPECT_EQ(node.m_iSeconds, 180);
   EXPECT_TRUE(node.m_bPrivileged);

   recording_node nodeQuoted;

   EXPECT_THROW(nodeQuoted.register_dll(::file::path("C:\\a b\\x.dll\" /i:x \"C:\\a b\\x.dll")), ::exception);
   EXPECT_TRUE(nodeQuoted.m_strCall.empty());

   ::DeleteFileW(L"C:\\a b\\x.dll");

   ::RemoveDirectoryW(L"C:\\a b");

}


TEST(AuraWindowsNode, ResourceIconsComeFromTheChosenGroupAtTheFirstSizeFound)
{

   ::aura_windows::node node;

   auto strIcons = module_path(L"aura_windows_icons.dll");

   auto strShortGroup = module_path(L"aura_windows_short_group.dll");

   struct case_t { const char * m_pszCase; const std::string * m_pstrModule; int m_iSelector; int m_iSize; int m_iFound; };

   const case_t casea[] =
   {
      { "first group, 48 asked", &strIcons, 0, 48, 32 },
      { "first group, 16 asked", &strIcons, 0, 16, 16 },
      { "second group holds only 64, 48 asked", &strIcons, 1, 48, -1 },
      { "second group, 64 asked", &strIcons, 1, 64, 64 },
      { "group 101 only, 48 asked", &strIcons, -101, 48, -1 },
      { "group 101, 64 asked", &strIcons, -101, 64, 64 },
      { "group 1 by number", &strIcons, -1, 48, 32 },
      { "no third group", &strIcons, 2, 32, -1 },
      { "no group 5", &strIcons, -5, 32, -1 },
      { "a directory claiming more than its resource holds", &strShortGroup, -7, 32, -1 },
      { "the module's other group", &strShortGroup, 0, 32, 32 },
   };

   for (auto & c : casea)
   {

      int iWidth = c.m_iSize;

      int iHeight = c.m_iSize;

      auto hicon = (HICON) node.load_resource_icon(c.m_pstrModule->c_str(), iWidth, iHeight, c.m_iSelector);

      EXPECT_EQ(iWidth, c.m_iFound) << c.m_pszCase;

      EXPECT_EQ(iHeight, c.m_iFound) << c.m_pszCase;

      if (c.m_iFound < 0)
      {

         EXPECT_EQ(hicon, nullptr) << c.m_pszCase;

         continue;

      }

      ASSERT_NE(hicon, nullptr) << c.m_pszCase;

      auto size = icon_size(hicon);

      EXPECT_EQ(size.cx, c.m_iFound) << c.m_pszCase;

      EXPECT_EQ(size.cy, c.m_iFound) << c.m_pszCase;

      ::DestroyIcon(hicon);

   }

   int iWidth = 32;

   int iHeight = 32;

   EXPECT_EQ(node.load_resource_icon("C:\\no such module.dll", iWidth, iHeight, 0), nullptr);

   EXPECT_EQ(iWidth, 32) << "nothing searched";

   // The module path's variables are expanded.
   ::SetEnvironmentVariableW(L"VESTREL_ICON_MODULE", ::child_program::beside_test_program(L"aura_windows_icons.dll").c_str());

   auto hicon = (HICON) node.load_resource_icon("%VESTREL_ICON_MODULE%", iWidth, iHeight, 0);

   EXPECT_NE(hicon, nullptr);

   ::DestroyIcon(hicon);

   ::SetEnvironmentVariableW(L"VESTREL_ICON_MODULE", nullptr);

}


TEST(AuraWindowsNode, AnImageBecomesAnIconOfItsSize)
{

   ::draw2d_gdiplus::defer_gdiplus_startup();

   ::draw2d_gdiplus::add_gdiplus_user();

   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

   ASSERT_TRUE(pimage->create({ 16, 16 }));

   pimage->map();

   for (int i = 0; i < 16 * 16; i++)
   {

      pimage->m_pimage32[i] = 0xFF2040C0;

   }

   ::aura_windows::node node;

   auto hicon = (HICON) node.create_icon_from_image(pimage);

   ASSERT_NE(hicon, nullptr);

   auto size = icon_size(hicon);

   EXPECT_EQ(size.cx, 16);

   EXPECT_EQ(size.cy, 16);

   ::DestroyIcon(hicon);

   EXPECT_EQ(node.create_icon_from_image(nullptr), nullptr);

   ::draw2d_gdiplus::release_gdiplus_user();

}


TEST(AuraWindowsNode, TheInputServiceNeedsTheInputComponent)
{

   ::aura_windows::node node;

   EXPECT_THROW(node.create_input(), ::exception) << "no component \"input\" in this program";

}


TEST(AuraWindowsFactory, TheAuraNodeTakesThePlatformNodesPlaceAndTheFinalNodeStandsOnIt)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::aura_windows_factory(pfactory);

   EXPECT_EQ(implementation_of(pfactory, ::factory::key_of < ::platform::node >()), "aura_windows::node");

   EXPECT_EQ(implementation_of(pfactory, ::factory::key_of < ::shell_open >()), "aura_windows::shell_open");

   EXPECT_FALSE(implementation_of(pfactory, ::factory::key_of < ::operating_system::process >()).empty()) << "the apex layer's items too";

   auto pfactoryFinal = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::node_windows_factory(pfactoryFinal);

   EXPECT_EQ(implementation_of(pfactoryFinal, ::factory::key_of < ::platform::node >()), "node_windows::node");

   EXPECT_EQ(implementation_of(pfactoryFinal, ::factory::key_of < ::shell_open >()), "aura_windows::shell_open");

   ::node_windows::node node;

   EXPECT_NE(dynamic_cast < ::aura_windows::node * >(&node), nullptr);

   // Initialising the aura node runs the apex Windows node's step, which ends in the hook.
   class initialize_counting_node :
      public ::aura_windows::node
   {
   public:

      int m_iInitialized = 0;

      void on_node_initialized() override { m_iInitialized++; }

   };

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   initialize_counting_node nodeCounting;

   nodeCounting.initialize(psystem);

   EXPECT_EQ(nodeCounting.m_iInitialized, 1);

}
