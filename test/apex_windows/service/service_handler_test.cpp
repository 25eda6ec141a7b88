#include "fake_service_control.h"

#include "apex/system/system.h"
#include "apex_windows/service/service_handler.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>


void apex_windows_factory(::factory::factory * pfactory);


namespace
{


   // A handler on the test's manager that counts the runs of its work.
   class fake_manager_handler :
      public ::apex_windows::service_handler
   {
   public:


      ::pointer < ::apex_windows_test::fake_service_control > m_pcontrol = ::pointer < ::apex_windows_test::fake_service_control >::adopt(new ::apex_windows_test::fake_service_control());
      std::atomic < int > m_iRuns{ 0 };
      ::exception * m_pexceptionStart = nullptr;


      ~fake_manager_handler() override
      {

         delete m_pexceptionStart;

      }


      ::pointer < ::apex_windows::service_control > service_control() override
      {

         return m_pcontrol.m_p;

      }


      // Held, a run goes on until released, as a service's work does.
      std::atomic < bool > m_bHold{ false };
      std::atomic < int > m_iRunning{ 0 };
      std::atomic < int > m_iMostRunning{ 0 };

      bool run() override
      {
         m_iRuns++;
         int iRunning = ++m_iRunning;
         if (iRunning > m_iMostRunning) m_iMostRunning = iRunning;
         while (m_bHold)
         {
            ::Sleep(5);
         }
         m_iRunning--;
         return true;
      }


      void start_work(unsigned int uControl) override
      {

         if (m_pexceptionStart)
         {

            throw *m_pexceptionStart;

         }

         ::apex_windows::service_handler::start_work(uControl);

      }


   };


   std::vector < DWORD > reported_states(::apex_windows_test::fake_service_control * pcontrol)
   {

      std::vector < DWORD > ua;

      for (auto & status : pcontrol->m_statusa)
      {

         ua.push_back(status.dwCurrentState);

      }

      return ua;

   }


   class ServiceHandler :
      public ::testing::Test
   {
   public:


      ::pointer < ::apex::system > m_psystem;
      ::pointer < fake_manager_handler > m_phandler;


      void SetUp() override
      {

         m_psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

         m_phandler = ::pointer < fake_manager_handler >::adopt(new fake_manager_handler());

      }


      void TearDown() override
      {

         m_phandler.release();

         m_psystem.release();

      }


      ::apex_windows_test::fake_service_control * manager()
      {

         return m_phandler->m_pcontrol;

      }


      // The service started by the manager with its one name, through the dispatcher.
      void start_through_dispatcher()
      {

         manager()->m_entrya.push_back({ 1, manager()->arguments({ L"Halvern-VestrelPro" }) });

         m_phandler->run_dispatcher();

      }


   };


} // namespace


TEST_F(ServiceHandler, StartsPendingWithItsThreeControls)
{

   EXPECT_EQ((DWORD) SERVICE_WIN32_OWN_PROCESS, m_phandler->m_status.dwServiceType);

   EXPECT_EQ((DWORD) SERVICE_START_PENDING, m_phandler->m_status.dwCurrentState);

   EXPECT_EQ((DWORD) 7, m_phandler->m_status.dwControlsAccepted);

   EXPECT_EQ((DWORD) 0, m_phandler->m_status.dwWin32ExitCode);

   EXPECT_EQ(m_phandler.m_p, ::apex_windows::service_handler::current_handler()) << "the newest handler";

}


TEST_F(ServiceHandler, DispatcherEntryRegistersReportsRunningAndQueuesTheWork)
{

   manager()->m_bRunQueuedWork = false;

   const auto countReference = (long long) m_phandler->m_countReference;

   start_through_dispatcher();

   EXPECT_EQ((long long) m_phandler->m_countReference, countReference + 1) << "the queued item holds the handler";

   EXPECT_EQ(std::vector < std::string >({ "dispatcher", "register unnamed", "queue work" }), manager()->m_straCall);

   EXPECT_STREQ("Halvern-VestrelPro", m_phandler->m_strServiceName.c_str());

   EXPECT_EQ(std::vector < DWORD >({ SERVICE_START_PENDING, SERVICE_RUNNING }), reported_states(manager()));

   EXPECT_EQ((ULONG) WT_EXECUTELONGFUNCTION, manager()->m_uWorkFlags);

   ASSERT_NE(nullptr, manager()->m_pfnWork);

   EXPECT_EQ(0, m_phandler->m_iRuns.load()) << "the pool has not run it yet";

   EXPECT_EQ(1, (int) manager()->m_pfnWork(manager()->m_pWorkContext));

   EXPECT_EQ(1, m_phandler->m_iRuns.load()) << "the work item runs the handler";

   EXPECT_EQ((long long) m_phandler->m_countReference, countReference) << "and lets it go";

}


TEST_F(ServiceHandler, StartWithOtherThanOneNameFailsInsideTheManagersThread)
{

   struct case_t { const char * pszName; DWORD uCount; std::initializer_list < const wchar_t * > pwsza; };

   const case_t cases[] =
   {
      { "no argument", 0, {} },
      { "two arguments", 2, { L"Halvern-VestrelPro", L"extra" } },
   };

   for (const auto & c : cases)
   {

      manager()->m_straCall.clear();

      manager()->m_entrya = { { c.uCount, manager()->arguments(c.pwsza) } };

      EXPECT_NO_THROW(m_phandler->run_dispatcher()) << c.pszName;

      EXPECT_EQ(std::vector < std::string >({ "dispatcher" }), manager()->m_straCall) << c.pszName << ": no handler registered";

      EXPECT_TRUE(manager()->m_statusa.empty()) << c.pszName;

      EXPECT_THROW(m_phandler->service_main(c.uCount, manager()->m_entrya[0].second), ::exception) << c.pszName;

   }

   manager()->m_bHandlerRegisters = false;

   EXPECT_THROW(m_phandler->service_main(1, manager()->arguments({ L"Halvern-VestrelPro" })), ::exception) << "an unregistered handler";

   EXPECT_TRUE(manager()->m_statusa.empty()) << "the service never reports running";

}


TEST_F(ServiceHandler, ExitCodesAreReportedByTheirKind)
{

   struct case_t { unsigned int uCode; DWORD uWin32; DWORD uSpecific; };

   const case_t cases[] =
   {
      { 0x80070005, 5, 0 },
      { 0x80004005, ERROR_SERVICE_SPECIFIC_ERROR, 0x80004005 },
      { 0, 0, 0 },
      { 7, 0, 0 },
   };

   for (const auto & c : cases)
   {

      m_phandler->m_status.dwWin32ExitCode = 0;

      m_phandler->m_status.dwServiceSpecificExitCode = 0;

      m_phandler->set_status(SERVICE_STOPPED, (int) c.uCode);

      ASSERT_FALSE(manager()->m_statusa.empty());

      EXPECT_EQ((DWORD) SERVICE_STOPPED, manager()->m_statusa.back().dwCurrentState) << std::hex << c.uCode;

      EXPECT_EQ(c.uWin32, manager()->m_statusa.back().dwWin32ExitCode) << std::hex << c.uCode;

      EXPECT_EQ(c.uSpecific, manager()->m_statusa.back().dwServiceSpecificExitCode) << std::hex << c.uCode;

   }

   manager()->m_bStatusReported = false;

   EXPECT_THROW(m_phandler->set_status(SERVICE_RUNNING, 0), ::exception) << "a refused report";

}


TEST_F(ServiceHandler, ControlRequestsBecomeStateChanges)
{

   start_through_dispatcher();

   ASSERT_NE(nullptr, manager()->m_pfnHandler);

   struct case_t { const char * pszName; DWORD uControl; std::vector < DWORD > uaState; int iQueued; };

   const case_t cases[] =
   {
      { "pause", SERVICE_CONTROL_PAUSE, { SERVICE_PAUSE_PENDING, SERVICE_PAUSED }, 0 },
      { "continue", SERVICE_CONTROL_CONTINUE, { SERVICE_CONTINUE_PENDING, SERVICE_RUNNING }, 1 },
      { "interrogate", SERVICE_CONTROL_INTERROGATE, {}, 0 },
      { "unknown", 200, {}, 0 },
   };

   for (const auto & c : cases)
   {

      manager()->m_statusa.clear();

      manager()->m_straCall.clear();

      manager()->m_pfnHandler(c.uControl);

      EXPECT_EQ(c.uaState, reported_states(manager())) << c.pszName;

      EXPECT_EQ(c.iQueued, (int) std::count(manager()->m_straCall.begin(), manager()->m_straCall.end(), std::string("queue work"))) << c.pszName;

   }

   EXPECT_FALSE(m_psystem->has_flag(::e_flag_finishing));

}


TEST_F(ServiceHandler, StopAndShutdownReportStoppedAndFinishTheSystem)
{

   for (DWORD uControl : { (DWORD) SERVICE_CONTROL_STOP, (DWORD) SERVICE_CONTROL_SHUTDOWN })
   {

      // The first system made in the process is the one asked to finish.
      m_psystem.release();

      m_psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

      m_phandler = ::pointer < fake_manager_handler >::adopt(new fake_manager_handler());

      start_through_dispatcher();

      EXPECT_FALSE(m_psystem->has_flag(::e_flag_finishing)) << uControl;

      manager()->m_statusa.clear();

      manager()->m_pfnHandler(uControl);

      EXPECT_EQ(std::vector < DWORD >({ SERVICE_STOP_PENDING, SERVICE_STOPPED }), reported_states(manager())) << uControl;

      EXPECT_TRUE(m_psystem->has_flag(::e_flag_finishing)) << uControl << ": the whole program is asked to finish";

   }

}


TEST_F(ServiceHandler, FailedStartReportsStoppedWithItsResult)
{

   struct case_t { const char * pszName; ::error_code_array errorcodea; DWORD uWin32; bool bSpecific; };

   ::error_code_array errorcodeaHresult;

   errorcodeaHresult.add({ e_error_code_hresult, (long long) (int) 0x80070002 });

   ::error_code_array errorcodeaWindows;

   errorcodeaWindows.add({ e_error_code_windows, 5 });

   ::error_code_array errorcodeaErrno;

   errorcodeaErrno.add({ e_error_code_errno, 2 });

   ::error_code_array errorcodeaSuccess;

   errorcodeaSuccess.add({ e_error_code_hresult, 0 });

   const case_t cases[] =
   {
      { "a Windows error as HRESULT", errorcodeaHresult, ERROR_FILE_NOT_FOUND, false },
      { "a Windows error", errorcodeaWindows, ERROR_ACCESS_DENIED, false },
      { "an error of another kind", errorcodeaErrno, ERROR_SERVICE_SPECIFIC_ERROR, true },
      { "no error code", {}, ERROR_SERVICE_SPECIFIC_ERROR, true },
      { "an HRESULT of success", errorcodeaSuccess, ERROR_SERVICE_SPECIFIC_ERROR, true },
   };

   for (const auto & c : cases)
   {

      m_phandler = ::pointer < fake_manager_handler >::adopt(new fake_manager_handler());

      m_phandler->m_pexceptionStart = new ::exception(::error_failed, c.errorcodea);

      start_through_dispatcher();

      EXPECT_EQ(std::vector < DWORD >({ SERVICE_START_PENDING, SERVICE_STOPPED }), reported_states(manager())) << c.pszName;

      EXPECT_EQ(c.uWin32, manager()->m_statusa.back().dwWin32ExitCode) << c.pszName;

      EXPECT_EQ(c.bSpecific, manager()->m_statusa.back().dwServiceSpecificExitCode != 0) << c.pszName << ": a failure never reads as a clean stop";

   }

}


TEST_F(ServiceHandler, RefusedWorkItemRunsOnATaskOfItsOwn)
{

   manager()->m_bWorkQueued = false;

   const auto countReference = (long long) m_phandler->m_countReference;

   start_through_dispatcher();

   for (int i = 0; i < 500 && m_phandler->m_iRuns.load() == 0; i++)
   {

      ::Sleep(10);

   }

   EXPECT_EQ(1, m_phandler->m_iRuns.load());

   // The task lets its hold go as it ends, a moment after the run.
   for (int i = 0; i < 500 && (long long) m_phandler->m_countReference != countReference; i++)
   {

      ::Sleep(10);

   }

   EXPECT_EQ((long long) m_phandler->m_countReference, countReference) << "the refused item's hold is given back";

   EXPECT_EQ((DWORD) SERVICE_RUNNING, manager()->m_statusa.back().dwCurrentState);

}


TEST_F(ServiceHandler, PauseAndContinueKeepTheOneRunOfTheWork)
{

   // The work on a task of its own: it runs beside the manager's requests.
   manager()->m_bWorkQueued = false;

   m_phandler->m_bHold = true;

   start_through_dispatcher();

   for (int i = 0; i < 500 && m_phandler->m_iRuns.load() == 0; i++)
   {

      ::Sleep(10);

   }

   EXPECT_EQ(1, m_phandler->m_iRuns.load()) << "the run started";

   manager()->m_pfnHandler(SERVICE_CONTROL_PAUSE);

   manager()->m_pfnHandler(SERVICE_CONTROL_CONTINUE);

   EXPECT_EQ((DWORD) SERVICE_RUNNING, manager()->m_statusa.back().dwCurrentState);

   m_phandler->m_bHold = false;

   for (int i = 0; i < 500 && m_phandler->m_iRunning.load() > 0; i++)
   {

      ::Sleep(10);

   }

   EXPECT_EQ(1, m_phandler->m_iRuns.load()) << "continue resumes the run that goes on";

   EXPECT_EQ(1, m_phandler->m_iMostRunning.load());

}


TEST_F(ServiceHandler, OnlyTheNewestHandlerTakesTheManagersCallbacks)
{

   start_through_dispatcher();

   auto pfnHandler = manager()->m_pfnHandler;

   auto phandlerNewer = ::pointer < fake_manager_handler >::adopt(new fake_manager_handler());

   EXPECT_EQ(phandlerNewer.m_p, ::apex_windows::service_handler::current_handler());

   pfnHandler(SERVICE_CONTROL_PAUSE);

   EXPECT_EQ(2u, phandlerNewer->m_pcontrol->m_statusa.size()) << "the newest handler reports";

   phandlerNewer.release();

   EXPECT_EQ(nullptr, ::apex_windows::service_handler::current_handler()) << "gone with the newest";

   manager()->m_statusa.clear();

   pfnHandler(SERVICE_CONTROL_PAUSE);

   EXPECT_TRUE(manager()->m_statusa.empty()) << "callbacks do nothing without a current handler";

}


TEST(ServiceDispatcher, ProcessNotStartedByTheManagerCannotConnect)
{

   auto phandler = ::pointer < ::apex_windows::service_handler >::adopt(new ::apex_windows::service_handler());

   EXPECT_THROW(phandler->run_dispatcher(), ::exception);

}


TEST(ServiceDispatcher, FactoryMakesTheWindowsHandler)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   ::apex_windows_factory(pfactory);

   auto phandler = pfactory->create < ::service_handler >(nullptr);

   EXPECT_NE(nullptr, dynamic_cast < ::apex_windows::service_handler * >(phandler.m_p));

}


namespace
{


   DWORD WINAPI count_work_item(void * p)
   {

      ((std::atomic < int > *) p)->fetch_add(1);

      return 0;

   }


} // namespace


TEST(ServiceControlAlone, ThePoolRunsAQueuedItemAndAStatusWithoutAServiceIsRefused)
{

   auto pcontrol = ::pointer < ::apex_windows::service_control >::adopt(new ::apex_windows::service_control());

   std::atomic < int > iRuns = 0;

   ASSERT_TRUE(pcontrol->queue_work_item(&count_work_item, &iRuns, WT_EXECUTEDEFAULT));

   while (iRuns.load() == 0)
   {

      ::Sleep(1);

   }

   EXPECT_EQ(1, iRuns.load());

   SERVICE_STATUS status{};

   status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;

   status.dwCurrentState = SERVICE_RUNNING;

   EXPECT_FALSE(pcontrol->set_service_status(nullptr, &status)) << "no service registered this process";

}


TEST(ServiceControlAlone, TheBannerIsAModulesIcon1AsA48PixelBitmapOfItsOwn)
{

   auto hmodule = ::LoadLibraryW(L"aura_windows_icons.dll");

   ASSERT_NE(hmodule, nullptr) << "the icon module beside the test program";

   auto hbitmap = ::apex_windows::service_control::module_banner(hmodule);

   ASSERT_NE(hbitmap, nullptr);

   DIBSECTION dibsection{};

   EXPECT_EQ(::GetObjectW(hbitmap, sizeof(dibsection), &dibsection), (int) sizeof(dibsection)) << "a DIB section";

   EXPECT_EQ(dibsection.dsBm.bmWidth, 48);

   EXPECT_EQ(dibsection.dsBm.bmHeight, 48);

   ::DeleteObject(hbitmap);

   ::FreeLibrary(hmodule);

   EXPECT_EQ(::apex_windows::service_control::module_banner(::GetModuleHandleW(nullptr)), nullptr) << "the test program has no icon";

}
