#pragma once

#include "simpledb_test_support.h"
#include "../../crypto_openssl/test_tls_server.h"
#include "../../veru/platform/loopback_http_server.h"

#include "apex/application/application.h"
#include "veru/factory/factory.h"
#include "veru/file/file_context.h"
#include "veru/http/context.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace simpledb_test
{


   using canned_answer = ::loopback_test::canned_answer;


   // The account service on 127.0.0.1 over TLS for "localhost", signed by the test's own root:
   // answers each request path from a table and records the request heads it read.
   class account_service
   {
   public:

      tls_test::key_certificate m_authority{ "Vestrel Test Root", nullptr, nullptr };
      tls_test::temporary_file m_fileAuthority{ ".pem" };
      tls_test::key_certificate m_leaf{ "leaf", "DNS:localhost", &m_authority };
      std::mutex m_mutex;
      std::map < std::string, canned_answer > m_mapAnswer;
      canned_answer m_answerOther{ 200, "", "" };
      // Answers sent as they are, looked up before the table above.
      std::map < std::string, std::string > m_mapRawAnswer;
      // Paths whose requests get no answer: the connection closes.
      std::vector < std::string > m_straClosePath;
      std::vector < std::string > m_straRequest;
      tls_test::tls_server m_server{ m_leaf, "" };

      account_service()
      {
         m_authority.write_pem(m_fileAuthority.m_path);
         m_server.m_functionAnswer = [this](const std::string & strRequest) { return answer(strRequest); };
      }

      std::string base_url() const { return m_server.url("localhost", ""); }

      int request_count()
      {
         std::lock_guard lock(m_mutex);
         return (int) m_straRequest.size();
      }

      std::string request_line(int i)
      {
         std::lock_guard lock(m_mutex);
         auto & str = m_straRequest[(size_t) i];
         return str.substr(0, str.find("\r\n"));
      }

      std::string answer(const std::string & strRequest)
      {
         std::lock_guard lock(m_mutex);
         m_straRequest.push_back(strRequest);
         auto iPathStart = strRequest.find(' ') + 1;
         auto strPath = strRequest.substr(iPathStart, strRequest.find(' ', iPathStart) - iPathStart);
         if (std::find(m_straClosePath.begin(), m_straClosePath.end(), strPath) != m_straClosePath.end())
         {
            return {};
         }
         if (auto itRaw = m_mapRawAnswer.find(strPath); itRaw != m_mapRawAnswer.end())
         {
            return itRaw->second;
         }
         auto it = m_mapAnswer.find(strPath);
         auto & answer = it == m_mapAnswer.end() ? m_answerOther : it->second;
         return "HTTP/1.1 " + std::to_string(answer.m_iStatus) + " X\r\n" + answer.m_strHeaders
            + "Content-Length: " + std::to_string(answer.m_strBody.size()) + "\r\nConnection: close\r\n\r\n" + answer.m_strBody;
      }

   };


   // Counts what the store asks of it before each remote load.
   class document_counting_application :
      public ::apex::application
   {
   public:

      std::atomic < int > m_iOpenNewDocument{ 0 };

      bool open_new_document() override
      {
         m_iOpenNewDocument++;
         return true;
      }

   };


   // A store in remote mode whose account service is a server on 127.0.0.1 that the
   // application's HTTP client trusts.
   class remote_store_test :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_simpledb_remote" };
      account_service m_service;
      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < ::http::context > m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());
      ::pointer < ::simpledb::server > m_pserver;
      ::pointer < document_counting_application > m_papplication;

      void SetUp() override
      {
         ::simpledb_test::link_sqlite_component();
         m_papplication = ::pointer < document_counting_application >::adopt(new document_counting_application());
         m_fixture.m_papplication = m_papplication;
         m_fixture.m_psystem->set_application(m_papplication);
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_papplication->m_pcontext = m_fixture.m_papplication;
         crypto_openssl_factory(m_pfactory);
         m_phttp->m_pfactory = m_pfactory;
         m_phttp->m_strCertificateAuthorityFile = m_service.m_fileAuthority.text().c_str();
         m_fixture.m_papplication->get_file_context()->m_phttp = m_phttp;
         m_pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());
         m_pserver->initialize_simpledb_server(m_fixture.m_papplication, (m_folder.m_path / "app.sqlite").string().c_str());
         m_pserver->m_bRemote = true;
      }

      void TearDown() override
      {
         m_pserver->finalize();
         m_pserver.release();
         m_fixture.m_papplication->get_file_context()->m_phttp = nullptr;
         m_fixture.m_papplication->m_pcontext = nullptr;
      }

      void set_service(const std::string & str)
      {
         std::lock_guard lock(m_fixture.m_papplication->m_mutexSettings);
         m_fixture.m_papplication->properties().set_property("account_service", ::payload(::string(str.c_str())));
      }

   };


} // namespace simpledb_test
