#pragma once

#include "../../apex/simpledb/simpledb_test_support.h"
#include "../../veru/file/temporary_folder.h"

#include "axis/application/application.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <filesystem>


namespace axis_test
{


   // The roaming application-data folder is the test's folder, the profile folder its "home"
   // (made by the tests that use it).
   class test_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathRoaming;
      ::file::path m_pathHome;

      ::file::path roaming_app_data() override { return m_pathRoaming; }
      ::file::path home() override { return m_pathHome; }

   };


   // An apex system whose application is the axis layer's, its own context as when started.
   class axis_application_fixture :
      public ::testing::Test
   {
   public:

      ::temporary_folder m_folder{ "vestrel_axis" };
      ::pointer < ::apex_test::counting_system > m_psystem = ::pointer < ::apex_test::counting_system >::adopt(new ::apex_test::counting_system());
      ::pointer < ::axis::application > m_papplication = ::pointer < ::axis::application >::adopt(new ::axis::application());
      ::pointer < ::apex_test::recording_node > m_pnode = ::pointer < ::apex_test::recording_node >::adopt(new ::apex_test::recording_node());
      ::pointer < test_directory_system > m_pdirectorysystem = ::pointer < test_directory_system >::adopt(new test_directory_system());

      void SetUp() override
      {
         ::simpledb_test::link_sqlite_component();
         m_psystem->set_application(m_papplication);
         m_psystem->m_pnode = m_pnode;
         m_psystem->m_bCommandLineProcessed = true;
         m_psystem->create_file_services();
         m_pdirectorysystem->m_pathRoaming = m_folder.path();
         m_pdirectorysystem->m_pathHome = m_folder.path("home");
         m_papplication->m_pdirectorysystem = m_pdirectorysystem;
         m_papplication->m_pcontext = m_papplication;
         m_papplication->m_strAppId = "Halvern/VestrelPro";
      }

      void TearDown() override
      {
         m_papplication->process_term();
         m_papplication->m_pcontext = nullptr;
         m_papplication->m_pdirectorysystem.release();
         m_psystem->m_pnode.release();
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
      }

      std::filesystem::path database_file() const
      {
         return m_folder.m_path / "Halvern" / "VestrelPro" / "app.sqlite";
      }

   };


} // namespace axis_test
