#include "apex_windows/service/service_handler.h"

#include "apex_windows/service/service_control.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"

#include <atomic>


namespace apex_windows
{


   namespace
   {


      constexpr DWORD ACCEPTED_CONTROLS = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE | SERVICE_ACCEPT_SHUTDOWN;
      // A Windows error wrapped as HRESULT: its facility bits, and the mask that unwraps it.
      constexpr unsigned int WIN32_FACILITY_MASK = 0x1FFF0000;
      constexpr unsigned int WIN32_FACILITY_BITS = 0x00070000;
      constexpr unsigned int WIN32_ERROR_MASK = 0x7FF8FFFF;


      std::atomic < ::apex_windows::service_handler * > g_pservicehandlerCurrent{ nullptr };


      DWORD WINAPI service_work(void * pContext)
      {

         auto phandler = (::apex_windows::service_handler *) pContext;

         phandler->run_work();

         // The reference the work item was queued with.
         phandler->release();

         return 1;

      }


      void WINAPI service_control_request(DWORD uControl)
      {

         auto phandler = g_pservicehandlerCurrent.load();

         if (!phandler)
         {

            return;

         }

         // Nothing may leave through the manager's thread.
         try
         {

            phandler->on_control_request(uControl);

         }
         catch (...)
         {

         }

      }


      // The dispatcher's service entry: the newest handler takes the service's start.
      void WINAPI service_entry(DWORD uArgumentCount, LPWSTR * ppwszArgument)
      {

         auto phandler = g_pservicehandlerCurrent.load();

         if (!phandler)
         {

            return;

         }

         try
         {

            phandler->service_main(uArgumentCount, ppwszArgument);

         }
         catch (...)
         {

         }

      }


      // The exit code a failed start is reported with: an HRESULT as it is, a Windows error
      // wrapped as one, anything else the generic failure, so that it never reads as a clean
      // stop (which a code of 0 would).
      int failed_start_exit_code(const ::exception & exception)
      {

         if (exception.m_errorcodea.get_count() > 0)
         {

            auto & errorcode = exception.m_errorcodea[0];

            if (errorcode.m_iKind == e_error_code_hresult && (int) errorcode.m_iValue < 0)
            {

               return (int) errorcode.m_iValue;

            }

            if (errorcode.m_iKind == e_error_code_windows && errorcode.m_iValue > 0)
            {

               return (int) HRESULT_FROM_WIN32((unsigned long) errorcode.m_iValue);

            }

         }

         return (int) E_FAIL;

      }


      void finish_system()
      {

         if (auto ptask = dynamic_cast < ::task * >(::platform::current_system()))
         {

            ptask->request_finish();

         }

      }


   } // namespace


   service_handler::service_handler() :
      m_status{}
   {

      m_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;

      m_status.dwCurrentState = SERVICE_START_PENDING;

      m_status.dwControlsAccepted = ACCEPTED_CONTROLS;

      g_pservicehandlerCurrent.store(this);

   }


   service_handler::~service_handler()
   {

      ::apex_windows::service_handler * pservicehandlerThis = this;

      g_pservicehandlerCurrent.compare_exchange_strong(pservicehandlerThis, nullptr);

   }


   ::apex_windows::service_handler * service_handler::current_handler()
   {

      return g_pservicehandlerCurrent.load();

   }


   ::pointer < ::apex_windows::service_control > service_handler::service_control()
   {

      return ::pointer < ::apex_windows::service_control >::adopt(new ::apex_windows::service_control());

   }


   void service_handler::start_service()
   {

   }


   void service_handler::stop_service()
   {

   }


   void service_handler::start_work(unsigned int uControl)
   {

      // A pause leaves the run going: continue resumes it rather than starting a second one.
      if (m_bWorkRunning.exchange(true))
      {

         return;

      }

      try
      {

         queue_user_work_item(WT_EXECUTELONGFUNCTION);

      }
      catch (...)
      {

         m_bWorkRunning = false;

         throw;

      }

   }


   void service_handler::run_work()
   {

      try
      {

         run();

      }
      catch (...)
      {

      }

      m_bWorkRunning = false;

   }


   void service_handler::stop_work(unsigned int uControl)
   {

      stop_service();

   }


   void service_handler::run_dispatcher()
   {

      wchar_t wszName[1]{};

      const SERVICE_TABLE_ENTRYW servicetable[] = { { wszName, &service_entry }, { nullptr, nullptr } };

      if (!service_control()->start_dispatcher(servicetable))
      {

         throw ::exception(::error_failed);

      }

   }


   void service_handler::update_status()
   {

      if (!current_handler())
      {

         return;

      }

      auto pcontrol = service_control();

      if (!pcontrol->set_service_status(m_hstatus, &m_status))
      {

         ::throw_windows_last_error({}, pcontrol->last_error());

      }

   }


   void service_handler::set_status(unsigned int uState, int iExitCode)
   {

      m_status.dwCurrentState = uState;

      if (iExitCode < 0)
      {

         auto uExitCode = (unsigned int) iExitCode;

         if ((uExitCode & WIN32_FACILITY_MASK) == WIN32_FACILITY_BITS)
         {

            m_status.dwWin32ExitCode = uExitCode & WIN32_ERROR_MASK;

         }
         else
         {

            m_status.dwWin32ExitCode = ERROR_SERVICE_SPECIFIC_ERROR;

            m_status.dwServiceSpecificExitCode = uExitCode;

         }

      }

      update_status();

   }


   void service_handler::queue_user_work_item(unsigned int uFlags)
   {

      increment_reference_count();

      if (service_control()->queue_work_item(&service_work, this, uFlags))
      {

         return;

      }

      release();

      ::pointer < ::apex_windows::service_handler > phandler(this);

      ::pointer < ::task > ptask;

      branch(::procedure_of([phandler]() { phandler->run_work(); }), ptask);

   }


   void service_handler::service_main(unsigned int uArgumentCount, wchar_t ** ppwszArgument)
   {

      if (uArgumentCount != 1 || !ppwszArgument || !ppwszArgument[0])
      {

         throw ::exception(::error_bad_argument);

      }

      m_strServiceName = ::string(ppwszArgument[0]);

      wchar_t wszName[1]{};

      auto pcontrol = service_control();

      m_hstatus = pcontrol->register_control_handler(wszName, &service_control_request);

      if (!m_hstatus)
      {

         ::throw_windows_last_error({}, pcontrol->last_error());

      }

      update_status();

      try
      {

         start_work(0);

         set_status(SERVICE_RUNNING, 0);

      }
      catch (const ::exception & exception)
      {

         set_status(SERVICE_STOPPED, failed_start_exit_code(exception));

      }

   }


   void service_handler::on_control_request(unsigned int uControl)
   {

      switch (uControl)
      {
      case SERVICE_CONTROL_STOP:
      case SERVICE_CONTROL_SHUTDOWN:
         set_status(SERVICE_STOP_PENDING, 0);
         stop_work(uControl);
         set_status(SERVICE_STOPPED, 0);
         finish_system();
         return;
      case SERVICE_CONTROL_PAUSE:
         set_status(SERVICE_PAUSE_PENDING, 0);
         stop_work(uControl);
         set_status(SERVICE_PAUSED, 0);
         return;
      case SERVICE_CONTROL_CONTINUE:
         set_status(SERVICE_CONTINUE_PENDING, 0);
         start_work(uControl);
         set_status(SERVICE_RUNNING, 0);
         return;
      default:
         return;
      }

   }


} // namespace apex_windows
