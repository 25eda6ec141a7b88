#include "../../node_windows/node/stand_in_account.h"
#include "../../veru/trace/trace_test_support.h"

#include "apex/application/application.h"
#include "apex/system/system.h"
#include "node_windows/node/node.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


namespace
{


   // The apex system on the program's Windows node, its traces recorded.
   struct machine_wide_system
   {

      ::trace_test::recording_tracer m_tracer;
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < ::apex::system > m_psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

      machine_wide_system()
      {
         m_psystem->m_pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());
         m_psystem->m_bCommandLineProcessed = true;
      }

      ~machine_wide_system()
      {
         m_psystem->m_pnode->release_exclusives();
         m_psystem->m_pnode.release();
      }

   };


   ::pointer < ::apex::application > per_machine_application(const std::string & strAppId)
   {

      auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

      papplication->m_strAppId = strAppId.c_str();

      papplication->m_strAppName = "Machine Tool";

      papplication->m_iExclusivityMode = 3;

      return papplication;

   }


} // namespace


TEST(MachineWideInstance, APerMachineCopyIsRefusedWhenAnotherAccountsCopyHoldsTheName)
{

   machine_wide_system instance;

   enum enum_holder { e_holder_none, e_holder_same_account, e_holder_other_account };

   struct case_t { const char * m_pszName; enum_holder m_eholder; bool m_bMayRun; int m_iRefusals; int m_iOtherAccount; };

   const case_t casea[] =
   {
      { "no copy runs", e_holder_none, true, 0, 0 },
      { "a copy of this account runs", e_holder_same_account, false, 1, 0 },
      { "a copy of another account runs", e_holder_other_account, false, 1, 1 },
   };

   int iCase = 0;

   for (auto & item : casea)
   {

      SCOPED_TRACE(item.m_pszName);

      {
         std::lock_guard lock(instance.m_tracer.m_mutexLines);
         instance.m_tracer.m_linea.clear();
      }

      // Each case its own id: the node keeps the names it took.
      auto papplication = per_machine_application("vlp/machine-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(iCase++));

      auto strName = papplication->get_global_mutex_name();

      HANDLE hForeign = nullptr;

      // The running copy of this account: its own node made the name.
      auto pnodeRunning = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

      if (item.m_eholder == e_holder_other_account)
      {

         hForeign = ::stand_in_account::foreign_mutex(strName.c_str(), ::stand_in_account::well_known_sid(WinLocalSystemSid));

         ASSERT_NE(hForeign, nullptr);

      }
      else if (item.m_eholder == e_holder_same_account)
      {

         ASSERT_FALSE(pnodeRunning->exclusive_fails(0, strName, 0));

      }

      bool bHandled = false;

      EXPECT_EQ(papplication->check_exclusive(nullptr, bHandled), item.m_bMayRun);

      EXPECT_FALSE(bHandled) << "no channel: nothing handed over";

      EXPECT_EQ(instance.m_tracer.count_containing("seems to be already running at the same machine"), item.m_iRefusals);

      EXPECT_EQ(instance.m_tracer.count_containing("is held by another account"), item.m_iOtherAccount);

      pnodeRunning->release_exclusives();

      if (hForeign)
      {

         ::CloseHandle(hForeign);

      }

   }

}
