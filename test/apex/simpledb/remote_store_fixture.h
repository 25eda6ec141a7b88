#pragma once

#include "simpledb_test_support.h"
#include "../../veru/platform/loopback_http_server.h"

#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <string>


namespace simpledb_test
{


   // A store in remote mode whose account service is a server on 127.0.0.1.
   class remote_store_test :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_simpledb_remote" };
      ::loopback_test::loopback_http_server m_service;
      ::pointer < ::simpledb::server > m_pserver;

      void SetUp() override
      {
         ::simpledb_test::link_sqlite_component();
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_papplication->m_pcontext = m_fixture.m_papplication;
         m_service.m_answerOther = { 200, "", "" };
         m_service.start();
         m_pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());
         m_pserver->initialize_simpledb_server(m_fixture.m_papplication, (m_folder.m_path / "app.sqlite").string().c_str());
         m_pserver->m_bRemote = true;
      }

      void TearDown() override
      {
         m_pserver->finalize();
         m_pserver.release();
         m_fixture.m_papplication->m_pcontext = nullptr;
      }

      void set_service(const std::string & str)
      {
         m_fixture.m_papplication->properties().set_property("account_service", ::payload(::string(str.c_str())));
      }

   };


} // namespace simpledb_test
