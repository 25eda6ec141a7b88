#include "apex/system/system.h"
#include "apex_windows/node/node.h"
#include "apex_windows_common/node/node.h"

#include "veru/parallel/threading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // A system whose run, main and hooks are recorded in their order.
   class ordered_system :
      public ::apex::system
   {
   public:


      std::vector < std::string > m_stepa;
      ::thread * m_pthreadHandedOver = nullptr;


      void on_before_system_task_main() override
      {

         m_pthreadHandedOver = m_pthreading ? m_pthreading->m_pthreadSystem : nullptr;

         m_stepa.push_back("before");

      }


      bool run() override
      {

         m_stepa.push_back("run");

         return true;

      }


      void on_after_system_task_main() override
      {

         m_stepa.push_back("after");

      }


      int system_main() override
      {

         m_stepa.push_back("system_main");

         return 7;

      }


   };


   template < typename NODE >
   class initialize_counting_node :
      public NODE
   {
   public:


      int m_iInitialized = 0;


      void on_node_initialized() override { m_iInitialized++; }


   };


} // namespace


TEST(NodeMain, TheCommonNodeHandsTheThreadOverThenRunsTheSystemTaskBetweenTheHooks)
{

   auto psystem = ::pointer < ordered_system >::adopt(new ordered_system());

   psystem->m_pthreading = ::pointer < ::parallelization::threading >::adopt(new ::parallelization::threading());

   ::apex_windows_common::node nodeCommon;

   EXPECT_EQ(nodeCommon.run_system_main(), 0) << "the task's result is dropped";

   EXPECT_EQ(psystem->m_stepa, (std::vector < std::string > { "before", "run", "after" }));

   EXPECT_EQ(psystem->m_pthreadHandedOver, static_cast < ::thread * >(psystem.m_p)) << "the thread is handed over first";

   psystem->m_stepa.clear();

   ::apex_windows::node node;

   EXPECT_EQ(node.run_system_main(), 7) << "the apex Windows node keeps the plain node's run";

   EXPECT_EQ(psystem->m_stepa, (std::vector < std::string > { "system_main" }));

   psystem->m_pthreading.release();

}


TEST(NodeMain, InitialisingEitherNodeRunsTheHookOnce)
{

   auto psystem = ::pointer < ordered_system >::adopt(new ordered_system());

   initialize_counting_node < ::apex_windows_common::node > nodeCommon;

   nodeCommon.initialize(psystem);

   EXPECT_EQ(nodeCommon.m_iInitialized, 1);

   initialize_counting_node < ::apex_windows::node > node;

   node.initialize(psystem);

   EXPECT_EQ(node.m_iInitialized, 1) << "the apex Windows node runs the common step once";

}
