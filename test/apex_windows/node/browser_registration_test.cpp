#include "apex_windows/node/node.h"
#include "classes_root_scratch.h"
#include "task_keeping_node.h"

#include "veru/exception/exception.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>


namespace
{


   // The association notice held until the test lets it go, so the caller's return can be
   // told from the notice's end.
   class held_notice_node :
      public ::apex_windows_test::task_keeping_node
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      bool m_bReleased = false;
      int m_iNoticeCount = 0;


      void notify_association_change() override
      {

         std::unique_lock lock(m_mutex);

         m_condition.wait(lock, [this]() { return m_bReleased; });

         m_iNoticeCount++;

      }


      int release_notices()
      {

         {

            std::lock_guard lock(m_mutex);

            m_bReleased = true;

         }

         m_condition.notify_all();

         EXPECT_TRUE(tasks_ended());

         std::lock_guard lock(m_mutex);

         return m_iNoticeCount;

      }


   };


   std::wstring wide(const char * psz)
   {

      return std::wstring(psz, psz + strlen(psz));

   }


   // A system for the program's path, an application with the given name, and a node of it.
   class BrowserRegistration :
      public ::testing::Test
   {
   public:


      registry_test::classes_root_scratch m_scratch;
      ::pointer < ::platform::system > m_psystem;
      ::pointer < ::platform::application > m_papplication;
      ::pointer < held_notice_node > m_pnode;


      void SetUp() override
      {

         ASSERT_TRUE(m_scratch.redirected());

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_psystem->create_file_services();

         m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

         m_papplication->m_strAppName = "a/b-c";

         m_pnode = ::pointer < held_notice_node >::adopt(new held_notice_node());

         m_pnode->m_pcontext = m_papplication;

      }


      void TearDown() override
      {

         m_pnode->release_notices();

         m_pnode->m_pcontext = nullptr;

         m_pnode.release();

         m_papplication.release();

         m_psystem.release();

      }


      ::string program() const
      {

         return m_pnode->native_path(m_psystem->file_system()->module_path());

      }


      static std::wstring text(HKEY hkeyRoot, const char * pszKey, const char * pszName, bool & bFound, DWORD dwTypeExpected = REG_SZ)
      {

         DWORD dwType = 0;

         std::vector < unsigned char > bytes;

         bFound = registry_test::stored_value(hkeyRoot, wide(pszKey).c_str(), wide(pszName).c_str(), dwType, bytes);

         EXPECT_TRUE(!bFound || dwType == dwTypeExpected) << pszKey << " " << pszName;

         return registry_test::text_of(bytes);

      }


      // Each expected text is stored, as REG_SZ, and the key's other values are all texts
      // but the ones named in the DWORD list.
      static void expect_texts(HKEY hkeyRoot, const char * pszKey, const std::vector < std::pair < const char *, std::string > > & values)
      {

         for (auto & [pszName, strText] : values)
         {

            bool bFound = false;

            auto wstr = text(hkeyRoot, pszKey, pszName, bFound);

            EXPECT_TRUE(bFound) << pszKey << " " << pszName;

            EXPECT_EQ(wstr, std::wstring(strText.begin(), strText.end())) << pszKey << " " << pszName;

         }

      }


      static bool has_value(HKEY hkeyRoot, const char * pszKey, const char * pszName)
      {

         DWORD dwType = 0;

         std::vector < unsigned char > bytes;

         return registry_test::stored_value(hkeyRoot, wide(pszKey).c_str(), wide(pszName).c_str(), dwType, bytes);

      }


      static ::string_array array_of(std::initializer_list < const char * > list)
      {

         ::string_array stra;

         for (auto psz : list)
         {

            stra.add(psz);

         }

         return stra;

      }


   };


   constexpr const char * CLIENT_KEY = "Software\\Clients\\StartMenuInternet\\a_b_c";


} // namespace


TEST_F(BrowserRegistration, TheBrowserIsRegisteredUnderItsClientNameWithEveryAssociation)
{

   m_papplication->find_or_add_property("ApplicationName") = ::payload(::string("Vestrel Pro"));

   m_papplication->find_or_add_property("AppUserModelId") = ::payload(::string("Halvern.Vestrel"));

   m_pnode->register_web_browser();

   auto strQuoted = "\"" + std::string(program().c_str()) + "\"";

   expect_texts(HKEY_LOCAL_MACHINE, "SOFTWARE\\RegisteredApplications", { { "a_b_c", std::string(CLIENT_KEY) + "\\Capabilities" } });

   expect_texts(HKEY_LOCAL_MACHINE, CLIENT_KEY, { { "", "Vestrel Pro" } });

   expect_texts(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet\\a_b_c\\Capabilities", { { "ApplicationDescription", "" }, { "ApplicationIcon", "" }, { "ApplicationName", "Vestrel Pro" } });

   for (auto pszExtension : { ".htm", ".html", ".pdf", ".shtml", ".svg", ".webp", ".xht", ".xhtml" })
   {

      expect_texts(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet\\a_b_c\\Capabilities\\FileAssociations", { { pszExtension, "a_b_c" } });

   }

   for (auto pszScheme : { "ftp", "http", "https", "irc", "mailto", "mms", "news", "nntp", "sms", "smsto", "tel", "urn", "webcal" })
   {

      expect_texts(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet\\a_b_c\\Capabilities\\URLAssociations", { { pszScheme, "a_b_c" } });

   }

   expect_texts(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet\\a_b_c\\Capabilities\\Startmenu", { { "StartMenuInternet", "a_b_c" } });

   expect_texts(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet\\a_b_c\\DefaultIcon", { { "", std::string(program().c_str()) + ",0" } });

   expect_texts(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet\\a_b_c\\InstallInfo",
      { { "HideIconsCommand", strQuoted + " : hide_icons" }, { "ReinstallCommand", strQuoted + " : install" }, { "ShowIconsCommand", strQuoted + " : show_icons" } });

   DWORD dwType = 0;

   std::vector < unsigned char > bytes;

   ASSERT_TRUE(registry_test::stored_value(HKEY_LOCAL_MACHINE, L"Software\\Clients\\StartMenuInternet\\a_b_c\\InstallInfo", L"IconsVisible", dwType, bytes));

   EXPECT_EQ(dwType, (DWORD) REG_DWORD);

   ASSERT_EQ(bytes.size(), 4u);

   EXPECT_EQ(bytes[0], 1);

   expect_texts(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet\\a_b_c\\shell\\open\\command", { { "", strQuoted + " : browser_weather=default" } });

   expect_texts(HKEY_CLASSES_ROOT, "a_b_c", { { "", "a_b_c HTML Document" }, { "AppUserModelId", "Halvern.Vestrel" } });

   expect_texts(HKEY_CLASSES_ROOT, "a_b_c\\Application",
      { { "ApplicationCompany", "" }, { "ApplicationDescription", "" }, { "ApplicationIcon", "" }, { "ApplicationName", "Vestrel Pro" }, { "AppUserModelId", "Halvern.Vestrel" } });

   expect_texts(HKEY_CLASSES_ROOT, "a_b_c\\DefaultIcon", { { "", "" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Classes\\a_b_c", { { "", "a_b_c" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Classes\\a_b_c\\shell\\open\\command", { { "", strQuoted + " \"%1\"" } });

   expect_texts(HKEY_CLASSES_ROOT, ".html\\OpenWithProgids", { { "a_b_c", "" } });

   expect_texts(HKEY_CLASSES_ROOT, ".htm\\OpenWithProgids", { { "a_b_c", "" } });

}


TEST_F(BrowserRegistration, TheUsersChoicesAreTakenOverKeepingAChoiceAlreadyOursAndOneWithoutItsHash)
{

   constexpr const wchar_t * HTTP = L"SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\http\\UserChoice";

   constexpr const wchar_t * HTTPS = L"SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\https\\UserChoice";

   constexpr const wchar_t * HTML = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice";

   registry_test::store_text(HKEY_CURRENT_USER, HTTP, L"ProgId", L"a_b_c");

   registry_test::store_text(HKEY_CURRENT_USER, HTTP, L"Hash", L"ours");

   registry_test::store_text(HKEY_CURRENT_USER, HTTPS, L"ProgId", L"OtherHTML");

   registry_test::store_text(HKEY_CURRENT_USER, HTTPS, L"Hash", L"theirs");

   registry_test::store_text(HKEY_CURRENT_USER, HTML, L"ProgId", L"a_b_");

   m_pnode->register_web_browser();

   for (int iRun = 0; iRun < 2; iRun++)
   {

      expect_texts(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\http\\UserChoice", { { "ProgId", "a_b_c" }, { "Hash", "ours" } });

      expect_texts(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\https\\UserChoice", { { "ProgId", "a_b_c" } });

      EXPECT_FALSE(has_value(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\https\\UserChoice", "Hash")) << iRun;

      expect_texts(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice", { { "ProgId", "a_b_c" } });

      expect_texts(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.htm\\UserChoice", { { "ProgId", "a_b_c" } });

      EXPECT_NO_THROW(m_pnode->register_web_browser()) << "a second run writes the same";

   }

}


TEST_F(BrowserRegistration, AnApplicationWithoutANameRegistersNothing)
{

   m_papplication->m_strAppName.clear();

   EXPECT_THROW(m_pnode->register_web_browser(), ::exception);

   auto names = array_of({ "mp4" });

   EXPECT_THROW(m_pnode->set_file_extension_mime_type(names, names), ::exception);

   EXPECT_FALSE(has_value(HKEY_LOCAL_MACHINE, "Software\\Clients\\StartMenuInternet", "")) << "nothing written below the shared key";

   EXPECT_FALSE(has_value(HKEY_CURRENT_USER, "Software\\Classes\\mp4", ""));

   EXPECT_EQ(m_pnode->release_notices(), 0);

}


TEST_F(BrowserRegistration, FileTypesAreRegisteredForTheUserAndTheShellHearsOfItAfterTheCallReturns)
{

   m_papplication->m_strAppName = "c";

   m_papplication->find_or_add_property("ApplicationName") = ::payload(::string("Vestrel Pro"));

   m_pnode->find_or_add_property("ApplicationRegistryPath") = ::payload(::string("Halvern"));

   auto straExtension = array_of({ "mp4", "mkv" });

   auto straMime = array_of({ "video/mp4", "video/x-matroska" });

   m_pnode->set_file_extension_mime_type(straExtension, straMime);

   EXPECT_EQ(m_pnode->m_taska.size(), 1u) << "the notice started, and held: the call returned before it";

   auto strQuoted = "\"" + std::string(program().c_str()) + "\"";

   expect_texts(HKEY_CURRENT_USER, "Software\\Halvern\\c", { { "", "Vestrel Pro" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Halvern\\c\\DefaultIcon", { { "", std::string(program().c_str()) + ",0" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Halvern\\c\\InstallInfo", { { "ReinstallCommand", strQuoted + " : install" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Halvern\\c\\shell\\open\\command", { { "", strQuoted + " \"%1\"" } });

   expect_texts(HKEY_CURRENT_USER, "SOFTWARE\\RegisteredApplications", { { "c", "Software\\Halvern\\c\\Capabilities" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Halvern\\c\\Capabilities", { { "ApplicationName", "Vestrel Pro" }, { "ApplicationIcon", "" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Halvern\\c\\Capabilities\\FileAssociations", { { ".mp4", "c.mp4" }, { ".mkv", "c.mkv" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Halvern\\c\\Capabilities\\MimeAssociations", { { "video/mp4", "c.mp4" }, { "video/x-matroska", "c.mkv" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Classes\\c\\Application", { { "ApplicationName", "Vestrel Pro" }, { "AppUserModelId", "" } });

   // The open command's class mapping keeps the extension without its dot.
   expect_texts(HKEY_CURRENT_USER, "Software\\Classes\\mp4", { { "", "c.mp4" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Classes\\c.mkv\\shell\\open\\command", { { "", strQuoted + " \"%1\"" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Classes\\.mp4\\OpenWithProgids", { { "c", "" } });

   expect_texts(HKEY_CURRENT_USER, "Software\\Classes\\.mkv\\OpenWithProgids", { { "c", "" } });

   EXPECT_EQ(m_pnode->release_notices(), 1);

}


TEST_F(BrowserRegistration, OnlyTypesWithAMimeTypeAreAssociatedWhicheverListIsShorter)
{

   m_papplication->m_strAppName = "c";

   struct case_t { std::initializer_list < const char * > m_extensions; std::initializer_list < const char * > m_mimes; std::vector < const char * > m_associated; std::vector < const char * > m_opened; };

   const case_t cases[] =
   {
      { {}, {}, {}, {} },
      { { "mp4", "mkv" }, { "video/mp4" }, { "mp4" }, { "mp4", "mkv" } },
      { { "mkv" }, { "video/x-matroska", "video/mp4" }, { "mkv" }, { "mkv" } },
   };

   for (auto & c : cases)
   {

      ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software");

      auto straExtension = array_of(c.m_extensions);

      auto straMime = array_of(c.m_mimes);

      m_pnode->set_file_extension_mime_type(straExtension, straMime);

      for (auto pszExtension : { "mp4", "mkv" })
      {

         bool bAssociated = std::find_if(c.m_associated.begin(), c.m_associated.end(), [&](auto psz) { return strcmp(psz, pszExtension) == 0; }) != c.m_associated.end();

         bool bOpened = std::find_if(c.m_opened.begin(), c.m_opened.end(), [&](auto psz) { return strcmp(psz, pszExtension) == 0; }) != c.m_opened.end();

         auto strDotted = std::string(".") + pszExtension;

         EXPECT_EQ(has_value(HKEY_CURRENT_USER, "Software\\c\\Capabilities\\FileAssociations", strDotted.c_str()), bAssociated) << pszExtension << " of " << c.m_extensions.size();

         EXPECT_EQ(has_value(HKEY_CURRENT_USER, ("Software\\Classes\\" + strDotted + "\\OpenWithProgids").c_str(), "c"), bOpened) << pszExtension << " of " << c.m_extensions.size();

      }

      size_t iMime = 0;

      for (auto pszMime : c.m_mimes)
      {

         EXPECT_EQ(has_value(HKEY_CURRENT_USER, "Software\\c\\Capabilities\\MimeAssociations", pszMime), iMime < c.m_extensions.size()) << pszMime << " of " << c.m_extensions.size();

         iMime++;

      }

      EXPECT_TRUE(has_value(HKEY_CURRENT_USER, "Software\\c\\Capabilities", "ApplicationName")) << "the application's values whatever the lists";

   }

   EXPECT_EQ(m_pnode->release_notices(), 3) << "a notice for every call, empty lists included";

}


TEST_F(BrowserRegistration, ATypeThatIsNotOneNameIsRefusedBeforeAnythingIsWritten)
{

   struct case_t { const char * m_pszExtension; const char * m_pszMime; };

   const case_t cases[] =
   {
      { ".mp4", "video/mp4" },
      { "a\\b", "video/mp4" },
      { "a/b", "video/mp4" },
      { "", "video/mp4" },
      { "mp4", "video\\mp4" },
      { "mp4", "" },
   };

   for (auto & c : cases)
   {

      auto straExtension = array_of({ "ok", c.m_pszExtension });

      auto straMime = array_of({ "text/ok", c.m_pszMime });

      EXPECT_THROW(m_pnode->set_file_extension_mime_type(straExtension, straMime), ::exception) << c.m_pszExtension << " " << c.m_pszMime;

      EXPECT_FALSE(has_value(HKEY_CURRENT_USER, "Software\\a_b_c", "")) << c.m_pszExtension << " " << c.m_pszMime;

   }

   EXPECT_EQ(m_pnode->release_notices(), 0);

}
