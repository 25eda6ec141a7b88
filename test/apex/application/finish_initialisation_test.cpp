#include "../apex_layer_fixture.h"

#include "apex/node/file_associations.h"
#include "apex/node/node.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


   using ::apex_test::roaming_directory_system;


   // An apex node that keeps what it is asked to register.
   class association_node :
      public ::apex::node
   {
   public:

      std::vector < std::string > m_straRegistered;
      bool m_bThrow = false;

      void register_file_associations(const ::string_array & straExtension, const ::string_array & straMimeType) override
      {
         for (::collection::index i = 0; i < straExtension.size(); i++)
         {
            m_straRegistered.push_back(std::string(straExtension[i].c_str()) + "=" + straMimeType[i].c_str());
         }
         if (m_bThrow)
         {
            throw ::exception(::error_failed, "registry");
         }
      }

   };


   class project_types :
      public ::apex::file_associations
   {
   public:

      void list_file_associations(::string_array & straExtension, ::string_array & straMimeType) override
      {
         straExtension.add("hvnx");
         straMimeType.add("application/x-hvnx");
      }

   };


   // The application's hooks of the node registration, with the system's say given by the test.
   class registering_application :
      public ::apex::application
   {
   public:

      bool m_bSystemSays = false;
      bool m_bPostInstanceRegistration = false;
      int m_iRegistrations = 0;
      ::apex::file_associations * m_passociations = nullptr;

      bool post_instance_registration() override { return m_bPostInstanceRegistration; }
      bool system_allows_node_registration() override { return m_bSystemSays; }
      void register_with_node() override { m_iRegistrations++; }
      ::apex::file_associations * file_association_source() override { return m_passociations; }

   };


   class FinishInitialisation :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < registering_application > m_pregistering = ::pointer < registering_application >::adopt(new registering_application());
      ::pointer < roaming_directory_system > m_proaming = ::pointer < roaming_directory_system >::adopt(new roaming_directory_system());
      ::pointer < association_node > m_passociationnode = ::pointer < association_node >::adopt(new association_node());

      FinishInitialisation()
      {
         std::filesystem::create_directories(m_folder.m_path / "config" / "vestrel" / "tool");
         std::filesystem::create_directories(m_folder.m_path / "roaming");
         m_proaming->m_pathConfig = m_folder.path("config");
         m_proaming->m_pathRoaming = m_folder.path("roaming");
         m_proaming->m_ppathsystem = m_psystem->m_ppathsystem;
         m_pregistering->m_pdirectorysystem = m_proaming;
         m_psystem->m_pfilesystem->m_pdirectorysystem = m_proaming;
         m_pregistering->m_strAppId = "vestrel/tool";
         m_passociationnode->m_pcontext = m_pregistering;
         m_psystem->m_pnode = m_passociationnode;
      }

      ~FinishInitialisation() override
      {
         m_psystem->m_pnode = m_pnode;
         m_psystem->m_pfilesystem->m_pdirectorysystem = m_pdirectorysystem;
         m_passociationnode->finalize();
         m_pregistering->finalize_services();
      }

      void write_settings(const std::string & strText)
      {
         m_folder.write("config/vestrel/tool/http.network_payload", strText);
      }

      ::property_set & http_properties()
      {
         return m_pregistering->get_file_context()->http_service()->properties();
      }

   };


} // namespace


TEST_F(FinishInitialisation, HttpSettingsFile_MergesMembersUpToTheFirstFault)
{

   struct case_t { const char * m_pszText; const char * m_pszSet; };
   const case_t casea[] =
   {
      { "{\"proxy\":\"p\",\"timeout\":30}", "proxy=p;timeout=30;" },
      { " \t\r\n[1]", "" },
      { "{\"a\":1;\"b\":2}", "a=1;" },
      { "{}", "" },
      { "", "" },
   };

   for (auto & c : casea)
   {
      http_properties().clear();
      write_settings(c.m_pszText);

      EXPECT_TRUE(m_pregistering->finish_initialisation()) << c.m_pszText;

      std::string strSet;
      for (::collection::index i = 0; i < http_properties().size(); i++)
      {
         auto & property = http_properties().property_at(i);
         strSet += std::string(property.m_atom.as_string().c_str()) + "=" + property.as_string().c_str() + ";";
      }

      EXPECT_EQ(strSet, c.m_pszSet) << c.m_pszText;
   }

}


TEST_F(FinishInitialisation, HttpSettingsFile_ReplacesAnExistingPropertyAndAMissingFileChangesNothing)
{

   http_properties().set_property("timeout", 5);
   http_properties().set_property("kept", "k");

   EXPECT_TRUE(m_pregistering->finish_initialisation()) << "no file";
   EXPECT_EQ(http_properties().size(), 2);

   write_settings("{\"timeout\":30}");

   m_pregistering->finish_initialisation();

   EXPECT_EQ(http_properties().size(), 2) << "replaced, not appended";
   EXPECT_EQ(http_properties().find_property("timeout")->as_int64(), 30);
   EXPECT_STREQ(http_properties().get_string("kept").c_str(), "k");

}


TEST_F(FinishInitialisation, LastRunRecord_NamesThisProgramOnEveryStart)
{

   auto path = m_folder.m_path / "roaming" / "vestrel" / "tool" / "last_run_path.txt";

   for (int iStart = 0; iStart < 2; iStart++)
   {
      std::filesystem::remove(path);

      m_pregistering->finish_initialisation();

      ASSERT_TRUE(std::filesystem::exists(path)) << "start " << iStart;
      std::ifstream stream(path, std::ios::binary);
      std::string strText((std::istreambuf_iterator < char >(stream)), {});
      EXPECT_EQ(strText, ::apex_test::text_of(m_pregistering->get_file_system()->module_path())) << "start " << iStart;
   }

}


TEST_F(FinishInitialisation, AnIdLeavingItsFolders_ReadsNoSettingsAndRecordsNoLastRun)
{

   // "config/<id>" and "roaming/<id>" both land in "outside" for these ids.
   std::filesystem::create_directories(m_folder.m_path / "outside");
   m_folder.write("outside/http.network_payload", "{\"proxy\":\"p\"}");

   const char * pszaId[] = { "../outside", "vestrel/../../outside", "..\\outside" };

   for (auto pszId : pszaId)
   {
      m_pregistering->m_strAppId = pszId;
      http_properties().clear();
      std::filesystem::remove(m_folder.m_path / "outside" / "last_run_path.txt");

      m_pregistering->finish_initialisation();

      EXPECT_EQ(http_properties().size(), 0) << pszId;
      EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "outside" / "last_run_path.txt")) << pszId;
   }

   m_pregistering->m_strAppId = "vestrel/tool";

}


TEST_F(FinishInitialisation, NodeRegistration_FollowsTheSystemAndTheTwoSwitches)
{

   struct case_t { bool m_bSystem; bool m_bFirst; bool m_bSecond; bool m_bCalled; };
   const case_t casea[] =
   {
      { false, false, true, false },
      { true, false, true, false },
      { true, true, true, true },
      { true, true, false, false },
      { true, false, false, false },
      { false, false, false, true },
      { false, true, true, true },
      { false, true, false, true },
   };

   for (auto & c : casea)
   {
      m_pregistering->m_bSystemSays = c.m_bSystem;
      m_pregistering->m_bNodeRegistrationFirst = c.m_bFirst;
      m_pregistering->m_bNodeRegistrationSecond = c.m_bSecond;
      m_pregistering->m_iRegistrations = 0;

      m_pregistering->finish_initialisation();

      EXPECT_EQ(m_pregistering->m_iRegistrations, c.m_bCalled ? 1 : 0) << c.m_bSystem << c.m_bFirst << c.m_bSecond;
   }

   // A registration posted by the instance ends the step there: no node registration, no types.
   project_types types;
   m_pregistering->m_passociations = &types;
   m_pregistering->m_bPostInstanceRegistration = true;
   m_pregistering->m_iRegistrations = 0;
   EXPECT_TRUE(m_pregistering->finish_initialisation());
   EXPECT_EQ(m_pregistering->m_iRegistrations, 0);
   EXPECT_TRUE(m_passociationnode->m_straRegistered.empty());
   m_pregistering->m_passociations = nullptr;

   ::apex::application applicationDefault;
   EXPECT_FALSE(applicationDefault.m_bNodeRegistrationFirst);
   EXPECT_TRUE(applicationDefault.m_bNodeRegistrationSecond);
   EXPECT_FALSE(applicationDefault.post_instance_registration()) << "no layer here posts one";
   EXPECT_FALSE(applicationDefault.system_allows_node_registration()) << "no system here has a say";

}


TEST_F(FinishInitialisation, FileAssociations_ReachTheNodeAndItsFailureIsDropped)
{

   project_types types;
   m_pregistering->m_passociations = &types;
   m_passociationnode->m_bThrow = true;

   EXPECT_TRUE(m_pregistering->finish_initialisation());

   ASSERT_EQ(m_passociationnode->m_straRegistered.size(), 1u);
   EXPECT_EQ(m_passociationnode->m_straRegistered[0], "hvnx=application/x-hvnx");

}
