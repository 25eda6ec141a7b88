#include "../apex_layer_fixture.h"

#include "apex/system/shell_launcher.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"
#include "veru/payload/payload.h"
#include "veru/platform/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   struct host_launch_record
   {

      std::string m_strFile;
      std::string m_strParameters;
      std::string m_strOperation;
      std::string m_strDirectory;
      int m_iShow;
      long long m_iTimeoutSeconds;
      bool m_bWindow;

   };


   std::vector < host_launch_record > & launches()
   {
      static std::vector < host_launch_record > s_recorda;
      return s_recorda;
   }


   // Records what it was asked to start instead of starting a host that is not installed.
   class host_recording_launcher :
      public ::apex::shell_launcher
   {
   public:

      void launch() override
      {
         launches().push_back({ ::apex_test::text_of(m_pathFile), ::apex_test::text_of(m_strParameters), ::apex_test::text_of(m_strOperation),
            ::apex_test::text_of(m_pathDirectory), m_iShow, m_timeTimeout.m_iSecond, m_hwnd != nullptr });
      }

   };


   class request_recording_session :
      public ::platform::session
   {
   public:

      std::vector < ::pointer < ::request > > m_requesta;

      void on_request(::request * prequest) override { m_requesta.push_back(prequest); }

   };


   class instance_assurance_fixture :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      instance_assurance_fixture()
      {
         launches().clear();
         m_psystem->m_pfactoryProcess->add_factory_item < host_recording_launcher, ::apex::shell_launcher >();
      }

      // Where the store keeps its "app.exe" for this node's build.
      std::string host_folder()
      {
         auto pdirectorysystem = m_psystem->directory_system();
         return ::apex_test::text_of(pdirectorysystem->store_app(m_pnode->build_platform(), m_pnode->build_configuration()).folder());
      }

   };


} // namespace


TEST_F(instance_assurance_fixture, without_a_running_instance_the_host_is_launched_with_the_named_options)
{

   struct case_t { bool m_bGlobal; const char * m_pszApp; const char * m_pszIdentifier; const char * m_pszExecutable; const char * m_pszParameters; };

   const case_t casea[] =
   {
      { false, "t", "", "app.exe", ": app=t" },
      { false, "tools/viewer", "7", "app.exe", ": app=tools/viewer local_mutex_id=\"7\"" },
      { true, "a.b-c", "7", "a.b-capp.exe", ": global_mutex_id=\"7\"" },
      { true, "a.b-c", "", "a.b-capp.exe", "" },
   };

   for (auto & c : casea)
   {

      launches().clear();

      bool bRunning = c.m_bGlobal ? m_psystem->assert_running_global(c.m_pszApp, c.m_pszIdentifier) : m_psystem->assert_running_local(c.m_pszApp, c.m_pszIdentifier);

      EXPECT_FALSE(bRunning) << c.m_pszApp;

      ASSERT_EQ(launches().size(), 1u) << c.m_pszApp;

      auto & launch = launches()[0];

      ::file::path pathExpected(host_folder().c_str());

      EXPECT_EQ(launch.m_strFile, ::apex_test::text_of(pathExpected / c.m_pszExecutable)) << c.m_pszApp;
      EXPECT_EQ(launch.m_strParameters, c.m_pszParameters) << c.m_pszApp;
      EXPECT_EQ(launch.m_strOperation, "");
      EXPECT_EQ(launch.m_strDirectory, "");
      EXPECT_EQ(launch.m_iShow, 1);
      EXPECT_EQ(launch.m_iTimeoutSeconds, 60);
      EXPECT_FALSE(launch.m_bWindow);

   }

   EXPECT_NE(host_folder().find("zv8 Store"), std::string::npos) << host_folder();

}


TEST_F(instance_assurance_fixture, a_text_or_identifier_that_could_add_arguments_or_leave_the_host_folder_launches_nothing)
{

   struct case_t { const char * m_pszApp; const char * m_pszIdentifier; };

   const case_t casea[] =
   {
      { "a\"b", "" },
      { "a b", "" },
      { "..\\x", "" },
      { "../x", "" },
      { "a/../../x", "" },
      { "/abs", "" },
      { "", "" },
      { "t", "7\" x=\"1" },
      { "t", "7 8" },
      { "t", ".." },
   };

   for (auto & c : casea)
   {

      for (bool bGlobal : { false, true })
      {

         long long iStatus = 0;

         try
         {
            bGlobal ? m_psystem->assert_running_global(c.m_pszApp, c.m_pszIdentifier) : m_psystem->assert_running_local(c.m_pszApp, c.m_pszIdentifier);
         }
         catch (const ::exception & exception)
         {
            iStatus = exception.m_estatus.as_i64();
         }

         EXPECT_EQ(iStatus, ::e_status(::error_bad_argument).as_i64()) << c.m_pszApp << " | " << c.m_pszIdentifier;

      }

   }

   EXPECT_TRUE(launches().empty());

}


TEST_F(instance_assurance_fixture, a_file_open_request_reaches_the_main_session_with_the_paths_and_the_application_id)
{

   m_psystem->post_file_open_request(::payload("D:\\walls\\red.hvnx")) ;

   auto psession = ::pointer < request_recording_session >::adopt(new request_recording_session());

   m_papplication->m_strAppId = "vestrel/led_pro";

   m_psystem->set_session(0, psession);

   m_psystem->post_file_open_request(::payload("D:\\walls\\red.hvnx"));

   ASSERT_EQ(psession->m_requesta.size(), 1u) << "only the request made with a main session";

   auto & prequest = psession->m_requesta[0];

   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_open);
   EXPECT_EQ((int) prequest->m_ecommand, 5);
   EXPECT_EQ(::apex_test::text_of(prequest->m_payloadFile.as_string()), "D:\\walls\\red.hvnx");
   EXPECT_EQ(::apex_test::text_of(prequest->m_strAppId), "vestrel/led_pro");
   EXPECT_TRUE(prequest->m_bDirect);

   // A system without an application of its own still asks the session, for no application.
   auto papplication = m_psystem->m_papplication;

   m_psystem->m_papplication.release();

   m_psystem->post_file_open_request(::payload("D:\\walls\\blue.hvnx"));

   m_psystem->m_papplication = papplication;

   ASSERT_EQ(psession->m_requesta.size(), 2u);

   EXPECT_TRUE(psession->m_requesta[1]->m_strAppId.is_empty());

   m_psystem->erase_session(0);

}
