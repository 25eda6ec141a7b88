#include "../../node_windows/node/child_program.h"

#include "apex_windows/operating_system/process.h"
#include "node_windows/node/process_settings.h"
#include "node_windows/operating_system/pipe.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/platform/platform.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>


void node_windows_factory(::factory::factory * pfactory);
void apex_windows_factory(::factory::factory * pfactory);


namespace
{


   std::string process_child_command_line(const std::string & strArguments)
   {

      auto wstrPath = child_program::path();

      return "\"" + std::string(wstrPath.begin(), wstrPath.end()) + "\" " + strArguments;

   }


   // Pipes come from the process factory: a platform with the components' items.
   class ApexWindowsProcessStart :
      public ::testing::Test
   {
   public:

      ::pointer < ::platform::platform > m_pplatform;

      void SetUp() override
      {

         if (!::process_platform)
         {

            m_pplatform = ::pointer < ::platform::platform >::adopt(new ::platform::platform());

         }

         ::node_windows_factory(::process_platform->m_pfactoryProcess.get());

         ::apex_windows_factory(::process_platform->m_pfactoryProcess.get());

      }

   };


   // A folder with blanks in its name under the temporary folder.
   std::wstring process_scratch_folder(const wchar_t * pwszName)
   {

      wchar_t wszTemporary[MAX_PATH] = {};

      ::GetTempPathW(MAX_PATH, wszTemporary);

      std::wstring wstrFolder = std::wstring(wszTemporary) + pwszName;

      ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

      return wstrFolder;

   }


   std::string process_read_until(::operating_system::process & process, size_t iLength)
   {

      std::string str;

      for (int i = 0; i < 500 && str.size() < iLength; i++)
      {

         auto strRead = process.read_output();

         str.append(strRead.c_str(), (size_t) strRead.length());

         if (str.size() < iLength)
         {

            ::Sleep(10);

         }

      }

      return str;

   }


} // namespace


TEST(ApexWindowsProcess, PriorityMapsToTheProcessClass)
{

   struct case_t { int m_iPriority; unsigned int m_uClass; };

   const case_t cases[] =
   {
      { -1, 0x20 }, { 0, 0x40 }, { 1, 0x40 }, { 2, 0x4000 }, { 49, 0x4000 }, { 50, 0x20 }, { 51, 0x8000 }, { 52, 0x80 }, { 53, 0x100 }, { 99, 0x100 },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::node_windows::process_priority_class(c.m_iPriority), c.m_uClass) << c.m_iPriority;

   }

}


TEST_F(ApexWindowsProcessStart, PipedChildEchoesItsInputAndSeesItsEndWhenTheParentClosesIt)
{

   auto pprocess = ::process_platform->m_pfactoryProcess->create < ::operating_system::process >(nullptr);

   ASSERT_TRUE(pprocess);

   ASSERT_NE(dynamic_cast < ::apex_windows::process * >(pprocess.m_p), nullptr) << "the component's process answers the interface";

   ASSERT_TRUE(pprocess->start(process_child_command_line("echo").c_str(), true, "", 50));

   EXPECT_TRUE(pprocess->m_bPiped);

   EXPECT_EQ(pprocess->m_iProcessIdentifier, (int) ::GetProcessId(dynamic_cast < ::apex_windows::process * >(pprocess.m_p)->m_hProcess));

   EXPECT_TRUE(pprocess->write_input("hi\n"));

   EXPECT_EQ(process_read_until(*pprocess, 3), "hi\n");

   EXPECT_FALSE(pprocess->wait_for_exit(::veru::time(0, 300'000'000LL))) << "the child waits for more input";

   // Only the parent held the input's write end: closing it ends the child's input.
   auto ppipeIn = dynamic_cast < ::veru_windows::pipe * >(pprocess->m_pipe.m_ppipeIn.m_p);

   ASSERT_NE(ppipeIn, nullptr);

   ::CloseHandle(ppipeIn->m_hWrite);

   ppipeIn->m_hWrite = nullptr;

   EXPECT_TRUE(pprocess->wait_for_exit(::veru::time(10, 0)));

   EXPECT_EQ(pprocess->m_exitstatus.m_iExitCode, 0);

   EXPECT_EQ(pprocess->read_output().length(), 0);

   // The child's output end was its own: with the child gone the pipe is broken, so a
   // reader learns the end instead of waiting for more.
   auto ppipeOut = dynamic_cast < ::veru_windows::pipe * >(pprocess->m_pipe.m_ppipeOut.m_p);

   ASSERT_NE(ppipeOut, nullptr);

   DWORD dwAvailable = 0;

   EXPECT_FALSE(::PeekNamedPipe(ppipeOut->m_hRead, nullptr, 0, nullptr, &dwAvailable, nullptr));

   EXPECT_EQ(::GetLastError(), (DWORD) ERROR_BROKEN_PIPE);

}


TEST_F(ApexWindowsProcessStart, OnlyTheParentsOutputEndWaitsForNothingAndNoneOfItsEndsIsInherited)
{

   ::apex_windows::process process;

   ASSERT_TRUE(process.start(process_child_command_line("echo").c_str(), true, "", 50));

   auto ppipeIn = dynamic_cast < ::veru_windows::pipe * >(process.m_pipe.m_ppipeIn.m_p);

   auto ppipeOut = dynamic_cast < ::veru_windows::pipe * >(process.m_pipe.m_ppipeOut.m_p);

   ASSERT_TRUE(ppipeIn && ppipeOut);

   EXPECT_EQ(ppipeIn->m_hRead, nullptr) << "the child's input end is closed here after the start";

   EXPECT_EQ(ppipeOut->m_hWrite, nullptr) << "the child's output end is closed here after the start";

   for (auto h : { (HANDLE) ppipeIn->m_hWrite, (HANDLE) ppipeOut->m_hRead })
   {

      DWORD dwFlags = 0xFFFFFFFF;

      ASSERT_TRUE(::GetHandleInformation(h, &dwFlags));

      EXPECT_EQ(dwFlags & HANDLE_FLAG_INHERIT, 0u) << "a parent's end is not inheritable";

   }

   DWORD dwState = 0;

   ASSERT_TRUE(::GetNamedPipeHandleState(ppipeOut->m_hRead, &dwState, nullptr, nullptr, nullptr, nullptr, 0));

   EXPECT_EQ(dwState & PIPE_NOWAIT, (DWORD) PIPE_NOWAIT) << "the parent reads its output without waiting";

   // A child whose input end did not wait would see no input and end at once.
   EXPECT_FALSE(process.wait_for_exit(::veru::time(0, 300'000'000LL))) << "the child waits for its input";

   ::CloseHandle(ppipeIn->m_hWrite);

   ppipeIn->m_hWrite = nullptr;

   EXPECT_TRUE(process.wait_for_exit(::veru::time(10, 0)));

}


// An inheritable handle of this process stays here: a piped child gets its two ends only.
TEST_F(ApexWindowsProcessStart, APipedChildInheritsNoOtherHandleOfTheParent)
{

   child_program::inheritable_probe_event event;

   ASSERT_NE(event.m_hEvent, nullptr);

   auto wstrFolder = process_scratch_folder(L"vestrel process inherit");

   std::string strFolder(wstrFolder.begin(), wstrFolder.end());

   std::string strFile = strFolder + "\\event.txt";

   ::DeleteFileA(strFile.c_str());

   ::apex_windows::process process;

   ASSERT_TRUE(process.start(process_child_command_line("set_event " + event.arguments() + " \"" + strFile + "\"").c_str(), true, "", 50));

   ASSERT_TRUE(process.wait_for_exit(::veru::time(20, 0)));

   EXPECT_EQ(child_program::read_when_written(strFile), "not set");

   EXPECT_EQ(::WaitForSingleObject(event.m_hEvent, 0), (DWORD) WAIT_TIMEOUT);

   ::DeleteFileA(strFile.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST_F(ApexWindowsProcessStart, WaitForExitAnswersAtOnceOrAfterItsTimeOutOrAtTheEnd)
{

   ::apex_windows::process processEnded;

   ASSERT_TRUE(processEnded.start(process_child_command_line("exit 7").c_str(), false, "", -1));

   EXPECT_FALSE(processEnded.m_bPiped);

   EXPECT_TRUE(processEnded.wait_for_exit(::veru::time()));

   EXPECT_EQ(processEnded.m_exitstatus.m_iExitCode, 7);

   auto timeStart = ::veru::time::now();

   EXPECT_TRUE(processEnded.wait_for_exit(::veru::time(5, 0)));

   EXPECT_LT(timeStart.elapsed(), ::veru::time(0, 50'000'000LL)) << "an ended child needs no sleep";

   ::apex_windows::process processLong;

   ASSERT_TRUE(processLong.start(process_child_command_line("sleep 1500").c_str(), false, "", 50));

   timeStart = ::veru::time::now();

   EXPECT_FALSE(processLong.wait_for_exit(::veru::time(0, 400'000'000LL)));

   auto timeWaited = timeStart.elapsed();

   EXPECT_GE(timeWaited, ::veru::time(0, 390'000'000LL));

   EXPECT_TRUE(processLong.wait_for_exit(::veru::time())) << "no limit: until the end";

   EXPECT_EQ(processLong.m_exitstatus.m_iExitCode, 0);

}


TEST_F(ApexWindowsProcessStart, UnpipedChildGetsNoStandardHandlesAndTheGivenFolder)
{

   auto wstrFolder = process_scratch_folder(L"vestrel process folder");

   std::wstring wstrOutput = wstrFolder + L"\\current.txt";

   ::DeleteFileW(wstrOutput.c_str());

   ::apex_windows::process process;

   std::string strFolder(wstrFolder.begin(), wstrFolder.end());

   ASSERT_TRUE(process.start(process_child_command_line("current_directory . current.txt").c_str(), false, strFolder.c_str(), 50));

   ASSERT_TRUE(process.wait_for_exit(::veru::time(20, 0)));

   EXPECT_FALSE(process.m_pipe.m_ppipeIn) << "no pipes for an unpiped child";

   EXPECT_NE(::GetFileAttributesW(wstrOutput.c_str()), INVALID_FILE_ATTRIBUTES) << "the child ran in the given folder";

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST_F(ApexWindowsProcessStart, AnUnquotedProgramPathWithBlanksRunsThatProgram)
{

   auto wstrFolder = process_scratch_folder(L"vestrel_unquoted blank");

   std::wstring wstrProgram = wstrFolder + L"\\the child.exe";

   ASSERT_TRUE(::CopyFileW(child_program::path().c_str(), wstrProgram.c_str(), FALSE));

   // What an unquoted line would run first: the folder's name up to its blank, as a program.
   std::wstring wstrPlanted = wstrFolder.substr(0, wstrFolder.find(L" blank")) + L".exe";

   ASSERT_TRUE(::CopyFileW(child_program::path().c_str(), wstrPlanted.c_str(), FALSE));

   std::string strProgram(wstrProgram.begin(), wstrProgram.end());

   EXPECT_EQ(std::string(::apex_windows::quoted_program_command_line((strProgram + " exit 9").c_str()).c_str()), "\"" + strProgram + "\" exit 9");

   EXPECT_EQ(std::string(::apex_windows::quoted_program_command_line("\"C:\\x y\\p.exe\" -v").c_str()), "\"C:\\x y\\p.exe\" -v") << "already quoted";

   EXPECT_EQ(std::string(::apex_windows::quoted_program_command_line("C:\\nowhere at all\\p.exe -v").c_str()), "C:\\nowhere at all\\p.exe -v") << "no such file: unchanged";

   {

      ::apex_windows::process process;

      ASSERT_TRUE(process.start((strProgram + " exit 9").c_str(), false, "", 50));

      ASSERT_TRUE(process.wait_for_exit(::veru::time(20, 0)));

      EXPECT_EQ(process.m_exitstatus.m_iExitCode, 9);

   }

   ::DeleteFileW(wstrProgram.c_str());

   ::DeleteFileW(wstrPlanted.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ApexWindowsProcess, AMissingProgramAnswersFalse)
{

   ::apex_windows::process process;

   EXPECT_FALSE(process.start("\"C:\\no such folder\\missing.exe\" -v", false, "", 50));

   EXPECT_EQ(process.m_iProcessIdentifier, 0);

   EXPECT_FALSE(process.has_exited()) << "nothing started";

}


TEST(ApexWindowsProcess, AFailedStartTellsTheDebuggerTheCommandLineAndTheError)
{

   auto run = child_program::run_debugged(L"start \"\\\"C:\\no such folder\\missing.exe\\\" -v\"");

   ASSERT_TRUE(run.m_bStarted);

   EXPECT_EQ(run.m_dwExitCode, 1u);

   auto & wstra = run.m_wstraDebugString;

   auto iFirst = std::find(wstra.begin(), wstra.end(), std::wstring(L"command line: \"\"C:\\no such folder\\missing.exe\" -v\""));

   ASSERT_NE(iFirst, wstra.end());

   ASSERT_GE(wstra.end() - iFirst, 6);

   EXPECT_EQ(iFirst[1], L"\r\n");

   EXPECT_EQ(iFirst[2], L"CreateProcessW Error!!");

   EXPECT_EQ(iFirst[3], L"\r\n");

   const bool bNamesError = iFirst[4].find(L" (2)") != std::wstring::npos || iFirst[4].find(L" (3)") != std::wstring::npos;

   EXPECT_TRUE(bNamesError) << "the system's text and the code of a missing file or folder";

   EXPECT_EQ(iFirst[5], L"\r\n");

}


TEST(ApexWindowsProcess, ElevatedRunWordsSkipBlanksAndEqualSignsAroundTheFile)
{

   struct words_case { const char * m_pszLine; const char * m_pszFile; const char * m_pszParameters; };

   const words_case casea[] =
   {
      { "  =prog.exe a b", "prog.exe", "a b" },
      { "\"C:\\Program Files\\p.exe\" = -v", "C:\\Program Files\\p.exe", "-v" },
      { "p.exe=x", "p.exe", "x" },
      { "p.exe", "p.exe", "" },
      { "", "", "" },
   };

   for (auto & wordscase : casea)
   {

      ::string strFile;

      ::string strParameters;

      ::apex_windows::elevated_run_words(strFile, strParameters, wordscase.m_pszLine);

      EXPECT_STREQ(strFile.c_str(), wordscase.m_pszFile) << wordscase.m_pszLine;

      EXPECT_STREQ(strParameters.c_str(), wordscase.m_pszParameters) << wordscase.m_pszLine;

   }

}


TEST(ApexWindowsProcess, AnElevatedRunAnswersWhetherTheProgramEndedInTime)
{

   auto pprocess = ::pointer < ::apex_windows::process >::adopt(new ::apex_windows::process());

   bool bTimedOut = true;

   EXPECT_TRUE(pprocess->run_elevated(process_child_command_line("exit 3").c_str(), { 30, 0 }, &bTimedOut));

   EXPECT_FALSE(bTimedOut);

   EXPECT_TRUE(pprocess->run_elevated(process_child_command_line("exit 0").c_str(), { 30, 0 }, nullptr));

   auto timeStart = std::chrono::steady_clock::now();

   EXPECT_FALSE(pprocess->run_elevated(process_child_command_line("sleep 2500").c_str(), { 1, 0 }, &bTimedOut));

   EXPECT_TRUE(bTimedOut);

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::milliseconds(2400));

   EXPECT_EQ(pprocess->m_iProcessIdentifier, 0);

}


TEST(ApexWindowsProcess, TheReservedOperationThrowsHereAndAnswersFalseInTheNeutralClass)
{

   ::apex_windows::process process;

   try
   {

      process.process_reserved();

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "serious?! I don't believe... LOL...");

   }

   ::operating_system::process processNeutral;

   EXPECT_FALSE(processNeutral.process_reserved());

   EXPECT_FALSE(processNeutral.run_elevated("x", { 1, 0 }, nullptr));

}
