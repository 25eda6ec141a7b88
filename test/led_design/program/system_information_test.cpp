#include <gtest/gtest.h>

#include "apex/system/system.h"
#include "veru/platform/application.h"
#include "veru/platform/logger.h"
#include "veru/synchronization/mutex.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"
#include "veru/trace/tracer.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   // Every statement that reaches the system's trace target, from whichever thread.
   class recording_logger :
      public ::logger
   {
   public:

      std::mutex m_mutex;
      std::vector < std::string > m_straLine;

      void print(::trace_statement & statement, bool) override
      {
         std::lock_guard lock(m_mutex);
         m_straLine.push_back(statement.as_string().c_str());
      }

      bool has_line(const std::string & str)
      {
         std::lock_guard lock(m_mutex);
         for (auto & strLine : m_straLine)
         {
            if (strLine == str)
            {
               return true;
            }
         }
         return false;
      }

   };


   bool named_mutex_exists(const wchar_t * pwszName)
   {

      auto hmutex = ::OpenMutexW(SYNCHRONIZE, FALSE, pwszName);

      if (!hmutex)
      {

         return false;

      }

      ::CloseHandle(hmutex);

      return true;

   }


   // Its main looks at what the system holds while it runs, then ends the run.
   class looking_application :
      public ::platform::application
   {
   public:

      bool m_bAppMatterMutex = false;
      bool m_bUserAppDataMutex = false;
      bool m_bSystemAppDataMutex = false;

      int on_system_main() override
      {
         m_bAppMatterMutex = named_mutex_exists(L"Local\\zv8-appmatter");
         m_bUserAppDataMutex = named_mutex_exists(L"Local\\zv8.UserAppData");
         m_bSystemAppDataMutex = named_mutex_exists(L"Local\\zv8.SystemAppData");
         return 0;
      }

   };


} // namespace


TEST(ProgramSystemInformation, TheStartUpOnTheRealNodeHoldsTheNamedMutexesAndTracesTheProcessAndTheReturnCode)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto papplication = ::pointer < looking_application >::adopt(new looking_application());

   // No application id: no dump or instance files.
   psystem->m_strCommandLine = "prog show_application_information";

   psystem->set_application(::pointer < ::platform::application >(papplication.m_p));

   psystem->initialize(psystem);

   ::veru_windowing_win32_factory(psystem->m_pfactoryProcess);

   auto plogger = ::pointer < recording_logger >::adopt(new recording_logger());

   ::set_system_trace_target(plogger);

   // The test's main thread is no task: its statements go through this tracer to the target.
   ::tracer tracerMain;

   auto ptracerPrevious = ::system_tracer();

   ::set_system_tracer(&tracerMain);

   auto iResult = psystem->run_application(papplication);

   ::set_system_tracer(ptracerPrevious);

   ::set_system_trace_target(nullptr);

   EXPECT_EQ(iResult, 0);

   EXPECT_TRUE(papplication->m_bAppMatterMutex);

   EXPECT_TRUE(papplication->m_bUserAppDataMutex);

   EXPECT_TRUE(papplication->m_bSystemAppDataMutex);

   EXPECT_TRUE(papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_application_information));

   EXPECT_TRUE(plogger->has_line("Application Information"));

   EXPECT_TRUE(plogger->has_line("Process PID: " + std::to_string(::GetCurrentProcessId()))) << "the real node's process";

   // The system's own status, not negative: traced, and the code is 0.
   EXPECT_TRUE(plogger->has_line("return code is " + std::to_string(psystem->m_estatus.as_i64()) + "x"));

   EXPECT_TRUE(psystem->m_pmutexAppMatter) << "kept by the system";

   psystem->m_psessionMain.release();

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

   papplication->m_pcontext = nullptr;

   psystem.release();

}
