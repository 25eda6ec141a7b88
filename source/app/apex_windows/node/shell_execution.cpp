#include "apex_windows/node/node.h"

#include "node_windows/shell/itemidlist.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/application.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <climits>
#include <memory>


namespace apex_windows
{


   namespace
   {


      constexpr unsigned int FILE_OPEN_MASK = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | SEE_MASK_WAITFORINPUTIDLE;
      // Hidden starts show no error box either: nobody is there to close it, and the shell's
      // call would wait on it.
      constexpr unsigned int HIDDEN_START_MASK = SEE_MASK_ASYNCOK | SEE_MASK_FLAG_NO_UI;
      constexpr unsigned int HIDDEN_RUN_MASK = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;

      const ::veru::time FILE_OPEN_WAIT(300, 0);


      // Shared by the caller and the task: the caller may stop waiting before the task ends,
      // so everything the task writes lives here and not in the caller's frame.
      struct shell_call_record
      {

         ::pointer < ::manual_reset_happening > m_phappening;
         bool m_bFailed = false;
         int m_iResult = 33;
         unsigned int m_uLastError = 0;
         const char * m_pszError = "";
         // Cleared by the task while the caller, whose wait may have run out, reads it.
         std::atomic < bool > m_bNotFinished { true };
         ::veru::time m_timeStart;
         ::veru::time m_timeTimeout;
         ::file::path m_path;
         ::file::path m_pathFolder;
         ::string m_strParameters;

         shell_call_record(const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder) :
            m_phappening(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening())),
            m_path(path),
            m_pathFolder(pathFolder),
            m_strParameters(scopedstrParameters)
         {

         }

      };


      // The texts of the record live as long as the call that uses it.
      struct shell_call_texts
      {

         ::wstring m_wstrFile;
         ::wstring m_wstrParameters;
         ::wstring m_wstrFolder;

      };


      void fill_shell_call(SHELLEXECUTEINFOW & info, shell_call_texts & texts, const shell_call_record & record, unsigned int uMask, int iShow)
      {

         texts.m_wstrFile = ::wstring(record.m_path.c_str());

         texts.m_wstrParameters = ::wstring(record.m_strParameters.c_str());

         texts.m_wstrFolder = ::wstring(record.m_pathFolder.c_str());

         info.cbSize = sizeof(info);

         info.fMask = uMask;

         info.lpVerb = L"open";

         info.lpFile = texts.m_wstrFile.c_str();

         info.lpParameters = texts.m_wstrParameters.c_str();

         info.lpDirectory = texts.m_wstrFolder.c_str();

         info.nShow = iShow;

         auto pitemidlist = ::path_itemidlist(record.m_path);

         if (texts.m_wstrFile.is_empty() && pitemidlist && pitemidlist->m_pidl)
         {

            info.fMask |= SEE_MASK_IDLIST;

            info.lpIDList = pitemidlist->m_pidl;

            info.lpFile = nullptr;

         }

      }


      // The hidden calls' task gets its apartment and, before the shell runs, a message queue.
      void begin_queued_shell_call()
      {

         ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

         MSG msg;

         ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);

      }


      // This runtime has no timespec_get; the system clock in UTC serves, and cannot fail.
      ::veru::time utc_now()
      {

         FILETIME filetime {};

         ::GetSystemTimeAsFileTime(&filetime);

         auto iHundreds = (long long) (((unsigned long long) filetime.dwHighDateTime << 32) | filetime.dwLowDateTime);

         return ::veru::time(iHundreds / 10'000'000LL, (iHundreds % 10'000'000LL) * 100);

      }


      // Past 64 bits of milliseconds a time saturates: wrapped, a huge time-out became a short wait.
      long long milliseconds_of(const ::veru::time & time)
      {

         if (time.m_iSecond > LLONG_MAX / 1000 - 1)
         {

            return LLONG_MAX;

         }

         if (time.m_iSecond < LLONG_MIN / 1000 + 1)
         {

            return LLONG_MIN;

         }

         return time.m_iSecond * 1000 + time.m_iNanosecond / 1'000'000;

      }


   } // namespace


   const char * file_open_error_text(int iResult)
   {

      switch (iResult)
      {
      case 0: return "The operating system is out of memory or resources.";
      case 2: return "The specified file was not found.";
      case 3: return "The specified path was not found.";
      case 5: return "The operating system denied access to the specified file.";
      case 8: return "There was not enough memory to complete the operation.";
      case 11: return "The.exe file is invalid(non - Win32.exe or error in.exe image).";
      case 26: return "A sharing violation occurred.";
      case 27: return "The file name association is incomplete or invalid.";
      case 28: return "The DDE transaction could not be completed because the request timed out.";
      case 29: return "The DDE transaction failed.";
      case 30: return "The DDE transaction could not be completed because other DDE transactions were being processed.";
      case 31: return "There is no application associated with the given file name extension.This error will also be returned if you attempt to print a file that is not printable.";
      case 32: return "The specified DLL was not found.";
      default: return "Some Error occurred";
      }

   }


   ::pointer < ::task > node::shell_call_task(const ::function < void() > & procedure)
   {

      ::pointer < ::task > ptask;

      branch(procedure, ptask);

      return ptask;

   }


   ::file::path node::shell_call_path(const ::file::path & path)
   {

      if (!m_pcontext)
      {

         return path;

      }

      return m_pcontext->dispatch_matter_path(path);

   }


   void node::file_open(const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder)
   {

      auto precord = std::make_shared < shell_call_record >(shell_call_path(path), scopedstrParameters, pathFolder);

      shell_call_task(::procedure_of([this, precord]()
      {

         ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

         SHELLEXECUTEINFOW info {};

         shell_call_texts texts;

         fill_shell_call(info, texts, *precord, FILE_OPEN_MASK, SW_SHOWDEFAULT);

         call_shell_execute(&info);

         // The shell's own answer is not consulted: its code in hInstApp tells.
         precord->m_iResult = (int) (INT_PTR) info.hInstApp;

         if (precord->m_iResult <= 32)
         {

            precord->m_uLastError = (unsigned int) ::GetLastError();

            precord->m_pszError = file_open_error_text(precord->m_iResult);

            precord->m_bFailed = true;

         }

         precord->m_phappening->set_happening();

         ::CoUninitialize();

      }));

      auto bSignalled = false;

      try
      {

         bSignalled = precord->m_phappening->_timed_wait(FILE_OPEN_WAIT);

      }
      catch (const ::exception &)
      {

         bSignalled = false;

      }

      if (bSignalled && precord->m_bFailed)
      {

         ::string strMessage;

         strMessage.format("apex_windows::node::file_open ShellExecuteExW failed with error (%d, %d) \"%s\"", precord->m_iResult, (int) precord->m_uLastError, precord->m_pszError);

         ::error_code_array errorcodea;

         errorcodea.add(::error_code::from_last_error(precord->m_uLastError));

         throw ::exception(::error_failed, errorcodea, strMessage);

      }

      if (!bSignalled)
      {

         throw ::exception(::error_failed, "apex_windows::node::file_open failed");

      }

   }


   void node::hidden_start(const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder)
   {

      auto precord = std::make_shared < shell_call_record >(shell_call_path(path), scopedstrParameters, pathFolder);

      shell_call_task(::procedure_of([this, precord]()
      {

         begin_queued_shell_call();

         SHELLEXECUTEINFOW info {};

         shell_call_texts texts;

         fill_shell_call(info, texts, *precord, HIDDEN_START_MASK, SW_HIDE);

         call_shell_execute(&info);

         precord->m_phappening->set_happening();

         ::CoUninitialize();

      }));

   }


   void node::hidden_run(const ::veru::time & timeTimeout, const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder)
   {

      auto precord = std::make_shared < shell_call_record >(shell_call_path(path), scopedstrParameters, pathFolder);

      precord->m_timeStart = utc_now();

      precord->m_timeTimeout = timeTimeout;

      shell_call_task(::procedure_of([this, precord]()
      {

         begin_queued_shell_call();

         SHELLEXECUTEINFOW info {};

         shell_call_texts texts;

         fill_shell_call(info, texts, *precord, HIDDEN_RUN_MASK, SW_HIDE);

         call_shell_execute(&info);

         auto iTimeout = milliseconds_of(precord->m_timeTimeout);

         auto iSpent = milliseconds_of(utc_now() - precord->m_timeStart);

         // A time-out beyond 32 bits waits without limit; one already spent does not wait.
         DWORD dwWait = iTimeout > (long long) UINT_MAX || iTimeout < 0 ? INFINITE : (DWORD) (iSpent >= iTimeout ? 0 : iTimeout - iSpent);

         if (::WaitForSingleObject(info.hProcess, dwWait) == WAIT_OBJECT_0)
         {

            precord->m_bNotFinished = false;

         }

         precord->m_phappening->set_happening();

         if (info.hProcess)
         {

            ::CloseHandle(info.hProcess);

         }

         ::CoUninitialize();

      }));

      try
      {

         precord->m_phappening->_timed_wait(timeTimeout);

      }
      catch (const ::exception &)
      {

      }

      if (precord->m_bNotFinished)
      {

         throw ::exception(::error_failed);

      }

   }


} // namespace apex_windows
