#pragma once

#include "../../veru/trace/trace_test_support.h"

#include "apex/application/application.h"
#include "apex/system/system.h"
#include "veru/platform/node.h"
#include "veru/synchronization/mutex.h"

#include <string>
#include <vector>


namespace apex_test
{


   struct mutex_request
   {

      std::string m_strName;
      bool m_bInitiallyOwned;

   };


   // A node that hands out plain mutexes for the names it is asked for and knows its process.
   class recording_node :
      public ::platform::node
   {
   public:

      std::vector < mutex_request > m_requesta;
      long long m_iProcessIdentifier = 4711;

      ::pointer < ::mutex > create_local_named_mutex(::particle *, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes *) override
      {
         m_requesta.push_back({ ::string(scopedstrName).c_str(), bInitiallyOwned });
         return ::pointer < ::mutex >::adopt(new ::mutex());
      }

      long long current_process_identifier() override { return m_iProcessIdentifier; }

   };


   // The system's finish step and machine-event reads, counted.
   class counting_system :
      public ::apex::system
   {
   public:

      int m_iFinishSteps = 0;
      int m_iMachineEvents = 0;
      bool m_bExemptsFromExclusiveCheck = false;

      bool exempts_from_exclusive_check() override
      {
         return m_bExemptsFromExclusiveCheck;
      }

      void finish_step() override
      {
         m_iFinishSteps++;
         ::apex::system::finish_step();
      }

      void on_machine_event(::machine_event_data & data) override
      {
         m_iMachineEvents++;
         ::apex::system::on_machine_event(data);
      }

      std::vector < long long > m_iaNodeLayerCall;
      std::vector < std::string > m_straMatterUpdate;

      void update_application_matter(const ::scoped_string & scopedstrAppId, const ::scoped_string & scopedstrReleaseTime, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema) override
      {
         auto text = [](const ::scoped_string & scopedstr) { return std::string(scopedstr.begin(), (size_t) scopedstr.size()); };
         m_straMatterUpdate.push_back(text(scopedstrAppId) + "|" + text(scopedstrReleaseTime) + "|" + text(scopedstrLocale) + "|" + text(scopedstrSchema));
      }

      void on_node_layer_call(long long iA, long long iB, long long iC) override
      {
         m_iaNodeLayerCall.insert(m_iaNodeLayerCall.end(), { iA, iB, iC });
      }

   };


   // An apex system with an apex application as its context and the recording node; the
   // platform's command-line step is taken as done, so nothing is written to the user's folders.
   class apex_system_fixture
   {
   public:

      // Threads the system started may still trace as a test ends: the tracer outlives them.
      static ::trace_test::recording_tracer & process_tracer()
      {
         static auto * s_ptracer = new ::trace_test::recording_tracer();
         std::lock_guard lock(s_ptracer->m_mutexLines);
         s_ptracer->m_linea.clear();
         return *s_ptracer;
      }

      ::trace_test::recording_tracer & m_tracer = process_tracer();
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < counting_system > m_psystem = ::pointer < counting_system >::adopt(new counting_system());
      ::pointer < ::apex::application > m_papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());
      ::pointer < recording_node > m_pnode = ::pointer < recording_node >::adopt(new recording_node());

      apex_system_fixture()
      {
         m_psystem->set_application(m_papplication);
         m_psystem->m_pnode = m_pnode;
         m_psystem->m_bCommandLineProcessed = true;
      }

      ~apex_system_fixture()
      {
         m_psystem->m_pnode.release();
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
      }

      apex_system_fixture(const apex_system_fixture &) = delete;
      apex_system_fixture & operator = (const apex_system_fixture &) = delete;

      int traces_containing(const std::string & str) const
      {
         return m_tracer.count_containing(str);
      }

   };


} // namespace apex_test
