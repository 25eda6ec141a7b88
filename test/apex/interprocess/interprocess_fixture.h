#pragma once

#include "../apex_layer_fixture.h"

#include "apex/interprocess/call_receiver.h"
#include "apex/interprocess/caller.h"
#include "apex/interprocess/communication.h"
#include "apex/interprocess/target.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>


namespace interprocess_test
{


   // The process's stub endpoints by channel name: a caller hands its text straight to the
   // target of that name, as the window transport does, and names its own process as sender.
   inline std::map < std::string, ::interprocess::target * > & stub_channels()
   {
      static std::map < std::string, ::interprocess::target * > s_map;
      return s_map;
   }


   inline std::vector < std::string > & stub_sent()
   {
      static std::vector < std::string > s_stra;
      return s_stra;
   }


   class stub_target :
      public ::interprocess::target
   {
   public:

      void create(const ::scoped_string & scopedstrChannel) override
      {
         m_strChannel = scopedstrChannel;
         stub_channels()[m_strChannel.c_str()] = this;
      }

      bool is_target_ok() override { return stub_channels().contains(m_strChannel.c_str()); }

      ~stub_target() override { stub_channels().erase(m_strChannel.c_str()); }

   };


   class stub_caller :
      public ::interprocess::caller
   {
   public:

      static inline long long s_iSenderProcess = 0;

      void open(const ::scoped_string & scopedstrChannel, ::interprocess::launcher *) override
      {
         m_strChannel = scopedstrChannel;
      }

      bool is_caller_ok() override { return stub_channels().contains(m_strChannel.c_str()); }

      void call(const ::scoped_string & scopedstrText, const ::veru::time &) override
      {
         if (!is_caller_ok())
         {
            throw ::exception(::error_failed);
         }
         stub_sent().push_back(std::string(scopedstrText.begin(), (size_t) scopedstrText.size()));
         stub_channels()[m_strChannel.c_str()]->_handle_uri(scopedstrText, s_iSenderProcess);
      }

   };


   // A node whose processes run the modules the test names.
   class module_node :
      public ::apex_test::recording_node
   {
   public:

      std::map < long long, std::string > m_mapModule;

      ::file::path process_identifier_module_path(long long iProcessIdentifier) override
      {
         auto it = m_mapModule.find(iProcessIdentifier);
         return it == m_mapModule.end() ? ::file::path() : ::file::path(::string(it->second.c_str()));
      }

   };


   // A module path as this lane's paths write it.
   inline std::string module(const char * psz)
   {
      ::file::path path{ ::string(psz) };
      return std::string(path.c_str(), (size_t) path.length());
   }


   class roaming_directory_system :
      public ::apex_test::config_directory_system
   {
   public:

      ::file::path roaming_app_data() override { return m_pathConfig; }

   };


   // What the communication handed to the application.
   class recording_receiver :
      virtual public ::object,
      virtual public ::interprocess::call_receiver
   {
   public:

      std::vector < std::string > m_straCommandLine;
      std::vector < std::string > m_straModule;
      std::vector < int > m_iaPid;
      std::vector < std::string > m_straGeneral;
      std::vector < ::property_set > m_setaGeneral;
      std::vector < std::pair < std::string, long long > > m_straNewInstance;
      // Run on a handed-over command line, as the running copy takes it.
      std::function < void() > m_functionHandOver;

      void on_additional_local_instance(bool & bHandled, const ::string & strModule, int iPid, const ::string & strCommandLine) override
      {
         if (m_functionHandOver)
         {
            m_functionHandOver();
         }
         m_straModule.push_back(strModule.c_str());
         m_iaPid.push_back(iPid);
         m_straCommandLine.push_back(strCommandLine.c_str());
         bHandled = true;
      }

      void on_new_instance(const ::string & strModule, long long iPid) override
      {
         m_straNewInstance.emplace_back(strModule.c_str(), iPid);
      }

      void on_interprocess_call(::payload &, const ::string &, const ::string & strMember, ::property_set & setArguments) override
      {
         m_straGeneral.push_back(strMember.c_str());
         m_setaGeneral.push_back(setArguments);
      }

   };


   class interprocess_fixture :
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < module_node > m_pmodulenode = ::pointer < module_node >::adopt(new module_node());
      ::pointer < roaming_directory_system > m_proaming = ::pointer < roaming_directory_system >::adopt(new roaming_directory_system());
      ::pointer < ::directory_system > m_pdirectorysystemBefore;
      ::pointer < recording_receiver > m_preceiver = ::pointer < recording_receiver >::adopt(new recording_receiver());
      std::vector < ::pointer < ::interprocess::communication > > m_communicationa;

      interprocess_fixture()
      {
         m_pmodulenode->m_iProcessIdentifier = 5120;
         m_pmodulenode->m_mapModule[5120] = "D:\\apps\\viewer.exe";
         m_psystem->m_pnode = m_pmodulenode;
         m_proaming->m_pathConfig = m_folder.path("config");
         m_proaming->m_ppathsystem = m_psystem->m_ppathsystem;
         m_pdirectorysystemBefore = m_psystem->m_pdirectorysystem;
         m_psystem->m_pdirectorysystem = m_proaming;
         auto pfactory = m_papplication->factory_map();
         pfactory->add_factory_item < stub_target, ::interprocess::target >();
         pfactory->add_factory_item < stub_caller, ::interprocess::caller >();
         m_preceiver->initialize(m_papplication);
         stub_caller::s_iSenderProcess = 5120;
         stub_sent().clear();
      }

      ~interprocess_fixture()
      {
         for (auto & pcommunication : m_communicationa)
         {
            pcommunication->finalize();
         }
         m_psystem->m_pdirectorysystem = m_pdirectorysystemBefore;
      }

      ::pointer < ::interprocess::communication > started(const char * pszApp, long long iPid)
      {
         m_pmodulenode->m_iProcessIdentifier = iPid;
         auto pcommunication = ::pointer < ::interprocess::communication >::adopt(new ::interprocess::communication());
         m_communicationa.push_back(pcommunication);
         pcommunication->initialize_communication(m_preceiver, pszApp);
         return pcommunication;
      }

   };


} // namespace interprocess_test
