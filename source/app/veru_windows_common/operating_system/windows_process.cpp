#include "veru_windows_common/operating_system/windows_process.h"
#include "veru_windows_common/operating_system/inherited_handle_list.h"
#include "veru_windows_common/operating_system/shell_execute_ex.h"
#include "veru_windows_common/operating_system/windows_pipe.h"

#include "veru/exception/exception.h"
#include "veru/operating_system/command_line.h"
#include "veru/scan/split_arguments.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>


namespace veru_windows_common
{


   namespace
   {


      // The framework's thread priorities mapped to process classes; -1 keeps the default.
      DWORD priority_class(int iPriority)
      {

         if (iPriority < 0)
         {

            return 0;

         }

         if (iPriority <= 1)
         {

            return IDLE_PRIORITY_CLASS;

         }

         if (iPriority < 50)
         {

            return BELOW_NORMAL_PRIORITY_CLASS;

         }

         if (iPriority == 50)
         {

            return NORMAL_PRIORITY_CLASS;

         }

         return iPriority < 99 ? ABOVE_NORMAL_PRIORITY_CLASS : HIGH_PRIORITY_CLASS;

      }


      // Outside text in a command line must not change what runs: the text is split into
      // arguments and each one quoted again, so CreateProcessW sees exactly those.
      bool windows_command_line_of(::wstring & wstrCommandLine, const ::scoped_string & scopedstrCommandLine)
      {

         ::string_array straArguments;

         try
         {

            straArguments = ::split_arguments(scopedstrCommandLine);

         }
         catch (const ::exception &)
         {

            return false;

         }

         if (straArguments.is_empty())
         {

            return false;

         }

         wstrCommandLine = ::wstring(::operating_system::windows_command_line(straArguments).c_str());

         return true;

      }


      HANDLE open_null_device()
      {

         SECURITY_ATTRIBUTES sa { sizeof(sa), nullptr, TRUE };

         return ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);

      }


      // The child's standard handles, and the list that lets the child inherit only those
      // (no other inheritable handle of this process leaks into it and outlives us there).
      class inherited_handles
      {
      public:

         HANDLE m_hNull = INVALID_HANDLE_VALUE;
         HANDLE m_hRead = nullptr;
         HANDLE m_hWrite = nullptr;
         ::veru_windows_common::inherited_handle_list m_handlelist;

         ~inherited_handles()
         {

            if (m_hNull != INVALID_HANDLE_VALUE)
            {

               ::CloseHandle(m_hNull);

            }

            if (m_hWrite)
            {

               ::CloseHandle(m_hWrite);

            }

            if (m_hRead)
            {

               ::CloseHandle(m_hRead);

            }

         }

         // Standard input and error go to NUL, standard output to the pipe.
         bool open(STARTUPINFOEXW & si)
         {

            SECURITY_ATTRIBUTES sa { sizeof(sa), nullptr, TRUE };

            m_hNull = open_null_device();

            if (m_hNull == INVALID_HANDLE_VALUE || !::CreatePipe(&m_hRead, &m_hWrite, &sa, 0))
            {

               return false;

            }

            ::SetHandleInformation(m_hRead, HANDLE_FLAG_INHERIT, 0);

            if (!m_handlelist.set({ m_hNull, m_hWrite }))
            {

               return false;

            }

            si.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;

            si.StartupInfo.hStdInput = m_hNull;

            si.StartupInfo.hStdOutput = m_hWrite;

            si.StartupInfo.hStdError = m_hNull;

            si.lpAttributeList = (LPPROC_THREAD_ATTRIBUTE_LIST) m_handlelist.m_pattributelist;

            return true;

         }

         HANDLE take_read()
         {

            auto h = m_hRead;

            m_hRead = nullptr;

            return h;

         }

      };


   } // namespace


   windows_process::windows_process() = default;


   windows_process::~windows_process()
   {

      if (m_hProcess)
      {

         ::CloseHandle(m_hProcess);

      }

   }


   bool windows_process::create_child_process(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrDirectory, int iPriority)
   {

      ::wstring wstrCommandLine;

      if (m_hProcess || !windows_command_line_of(wstrCommandLine, scopedstrCommandLine))
      {

         return false;

      }

      STARTUPINFOEXW si {};

      si.StartupInfo.cb = sizeof(si);

      inherited_handles handles;

      if (bPiped && !handles.open(si))
      {

         return false;

      }

      ::wstring wstrDirectory(::string(scopedstrDirectory).c_str());

      // CreateProcessW may write into the command line: it gets its own copy.
      std::vector < wchar_t > wcha(wstrCommandLine.c_str(), wstrCommandLine.c_str() + wstrCommandLine.length() + 1);

      PROCESS_INFORMATION pi {};

      const DWORD dwFlags = CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT | priority_class(iPriority);

      if (!::CreateProcessW(nullptr, wcha.data(), nullptr, nullptr, bPiped ? TRUE : FALSE, dwFlags, nullptr, wstrDirectory.is_empty() ? nullptr : (const wchar_t *) wstrDirectory.c_str(), &si.StartupInfo, &pi))
      {

         return false;

      }

      ::CloseHandle(pi.hThread);

      m_hProcess = pi.hProcess;

      if (bPiped)
      {

         m_ppipeOut = ::pointer < ::veru_windows_common::windows_pipe >::initialize_new(this, new ::veru_windows_common::windows_pipe(handles.take_read()));

      }

      return true;

   }


   void windows_process::store_exit_code()
   {

      DWORD dwExitCode = 0;

      if (!::GetExitCodeProcess(m_hProcess, &dwExitCode))
      {

         m_exitstatus.m_estatus = ::error_failed;

         return;

      }

      m_exitstatus.m_estatus = ::success;

      m_exitstatus.m_iExitCode = (int) dwExitCode;

   }


   bool windows_process::has_exited()
   {

      if (!m_hProcess)
      {

         return false;

      }

      // The handle's state, not STILL_ACTIVE: a child may exit with code 259 itself.
      if (::WaitForSingleObject(m_hProcess, 0) != WAIT_OBJECT_0)
      {

         return false;

      }

      store_exit_code();

      return true;

   }


   bool windows_process::wait_for_exit(const ::veru::time & timeTimeout)
   {

      // Nothing started ends: a wait without limit would never return.
      if (!m_hProcess)
      {

         return false;

      }

      return ::operating_system::process::wait_for_exit(timeTimeout);

   }


   ::operating_system::pipe * windows_process::out_pipe()
   {

      return m_ppipeOut.m_p;

   }


   bool windows_process::synchronous_elevated_run(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut)
   {

      if (m_hProcess)
      {

         return false;

      }

      ::string strProgram;

      ::string strParameters;

      ::operating_system::split_command_line(strProgram, strParameters, scopedstrCommandLine);

      ::wstring wstrProgram(strProgram.c_str());

      ::wstring wstrParameters(strParameters.c_str());

      SHELLEXECUTEINFOW info {};

      info.cbSize = sizeof(info);

      info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;

      info.lpVerb = L"runas";

      info.lpFile = wstrProgram.c_str();

      info.lpParameters = wstrParameters.c_str();

      info.nShow = SW_HIDE;

      if (!::veru_windows_common::shell_execute_ex(&info) || !info.hProcess)
      {

         return false;

      }

      m_hProcess = info.hProcess;

      if (::WaitForSingleObject(m_hProcess, timeTimeout.wait_milliseconds()) != WAIT_OBJECT_0)
      {

         if (pbTimedOut)
         {

            *pbTimedOut = true;

         }

         return false;

      }

      store_exit_code();

      return true;

   }


} // namespace veru_windows_common
