#include "apex_windows/operating_system/process.h"

#include "node_windows/node/process_settings.h"
#include "node_windows/operating_system/pipe.h"
#include "veru_windows_common/operating_system/inherited_handle_list.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/task/time.h"
#include "veru_windows_common/operating_system/shell_execute_ex.h"
#include "veru/exception/last_error.h"
#include "veru/string/string.h"

#include <windows.h>
#include <shellapi.h>
#include <versionhelpers.h>

#include <vector>


namespace apex_windows
{


   namespace
   {


      ::veru_windows::pipe * windows_pipe_of(const ::pointer < ::operating_system::pipe > & ppipe)
      {

         return dynamic_cast < ::veru_windows::pipe * >(ppipe.m_p);

      }


      bool names_file(const ::wstring & wstrPath)
      {

         auto dwAttributes = ::GetFileAttributesW(wstrPath.c_str());

         return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);

      }


      void report_start_failure(const ::scoped_string & scopedstrCommandLine, DWORD dwError)
      {

         ::string strLine("command line: \"");

         strLine += scopedstrCommandLine;

         strLine += '"';

         ::output_debug_string(strLine);

         ::output_debug_string("\r\n");

         ::output_debug_string("CreateProcessW Error!!");

         ::output_debug_string("\r\n");

         ::string strError;

         strError.format("%s (%u)", ::operating_system::last_error_message(dwError).c_str(), (unsigned int) dwError);

         ::output_debug_string(strError);

         ::output_debug_string("\r\n");

      }


   } // namespace


   ::string quoted_program_command_line(const ::scoped_string & scopedstrCommandLine)
   {

      ::string strCommandLine(scopedstrCommandLine);

      if (strCommandLine.is_empty() || strCommandLine.c_str()[0] == '"')
      {

         return strCommandLine;

      }

      ::wstring wstrCommandLine(strCommandLine.c_str());

      const wchar_t * pwsz = wstrCommandLine.c_str();

      const long long iLength = wstrCommandLine.length();

      // The longest prefix ending at a blank or at the end that names a file wins.
      for (long long iEnd = iLength; iEnd > 0; iEnd--)
      {

         if (iEnd < iLength && pwsz[iEnd] != L' ')
         {

            continue;

         }

         ::wstring wstrProgram(pwsz, iEnd);

         if (!::wcschr(wstrProgram.c_str(), L' '))
         {

            return strCommandLine;

         }

         if (names_file(wstrProgram) || names_file(wstrProgram + L".exe"))
         {

            ::wstring wstrQuoted = L"\"" + wstrProgram + L"\"" + ::wstring(pwsz + iEnd, iLength - iEnd);

            return ::string(wstrQuoted.c_str());

         }

      }

      return strCommandLine;

   }


   process::process() = default;


   process::~process()
   {

      if (m_hThread && m_hThread != INVALID_HANDLE_VALUE)
      {

         ::CloseHandle(m_hThread);

      }

   }


   // Both pipes inheritable for the child's ends; the parent's ends private, the child's
   // input waiting for data (a non-blocking input would read as ended at once).
   bool process::prepare_pipes()
   {

      m_pipe.initialize(this);

      if (!m_pipe.create(false, true))
      {

         return false;

      }

      auto ppipeIn = windows_pipe_of(m_pipe.m_ppipeIn);

      auto ppipeOut = windows_pipe_of(m_pipe.m_ppipeOut);

      if (!ppipeIn || !ppipeOut)
      {

         return false;

      }

      DWORD dwWait = PIPE_WAIT;

      if (!::SetNamedPipeHandleState(ppipeIn->m_hRead, &dwWait, nullptr, nullptr))
      {

         return false;

      }

      return ppipeIn->not_inherit_write() && ppipeOut->not_inherit_read();

   }


   // The child holds its own copies now; ours would keep its input from ever ending.
   void process::close_child_ends()
   {

      for (auto ph : { &windows_pipe_of(m_pipe.m_ppipeIn)->m_hRead, &windows_pipe_of(m_pipe.m_ppipeOut)->m_hWrite })
      {

         ::CloseHandle(*ph);

         *ph = nullptr;

      }

   }


   bool process::start(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrFolder, int iPriority)
   {

      if (m_hProcess || (bPiped && !prepare_pipes()))
      {

         return false;

      }

      m_bPiped = bPiped;

      STARTUPINFOEXW si {};

      si.StartupInfo.cb = sizeof(si);

      si.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;

      si.StartupInfo.wShowWindow = SW_HIDE;

      ::veru_windows_common::inherited_handle_list handles;

      DWORD dwFlags = ::node_windows::process_priority_class(iPriority);

      if (bPiped)
      {

         auto hInput = (HANDLE) windows_pipe_of(m_pipe.m_ppipeIn)->m_hRead;

         auto hOutput = (HANDLE) windows_pipe_of(m_pipe.m_ppipeOut)->m_hWrite;

         // The child's two ends, and nothing else of this process, go to the child.
         if (!handles.set({ hInput, hOutput }))
         {

            return false;

         }

         si.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;

         si.StartupInfo.hStdInput = hInput;

         si.StartupInfo.hStdOutput = hOutput;

         si.StartupInfo.hStdError = hOutput;

         si.lpAttributeList = (LPPROC_THREAD_ATTRIBUTE_LIST) handles.m_pattributelist;

         dwFlags |= EXTENDED_STARTUPINFO_PRESENT;

      }

      ::string strCommandLine = quoted_program_command_line(scopedstrCommandLine);

      ::wstring wstrCommandLine(strCommandLine.c_str());

      ::wstring wstrFolder(::string(scopedstrFolder).c_str());

      // CreateProcessW may write into the command line: it gets its own copy.
      std::vector < wchar_t > wcha(wstrCommandLine.c_str(), wstrCommandLine.c_str() + wstrCommandLine.length() + 1);

      PROCESS_INFORMATION pi {};

      if (!::CreateProcessW(nullptr, wcha.data(), nullptr, nullptr, bPiped ? TRUE : FALSE, dwFlags, nullptr, wstrFolder.is_empty() ? nullptr : (const wchar_t *) wstrFolder.c_str(), &si.StartupInfo, &pi))
      {

         report_start_failure(strCommandLine, ::GetLastError());

         return false;

      }

      m_hProcess = pi.hProcess;

      m_hThread = pi.hThread;

      m_iProcessIdentifier = (int) pi.dwProcessId;

      if (bPiped)
      {

         close_child_ends();

      }

      return true;

   }


   void elevated_run_words(::string & strFile, ::string & strParameters, const ::scoped_string & scopedstrCommandLine)
   {

      auto psz = scopedstrCommandLine.begin();

      auto pszEnd = scopedstrCommandLine.end();

      auto is_skipped = [](char ch) { return ch == ' ' || ch == '\t' || ch == '='; };

      while (psz < pszEnd && is_skipped(*psz))
      {

         psz++;

      }

      strFile.clear();

      for (bool bQuoted = false; psz < pszEnd; psz++)
      {

         if (*psz == '"')
         {

            bQuoted = !bQuoted;

            continue;

         }

         if (!bQuoted && (*psz == ' ' || *psz == '\t' || *psz == '\r' || *psz == '\n' || *psz == '='))
         {

            break;

         }

         strFile += *psz;

      }

      while (psz < pszEnd && is_skipped(*psz))
      {

         psz++;

      }

      strParameters = ::string(psz, pszEnd - psz);

   }


   bool process::run_elevated(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut)
   {

      ::string strFile;

      ::string strParameters;

      elevated_run_words(strFile, strParameters, scopedstrCommandLine);

      ::wstring wstrFile(strFile.c_str());

      ::wstring wstrParameters(strParameters.c_str());

      SHELLEXECUTEINFOW info {};

      info.cbSize = sizeof(info);

      info.fMask = SEE_MASK_NOCLOSEPROCESS;

      info.lpVerb = ::IsWindowsVistaOrGreater() ? L"runas" : nullptr;

      info.lpFile = wstrFile.c_str();

      info.lpParameters = wstrParameters.c_str();

      info.nShow = SW_SHOWNORMAL;

      if (!::veru_windows_common::shell_execute_ex(&info) || !info.hProcess)
      {

         return false;

      }

      auto timeStart = ::veru::time::now();

      bool bTimedOut = true;

      while (::veru::time::now() - timeStart < timeTimeout)
      {

         DWORD dwExitCode = 0;

         if (!::GetExitCodeProcess(info.hProcess, &dwExitCode))
         {

            break;

         }

         if (dwExitCode != STILL_ACTIVE)
         {

            bTimedOut = false;

            break;

         }

         ::Sleep(100);

      }

      ::CloseHandle(info.hProcess);

      if (pbTimedOut)
      {

         *pbTimedOut = bTimedOut;

      }

      return !bTimedOut;

   }


   bool process::process_reserved()
   {

      throw ::exception(::error_failed, "serious?! I don't believe... LOL...");

   }


} // namespace apex_windows
