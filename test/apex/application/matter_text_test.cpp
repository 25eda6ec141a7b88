#include "../apex_layer_fixture.h"

#include "apex/service/service_handler.h"
#include "veru/file/directory_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // The matter search's answer is a file of the test; the asked paths are kept.
   class found_matter_directory_context :
      public ::directory_context
   {
   public:

      std::vector < std::string > m_straAsked;
      ::file::path m_pathFound;

      ::file::path matter_path(const ::file::path & path) override
      {
         m_straAsked.push_back(text_of(path));
         return m_pathFound;
      }

   };


   class user_directory_system :
      public ::apex_test::config_directory_system
   {
   public:

      ::file::path m_pathUser;

      ::file::path user() override { return m_pathUser; }

   };


   class MatterText :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < user_directory_system > m_puserdirectory = ::pointer < user_directory_system >::adopt(new user_directory_system());

      MatterText()
      {
         std::filesystem::create_directories(m_folder.m_path / "user" / "config" / "system");
         m_puserdirectory->m_pathUser = m_folder.path("user");
         m_puserdirectory->m_pathConfig = m_folder.path("config");
         m_puserdirectory->m_ppathsystem = m_psystem->m_ppathsystem;
         m_papplication->m_pdirectorysystem = m_puserdirectory;
      }

      void write_ignition(const std::string & strText)
      {
         std::ofstream(m_folder.m_path / "user" / "config" / "system" / "ignition_server.txt", std::ios::binary) << strText;
      }

   };


} // namespace


TEST_F(MatterText, ReadsTheFileTheMatterSearchFinds)
{

   std::ofstream(m_folder.m_path / "greeting.txt", std::ios::binary) << "hello matter";

   auto pdirectorycontext = ::pointer < found_matter_directory_context >::adopt(new found_matter_directory_context());
   pdirectorycontext->m_pathFound = m_folder.path("greeting.txt");
   auto pdirectorycontextPrevious = m_papplication->m_pdirectorycontext;
   m_papplication->m_pdirectorycontext = pdirectorycontext;

   ::string strText;
   auto & strAnswer = m_papplication->get_matter_text(strText, "html", "greeting.txt");

   EXPECT_EQ(&strAnswer, &strText);
   EXPECT_EQ(text_of(strText), "hello matter");
   ASSERT_EQ(pdirectorycontext->m_straAsked.size(), 1u);
   EXPECT_EQ(pdirectorycontext->m_straAsked[0], text_of(::file::path("html") / "greeting.txt"));

   m_papplication->m_pdirectorycontext = pdirectorycontextPrevious;

}


TEST_F(MatterText, TheInstallerServerComesFromTheIgnitionFile)
{

   EXPECT_FALSE(m_papplication->installer_server_query()) << "no file, no error, no service handler";
   EXPECT_TRUE(m_papplication->m_strInstallerServer.is_empty());

   write_ignition("");
   EXPECT_FALSE(m_papplication->installer_server_query());
   EXPECT_TRUE(m_papplication->m_strInstallerServer.is_empty()) << "an empty file names no server";

   write_ignition("installer.example.test:8443\r\n");
   EXPECT_FALSE(m_papplication->installer_server_query());
   EXPECT_EQ(text_of(m_papplication->m_strInstallerServer), "https://installer.example.test:8443/api/qvzignition");

   m_papplication->m_pservicehandler = ::pointer < ::service_handler >::adopt(new ::service_handler());
   EXPECT_TRUE(m_papplication->installer_server_query()) << "the answer is whether the service handler is held";
   m_papplication->m_pservicehandler.release();

}
