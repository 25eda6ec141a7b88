#include "node_windows/node/create_process.h"

#include "veru/datetime/datetime.h"
#include "veru/exception/exception.h"
#include "veru/operating_system/command_line.h"
#include "veru/string/text_functions.h"
#include "veru/text/wide_path.h"

#include <cstdio>
#include <vector>


namespace
{


   constexpr int create_process_level_output = 3;
   constexpr int create_process_level_error = 5;
   constexpr int create_process_chunk = 4096;


   ::string create_process_normalized(const ::string & strPath)
   {

      return ::string(::wide_path::from_utf8_normalized(strPath.c_str()).c_str());

   }


   ::string create_process_trimmed(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      str.trim();

      return str;

   }


} // namespace


namespace veru_windows
{


   create_process::create_process() :
      m_startupinfoex {},
      m_processinformation {},
      m_iPipeSize(16384),
      m_hOutputRead(nullptr),
      m_hOutputWrite(nullptr),
      m_hErrorRead(nullptr),
      m_hErrorWrite(nullptr),
      m_hInputRead(nullptr),
      m_hInputWrite(nullptr),
      m_securityattributes {},
      m_iResult(0),
      m_uExitCode(0),
      m_uCreationFlags(0),
      m_iDisplay(0),
      m_pshell(nullptr)
   {

   }


   create_process::~create_process()
   {

      for (auto phandle : { &m_hOutputRead, &m_hOutputWrite, &m_hErrorRead, &m_hErrorWrite, &m_hInputRead, &m_hInputWrite, &m_processinformation.hProcess, &m_processinformation.hThread })
      {

         close_handle(*phandle);

      }

   }


   void create_process::initialize(::particle * pparticleOwner)
   {

      ::particle::initialize(pparticleOwner);

      m_pshell = dynamic_cast < ::veru::shell * >(pparticleOwner);

   }


   void create_process::close_handle(HANDLE & h)
   {

      if (h)
      {

         ::CloseHandle(h);

         h = nullptr;

      }

   }


   void create_process::create_pipe(HANDLE & hRead, HANDLE & hWrite, bool bParentReads)
   {

      if (m_securityattributes.nLength == 0)
      {

         m_securityattributes.nLength = sizeof(SECURITY_ATTRIBUTES);

         m_securityattributes.lpSecurityDescriptor = nullptr;

         m_securityattributes.bInheritHandle = TRUE;

      }

      if (!::CreatePipe(&hRead, &hWrite, &m_securityattributes, (DWORD) m_iPipeSize))
      {

         throw ::exception(::error_failed);

      }

      auto hParent = bParentReads ? hRead : hWrite;

      auto hChild = bParentReads ? hWrite : hRead;

      if (!::SetHandleInformation(hParent, HANDLE_FLAG_INHERIT, 0))
      {

         throw ::exception(::error_failed);

      }

      if (!::SetHandleInformation(hChild, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
      {

         throw ::exception(::error_failed);

      }

      // Whether or not the system takes it, every read peeks first, so a read never blocks.
      DWORD dwMode = PIPE_READMODE_BYTE | PIPE_NOWAIT;

      ::SetNamedPipeHandleState(hParent, &dwMode, nullptr, nullptr);

   }


   void create_process::create_stdout_pipe()
   {

      create_pipe(m_hOutputRead, m_hOutputWrite, true);

   }


   void create_process::create_stderr_pipe()
   {

      create_pipe(m_hErrorRead, m_hErrorWrite, true);

   }


   void create_process::create_stdin_pipe()
   {

      create_pipe(m_hInputRead, m_hInputWrite, false);

   }


   int create_process::show_command(int iDisplay)
   {

      const bool bShown = (iDisplay > 0 && iDisplay != 6) || iDisplay == (int) 0x80000000u;

      return bShown ? SW_SHOWNORMAL : SW_HIDE;

   }


   void create_process::prepare_startup_info()
   {

      m_startupinfoex = {};

      m_startupinfoex.StartupInfo.cb = sizeof(STARTUPINFOEXW);

      std::vector < void * > ha;

      for (auto h : { m_hErrorWrite, m_hOutputWrite, m_hInputRead })
      {

         if (h)
         {

            ha.push_back(h);

         }

      }

      if (!ha.empty())
      {

         if (!m_handlelist.set(ha))
         {

            throw ::exception(::error_failed);

         }

         m_startupinfoex.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;

         m_startupinfoex.lpAttributeList = (LPPROC_THREAD_ATTRIBUTE_LIST) m_handlelist.m_pattributelist;

         m_startupinfoex.StartupInfo.hStdError = m_hErrorWrite;

         m_startupinfoex.StartupInfo.hStdOutput = m_hOutputWrite;

         m_startupinfoex.StartupInfo.hStdInput = m_hInputRead;

      }

      m_startupinfoex.StartupInfo.dwFlags |= STARTF_USESHOWWINDOW;

      m_startupinfoex.StartupInfo.wShowWindow = (WORD) show_command(m_iDisplay);

      m_processinformation = {};

   }


   bool create_process::is_absolute_existing_file(const ::string & strPath)
   {

      auto psz = strPath.c_str();

      const bool bDrive = strPath.length() >= 3 && psz[1] == ':' && (psz[2] == '\\' || psz[2] == '/');

      const bool bNetwork = strPath.length() >= 3 && (psz[0] == '\\' || psz[0] == '/') && (psz[1] == '\\' || psz[1] == '/');

      if (!bDrive && !bNetwork)
      {

         return false;

      }

      auto dwAttributes = ::GetFileAttributesW(::wstring(psz).c_str());

      return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);

   }


   create_process::command_form create_process::command_form_of(const ::scoped_string & scopedstrCommand, const ::string & strPowershell, const ::string & strInterpreter, const std::function < bool(const ::string &) > & functionExists)
   {

      ::string strCommand(scopedstrCommand);

      command_form form;

      const ::scoped_string scopedstrPowershellPrefix("powershell://");

      if (strCommand.length() >= scopedstrPowershellPrefix.length() && ::strncmp(strCommand.c_str(), scopedstrPowershellPrefix.m_begin, (size_t) scopedstrPowershellPrefix.length()) == 0)
      {

         form.m_strApplication = strPowershell;

         form.m_strCommandLine = "\"" + strPowershell + "\" /c " + ::string(strCommand.c_str() + scopedstrPowershellPrefix.length());

         return form;

      }

      ::string strQuoted;

      ::scoped_string scopedstrQuote(strCommand);

      if (!scopedstrQuote.read_quoted(strQuoted))
      {

         strQuoted.clear();

      }

      ::scoped_string scopedstrToken(strCommand);

      auto strFirstWord = ::string(scopedstrToken.consume_token(" "));

      if (strCommand.is_empty() || strCommand.c_str()[0] == ' ')
      {

         throw ::exception(::error_bad_argument);

      }

      auto strFirstPath = strFirstWord;

      if (::string_base < const char * >::begins_ci(strFirstPath, ::scoped_string("file:///")))
      {

         strFirstPath = ::string(strFirstPath.c_str() + 8);

      }

      if (functionExists(strFirstPath))
      {

         form.m_strApplication = create_process_trimmed(strFirstPath);

         form.m_strCommandLine = create_process_trimmed(strCommand);

         return form;

      }

      if (!strQuoted.is_empty() && !::case_insensitive_ends(strQuoted, ".cmd"))
      {

         form.m_strApplication = strQuoted;

         form.m_strCommandLine = create_process_trimmed(strCommand);

         return form;

      }

      form.m_strApplication = strInterpreter;

      form.m_strCommandLine = "\"" + strInterpreter + "\" /c " + strCommand;

      return form;

   }


   void create_process::create_child(const ::scoped_string & scopedstrCommand)
   {

      if (!m_pshell)
      {

         throw ::exception(::error_wrong_state);

      }

      ::string strCommand(scopedstrCommand);

      const bool bPowershell = ::strncmp(strCommand.c_str(), "powershell://", 13) == 0;

      ::string strPowershell = bPowershell ? create_process_normalized(m_pshell->powershell_path()) : ::string();

      ::string strInterpreter = create_process_normalized(m_pshell->command_interpreter_path());

      auto form = command_form_of(strCommand, strPowershell, strInterpreter, &create_process::is_absolute_existing_file);

      ::wstring wstrApplication(form.m_strApplication.c_str());

      ::wstring wstrCommandLine(form.m_strCommandLine.c_str());

      std::vector < wchar_t > wchaCommandLine(wstrCommandLine.c_str(), wstrCommandLine.c_str() + wstrCommandLine.length() + 1);

      ::wstring wstrFolder(m_pathWorkingDirectory.c_str());

      ::wide_path::normalize_separators(wstrFolder);

      auto dwFlags = (DWORD) m_uCreationFlags;

      // A child inherits only what the handle list names; without one, nothing.
      const bool bInherit = m_startupinfoex.lpAttributeList != nullptr;

      if (bInherit)
      {

         dwFlags |= EXTENDED_STARTUPINFO_PRESENT;

      }

      if (!::CreateProcessW(wstrApplication.c_str(), wchaCommandLine.data(), nullptr, nullptr, bInherit ? TRUE : FALSE, dwFlags, nullptr, wstrFolder.is_empty() ? nullptr : wstrFolder.c_str(), &m_startupinfoex.StartupInfo, &m_processinformation))
      {

         auto dwLastError = ::GetLastError();

         // Addresses with a user part and secret options are not printed as they are.
         auto strApplication = ::operating_system::redacted_command_text(form.m_strApplication);

         auto strCommandLine = ::operating_system::redacted_command_text(form.m_strCommandLine);

         ::printf("Create Process(2) failed with lasterror = %d\n", (int) dwLastError);

         ::printf("Parameters(2): %s %s\n", strApplication.c_str(), strCommandLine.c_str());

         ::fflush(stdout);

         throw ::exception(::error_failed);

      }

      m_timeStart = ::veru::time::now();

      close_handle(m_hOutputWrite);

      close_handle(m_hErrorWrite);

      close_handle(m_hInputRead);

      // Nothing is ever written to the child's input: it reads its end at once instead of
      // waiting for text that never comes.
      close_handle(m_hInputWrite);

   }


   bool create_process::read_available(HANDLE hRead, ::string & str)
   {

      if (!hRead)
      {

         return false;

      }

      DWORD dwAvailable = 0;

      if (!::PeekNamedPipe(hRead, nullptr, 0, nullptr, &dwAvailable, nullptr) || dwAvailable == 0)
      {

         return false;

      }

      char sz[create_process_chunk];

      DWORD dwRead = 0;

      if (!::ReadFile(hRead, sz, create_process_chunk, &dwRead, nullptr) || dwRead == 0)
      {

         return false;

      }

      str.append(sz, (long long) dwRead);

      return true;

   }


   void create_process::consume_lines(::string & str, bool bFinal, const std::function < void(const ::string &, bool) > & functionLine)
   {

      auto psz = str.c_str();

      auto iLength = str.length();

      long long iStart = 0;

      for (long long i = 0; i < iLength; i++)
      {

         if (psz[i] == '\n')
         {

            auto iEnd = i > iStart && psz[i - 1] == '\r' ? i - 1 : i;

            functionLine(::string(psz + iStart, iEnd - iStart), false);

            iStart = i + 1;

         }
         else if (psz[i] == '\r' && i + 1 < iLength && psz[i + 1] != '\n')
         {

            functionLine(::string(psz + iStart, i - iStart), true);

            iStart = i + 1;

         }

      }

      if (bFinal && iStart < iLength)
      {

         const bool bCarriageReturn = psz[iLength - 1] == '\r';

         functionLine(::string(psz + iStart, iLength - iStart - (bCarriageReturn ? 1 : 0)), bCarriageReturn);

         iStart = iLength;

      }

      str.erase(0, iStart);

   }


   void create_process::hand_lines(::string & str, bool bFinal, int iLevel, const ::veru::trace_function & tracefunction)
   {

      if (!tracefunction.is_set())
      {

         return;

      }

      auto output_line_adaptor = [&tracefunction, iLevel](const ::string & strLine, bool bCarriageReturn)
      {

         tracefunction(iLevel, strLine, bCarriageReturn);

      };

      consume_lines(str, bFinal, output_line_adaptor);

   }


   bool create_process::drain_once(const ::veru::trace_function & tracefunction)
   {

      const bool bOutput = read_available(m_hOutputRead, m_strOutput);

      if (bOutput)
      {

         hand_lines(m_strOutput, false, create_process_level_output, tracefunction);

      }

      const bool bError = read_available(m_hErrorRead, m_strError);

      if (bError)
      {

         hand_lines(m_strError, false, create_process_level_error, tracefunction);

      }

      return bOutput || bError;

   }


   bool create_process::timed_out(const ::veru::trace_function & tracefunction, ::veru::time & timeElapsed)
   {

      if (!tracefunction.is_set())
      {

         return false;

      }

      auto timeTimeout = tracefunction.get_callable()->timeout();

      if (timeTimeout.is_infinite())
      {

         return false;

      }

      timeElapsed = ::veru::time::now() - m_timeStart;

      return timeElapsed > timeTimeout;

   }


   void create_process::wait_process(const ::veru::trace_function & tracefunction)
   {

      m_iResult = -1;

      m_uExitCode = 0;

      bool bEnded = false;

      ::veru::time timeElapsed;

      while (true)
      {

         // Ended is the handle's state, not the code: a child may end with 259 too.
         if (::WaitForSingleObject(m_processinformation.hProcess, 0) == WAIT_OBJECT_0)
         {

            DWORD dwExitCode = 0;

            if (!::GetExitCodeProcess(m_processinformation.hProcess, &dwExitCode))
            {

               break;

            }

            m_uExitCode = dwExitCode;

            m_iResult = (int) dwExitCode;

            bEnded = true;

         }

         while (drain_once(tracefunction))
         {

         }

         if (bEnded || timed_out(tracefunction, timeElapsed))
         {

            break;

         }

         ::Sleep(40);

      }

      close_handle(m_hOutputRead);

      close_handle(m_hErrorRead);

      hand_lines(m_strOutput, true, create_process_level_output, tracefunction);

      hand_lines(m_strError, true, create_process_level_error, tracefunction);

      if (bEnded || !timed_out(tracefunction, timeElapsed))
      {

         return;

      }

      ::datetime::datetime datetime;

      throw ::exception(::error_wait_timeout, "create_process::wait_process failed by timeout " + datetime.duration_text(timeElapsed));

   }


} // namespace veru_windows
