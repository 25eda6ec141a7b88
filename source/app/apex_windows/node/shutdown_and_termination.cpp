#include "apex_windows/node/node.h"
#include "node_windows/node/process_modules.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"

#include <windows.h>



namespace
{


   constexpr DWORD shutdown_reason_software_installation = SHTDN_REASON_MAJOR_SOFTWARE | SHTDN_REASON_MINOR_INSTALLATION;


   // The process token with the shutdown privilege's identifier; closes with it.
   class shutdown_token
   {
   public:


      HANDLE m_hToken = nullptr;
      LUID m_luid {};


      shutdown_token()
      {

         if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &m_hToken))
         {

            m_hToken = nullptr;

            throw ::exception(::error_failed);

         }

      }


      ~shutdown_token()
      {

         ::CloseHandle(m_hToken);

      }


      bool look_up()
      {

         return ::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &m_luid) != FALSE;

      }


      bool adjust(bool bEnable)
      {

         TOKEN_PRIVILEGES privileges {};

         privileges.PrivilegeCount = 1;

         privileges.Privileges[0].Luid = m_luid;

         privileges.Privileges[0].Attributes = bEnable ? SE_PRIVILEGE_ENABLED : 0;

         return ::AdjustTokenPrivileges(m_hToken, FALSE, &privileges, 0, nullptr, nullptr) != FALSE;

      }


   };


   [[noreturn]] void throw_reboot_failure()
   {

      output_last_error();

      throw ::exception(::error_failed);

   }


} // namespace


namespace apex_windows
{


   int node::exit_windows(unsigned int uFlags, unsigned int uReason)
   {

      return ::ExitWindowsEx(uFlags, uReason);

   }


   bool node::terminate_process(long long iProcessIdentifier)
   {

      if (!::node_windows::is_system_process_identifier(iProcessIdentifier))
      {

         return false;

      }

      auto hProcess = ::OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, (DWORD) iProcessIdentifier);

      if (!hProcess)
      {

         return false;

      }

      auto bTerminated = ::TerminateProcess(hProcess, 0xFFFFFFFF) != FALSE;

      ::CloseHandle(hProcess);

      return bTerminated;

   }


   bool node::shutdown(bool bPowerOff)
   {

      shutdown_token token;

      token.look_up();

      token.adjust(true);

      auto iAccepted = exit_windows(bPowerOff ? EWX_POWEROFF : EWX_SHUTDOWN, 0);

      // A refusal is a refusal even when the privilege goes back as it was.
      const bool bDisabled = token.adjust(false);

      return iAccepted != 0 && bDisabled;

   }


   long long node::reboot()
   {

      shutdown_token token;

      if (!token.look_up())
      {

         throw_reboot_failure();

      }

      if (!token.adjust(true))
      {

         throw_reboot_failure();

      }

      if (::GetLastError() == ERROR_NOT_ALL_ASSIGNED)
      {

         throw ::exception(::error_failed);

      }

      auto iAccepted = exit_windows(EWX_REBOOT, shutdown_reason_software_installation);

      if (!iAccepted)
      {

         throw_reboot_failure();

      }

      return iAccepted;

   }


} // namespace apex_windows
