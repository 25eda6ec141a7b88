#pragma once

#include "../file/temporary_folder.h"
#include "system_test_support.h"
#include "veru/collection/pair_map.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/string_array/path_array.h"



namespace node_test
{


   // A node with a fixed process table in place of the operating system's, counting the
   // module-path questions it answers.
   class process_table_node :
      public ::platform::node
   {
   public:

      ::pair_map < long long, ::string > m_mapModulePath;
      ::pair_map < long long, ::string_array > m_mapModules;
      ::int64_array m_iaProcess;
      int m_iProcessorCount = 1;
      int m_iModulePathQuestions = 0;
      int m_iSymbolSetUps = 0;
      int m_iModuleRefreshes = 0;
      int m_iFileDialogsShown = 0;
      int m_iFolderDialogsShown = 0;
      int m_iSharedFolderDiscoveries = 0;
      bool m_bDeveloperMode = false;
      int m_iDeveloperModeEnables = 0;

      void add_process(long long iProcess, const ::string & strModule)
      {
         m_iaProcess.add(iProcess);
         m_mapModulePath[iProcess] = strModule;
      }

      ::int64_array process_identifiers() override { return m_iaProcess; }

      ::file::path process_identifier_module_path(long long iProcess) override
      {
         m_iModulePathQuestions++;
         return ::file::path(m_mapModulePath[iProcess]);
      }

      ::file::path_array process_identifier_modules_paths(long long iProcess) override
      {
         ::file::path_array patha;
         for (auto & str : m_mapModules[iProcess])
         {
            patha.add(::file::path(str));
         }
         return patha;
      }

      int processor_count() override { return m_iProcessorCount; }

      ::string library_file_name(const ::scoped_string & scopedstrName) override { return ::string(scopedstrName) + ".dll"; }

      void call_stack_set_up_symbol_handler() override
      {
         m_iSymbolSetUps++;
         ::platform::node::call_stack_set_up_symbol_handler();
      }

      void call_stack_refresh_module_list() override
      {
         m_iModuleRefreshes++;
         ::platform::node::call_stack_refresh_module_list();
      }

      void show_file_dialog(::file::file_dialog *) override { m_iFileDialogsShown++; }

      void show_folder_dialog(::file::folder_dialog *) override { m_iFolderDialogsShown++; }

      ::string m_strLinkOpened;

      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string &) override
      {
         m_strLinkOpened = ::string(scopedstrLink) + " " + ::string(scopedstrProfile);
      }

      // The discovery an operating system gives: it settles both flags.
      void discover_shared_folder(long long, long long, long long) override
      {
         m_iSharedFolderDiscoveries++;
         m_bSharedFolderChecked = true;
         m_bHasSharedFolder = true;
      }

      bool developer_mode_enabled() override { return m_bDeveloperMode; }

      void enable_developer_mode(bool) override { m_iDeveloperModeEnables++; }

   };


   // The user's folders inside a temporary folder.
   class folder_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathRoamingTest;
      ::file::path m_pathHomeTest;

      ::file::path roaming_app_data() override { return m_pathRoamingTest; }
      ::file::path home() override { return m_pathHomeTest; }

   };


   // A system with its file services, an application whose directory service is the
   // temporary folder's, and the process-table node with the application as its context.
   class node_fixture
   {
   public:

      temporary_folder m_folder{ "vestrel_node_" };
      ::pointer < ::platform::system > m_psystem;
      ::pointer < ::platform::application > m_papplication;
      ::pointer < folder_directory_system > m_pdirectorysystem;
      ::pointer < process_table_node > m_pnode;

      node_fixture()
      {
         m_psystem = ::system_test::new_system_with_file_services();
         m_pdirectorysystem = ::pointer < folder_directory_system >::adopt(new folder_directory_system());
         m_pdirectorysystem->m_pathRoamingTest = m_folder.path("roaming");
         m_pdirectorysystem->m_pathHomeTest = m_folder.path("home");
         m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
         m_papplication->m_pdirectorysystem = m_pdirectorysystem;
         m_pnode = ::pointer < process_table_node >::adopt(new process_table_node());
         m_pnode->m_pcontext = m_papplication;
         m_psystem->m_pnode = m_pnode;
      }

      ~node_fixture()
      {
         m_pnode->m_pcontext = nullptr;
         m_psystem->m_pnode.release();
      }

      node_fixture(const node_fixture &) = delete;
      node_fixture & operator = (const node_fixture &) = delete;

   };


} // namespace node_test
