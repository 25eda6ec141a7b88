#include "node_windows/node/create_process.h"
#include "node_windows/node/node.h"
#include "child_program.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>


namespace
{


   using child_line = std::tuple < int, std::string, bool >;


   // Keeps every line a child writes, with its level and flag.
   struct line_recorder
   {

      std::vector < child_line > m_linea;

      ::veru::trace_function function(const ::veru::time & timeTimeout = {})
      {

         auto tracefunction = ::function_of < void(int, const ::string &, bool) >([this](int iLevel, const ::string & strLine, bool bCarriageReturn)
         {

            m_linea.emplace_back(iLevel, std::string(strLine.c_str(), (size_t) strLine.length()), bCarriageReturn);

         });

         if (timeTimeout.m_iSecond == 0 && timeTimeout.m_iNanosecond == 0)
         {

            return tracefunction;

         }

         ::veru::trace_function tracefunctionTimed;

         tracefunctionTimed.set_subparticle(tracefunction.get_callable(), timeTimeout);

         return tracefunctionTimed;

      }

   };


   std::string child_command(const std::string & strArguments)
   {

      auto wstrPath = child_program::path();

      return "\"" + std::string(wstrPath.begin(), wstrPath.end()) + "\" " + strArguments;

   }


   std::string scratch_file(const char * pszName)
   {

      auto wstr = child_program::beside_test_program(L"");

      return std::string(wstr.begin(), wstr.end()) + pszName + "_" + std::to_string(::GetCurrentProcessId()) + ".txt";

   }


   bool exists_in(const std::vector < std::string > & straPath, const ::string & strPath)
   {

      for (auto & str : straPath)
      {

         if (str == strPath.c_str())
         {

            return true;

         }

      }

      return false;

   }


} // namespace


TEST(ChildProcess, CommandFormsFollowTheFirstMatchingRule)
{

   const ::string strPowershell = "C:\\PS\\powershell.exe";

   const ::string strInterpreter = "C:\\windows\\system32\\cmd.exe";

   const std::vector < std::string > straExisting = { "C:\\t\\p.exe" };

   auto functionExists = [&](const ::string & strPath) { return exists_in(straExisting, strPath); };

   struct form_case { const char * m_pszCommand; const char * m_pszApplication; const char * m_pszCommandLine; };

   const form_case casea[] =
   {
      { "powershell://Get-Date", "C:\\PS\\powershell.exe", "\"C:\\PS\\powershell.exe\" /c Get-Date" },
      { "POWERSHELL://Get-Date", "C:\\windows\\system32\\cmd.exe", "\"C:\\windows\\system32\\cmd.exe\" /c POWERSHELL://Get-Date" },
      { "dir /b", "C:\\windows\\system32\\cmd.exe", "\"C:\\windows\\system32\\cmd.exe\" /c dir /b" },
      { "\"x.CMD\" a", "C:\\windows\\system32\\cmd.exe", "\"C:\\windows\\system32\\cmd.exe\" /c \"x.CMD\" a" },
      { "\"C:\\Program Files\\p.exe\" -v ", "C:\\Program Files\\p.exe", "\"C:\\Program Files\\p.exe\" -v" },
      { "C:\\t\\p.exe -v\r\n", "C:\\t\\p.exe", "C:\\t\\p.exe -v" },
      { "file:///C:\\t\\p.exe -v", "C:\\t\\p.exe", "file:///C:\\t\\p.exe -v" },
      { "C:\\t\\q.exe -v", "C:\\windows\\system32\\cmd.exe", "\"C:\\windows\\system32\\cmd.exe\" /c C:\\t\\q.exe -v" },
   };

   for (auto & formcase : casea)
   {

      auto form = ::veru_windows::create_process::command_form_of(formcase.m_pszCommand, strPowershell, strInterpreter, functionExists);

      EXPECT_STREQ(form.m_strApplication.c_str(), formcase.m_pszApplication) << formcase.m_pszCommand;

      EXPECT_STREQ(form.m_strCommandLine.c_str(), formcase.m_pszCommandLine) << formcase.m_pszCommand;

   }

   for (auto pszEmptyFirstWord : { "", " dir" })
   {

      EXPECT_THROW(::veru_windows::create_process::command_form_of(pszEmptyFirstWord, strPowershell, strInterpreter, functionExists), ::exception) << pszEmptyFirstWord;

   }

}


TEST(ChildProcess, OnlyAnAbsolutePathNamesAProgramToRunDirectly)
{

   auto wstrFolder = child_program::beside_test_program(L"");

   wchar_t wszCurrent[MAX_PATH * 4] = {};

   ::GetCurrentDirectoryW(MAX_PATH * 4, wszCurrent);

   ASSERT_TRUE(::SetCurrentDirectoryW(wstrFolder.c_str()));

   auto wstrPath = child_program::path();

   EXPECT_TRUE(::veru_windows::create_process::is_absolute_existing_file(::string(wstrPath.c_str())));

   // The same program by a name the current folder resolves: never run directly.
   EXPECT_FALSE(::veru_windows::create_process::is_absolute_existing_file("node_windows_child.exe"));

   EXPECT_FALSE(::veru_windows::create_process::is_absolute_existing_file(".\\node_windows_child.exe"));

   EXPECT_FALSE(::veru_windows::create_process::is_absolute_existing_file(::string(wstrFolder.c_str())));

   ::SetCurrentDirectoryW(wszCurrent);

}


TEST(ChildProcess, ShownDisplaysShowTheWindowAndEveryOtherHidesIt)
{

   for (int iDisplay : { 9, 1, (int) 0x80000000u })
   {

      EXPECT_EQ(::veru_windows::create_process::show_command(iDisplay), SW_SHOWNORMAL) << iDisplay;

   }

   for (int iDisplay : { 0, 6, -2147483647, -1 })
   {

      EXPECT_EQ(::veru_windows::create_process::show_command(iDisplay), SW_HIDE) << iDisplay;

   }

   ::veru_windows::create_process createprocess;

   createprocess.m_iDisplay = 6;

   createprocess.prepare_startup_info();

   EXPECT_EQ(createprocess.m_startupinfoex.StartupInfo.cb, 112u);

   EXPECT_EQ(createprocess.m_startupinfoex.StartupInfo.dwFlags, (DWORD) STARTF_USESHOWWINDOW);

   EXPECT_EQ(createprocess.m_startupinfoex.StartupInfo.wShowWindow, SW_HIDE);

   EXPECT_EQ(createprocess.m_startupinfoex.StartupInfo.hStdOutput, nullptr);

   EXPECT_EQ(createprocess.m_startupinfoex.lpAttributeList, nullptr);

}


TEST(ChildProcess, LinesAreSplitAtEveryBreakAndTheRestHandedOutLast)
{

   struct split_case { const char * m_psz; std::vector < std::pair < std::string, bool > > m_lineaOpen; std::string m_strLeft; std::vector < std::pair < std::string, bool > > m_lineaFinal; };

   const split_case casea[] =
   {
      { "a\r\nb\n", { { "a", false }, { "b", false } }, "", {} },
      { "x\r", {}, "x\r", { { "x", true } } },
      { "x\ry\n", { { "x", true }, { "y", false } }, "", {} },
      { "\n\ntail", { { "", false }, { "", false } }, "tail", { { "tail", false } } },
      { "", {}, "", {} },
   };

   for (auto & splitcase : casea)
   {

      ::string str(splitcase.m_psz);

      std::vector < std::pair < std::string, bool > > linea;

      auto functionLine = [&](const ::string & strLine, bool bCarriageReturn) { linea.emplace_back(strLine.c_str(), bCarriageReturn); };

      ::veru_windows::create_process::consume_lines(str, false, functionLine);

      EXPECT_EQ(linea, splitcase.m_lineaOpen) << splitcase.m_psz;

      EXPECT_STREQ(str.c_str(), splitcase.m_strLeft.c_str()) << splitcase.m_psz;

      linea.clear();

      ::veru_windows::create_process::consume_lines(str, true, functionLine);

      EXPECT_EQ(linea, splitcase.m_lineaFinal) << splitcase.m_psz;

      EXPECT_TRUE(str.is_empty()) << splitcase.m_psz;

   }

}


TEST(ChildProcess, AChildsLinesReachTheCallbackAtTheLevelOfTheirStream)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   struct stream_case { const char * m_pszArguments; std::vector < child_line > m_linea; };

   const stream_case casea[] =
   {
      { "write a\\r\\nb\\n e\\n", { { 3, "a", false }, { 3, "b", false }, { 5, "e", false } } },
      { "write x\\r \"\"", { { 3, "x", true } } },
      { "write \"first\\nno break\" \"\"", { { 3, "first", false }, { 3, "no break", false } } },
   };

   for (auto & streamcase : casea)
   {

      line_recorder recorder;

      EXPECT_EQ(pnode->run_command_line(child_command(streamcase.m_pszArguments).c_str(), recorder.function({ 30, 0 }), {}, 0), 0) << streamcase.m_pszArguments;

      // The two streams are read apart: each keeps its order, not their order to each other.
      auto linea = recorder.m_linea;

      std::stable_sort(linea.begin(), linea.end(), [](const child_line & a, const child_line & b) { return std::get < 0 >(a) < std::get < 0 >(b); });

      EXPECT_EQ(linea, streamcase.m_linea) << streamcase.m_pszArguments;

   }

}


// Far more than a pipe holds on each stream: neither may stall the child while the other is read.
TEST(ChildProcess, AChildFillingBothPipesIsReadWholeOnEachStream)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   line_recorder recorder;

   const int iCount = 4000;

   EXPECT_EQ(pnode->run_command_line(child_command("write \"output line of thirty-two bytes\\n\" \"error line of thirty-one bytes\\n\" 3 " + std::to_string(iCount)).c_str(), recorder.function({ 30, 0 }), {}, 0), 3);

   int iOutput = 0;

   int iError = 0;

   for (auto & line : recorder.m_linea)
   {

      auto & strLine = std::get < 1 >(line);

      if (std::get < 0 >(line) == 3 && strLine == "output line of thirty-two bytes" && !std::get < 2 >(line))
      {

         iOutput++;

      }
      else if (std::get < 0 >(line) == 5 && strLine == "error line of thirty-one bytes" && !std::get < 2 >(line))
      {

         iError++;

      }

   }

   EXPECT_EQ(iOutput, iCount);

   EXPECT_EQ(iError, iCount);

   EXPECT_EQ(recorder.m_linea.size(), (size_t) (2 * iCount));

}


TEST(ChildProcess, TheExitCodeIsTheResultAnd259IsAnEndToo)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   EXPECT_EQ(pnode->run_command_line(child_command("exit 7").c_str(), {}, {}, 0), 7);

   line_recorder recorder;

   auto timeStart = std::chrono::steady_clock::now();

   EXPECT_EQ(pnode->run_command_line(child_command("exit 259").c_str(), recorder.function({ 20, 0 }), {}, 0), 259);

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(10));

}


TEST(ChildProcess, AChildReadingItsInputSeesItsEndAtOnce)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   line_recorder recorder;

   EXPECT_EQ(pnode->run_command_line(child_command("echo").c_str(), recorder.function({ 20, 0 }), {}, 0), 0);

   EXPECT_TRUE(recorder.m_linea.empty());

   // An empty pipe, not a missing handle.
   line_recorder recorderKind;

   EXPECT_EQ(pnode->run_command_line(child_command("input_kind").c_str(), recorderKind.function({ 20, 0 }), {}, 0), 0);

   EXPECT_EQ(recorderKind.m_linea, std::vector < child_line > ({ { 3, "3", false } }));

}


TEST(ChildProcess, ATimedOutWaitThrowsAndLeavesTheChildRunning)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   auto pcreateprocess = ::pointer < ::veru_windows::create_process >::adopt(new ::veru_windows::create_process());

   pcreateprocess->initialize(pnode);

   pcreateprocess->create_stdout_pipe();

   pcreateprocess->create_stderr_pipe();

   pcreateprocess->create_stdin_pipe();

   pcreateprocess->prepare_startup_info();

   pcreateprocess->create_child(child_command("sleep 10000").c_str());

   line_recorder recorder;

   auto timeStart = std::chrono::steady_clock::now();

   std::string strMessage;

   try
   {

      pcreateprocess->wait_process(recorder.function({ 2, 0 }));

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   auto timeWaited = std::chrono::steady_clock::now() - timeStart;

   const std::string strPrefix = "create_process::wait_process failed by timeout ";

   EXPECT_EQ(strMessage.substr(0, strPrefix.size()), strPrefix);

   EXPECT_NE(strMessage.find("2 second(s)"), std::string::npos) << strMessage;

   EXPECT_GE(timeWaited, std::chrono::milliseconds(1900));

   EXPECT_LT(timeWaited, std::chrono::seconds(6));

   EXPECT_EQ(pcreateprocess->m_iResult, -1);

   auto hProcess = pcreateprocess->m_processinformation.hProcess;

   EXPECT_EQ(::WaitForSingleObject(hProcess, 0), (DWORD) WAIT_TIMEOUT);

   ::TerminateProcess(hProcess, 1);

   ::WaitForSingleObject(hProcess, 10000);

}


TEST(ChildProcess, AFailedStartPrintsItsCauseAndRedactedParametersThenThrows)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   struct failure_case { const char * m_pszCommand; const char * m_pszPrinted; };

   const failure_case casea[] =
   {
      { "\"C:\\x.exe\"", "Create Process(2) failed with lasterror = 2\nParameters(2): C:\\x.exe \"C:\\x.exe\"\n" },
      { "\"C:\\x.exe\" https://me:secret@example.com/r.git", "Create Process(2) failed with lasterror = 2\nParameters(2): C:\\x.exe \"C:\\x.exe\" https://***@example.com/r.git\n" },
   };

   for (auto & failurecase : casea)
   {

      ::testing::internal::CaptureStdout();

      std::string strMessage = "(none)";

      try
      {

         pnode->run_command_line(failurecase.m_pszCommand, {}, {}, 0);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(::testing::internal::GetCapturedStdout(), failurecase.m_pszPrinted);

      EXPECT_EQ(strMessage, "");

   }

}


TEST(ChildProcess, DisplayNineGivesTheChildAConsoleOfItsOwn)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   DWORD dwaProcess[16] = {};

   auto uOwnConsole = ::GetConsoleProcessList(dwaProcess, 16);

   for (int iDisplay : { 9, 0 })
   {

      line_recorder recorder;

      EXPECT_EQ(pnode->run_command_line(child_command("console_processes").c_str(), recorder.function({ 30, 0 }), {}, iDisplay), 0);

      ASSERT_EQ(recorder.m_linea.size(), 1u) << iDisplay;

      // Alone on a new console; else on this process's console, with this process.
      auto strExpected = iDisplay == 9 ? std::string("1") : std::to_string(uOwnConsole == 0 ? 0 : uOwnConsole + 1);

      EXPECT_EQ(std::get < 1 >(recorder.m_linea[0]), strExpected) << iDisplay;

   }

}


TEST(ChildProcess, ChildrenInheritOnlyTheirOwnPipeEnds)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   child_program::inheritable_probe_event event;

   ASSERT_NE(event.m_hEvent, nullptr);

   auto strValue = event.arguments();

   auto strRunFile = scratch_file("create_process_run_handle");

   auto strLaunchFile = scratch_file("create_process_launch_handle");

   EXPECT_EQ(pnode->run_command_line(child_command("set_event " + strValue + " \"" + strRunFile + "\"").c_str(), {}, {}, 0), 0);

   pnode->launch_command_line(child_command("set_event " + strValue + " \"" + strLaunchFile + "\"").c_str(), {}, 0);

   EXPECT_EQ(child_program::read_when_written(strRunFile), "not set");

   EXPECT_EQ(child_program::read_when_written(strLaunchFile), "not set");

   EXPECT_EQ(::WaitForSingleObject(event.m_hEvent, 0), (DWORD) WAIT_TIMEOUT);

   ::DeleteFileA(strRunFile.c_str());

   ::DeleteFileA(strLaunchFile.c_str());

}
