#if defined(_WIN32)

#include "node_windows/file/directory_system.h"
#include "node_windows/node/node.h"
#include "../../veru/file/temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


void veru_windows_common_factory(::factory::factory * pfactory);
void node_windows_factory(::factory::factory * pfactory);


namespace
{


   // The user's roaming folder inside the test's folder, so that the settings folder is too.
   class onedrive_directory_system :
      public ::veru_windows::directory_system
   {
   public:


      ::file::path m_pathRoamingTest;


      ::file::path roaming_app_data() override { return m_pathRoamingTest; }


   };


   enum enum_known_onedrive
   {
      e_known_onedrive_none,
      e_known_onedrive_missing,
      e_known_onedrive_folder,
   };


   // The system's known-folder answer as the case asks; Wine knows no OneDrive folder, so
   // the real lookup is the "none" case.
   class known_onedrive_node :
      public ::node_windows::node
   {
   public:


      enum_known_onedrive m_eknown = e_known_onedrive_none;
      ::file::path m_pathKnown;
      int m_iLookups = 0;


      ::file::path onedrive_known_folder() override
      {

         m_iLookups++;

         if (m_eknown == e_known_onedrive_none)
         {

            return ::node_windows::node::onedrive_known_folder();

         }

         return m_pathKnown;

      }


   };


   // A system with the Windows services and an application whose folders lie in a
   // temporary folder; the node's context is the application.
   class onedrive_fixture :
      public ::testing::Test
   {
   public:


      ::temporary_folder m_folder{ "vestrel_onedrive_" };
      ::pointer < ::platform::system > m_psystem;
      ::pointer < onedrive_directory_system > m_pdirectorysystem;
      ::pointer < ::platform::application > m_papplication;
      ::pointer < known_onedrive_node > m_pnode;


      void SetUp() override
      {

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

         ::veru_windows_common_factory(m_psystem->m_pfactoryProcess);

         ::node_windows_factory(m_psystem->m_pfactoryProcess);

         m_psystem->create_file_services();

         m_pdirectorysystem = ::pointer < onedrive_directory_system >::adopt(new onedrive_directory_system());

         m_pdirectorysystem->m_pathRoamingTest = m_folder.path("roaming");

         m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

         m_papplication->m_pdirectorysystem = m_pdirectorysystem;

         // An application is its own context, as the system's run makes it.
         m_papplication->m_pcontext = m_papplication;

         m_pnode = ::pointer < known_onedrive_node >::adopt(new known_onedrive_node());

         m_pnode->m_pcontext = m_papplication;

      }


      void TearDown() override
      {

         m_pnode->m_pcontext = nullptr;

         m_papplication->m_pcontext = nullptr;

      }


      std::filesystem::path settings_text_path()
      {

         auto pathSettings = m_papplication->get_directory_context()->settings_folder();

         EXPECT_FALSE(pathSettings.is_empty());

         std::filesystem::path path((const char8_t *) pathSettings.c_str());

         std::filesystem::create_directories(path);

         return path / "onedrive.txt";

      }


      void write_settings_text(const std::string & str)
      {

         std::ofstream stream(settings_text_path(), std::ios::binary | std::ios::trunc);

         stream << str;

      }


   };


   std::string onedrive_text(const ::file::path & path)
   {

      return std::string(path.c_str(), (size_t) path.length());

   }


} // namespace


TEST_F(onedrive_fixture, TheKnownFolderWinsThenTheSettingsTextThenNothing)
{

   std::filesystem::create_directories(m_folder.m_path / "known");

   std::filesystem::create_directories(m_folder.m_path / "named");

   m_folder.write("plain.txt", "x");

   struct case_t
   {
      enum_known_onedrive m_eknown;
      const char * m_pszKnown;
      // null: no "onedrive.txt".
      const char * m_pszText;
      const char * m_pszExpected;
   };

   const case_t casea[] =
   {
      { e_known_onedrive_folder, "known", "named", "known" },
      { e_known_onedrive_folder, "known", nullptr, "known" },
      { e_known_onedrive_missing, "gone", "named", "named" },
      { e_known_onedrive_none, "", " \t named\r\n", "named" },
      { e_known_onedrive_none, "", "plain.txt", "" },
      { e_known_onedrive_none, "", "gone", "" },
      { e_known_onedrive_none, "", " \r\n", "" },
      { e_known_onedrive_none, "", "", "" },
      { e_known_onedrive_none, "", nullptr, "" },
   };

   for (auto & c : casea)
   {

      std::filesystem::remove(settings_text_path());

      if (c.m_pszText)
      {

         std::string strText(c.m_pszText);

         auto iName = strText.find_first_not_of(" \t\r\n");

         if (iName != std::string::npos)
         {

            auto iEnd = strText.find_last_not_of(" \t\r\n") + 1;

            strText = strText.substr(0, iName) + onedrive_text(m_folder.path(strText.substr(iName, iEnd - iName).c_str())) + strText.substr(iEnd);

         }

         write_settings_text(strText);

      }

      m_pnode->m_eknown = c.m_eknown;

      m_pnode->m_pathKnown = m_folder.path(c.m_pszKnown);

      // What an earlier run found is cleared first.
      m_pnode->m_bOneDrivePresent = true;

      m_pnode->m_pathOneDrive = m_folder.path("stale");

      m_pnode->m_bOneDriveChecked = false;

      m_pnode->detect_onedrive();

      const std::string strExpected = *c.m_pszExpected ? onedrive_text(m_folder.path(c.m_pszExpected)) : std::string();

      auto strCase = std::string("known ") + c.m_pszKnown + ", text " + (c.m_pszText ? c.m_pszText : "(none)");

      EXPECT_EQ(onedrive_text(m_pnode->m_pathOneDrive), strExpected) << strCase;

      EXPECT_EQ(m_pnode->m_bOneDrivePresent, !strExpected.empty()) << strCase;

      EXPECT_TRUE(m_pnode->m_bOneDriveChecked) << strCase;

   }

   EXPECT_EQ(m_pnode->m_iLookups, (int) (sizeof(casea) / sizeof(casea[0])));

}


TEST_F(onedrive_fixture, WithoutAContextNothingIsFoundAndNothingThrows)
{

   m_pnode->m_pcontext = nullptr;

   m_pnode->m_eknown = e_known_onedrive_missing;

   m_pnode->m_pathKnown = m_folder.path("gone");

   m_pnode->m_bOneDrivePresent = true;

   EXPECT_NO_THROW(m_pnode->detect_onedrive());

   EXPECT_TRUE(m_pnode->m_pathOneDrive.is_empty());

   EXPECT_FALSE(m_pnode->m_bOneDrivePresent);

   EXPECT_TRUE(m_pnode->m_bOneDriveChecked);

}


#endif
