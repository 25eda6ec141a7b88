#include "apex_windows/node/node.h"
#include "task_keeping_node.h"
#include "../../node_windows/node/child_program.h"

#include "node_windows/shell/itemidlist.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   struct shell_call_copy
   {

      DWORD m_cbSize = 0;
      ULONG m_fMask = 0;
      std::wstring m_wstrVerb;
      std::wstring m_wstrFile;
      std::wstring m_wstrParameters;
      std::wstring m_wstrFolder;
      int m_nShow = -1;
      void * m_pvIdList = nullptr;
      // A second, multithreaded apartment on the task: refused when the task has its own.
      HRESULT m_hrApartment = S_OK;
      DWORD m_dwProcessIdentifier = 0;
      // The shell's handle of the program and a copy, to tell the handle closed afterwards.
      HANDLE m_hProcess = nullptr;
      HANDLE m_hProcessCopy = nullptr;

   };


   // The node with its shell tasks kept, to wait for their end, and the shell's records
   // copied; a refusing node answers for the shell as it does for a missing program.
   class shell_execution_node :
      public ::apex_windows_test::task_keeping_node
   {
   public:


      bool m_bRefuse = false;
      // The code a refusing node leaves in the shell's record.
      int m_iRefusedCode = SE_ERR_FNF;
      std::mutex m_mutex;
      std::vector < shell_call_copy > m_calla;


      bool call_shell_execute(::_SHELLEXECUTEINFOW * pinfo) override
      {

         shell_call_copy call;

         call.m_cbSize = pinfo->cbSize;
         call.m_fMask = pinfo->fMask;
         call.m_wstrVerb = pinfo->lpVerb ? pinfo->lpVerb : L"";
         call.m_wstrFile = pinfo->lpFile ? pinfo->lpFile : L"";
         call.m_wstrParameters = pinfo->lpParameters ? pinfo->lpParameters : L"";
         call.m_wstrFolder = pinfo->lpDirectory ? pinfo->lpDirectory : L"";
         call.m_nShow = pinfo->nShow;
         call.m_pvIdList = pinfo->lpIDList;
         call.m_hrApartment = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);

         if (SUCCEEDED(call.m_hrApartment))
         {

            ::CoUninitialize();

         }

         bool bOk = false;

         if (m_bRefuse)
         {

            pinfo->hInstApp = (HINSTANCE) (INT_PTR) m_iRefusedCode;

            ::SetLastError(ERROR_FILE_NOT_FOUND);

         }
         else
         {

            bOk = ::apex_windows::node::call_shell_execute(pinfo);

            call.m_dwProcessIdentifier = pinfo->hProcess ? ::GetProcessId(pinfo->hProcess) : 0;

            call.m_hProcess = pinfo->hProcess;

            if (pinfo->hProcess)
            {

               ::DuplicateHandle(::GetCurrentProcess(), pinfo->hProcess, ::GetCurrentProcess(), &call.m_hProcessCopy, 0, FALSE, DUPLICATE_SAME_ACCESS);

            }

         }

         std::lock_guard lock(m_mutex);

         m_calla.push_back(call);

         return bOk;

      }


   };


   // The program's resources as the context finds them: in a folder of the test's choosing.
   class matter_folder_directory_context :
      public ::directory_context
   {
   public:


      ::file::path matter_path(const ::file::path & path) override
      {

         std::string str(path.c_str());

         return ::file::path(::string(("C:/matter_folder/" + str.substr(str.find(':') + 2)).c_str()));

      }


   };


   ::pointer < shell_execution_node > new_shell_execution_node()
   {

      return ::pointer < shell_execution_node >::adopt(new shell_execution_node());

   }


   // Whether two handles name one object: false for a closed handle, even when its value was reused.
   using compare_object_handles_t = BOOL (WINAPI *)(HANDLE, HANDLE);

   compare_object_handles_t compare_object_handles()
   {

      return reinterpret_cast < compare_object_handles_t >(reinterpret_cast < void (*)() >(::GetProcAddress(::GetModuleHandleW(L"kernelbase.dll"), "CompareObjectHandles")));

   }


   ::file::path shell_child()
   {

      return ::file::path(::string(child_program::path().c_str()));

   }


} // namespace


TEST(ApexWindowsShellExecution, TheShellsCodesHaveTheirTexts)
{

   struct case_t { int m_iCode; const char * m_pszText; };

   const case_t cases[] =
   {
      { 0, "The operating system is out of memory or resources." },
      { 2, "The specified file was not found." },
      { 3, "The specified path was not found." },
      { 5, "The operating system denied access to the specified file." },
      { 8, "There was not enough memory to complete the operation." },
      { 11, "The.exe file is invalid(non - Win32.exe or error in.exe image)." },
      { 26, "A sharing violation occurred." },
      { 27, "The file name association is incomplete or invalid." },
      { 28, "The DDE transaction could not be completed because the request timed out." },
      { 29, "The DDE transaction failed." },
      { 30, "The DDE transaction could not be completed because other DDE transactions were being processed." },
      { 31, "There is no application associated with the given file name extension.This error will also be returned if you attempt to print a file that is not printable." },
      { 32, "The specified DLL was not found." },
      { 1, "Some Error occurred" },
      { 4, "Some Error occurred" },
      { -5, "Some Error occurred" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::apex_windows::file_open_error_text(c.m_iCode), c.m_pszText) << c.m_iCode;

   }

}


TEST(ApexWindowsShellExecution, EachCallFillsTheShellsRecordAsItsKindAsks)
{

   auto pnode = new_shell_execution_node();

   pnode->m_bRefuse = true;

   EXPECT_THROW(pnode->file_open("C:/docs/a.txt", "-p", "C:/docs"), ::exception);

   EXPECT_NO_THROW(pnode->hidden_start("C:/tools/t.exe", "-q", "C:/tools"));

   EXPECT_THROW(pnode->hidden_run(::veru::time(5, 0), "C:/tools/t.exe", "-r", ""), ::exception) << "a program that cannot start";

   ASSERT_TRUE(pnode->tasks_ended());

   ASSERT_EQ(pnode->m_calla.size(), 3u);

   struct case_t { ULONG m_fMask; int m_nShow; const wchar_t * m_pwszFile; const wchar_t * m_pwszParameters; const wchar_t * m_pwszFolder; };

   const case_t cases[] =
   {
      { 0x02000500, 10, L"C:\\docs\\a.txt", L"-p", L"C:\\docs" },
      { 0x00100400, 0, L"C:\\tools\\t.exe", L"-q", L"C:\\tools" },
      { 0x440, 0, L"C:\\tools\\t.exe", L"-r", L"" },
   };

   // The hidden start's task may reach the shell after the next call's: each found by its
   // parameters.
   for (size_t i = 0; i < 3; i++)
   {

      auto itCall = std::find_if(pnode->m_calla.begin(), pnode->m_calla.end(), [&](auto & call) { return call.m_wstrParameters == cases[i].m_pwszParameters; });

      ASSERT_NE(itCall, pnode->m_calla.end()) << i;

      auto & call = *itCall;

      EXPECT_EQ(call.m_cbSize, 112u) << i;

      EXPECT_EQ(call.m_fMask, cases[i].m_fMask) << i;

      EXPECT_EQ(call.m_nShow, cases[i].m_nShow) << i;

      EXPECT_EQ(call.m_wstrVerb, L"open") << i;

      EXPECT_EQ(call.m_hrApartment, RPC_E_CHANGED_MODE) << i << ": the task's own single-threaded apartment";

      auto wstrFile = call.m_wstrFile;

      std::replace(wstrFile.begin(), wstrFile.end(), L'/', L'\\');

      EXPECT_EQ(wstrFile, cases[i].m_pwszFile) << i;

      auto wstrFolder = call.m_wstrFolder;

      std::replace(wstrFolder.begin(), wstrFolder.end(), L'/', L'\\');

      EXPECT_EQ(wstrFolder, cases[i].m_pwszFolder) << i << ": the working folder";

   }

   // A shell item without a path text reaches the shell as its item-id list.
   auto pitemidlist = ::pointer < ::itemidlist >::adopt(new ::itemidlist());

   ASSERT_TRUE(pitemidlist->assign_from_path("C:\\windows"));

   ::file::path pathItem;

   pathItem.m_pparticle = pitemidlist;

   EXPECT_NO_THROW(pnode->hidden_start(pathItem, "-i", ""));

   ASSERT_TRUE(pnode->tasks_ended());

   auto itItem = std::find_if(pnode->m_calla.begin(), pnode->m_calla.end(), [](auto & call) { return call.m_wstrParameters == L"-i"; });

   ASSERT_NE(itItem, pnode->m_calla.end());

   EXPECT_EQ(itItem->m_fMask, (ULONG) (SEE_MASK_ASYNCOK | SEE_MASK_FLAG_NO_UI | SEE_MASK_IDLIST));

   EXPECT_EQ(itItem->m_pvIdList, pitemidlist->m_pidl);

   EXPECT_EQ(itItem->m_wstrFile, L"");

   // A resource path reaches the shell as the file the context resolves it to.
   ::platform::application application;

   application.m_pdirectorycontext = ::pointer < matter_folder_directory_context >::adopt(new matter_folder_directory_context());

   pnode->m_pcontext = &application;

   EXPECT_NO_THROW(pnode->hidden_start("matter:/tools/t.exe", "-m", ""));

   ASSERT_TRUE(pnode->tasks_ended());

   pnode->m_pcontext = nullptr;

   auto itMatter = std::find_if(pnode->m_calla.begin(), pnode->m_calla.end(), [](auto & call) { return call.m_wstrParameters == L"-m"; });

   ASSERT_NE(itMatter, pnode->m_calla.end());

   auto wstrResolved = itMatter->m_wstrFile;

   std::replace(wstrResolved.begin(), wstrResolved.end(), L'/', L'\\');

   EXPECT_EQ(wstrResolved, L"C:\\matter_folder\\tools\\t.exe");

}


TEST(ApexWindowsShellExecution, OpeningAMissingFileThrowsTheShellsCodeAndText)
{

   auto pnode = new_shell_execution_node();

   try
   {

      pnode->file_open("C:/vestrel/no such folder/missing.txt", "", "");

      FAIL() << "no exception";

   }
   catch (const ::exception & exception)
   {

      std::string strMessage(exception.m_strMessage.c_str());

      EXPECT_EQ(strMessage.rfind("apex_windows::node::file_open ShellExecuteExW failed with error (", 0), 0u) << strMessage;

      EXPECT_NE(strMessage.find(") \"The specified "), std::string::npos) << strMessage;

      ASSERT_FALSE(exception.m_errorcodea.is_empty());

      EXPECT_EQ(exception.m_errorcodea.last().m_iKind, e_error_code_windows);

   }

   ASSERT_TRUE(pnode->tasks_ended());

   // The shell's codes up to 32 are failures, 33 and above success.
   auto pnodeCoded = new_shell_execution_node();

   pnodeCoded->m_bRefuse = true;

   struct case_t { int m_iCode; const char * m_pszText; };

   const case_t cases[] = { { 32, "The specified DLL was not found." }, { 33, nullptr } };

   for (auto & c : cases)
   {

      pnodeCoded->m_iRefusedCode = c.m_iCode;

      std::string strMessage;

      try
      {

         pnodeCoded->file_open("C:/docs/a.txt", "", "");

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      if (c.m_pszText)
      {

         EXPECT_NE(strMessage.find("failed with error (32, "), std::string::npos) << strMessage;

         EXPECT_NE(strMessage.find(c.m_pszText), std::string::npos) << strMessage;

      }
      else
      {

         EXPECT_EQ(strMessage, "") << "code " << c.m_iCode << " is success";

      }

   }

   ASSERT_TRUE(pnodeCoded->tasks_ended());

}


TEST(ApexWindowsShellExecution, AHiddenRunReturnsForAShortProgramAndLeavesALongOneRunningAfterItsTimeOut)
{

   auto pnode = new_shell_execution_node();

   auto timeStart = std::chrono::steady_clock::now();

   EXPECT_NO_THROW(pnode->hidden_run(::veru::time(5, 0), shell_child(), "sleep 1000", ""));

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(5)) << "returned at the program's end";

   timeStart = std::chrono::steady_clock::now();

   EXPECT_THROW(pnode->hidden_run(::veru::time(5, 0), shell_child(), "sleep 10000", ""), ::exception);

   auto timeWaited = std::chrono::steady_clock::now() - timeStart;

   EXPECT_GE(timeWaited, std::chrono::milliseconds(4500));

   EXPECT_LT(timeWaited, std::chrono::milliseconds(9000));

   ASSERT_TRUE(pnode->tasks_ended());

   ASSERT_EQ(pnode->m_calla.size(), 2u);

   ASSERT_NE(pnode->m_calla[1].m_dwProcessIdentifier, 0u);

   EXPECT_TRUE(child_program::is_running(pnode->m_calla[1].m_dwProcessIdentifier, true)) << "never terminated by the run";

   // A time-out past 64 bits of milliseconds has no limit rather than a wrapped, short one.
   EXPECT_NO_THROW(pnode->hidden_run(::veru::time(1LL << 61, 0), shell_child(), "sleep 500", ""));

   EXPECT_NO_THROW(pnode->hidden_run(::veru::time::infinite(), shell_child(), "sleep 500", ""));

   // A caller on a thread of its own waits for the end the shell's task reports.
   bool bReturned = false;

   std::thread([&]()
   {

      try
      {

         pnode->hidden_run(::veru::time(5, 0), shell_child(), "sleep 500", "");

         bReturned = true;

      }
      catch (const ::exception &)
      {

      }

   }).join();

   EXPECT_TRUE(bReturned) << "the short program's end was seen";

   ASSERT_TRUE(pnode->tasks_ended());

   auto pfnCompare = compare_object_handles();

   ASSERT_NE(pfnCompare, nullptr);

   for (auto & call : pnode->m_calla)
   {

      ASSERT_NE(call.m_hProcessCopy, nullptr);

      EXPECT_FALSE(pfnCompare(call.m_hProcess, call.m_hProcessCopy)) << "the run closed its handle of the program";

      ::CloseHandle(call.m_hProcessCopy);

   }

}


TEST(ApexWindowsShellExecution, AHiddenStartOrRunOfAMissingProgramShowsNoBoxAndItsTaskEnds)
{

   auto pnode = new_shell_execution_node();

   const auto pathMissing = std::filesystem::temp_directory_path() / ("no_such_program_" + std::to_string(::veru::time::now_in_nanoseconds()) + ".exe");

   EXPECT_NO_THROW(pnode->hidden_start(pathMissing.string().c_str(), "-s", ""));

   EXPECT_THROW(pnode->hidden_run(::veru::time(5, 0), pathMissing.string().c_str(), "-r", ""), ::exception);

   EXPECT_TRUE(pnode->tasks_ended()) << "a box that nobody closes would hold the shell's call";

}


TEST(ApexWindowsShellExecution, AHiddenStartRunsTheProgramAndAsksForNoHandleOfIt)
{

   auto pathWritten = std::filesystem::temp_directory_path() / ("hidden_start_" + std::to_string(::veru::time::now_in_nanoseconds()) + ".txt");

   auto pnode = new_shell_execution_node();

   pnode->hidden_start(shell_child(), ("arguments \"" + pathWritten.string() + "\" started").c_str(), "");

   ASSERT_TRUE(pnode->tasks_ended());

   EXPECT_EQ(child_program::read_when_written(pathWritten), "started\n") << "the program ran";

   ASSERT_EQ(pnode->m_calla.size(), 1u);

   EXPECT_EQ(pnode->m_calla[0].m_fMask, (ULONG) (SEE_MASK_ASYNCOK | SEE_MASK_FLAG_NO_UI));

   std::error_code errorcode;

   std::filesystem::remove(pathWritten, errorcode);

}
