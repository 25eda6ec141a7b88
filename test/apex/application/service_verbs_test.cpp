#include "../system/apex_system_fixture.h"

#include "apex/application/application.h"
#include "apex/service/service_handler.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"
#include "veru/object/object.h"
#include "veru/platform/node.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::vector < std::string > g_straServiceCall;


   // Records the service operations asked of the node for the application.
   class service_verbs_node :
      public ::apex_test::recording_node
   {
   public:


      void create_service() override { g_straServiceCall.push_back("node create_service"); }
      void erase_service() override { g_straServiceCall.push_back("node erase_service"); }


   };


   // A handler whose three operations are recorded; the first one keeps the base's rule.
   class service_verbs_handler :
      public ::service_handler
   {
   public:


      void defer_create_service() override
      {

         g_straServiceCall.push_back("handler make service object");

         ::service_handler::defer_create_service();

      }


      void start_service() override { g_straServiceCall.push_back("handler start"); }
      void stop_service() override { g_straServiceCall.push_back("handler stop"); }


   };


   class ServiceVerbs :
      public ::testing::Test,
      public ::apex_test::apex_system_fixture
   {
   public:


      ::pointer < service_verbs_node > m_pnodeVerbs = ::pointer < service_verbs_node >::adopt(new service_verbs_node());
      ::platform::node * m_pnodePrevious = nullptr;


      void SetUp() override
      {

         g_straServiceCall.clear();

         m_pnodePrevious = ::platform::system_node();

         ::platform::set_system_node(m_pnodeVerbs);

         m_papplication->m_pcontext = m_papplication;

         m_psystem->m_pfactoryProcess->add_factory_item < service_verbs_handler, ::service_handler >();

      }


      void TearDown() override
      {

         ::platform::set_system_node(m_pnodePrevious);

         m_papplication->m_pservicehandler.release();

         m_papplication->m_pcontext = nullptr;

      }


      // The process's own command line with the options, or a request from elsewhere.
      ::pointer < ::request > request_of(std::initializer_list < const char * > straVerb, ::enum_command ecommand = ::e_command_file_open, bool bOwnCommandLine = true)
      {

         auto prequest = ::pointer < ::request >::adopt(new ::request());

         prequest->m_ecommand = ecommand;

         prequest->m_bFromProcessCommandLine = bOwnCommandLine;

         for (auto pszVerb : straVerb)
         {

            prequest->properties().get_or_add_property(pszVerb) = true;

         }

         return prequest;

      }


      void give_handler()
      {

         m_papplication->m_pservicehandler = ::pointer < ::service_handler >::adopt(new service_verbs_handler());

         m_papplication->m_pservicehandler->m_pcontext = m_papplication;

      }


   };


} // namespace


TEST_F(ServiceVerbs, FirstVerbPresentDecides)
{

   struct case_t { const char * pszName; std::initializer_list < const char * > straVerb; bool bHandler; std::vector < std::string > straCall; };

   const case_t cases[] =
   {
      { "create and erase", { "create_service", "erase_service" }, false, { "node create_service" } },
      { "create with a handler", { "create_service" }, true, { "node create_service", "handler start" } },
      { "erase", { "erase_service", "service" }, true, { "node erase_service" } },
      { "stop before erase", { "stop_service", "erase_service" }, true, { "handler stop" } },
      { "stop without a handler", { "stop_service" }, false, {} },
      { "service", { "service" }, true, { "handler make service object" } },
      { "start without a handler", { "start_service" }, false, {} },
   };

   for (const auto & c : cases)
   {

      g_straServiceCall.clear();

      m_papplication->m_pservicehandler.release();

      if (c.bHandler)
      {

         give_handler();

      }

      auto prequest = request_of(c.straVerb);

      // The apex layer makes no service object: starting throws after its first step.
      try
      {

         m_papplication->service_verbs(prequest);

      }
      catch (const ::exception &)
      {

      }

      EXPECT_EQ(c.straCall, g_straServiceCall) << c.pszName;

   }

   // A handler that holds its service object starts it.
   for (auto pszVerb : { "start_service", "service" })
   {

      g_straServiceCall.clear();

      give_handler();

      m_papplication->m_pservicehandler->m_pservice = ::pointer < ::object >::adopt(new ::object());

      m_papplication->service_verbs(request_of({ pszVerb }));

      EXPECT_EQ(g_straServiceCall, (std::vector < std::string >{ "handler make service object", "handler start" })) << pszVerb;

   }

}


TEST_F(ServiceVerbs, EmptyValuesAreNoVerb)
{

   give_handler();

   for (auto etype : { ::e_payload_new, ::e_payload_null, ::e_payload_no_rank })
   {

      g_straServiceCall.clear();

      auto prequest = request_of({});

      prequest->properties().get_or_add_property("stop_service").set_kind(etype, false);

      m_papplication->service_verbs(prequest);

      EXPECT_TRUE(g_straServiceCall.empty()) << (int) etype;

   }

}


TEST_F(ServiceVerbs, WithoutVerbsOnlyTheStartedApplicationMakesItsHandler)
{

   struct case_t { const char * pszName; ::enum_command ecommand; bool bHandler; };

   const case_t cases[] =
   {
      { "started, handler present", ::e_command_application_started, true },
      { "file open", ::e_command_file_open, false },
      { "file new", ::e_command_file_new, false },
      { "initial request", ::e_command_application_request, false },
   };

   for (const auto & c : cases)
   {

      g_straServiceCall.clear();

      m_papplication->m_pservicehandler.release();

      if (c.bHandler)
      {

         give_handler();

      }

      auto phandlerBefore = m_papplication->m_pservicehandler.m_p;

      m_papplication->service_verbs(request_of({}, c.ecommand));

      EXPECT_TRUE(g_straServiceCall.empty()) << c.pszName;

      EXPECT_EQ(phandlerBefore, m_papplication->m_pservicehandler.m_p) << c.pszName;

   }

}


TEST_F(ServiceVerbs, StartedApplicationKeepsTheHandlerWhoseServiceCannotBeMade)
{

   auto prequest = request_of({}, ::e_command_application_started);

   EXPECT_THROW(m_papplication->service_verbs(prequest), ::exception) << "no layer of this program makes a service object";

   ASSERT_NE(nullptr, dynamic_cast < service_verbs_handler * >(m_papplication->m_pservicehandler.m_p)) << "made through the factory, and kept";

   EXPECT_EQ(std::vector < std::string >({ "handler make service object" }), g_straServiceCall);

   g_straServiceCall.clear();

   m_papplication->service_verbs(prequest);

   EXPECT_TRUE(g_straServiceCall.empty()) << "a second started request finds the handler";

}


TEST_F(ServiceVerbs, StartedApplicationWithoutAHandlerItemNamesTheMissingType)
{

   // The application's own factory, which has no handler item.
   class factoryless_application :
      public ::apex::application
   {
   public:

      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

      ::factory::factory * factory_map() override { return m_pfactory; }

   };

   auto papplication = ::pointer < factoryless_application >::adopt(new factoryless_application());

   try
   {

      papplication->service_verbs(request_of({}, ::e_command_application_started));

      ADD_FAILURE() << "a handler made without a factory item";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ("No factory for type : 'service_handler'", exception.m_strMessage.c_str());

   }

   EXPECT_FALSE(papplication->m_pservicehandler);

   EXPECT_TRUE(g_straServiceCall.empty());

}


TEST_F(ServiceVerbs, VerbsFromElsewhereThanTheOwnCommandLineAreIgnored)
{

   give_handler();

   for (auto pszVerb : { "create_service", "erase_service", "start_service", "stop_service", "service" })
   {

      g_straServiceCall.clear();

      m_papplication->service_verbs(request_of({ pszVerb }, ::e_command_file_open, false));

      EXPECT_TRUE(g_straServiceCall.empty()) << pszVerb;

   }

}


TEST_F(ServiceVerbs, NoApplicationOfThisProgramRunsAsAService)
{

   EXPECT_FALSE(m_papplication->runs_as_service());

   EXPECT_FALSE(m_papplication->is_service());

   EXPECT_FALSE(m_papplication->service_needs_current_user());

   auto pservice = ::pointer < ::particle >::adopt(new ::object());

   m_papplication->create_service_object(pservice);

   EXPECT_FALSE(pservice) << "an object the caller held is let go";

}


TEST(ServiceName, NodeNamesOnlyAServiceOfANamedApplication)
{

   struct case_t { const char * pszAppId; const char * pszName; bool bService; const char * pszServiceName; };

   const case_t cases[] =
   {
      { "Halvern/VestrelPro", "Vestrel LED Pro", true, "Halvern-VestrelPro" },
      { "Halvern\\Tools/Wall", "Wall", true, "Halvern-Tools-Wall" },
      { "Halvern/VestrelPro", "", true, "" },
      { "Halvern/VestrelPro", "ZV8", true, "" },
      { "Halvern/VestrelPro", "Vestrel LED Pro", false, "" },
   };

   class named_application :
      public ::platform::application
   {
   public:

      bool m_bService = false;

      bool is_service() override { return m_bService; }

   };

   for (const auto & c : cases)
   {

      auto papplication = ::pointer < named_application >::adopt(new named_application());

      papplication->m_strAppId = c.pszAppId;

      papplication->m_strAppName = c.pszName;

      papplication->m_bService = c.bService;

      auto pnode = ::pointer < ::platform::node >::adopt(new ::platform::node());

      pnode->m_pcontext = papplication;

      EXPECT_STREQ(c.pszServiceName, pnode->application_service_name().c_str()) << c.pszAppId << " " << c.pszName;

      if (!*c.pszServiceName)
      {

         EXPECT_THROW(pnode->erase_service(), ::exception) << c.pszName;

         EXPECT_THROW(pnode->start_service(), ::exception) << c.pszName;

      }

      pnode->m_pcontext = nullptr;

   }

}
