#include <gtest/gtest.h>

#include "apex/system/system.h"
#include "veru/datetime/sleep.h"
#include "veru/file/file_system.h"
#include "veru/handler/handler.h"
#include "veru/handler/request.h"
#include "veru/machine_event/machine_event_central.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/url_context.h"
#include "veru/platform/application.h"
#include "veru/platform/application_task.h"
#include "veru/platform/node.h"
#include "veru/platform/session.h"
#include "veru/task/current_task.h"
#include "veru/task/os_thread.h"
#include "veru/task/task.h"
#include "veru/veru/process_start_time.h"

#include <atomic>
#include <string>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   struct handled_request
   {

      ::enum_command m_ecommand;
      ::string m_strFile;
      // Where the request was routed, and where the application handled it.
      unsigned long long m_uThreadId;
      bool m_bInSession;
      unsigned long long m_uHandledThreadId = 0;

   };


   // The program's application as far as start-up needs it: its main plays the windowing's
   // loop (the two start requests, then waits for the posted one) and it notes each request.
   class startup_application :
      public ::platform::application,
      public ::handler::handler
   {
   public:

      ::apex::system * m_psystem = nullptr;
      unsigned long long m_uMainThreadId = 0;
      std::vector < handled_request > m_handleda;
      std::atomic < bool > m_bStartedSeen{ false };
      bool m_bServicesAtMain = false;
      unsigned long long m_uApplicationThreadId = 0;
      bool m_bStartHandedOver = false;

      long long finalize() override
      {
         ::handler::handler::finalize();
         return ::platform::application::finalize();
      }

      void add_request(::request * prequest) override
      {
         auto bInSession = dynamic_cast < ::platform::session * >(m_pparticleContextOwner) != nullptr;
         {
            ::critical_section_lock lock(&m_pcriticalsectionHandler);
            m_handleda.push_back({ prequest->m_ecommand, prequest->m_payloadFile.as_string(), ::os_thread::current_id(), bInSession });
         }
         ::handler::handler::add_request(prequest);
      }

      void on_request(::request * prequest) override
      {
         {
            ::critical_section_lock lock(&m_pcriticalsectionHandler);
            for (auto & handled : m_handleda)
            {
               if (handled.m_ecommand == prequest->m_ecommand && !handled.m_uHandledThreadId)
               {
                  handled.m_uHandledThreadId = ::os_thread::current_id();
                  break;
               }
            }
         }
         if (prequest->m_ecommand == ::e_command_application_started)
         {
            m_bStartedSeen = true;
         }
      }

      int on_system_main() override
      {
         m_uMainThreadId = ::os_thread::current_id();
         m_bServicesAtMain = m_psystem->m_purlcontext && m_psystem->m_pdatetime && m_psystem->m_pdirectorysystem && m_psystem->m_pfilesystem && m_psystem->m_ppathsystem;
         auto pnode = m_psystem->m_pnode.m_p;
         m_bStartHandedOver = m_bServicesAtMain && pnode && pnode->m_phappeningSystemStart && pnode->m_phappeningSystemStart == m_psystem->system_task_part()->m_phappeningInitialization && m_psystem->m_pfilesystem->m_timeSystemStart == ::process_start_time();
         m_psystem->defer_post_initial_request();
         m_psystem->post_application_started_request();
         // Bounded, so a lost request fails the checks below instead of hanging the run.
         for (int i = 0; i < 3000 && !m_bStartedSeen; i++)
         {
            ::operating_system::sleep_milliseconds(10);
         }
         if (m_papplicationtask)
         {
            m_uApplicationThreadId = m_papplicationtask->m_uThreadId;
         }
         return 7;
      }

   };


} // namespace


TEST(ProgramSystemThread, StartUpRunsOnTheSystemThreadAndRequestsReachTheApplicationThroughSessionZero)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto papplication = ::pointer < startup_application >::adopt(new startup_application());

   papplication->m_psystem = psystem;

   // No application id: no dump or instance files.
   psystem->m_strCommandLine = "prog file.hvnx";

   psystem->set_application(::pointer < ::platform::application >(papplication.m_p));

   psystem->initialize(psystem);

   // As in the program: the application's start steps update its menu through the windowing.
   ::veru_windowing_win32_factory(psystem->m_pfactoryProcess);

   auto iResult = psystem->run_application(papplication);

   EXPECT_EQ(iResult, 7) << "the application's main gives the run's result";

   ASSERT_NE(psystem->m_uSystemThreadId, 0u) << "the start-up ran on a thread of its own";

   EXPECT_NE(psystem->m_uSystemThreadId, papplication->m_uMainThreadId);

   EXPECT_TRUE(papplication->m_bServicesAtMain) << "the command line was processed before the main";

   EXPECT_TRUE(papplication->m_bStartHandedOver) << "the node keeps the system thread's start event, the file service the start time";

   ASSERT_EQ(papplication->m_handleda.size(), 2u);

   auto & initial = papplication->m_handleda[0];

   EXPECT_EQ(initial.m_ecommand, ::e_command_file_open);

   EXPECT_EQ(std::string(initial.m_strFile.c_str()), "file.hvnx");

   EXPECT_EQ(initial.m_uThreadId, papplication->m_uMainThreadId) << "the initial request is delivered at once";

   EXPECT_TRUE(initial.m_bInSession) << "session 0 instantiated the application";

   auto & started = papplication->m_handleda[1];

   EXPECT_EQ(started.m_ecommand, ::e_command_application_started);

   EXPECT_EQ(started.m_uThreadId, psystem->m_uSystemThreadId) << "the posted request is taken from the system's queue";

   EXPECT_TRUE(started.m_bInSession);

   // Both are handled on the application's own thread, neither the main nor the system's.
   ASSERT_NE(papplication->m_uApplicationThreadId, 0u);

   for (auto & handled : papplication->m_handleda)
   {

      EXPECT_EQ(handled.m_uHandledThreadId, papplication->m_uApplicationThreadId) << (int) handled.m_ecommand;

      EXPECT_NE(handled.m_uHandledThreadId, papplication->m_uMainThreadId);

      EXPECT_NE(handled.m_uHandledThreadId, psystem->m_uSystemThreadId);

   }

   EXPECT_TRUE(psystem->m_pthreading);

   EXPECT_TRUE(psystem->m_poperatingsystem);

   ASSERT_TRUE(psystem->m_pmachineeventcentral);

   EXPECT_TRUE(psystem->m_pmachineeventcentral->m_pmachineevent);

   // The end: session 0 finished and left the map on the system thread, then the system
   // thread released its services.
   EXPECT_FALSE(psystem->system_task_part()->has_running_thread());

   EXPECT_TRUE(psystem->m_mapsession.is_empty());

   EXPECT_FALSE(psystem->m_pnode);

   EXPECT_FALSE(psystem->m_pdirectorysystem);

   EXPECT_FALSE(psystem->m_pfilesystem);

   EXPECT_FALSE(psystem->m_ppathsystem);

   EXPECT_FALSE(psystem->m_pdatetime);

   EXPECT_FALSE(psystem->m_purlcontext);

   psystem->m_psessionMain.release();

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

   papplication->m_pcontext = nullptr;

   psystem.release();

   EXPECT_EQ(::platform::current_system(), nullptr) << "the ended run keeps nothing of the system alive";

}
