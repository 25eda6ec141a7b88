#pragma once


#include "roaming_folder_system.h"
#include "../simpledb/remote_store_fixture.h"
#include "../system/apex_system_fixture.h"
#include "../../veru/file/temporary_folder.h"
#include "../../veru/platform/loopback_http_server.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>


namespace geo_test
{


   // The account service over TLS on 127.0.0.1 that the application's HTTP client trusts,
   // and a plain server beside it (started by the tests that use it).
   class account_service_geo_test :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_geo_service" };
      ::simpledb_test::account_service m_service;
      ::loopback_test::loopback_http_server m_serverPlain;
      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < ::http::context > m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());
      ::pointer < ::geo_test::roaming_folder_system > m_pdirectorysystem;

      void SetUp() override
      {
         m_pdirectorysystem = ::geo_test::use_roaming_folder(m_fixture, m_folder.m_path);
         crypto_openssl_factory(m_pfactory);
         m_phttp->m_pfactory = m_pfactory;
         m_phttp->m_strCertificateAuthorityFile = m_service.m_fileAuthority.text().c_str();
         m_fixture.m_papplication->get_file_context()->m_phttp = m_phttp;
         set_setting("account_service", m_service.base_url());
      }

      void TearDown() override
      {
         m_fixture.m_papplication->get_file_context()->m_phttp = nullptr;
         m_fixture.m_papplication->m_pcontext = nullptr;
      }

      void set_setting(const char * pszName, const std::string & str)
      {
         std::lock_guard lock(m_fixture.m_papplication->m_mutexSettings);
         m_fixture.m_papplication->properties().set_property(pszName, ::payload(::string(str.c_str())));
      }

   };


} // namespace geo_test
