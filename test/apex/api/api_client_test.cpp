#include "../geo/roaming_folder_system.h"
#include "../system/apex_system_fixture.h"
#include "../system/library_beside_program.h"
#include "../../veru/file/temporary_folder.h"

#include "apex/api/api.h"
#include "apex/api/api_client.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/platform/factory_registration.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // What the scripted implementation does and what it was asked: one script per test.
   struct api_script
   {
      bool m_bThrowInitialize = false;
      bool m_bThrowDeferredStart = false;
      bool m_bReadyAfterInitialize = true;
      // An initialise waits (at most a second) for another one to begin beside it.
      bool m_bInitialiseWaitsForAnother = false;
      int m_iInitialising = 0;
      std::mutex m_mutex;
      std::condition_variable m_condition;
      std::string m_strAccountName;
      std::vector < std::string > m_straCall;
      std::string m_strProfilePath;
      std::string m_strProfilesFolder;
   };


   api_script * g_papiscript = nullptr;


   // An implementation of the "api" component built into the test ("api" / "scripted").
   class scripted_api :
      public ::api
   {
   public:

      void initialize_api(::api_client *, const ::file::path & pathProfile, const ::scoped_string & scopedstrStart) override
      {
         if (g_papiscript->m_bInitialiseWaitsForAnother)
         {
            std::unique_lock lock(g_papiscript->m_mutex);
            g_papiscript->m_iInitialising++;
            g_papiscript->m_condition.notify_all();
            g_papiscript->m_condition.wait_for(lock, std::chrono::seconds(1), [] { return g_papiscript->m_iInitialising >= 2; });
         }
         std::lock_guard lockCalls(g_papiscript->m_mutex);
         g_papiscript->m_straCall.push_back("initialize " + std::string(::string(scopedstrStart).c_str()));
         g_papiscript->m_strProfilePath = ::string(pathProfile).c_str();
         if (g_papiscript->m_bThrowInitialize)
         {
            throw ::exception(::error_failed, ::error_code_array(), "initialize refused");
         }
         m_bReady = g_papiscript->m_bReadyAfterInitialize;
      }

      ::string get_account_name() override
      {
         return g_papiscript->m_strAccountName.c_str();
      }

      void set_profiles_folder(const ::file::path & pathProfiles) override
      {
         g_papiscript->m_strProfilesFolder = ::string(pathProfiles).c_str();
      }

      void defer_start_api() override
      {
         g_papiscript->m_straCall.push_back("defer_start");
         if (g_papiscript->m_bThrowDeferredStart)
         {
            throw ::exception(::error_failed, ::error_code_array(), "start refused");
         }
      }

      void on_api_start_handover(::api_client *, const ::scoped_string & scopedstrRequest, ::property_set &) override
      {
         g_papiscript->m_straCall.push_back("handover " + std::string(::string(scopedstrRequest).c_str()));
      }

      ::payload get_payload(const ::scoped_string & scopedstrRequest, ::property_set &) override
      {
         std::lock_guard lockCalls(g_papiscript->m_mutex);
         g_papiscript->m_straCall.push_back("payload " + std::string(::string(scopedstrRequest).c_str()));
         return ::string("answer");
      }

      ::memory get_memory(const ::scoped_string & scopedstrRequest, ::property_set &) override
      {
         g_papiscript->m_straCall.push_back("memory " + std::string(::string(scopedstrRequest).c_str()));
         return ::memory("bytes", 5);
      }

   };


   void api_scripted_factory(::factory::factory * pfactory)
   {
      pfactory->add_factory_item < scripted_api, ::api >();
   }


   ::factory_registration g_registrationApiScripted{ "api_scripted", &api_scripted_factory, nullptr };


   const bool g_bApiScriptedLinked = []
   {
      ::link_factory_registration(&g_registrationApiScripted);
      return true;
   }();


   class ApiClient :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_api_client" };
      ::pointer < ::geo_test::roaming_folder_system > m_pdirectorysystem;
      ::pointer < ::api_client > m_papiclient = ::pointer < ::api_client >::adopt(new ::api_client());
      api_script m_script;
      ::property_set m_set;

      void SetUp() override
      {
         g_papiscript = &m_script;
         m_pdirectorysystem = ::geo_test::use_roaming_folder(m_fixture, m_folder.m_path);
         m_papiclient->initialize(m_fixture.m_papplication);
      }

      void TearDown() override
      {
         m_papiclient.release();
         m_fixture.m_papplication->m_pcontext = nullptr;
         g_papiscript = nullptr;
      }

      // The base folder as the directory gives it for an empty sub-path.
      std::filesystem::path base_folder()
      {
         return std::filesystem::path(::string(m_fixture.m_papplication->get_directory_context()->application_folder("")).c_str());
      }

      std::string payload_text(const char * pszRequest)
      {
         return m_papiclient->api_get_payload(pszRequest, m_set).as_string().c_str();
      }

   };


   constexpr const char * DOWNLOADED_API_TITLE = "api_downloaded";


   std::string message_of_create_profile(::api_client * papiclient, ::string & strName, const char * pszImplementation)
   {
      try
      {
         papiclient->create_profile(strName, pszImplementation, "svc", "start");
      }
      catch (const ::exception & exception)
      {
         return std::string("thrown: ") + exception.m_strMessage.c_str();
      }
      return "not thrown";
   }


} // namespace


TEST_F(ApiClient, AStartedApiIsInitialisedOnceAndAnswersEveryRequest)
{

   m_papiclient->set_api("scripted", "svc", "start text", ::file::path());

   EXPECT_EQ(payload_text("/first"), "answer");

   EXPECT_EQ(payload_text("/second"), "answer");

   auto memory = m_papiclient->api_get_memory("/third", m_set);

   EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), "bytes");

   EXPECT_EQ(m_script.m_straCall, (std::vector < std::string >{ "initialize start text", "payload /first", "payload /second", "memory /third" }));

   ASSERT_TRUE(m_papiclient->m_papi);

   EXPECT_EQ(m_papiclient->m_papi->m_papiclient, m_papiclient.get());

   EXPECT_STREQ(m_papiclient->m_papi->m_strImplementation.c_str(), "scripted");

   EXPECT_STREQ(m_papiclient->m_papi->m_strService.c_str(), "svc");

}


// Two requests at once start one API object: the second waits for the first one's start.
TEST_F(ApiClient, RequestsFromTwoThreadsStartOneApi)
{

   m_script.m_bInitialiseWaitsForAnother = true;

   m_papiclient->set_api("scripted", "svc", "s", ::file::path());

   std::string straAnswer[2];

   auto request = [this, &straAnswer](int i)
   {
      ::property_set set;
      straAnswer[i] = m_papiclient->api_get_payload(i ? "/b" : "/a", set).as_string().c_str();
   };

   std::thread threadA(request, 0);

   std::thread threadB(request, 1);

   threadA.join();

   threadB.join();

   EXPECT_EQ(straAnswer[0], "answer");

   EXPECT_EQ(straAnswer[1], "answer");

   EXPECT_EQ(std::count(m_script.m_straCall.begin(), m_script.m_straCall.end(), "initialize s"), 1);

}


TEST_F(ApiClient, AnEmptyProfilePathBecomesTheBaseFolderApiAndTheImplementation)
{

   m_papiclient->set_api("scripted", "svc", "", ::file::path());

   payload_text("/x");

   EXPECT_EQ(std::filesystem::path(m_script.m_strProfilePath), base_folder() / "api" / "scripted");

   EXPECT_EQ(std::filesystem::path(::string(m_papiclient->m_pathProfile).c_str()), base_folder() / "api" / "scripted");

   // A path that was set stays as it is.
   auto pclient = ::pointer < ::api_client >::adopt(new ::api_client());

   pclient->initialize(m_fixture.m_papplication);

   pclient->set_api("scripted", "svc", "", ::file::path("given/profile"));

   ::property_set set;

   pclient->api_get_payload("/y", set);

   EXPECT_EQ(m_script.m_strProfilePath, "given/profile");

}


TEST_F(ApiClient, AStartThatFailsLeavesNoApiAndTheNextRequestStartsOver)
{

   struct case_t { bool m_bThrowInitialize; bool m_bThrowDeferredStart; const char * m_pszMessage; };

   // A refused initialise is an error to the caller; a refused deferred start is not, but
   // the request then has no API to answer it.
   const case_t casea[] =
   {
      { true, false, "" },
      { false, true, "" },
   };

   for (auto & c : casea)
   {

      m_script.m_straCall.clear();

      m_script.m_bThrowInitialize = c.m_bThrowInitialize;

      m_script.m_bThrowDeferredStart = c.m_bThrowDeferredStart;

      m_script.m_bReadyAfterInitialize = false;

      m_papiclient->set_api("scripted", "svc", "s", ::file::path());

      std::string strMessage = "not thrown";

      try
      {

         m_papiclient->api_get_payload("/x", m_set);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(strMessage, c.m_pszMessage) << c.m_bThrowInitialize;

      EXPECT_FALSE(m_papiclient->m_papi) << c.m_bThrowInitialize;

      m_script.m_bThrowInitialize = false;

      m_script.m_bThrowDeferredStart = false;

      m_script.m_bReadyAfterInitialize = true;

      m_script.m_straCall.clear();

      EXPECT_EQ(payload_text("/again"), "answer") << c.m_bThrowInitialize;

      EXPECT_EQ(m_script.m_straCall, (std::vector < std::string >{ "initialize s", "payload /again" })) << c.m_bThrowInitialize;

      m_papiclient->m_papi.release();

   }

}


TEST_F(ApiClient, AnApiStillStartingIsHandedTheRequestWhenItsClientOwnsIt)
{

   m_script.m_bReadyAfterInitialize = false;

   m_script.m_strAccountName = "someone";

   ::string strName;

   auto papi = m_papiclient->create_profile(strName, "scripted", "svc", "s");

   ASSERT_TRUE(papi);

   EXPECT_TRUE(papi->m_bOwnedByClient);

   m_papiclient->m_papi = papi;

   m_script.m_straCall.clear();

   EXPECT_EQ(payload_text("/while-starting"), "answer");

   EXPECT_EQ(m_script.m_straCall, (std::vector < std::string >{ "handover /while-starting", "payload /while-starting" }));

}


TEST_F(ApiClient, ANewProfileTakesTheFirstFreeNumberAndIsNamedByItsAccount)
{

   auto pathProfiles = base_folder() / "api" / "scripted" / "svc";

   std::filesystem::create_directories(pathProfiles / "new_profile_1");

   std::filesystem::create_directories(pathProfiles / "new_profile_2");

   m_script.m_strAccountName = "someone@example";

   ::string strName;

   auto papi = m_papiclient->create_profile(strName, "scripted", "svc", "start");

   ASSERT_TRUE(papi);

   EXPECT_STREQ(strName.c_str(), "someone@example");

   EXPECT_EQ(std::filesystem::path(m_script.m_strProfilePath), pathProfiles / "new_profile_3");

   EXPECT_EQ(std::filesystem::path(m_script.m_strProfilesFolder), pathProfiles);

   EXPECT_EQ(m_script.m_straCall, (std::vector < std::string >{ "initialize start", "defer_start" }));

   // An account without a name, or a profile whose start failed, is no profile.
   m_script.m_strAccountName.clear();

   EXPECT_EQ(message_of_create_profile(m_papiclient, strName, "scripted"), "thrown: Failed to retrieve name for profile using api");

   m_script.m_strAccountName = "someone";

   m_script.m_bThrowDeferredStart = true;

   EXPECT_EQ(message_of_create_profile(m_papiclient, strName, "scripted"), "thrown: Failed to retrieve name for profile using api");

   // An initialisation that throws is passed on, and nothing is started.
   m_script.m_bThrowDeferredStart = false;

   m_script.m_bThrowInitialize = true;

   m_script.m_straCall.clear();

   EXPECT_NE(message_of_create_profile(m_papiclient, strName, "scripted"), "not thrown");

   EXPECT_EQ(m_script.m_straCall, (std::vector < std::string >{ "initialize start" }));

   m_script.m_bThrowInitialize = false;

   // Only a folder takes a name: a file named like the first free one leaves it free.
   std::ofstream(pathProfiles / "new_profile_3") << "x";

   ASSERT_TRUE(m_papiclient->create_profile(strName, "scripted", "svc", "start"));

   EXPECT_EQ(std::filesystem::path(m_script.m_strProfilePath), pathProfiles / "new_profile_3");

   // The profiles folder is made once: a later profile of another service stays in it.
   ASSERT_TRUE(m_papiclient->create_profile(strName, "scripted", "other", "start"));

   EXPECT_EQ(std::filesystem::path(m_script.m_strProfilePath).parent_path(), pathProfiles);

}


TEST_F(ApiClient, WithoutAnImplementationBuiltInNothingAnswersAndNoLibraryIsLoaded)
{

   // A library named as the implementation lies beside the program, as a downloaded one would.
   ASSERT_TRUE(std::filesystem::exists(::apex_test::library_beside_program(DOWNLOADED_API_TITLE))) << ::apex_test::library_beside_program(DOWNLOADED_API_TITLE).string();

   for (auto pszImplementation : { "downloaded", "absent" })
   {

      m_papiclient->set_api(pszImplementation, "svc", "", ::file::path());

      std::string strMessage = "not thrown";

      try
      {

         m_papiclient->api_get_payload("/x", m_set);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(strMessage, "") << pszImplementation;

      EXPECT_FALSE(m_papiclient->m_papi) << pszImplementation;

   }

   EXPECT_FALSE(::apex_test::is_library_beside_program_loaded(DOWNLOADED_API_TITLE));

   EXPECT_TRUE(m_script.m_straCall.empty());

}
