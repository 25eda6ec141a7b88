#include "../apex_layer_fixture.h"
#include "../application/stored_zip.h"
#include "../database/memory_data_server.h"
#include "../https_store.h"

#include "apex/component/component.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/file_context.h"
#include "veru/handler/topic.h"
#include "veru/http/context.h"
#include "veru/task/time.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   using ::apex_test::http_answer;


   const std::string PACKAGE_REQUEST = "/store/packages/vestrelprobe_fast.zip";


   class package_directory_system :
      public ::apex_test::config_directory_system
   {
   public:

      ::file::path m_pathPackages;

      ::file::path component_package_folder() override { return m_pathPackages; }

   };


   // A component of the test's application whose stored choices live in memory, and the
   // component store on 127.0.0.1 over TLS (trusted through the test's root), answering by path.
   // The real HTTP client; each body fetch's time limit is kept, in seconds.
   class time_recording_http :
      public ::http::context
   {
   public:

      std::vector < long long > m_iaSecondsLimit;

      using ::http::context::get;

      void get(::memory_file * pfileBody, const ::url::parsed_url & url, ::property_set & setOptions, const ::veru::time & timeLimit) override
      {
         m_iaSecondsLimit.push_back(timeLimit.m_iSecond);
         ::http::context::get(pfileBody, url, setOptions, timeLimit);
      }

   };


   class ApexComponentFetch :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::apex_test::https_store m_store;
      ::apex_test::signing_key m_key;
      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < time_recording_http > m_phttp = ::pointer < time_recording_http >::adopt(new time_recording_http());
      ::pointer < package_directory_system > m_ppackagedirectory = ::pointer < package_directory_system >::adopt(new package_directory_system());
      ::pointer < ::apex_test::memory_data_server > m_pserverData = ::pointer < ::apex_test::memory_data_server >::adopt(new ::apex_test::memory_data_server());
      ::pointer < ::apex::component > m_pcomponent = ::pointer < ::apex::component >::adopt(new ::apex::component());

      ApexComponentFetch()
      {
         crypto_openssl_factory(m_pfactory);
         m_phttp->m_pfactory = m_pfactory;
         m_phttp->m_strCertificateAuthorityFile = m_store.authority_file().c_str();
         std::filesystem::create_directories(m_folder.m_path / "packages");
         m_ppackagedirectory->m_pathPackages = m_folder.path("packages");
         m_ppackagedirectory->m_pathConfig = m_folder.path("config");
         m_ppackagedirectory->m_ppathsystem = m_psystem->m_ppathsystem;
         m_papplication->m_pdirectorysystem = m_ppackagedirectory;
         m_papplication->get_file_context()->m_phttp = m_phttp;
         m_psystem->write_text_setting("component_store", m_store.url("/store").c_str());
         m_psystem->write_text_setting("component_store_public_key", m_key.public_hex().c_str());
         m_pcomponent->m_pcontext = m_papplication;
         m_pcomponent->set_server(m_pserverData);
      }

      ~ApexComponentFetch()
      {
         m_pcomponent->set_server(nullptr);
         m_papplication->get_file_context()->m_phttp = nullptr;
         m_phttp->finalize();
      }

      // The store's package with a signature of the signed bytes under the signed name.
      void serve(const std::string & strArchive, const std::string & strSigned, const std::string & strSignedName, const ::apex_test::signing_key & key)
      {
         m_store.set_answer(PACKAGE_REQUEST, http_answer("200 OK", strArchive));
         m_store.set_answer(PACKAGE_REQUEST + ".sig", http_answer("200 OK", key.signature_hex(strSignedName, strSigned) + "\n"));
      }

      // A component whose implementation "fast" is published at "/packages/vestrelprobe_fast"
      // and has no library here.
      void make_probe_component()
      {
         m_pcomponent->m_strName = "vestrelprobe";
         m_pcomponent->add_listed_lines("fast=/packages/vestrelprobe_fast");
      }

      static ::topic request(long long iId, const char * pszImplementation)
      {
         ::topic topic(::atom(1, iId));
         topic.properties().set_property("implementation", ::payload(::string(pszImplementation)));
         return topic;
      }

      void handle(::topic & topic)
      {
         m_pcomponent->handle_topic(&topic, nullptr);
      }

      std::vector < std::string > enabled() const
      {
         std::vector < std::string > stra;
         for (auto & str : m_pcomponent->m_straDerivedImplementations)
         {
            stra.push_back(str.c_str());
         }
         return stra;
      }

      std::vector < std::string > package_files() const
      {
         std::vector < std::string > stra;
         for (auto & entry : std::filesystem::recursive_directory_iterator(m_folder.m_path / "packages"))
         {
            stra.push_back(std::filesystem::relative(entry.path(), m_folder.m_path / "packages").generic_string());
         }
         std::sort(stra.begin(), stra.end());
         return stra;
      }

      std::string enable_failure(const char * pszImplementation)
      {
         auto topic = request(::apex::component::e_id_enable_implementation, pszImplementation);
         try
         {
            handle(topic);
         }
         catch (const ::exception & exception)
         {
            return exception.m_strMessage.c_str();
         }
         return "(no exception)";
      }

   };


   ::apex_test::stored_zip package_archive()
   {
      ::apex_test::stored_zip zip;
      zip.add("vestrelprobe_fast.txt", "not a library");
      zip.add("fast/readme.txt", "notes");
      return zip;
   }


} // namespace


TEST_F(ApexComponentFetch, EnablingAnAvailableImplementationStoresItsChoiceAndRebuildsTheListWithoutAnyRequest)
{

   // The ZIP folder component is linked into the test: its factory is available.
   m_pcomponent->m_strName = "folder";
   m_pcomponent->m_straFoundImplementations.add("zip");
   m_pcomponent->m_straFoundImplementations.add("other");
   m_pserverData->m_mapValue["folder_other"] = std::string("\x00", 1);

   auto topicEnable = request(::apex::component::e_id_enable_implementation, "zip");
   handle(topicEnable);
   handle(topicEnable);

   EXPECT_EQ(m_pserverData->m_mapValue["folder_zip"], std::string("\x01\x00\x00\x00", 4));
   EXPECT_EQ(enabled(), std::vector < std::string >{ "zip" }) << "enabled twice, listed once";

   auto topicDisable = request(::apex::component::e_id_disable_implementation, "zip");
   handle(topicDisable);

   EXPECT_EQ(m_pserverData->m_mapValue["folder_zip"], std::string("\x00\x00\x00\x00", 4));
   EXPECT_EQ(enabled(), std::vector < std::string >{ "zip" }) << "the list changes at the next rebuild";

   m_pcomponent->update_enabled_implementations();
   EXPECT_TRUE(enabled().empty());

   EXPECT_TRUE(m_store.requests().empty());

}


TEST_F(ApexComponentFetch, OtherTopicsAreIgnored)
{

   make_probe_component();

   ::topic topicOther = request(0x4000004f, "fast");
   ::topic topicText(::atom(::string("enable")));
   topicText.properties().set_property("implementation", ::payload(::string("fast")));
   ::topic topicOtherKind(::atom(2, ::apex::component::e_id_enable_implementation));
   topicOtherKind.properties().set_property("implementation", ::payload(::string("fast")));

   for (auto ptopic : { &topicOther, &topicText, &topicOtherKind })
   {
      EXPECT_NO_THROW(handle(*ptopic));
   }

   EXPECT_TRUE(m_pserverData->m_saves.empty());
   EXPECT_TRUE(m_store.requests().empty());

}


TEST_F(ApexComponentFetch, AMissingImplementationsSignedPackageIsExpandedIntoThePackageFolder)
{

   make_probe_component();

   auto strArchive = package_archive().bytes();

   serve(strArchive, strArchive, "/packages/vestrelprobe_fast.zip", m_key);

   // The package holds no loadable library, so the implementation is still missing afterwards.
   EXPECT_NE(enable_failure("fast").find("still missing after its package was installed"), std::string::npos);

   EXPECT_EQ(m_store.requests(), (std::vector < std::string >{ PACKAGE_REQUEST, PACKAGE_REQUEST + ".sig" }));
   EXPECT_EQ(m_phttp->m_iaSecondsLimit, (std::vector < long long >{ 18000, 18000 })) << "a large package on a slow store: five hours each";
   EXPECT_EQ(package_files(), (std::vector < std::string >{ "fast", "fast/readme.txt", "vestrelprobe_fast.txt" }));
   EXPECT_TRUE(m_pserverData->m_saves.empty()) << "nothing stored for a failed request";
   EXPECT_TRUE(enabled().empty());
   EXPECT_TRUE(m_pcomponent->m_straListedImplementations.is_empty()) << "listed again after the install, from sources this test leaves empty";

}


TEST_F(ApexComponentFetch, AnUnsignedOrUnsafePackageIsRefusedAndNothingIsExpanded)
{

   make_probe_component();

   ::apex_test::signing_key keyStranger;

   auto strGood = package_archive().bytes();

   auto zipEscaping = package_archive();
   zipEscaping.add("../escape.dll", "code");
   auto strEscaping = zipEscaping.bytes();

   struct case_t { const char * m_pszWhat; std::string m_strArchive; std::string m_strSigned; const char * m_pszSignedName; const ::apex_test::signing_key * m_pkey; const char * m_pszReason; };

   const case_t casea[] =
   {
      { "another key's signature", strGood, strGood, "/packages/vestrelprobe_fast.zip", &keyStranger, "signature does not match" },
      { "other bytes signed", strGood, strGood + "x", "/packages/vestrelprobe_fast.zip", &m_key, "signature does not match" },
      { "another package's name signed", strGood, strGood, "/packages/vestrelprobe_slow.zip", &m_key, "signature does not match" },
      { "an entry climbing out", strEscaping, strEscaping, "/packages/vestrelprobe_fast.zip", &m_key, "would leave the component package folder" },
      { "no ZIP archive", "plain text", "plain text", "/packages/vestrelprobe_fast.zip", &m_key, "no ZIP archive" },
   };

   for (auto & c : casea)
   {
      SCOPED_TRACE(c.m_pszWhat);
      serve(c.m_strArchive, c.m_strSigned, c.m_pszSignedName, *c.m_pkey);
      auto strFailure = enable_failure("fast");
      EXPECT_NE(strFailure.find(c.m_pszReason), std::string::npos) << strFailure;
      EXPECT_TRUE(package_files().empty());
   }

   m_store.clear_answers();

   EXPECT_NE(enable_failure("fast").find("the package could not be downloaded"), std::string::npos);
   EXPECT_NE(enable_failure("unlisted").find("publishes no package"), std::string::npos);

   EXPECT_TRUE(m_pserverData->m_saves.empty());

}


TEST_F(ApexComponentFetch, WithoutTheStoresKeyOrOverPlainHttpNothingIsAsked)
{

   make_probe_component();

   struct case_t { const char * m_pszWhat; std::string m_strStore; std::string m_strKey; const char * m_pszReason; };

   auto strStore = m_store.url("/store");
   auto strKey = m_key.public_hex();

   const case_t casea[] =
   {
      { "no key", strStore, "", "no public key is configured" },
      { "no key of 64 digits", strStore, "ABCD", "is not a public key of 64 hexadecimal digits" },
      { "a plain address", "http" + strStore.substr(5), strKey, "is not an HTTPS address" },
   };

   for (auto & c : casea)
   {
      SCOPED_TRACE(c.m_pszWhat);
      m_psystem->write_text_setting("component_store", c.m_strStore.c_str());
      m_psystem->write_text_setting("component_store_public_key", c.m_strKey.c_str());
      auto strFailure = enable_failure("fast");
      EXPECT_NE(strFailure.find(c.m_pszReason), std::string::npos) << strFailure;
   }

   EXPECT_TRUE(m_store.requests().empty());

}
