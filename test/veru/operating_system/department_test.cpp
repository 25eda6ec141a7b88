#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/operating_system/department.h"
#include "veru/operating_system/process.h"
#include "veru/operating_system/process_processor.h"
#include "veru/payload/payload.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
void veru_windows_common_factory(::factory::factory * pfactory);
#else
#include <sys/wait.h>
void veru_posix_factory(::factory::factory * pfactory);
#endif


namespace
{


#ifdef _WIN32
   const char * const g_pszTwoLines = "cmd /c \"echo one& echo two\"";
   const char * const g_pszTwoLinesOutput = "one\r\ntwo\r\n";
   const char * const g_pszExitThree = "cmd /c exit 3";
   // Ping waits a second between echoes; a Wine child may take seconds to start under load.
   const char * const g_pszOutlivesTimeOut = "cmd /c \"echo started& ping -n 20 127.0.0.1 >NUL\"";
   constexpr ::veru::time g_timeOutlived { 10, 0 };
   const char * const g_pszStartedOutput = "started\r\n";
   const char * const g_pszMissing = "\"C:\\no such folder\\no_such_program.exe\" & cmd /c echo injected";
   const char * const g_pszSeparatorIsAnArgument = "cmd /c echo a;b";
   const char * const g_pszSeparatorIsAnArgumentOutput = "a;b\r\n";
   const char * const g_pszShellProgram = "cmd.exe /c exit 0";
#else
   const char * const g_pszTwoLines = "/usr/bin/printf 'one\\ntwo\\n'";
   const char * const g_pszTwoLinesOutput = "one\ntwo\n";
   const char * const g_pszExitThree = "/bin/false";
   const char * const g_pszOutlivesTimeOut = "/usr/bin/yes started";
   constexpr ::veru::time g_timeOutlived { 1, 0 };
   const char * const g_pszStartedOutput = "started\n";
   const char * const g_pszMissing = "/no/such/program ; /bin/echo injected";
   const char * const g_pszSeparatorIsAnArgument = "/bin/echo a;b $(id) `id` | x";
   const char * const g_pszSeparatorIsAnArgumentOutput = "a;b $(id) `id` | x\n";
   const char * const g_pszShellProgram = "/bin/true";
#endif


   constexpr ::veru::time g_timeGenerous { 60, 0 };


   // The shell hand-off goes through the system's node.
   class department_node_guard
   {
   public:

      ::platform::node m_node;

      department_node_guard() { ::platform::set_system_node(&m_node); }
      ~department_node_guard() { ::platform::set_system_node(nullptr); }

   };


   class OperatingSystemDepartment :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem;
      ::pointer < ::operating_system::department > m_pdepartment;


      void SetUp() override
      {

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

#ifdef _WIN32
         ::veru_windows_common_factory(m_psystem->m_pfactoryProcess);
#else
         ::veru_posix_factory(m_psystem->m_pfactoryProcess);
#endif

         m_pdepartment = ::pointer < ::operating_system::department >::adopt(new ::operating_system::department());

      }


      void TearDown() override
      {

         m_pdepartment.release();

         m_psystem.release();

      }


      ::pointer < ::operating_system::department::process_processor > run(const char * pszCommandLine, const ::veru::time & timeTimeout, ::string & strOutput)
      {

         auto pprocessor = m_pdepartment->create_process_processor();

         pprocessor->run(pszCommandLine, timeTimeout, 0, &strOutput, false);

         return pprocessor;

      }


   };


} // namespace


TEST_F(OperatingSystemDepartment, OutputOfTwoLinesIsExactlyThoseLines)
{

   auto payload = m_pdepartment->run_and_get_output(g_pszTwoLines, g_timeGenerous, 0);

   EXPECT_STREQ(payload.as_string().c_str(), g_pszTwoLinesOutput);

}


TEST_F(OperatingSystemDepartment, StatusIsTheChildsExitCode)
{

   auto exitstatus = m_pdepartment->run_and_get_status(g_pszExitThree, g_timeGenerous, 0);

   EXPECT_EQ(exitstatus.m_estatus, ::success);

#ifdef _WIN32
   EXPECT_EQ(exitstatus.m_iExitCode, 3);
#else
   EXPECT_EQ(exitstatus.m_iExitCode, 1);
#endif

   auto exitstatusEx = m_pdepartment->run_and_get_status_ex(g_pszTwoLines, g_timeGenerous, 0);

   EXPECT_EQ(exitstatusEx.m_estatus, ::success);

   EXPECT_EQ(exitstatusEx.m_iExitCode, 0);

}


TEST_F(OperatingSystemDepartment, ChildOutlivingTheTimeOutReturnsWithTheOutputSoFar)
{

   ::string strOutput;

   auto timeStart = ::veru::time::now();

   auto pprocessor = run(g_pszOutlivesTimeOut, g_timeOutlived, strOutput);

   auto timeElapsed = timeStart.elapsed();

   EXPECT_TRUE(pprocessor->m_bTimedOut);

   EXPECT_FALSE(pprocessor->m_bFailed);

   EXPECT_EQ(pprocessor->m_exitstatus.m_estatus, ::error_wait_timeout) << "not a success";

   EXPECT_GE(timeElapsed, g_timeOutlived);

   EXPECT_LT(timeElapsed, (::veru::time { 16, 0 })) << "did not wait for the child";

   EXPECT_EQ(std::string(strOutput.c_str()).rfind(g_pszStartedOutput, 0), 0u) << strOutput.c_str();

   EXPECT_TRUE(pprocessor->m_happeningDone._timed_wait({ 0, 0 }));

}


TEST_F(OperatingSystemDepartment, InfiniteTimeOutMeansNoTimeOut)
{

   ::string strOutput;

   auto pprocessor = run(g_pszTwoLines, ::veru::time::infinite(), strOutput);

   EXPECT_FALSE(pprocessor->m_bTimedOut);

   EXPECT_FALSE(pprocessor->m_bFailed);

   EXPECT_EQ(pprocessor->m_exitstatus.m_estatus, ::success);

   EXPECT_STREQ(strOutput.c_str(), g_pszTwoLinesOutput);

}


TEST_F(OperatingSystemDepartment, MissingProgramFailsWithoutOutputAndNothingElseRuns)
{

   ::string strOutput;

   auto pprocessor = run(g_pszMissing, g_timeGenerous, strOutput);

   EXPECT_TRUE(pprocessor->m_bFailed);

   EXPECT_FALSE(pprocessor->m_bTimedOut);

   EXPECT_TRUE(strOutput.is_empty()) << strOutput.c_str();

   EXPECT_EQ(pprocessor->m_exitstatus.m_estatus, ::error_failed) << "a start failure never reads as success";

   EXPECT_EQ(m_pdepartment->run_and_get_status(g_pszMissing, g_timeGenerous, 0).m_estatus, ::error_failed);

   EXPECT_TRUE(pprocessor->m_happeningDone._timed_wait({ 0, 0 }));

}


TEST_F(OperatingSystemDepartment, CommandSeparatorsReachTheProgramAsArguments)
{

   auto payload = m_pdepartment->run_and_get_output(g_pszSeparatorIsAnArgument, g_timeGenerous, 0);

   EXPECT_STREQ(payload.as_string().c_str(), g_pszSeparatorIsAnArgumentOutput);

}


TEST_F(OperatingSystemDepartment, UnbalancedQuoteOrEmptyCommandLineFailsToStart)
{

   for (const char * pszCommandLine : { "\"unclosed", "", "   " })
   {

      ::string strOutput;

      auto pprocessor = run(pszCommandLine, g_timeGenerous, strOutput);

      EXPECT_TRUE(pprocessor->m_bFailed) << pszCommandLine;

   }

}


TEST_F(OperatingSystemDepartment, AWaitAnswersWhetherTheChildEndedAndAtOnceWhenNoneStarted)
{

   struct wait_case
   {

      const char * m_pszCommandLine;
      bool m_bStarts;

   };

   // No start asked, a start refused, and a child that ends long before the limit.
   for (auto c : { wait_case { nullptr, false }, wait_case { "\"unclosed", false }, wait_case { g_pszTwoLines, true } })
   {

      const char * pszName = c.m_pszCommandLine ? c.m_pszCommandLine : "none";

      ::pointer < ::operating_system::process > pprocess;

      ::factory::__øconstruct(m_pdepartment, ::factory::process_factory(), pprocess);

      if (c.m_pszCommandLine)
      {

         ASSERT_EQ(pprocess->create_child_process(c.m_pszCommandLine, false, "", -1), c.m_bStarts) << pszName;

      }

      if (c.m_bStarts)
      {

         // Polled, not slept through: a limit of days ends with the child.
         EXPECT_TRUE(pprocess->wait_for_exit(::veru::time(1'000'000, 0))) << pszName;

         EXPECT_TRUE(pprocess->has_exited()) << pszName;

         EXPECT_EQ(pprocess->m_exitstatus.m_estatus, ::success) << pszName;

         continue;

      }

      EXPECT_FALSE(pprocess->has_exited()) << pszName;

      EXPECT_FALSE(pprocess->wait_for_exit(::veru::time())) << "no limit, and nothing to wait for";

      EXPECT_FALSE(pprocess->wait_for_exit(::veru::time::infinite())) << pszName;

   }

}


TEST_F(OperatingSystemDepartment, TheProcessInterfaceRefusesWhatItsChildCannotDo)
{

   ::pointer < ::operating_system::process > pprocess;

   ::factory::__øconstruct(m_pdepartment, ::factory::process_factory(), pprocess);

   EXPECT_FALSE(pprocess->write_input("text")) << "no input pipe";

   bool bTimedOut = false;

   EXPECT_FALSE(pprocess->run_elevated(g_pszTwoLines, g_timeGenerous, &bTimedOut)) << "no elevated run here";

   EXPECT_FALSE(pprocess->process_reserved());

}


TEST_F(OperatingSystemDepartment, WithoutProcessFactoryTheRunThrowsNoFactory)
{

   m_psystem.release();

   m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   try
   {

      m_pdepartment->run_and_get_output(g_pszTwoLines, g_timeGenerous, 0);

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "No factory for type : 'operating_system::process'");

   }

}


TEST_F(OperatingSystemDepartment, ShellHandOffAnswersTrueWithTheProcessId)
{

   department_node_guard guard;

   int iShowAndProcessId = 1;

   bool bHandedOff = m_pdepartment->shell_execute_command_line(g_pszShellProgram, &iShowAndProcessId, "");

   EXPECT_TRUE(bHandedOff);

   EXPECT_GT(iShowAndProcessId, 1);

#ifndef _WIN32
   int iStatus = -1;

   EXPECT_EQ(::waitpid(iShowAndProcessId, &iStatus, 0), iShowAndProcessId);

   EXPECT_EQ(iStatus, 0);
#endif

   int iShow = 1;

   EXPECT_THROW(m_pdepartment->shell_execute_command_line("/no/such/program.exe", &iShow, ""), ::exception);

}


TEST_F(OperatingSystemDepartment, ShellHandOffWithoutNodeThrows)
{

   int iShow = 0;

   EXPECT_THROW(m_pdepartment->shell_execute_command_line(g_pszShellProgram, &iShow, ""), ::exception);

}


#ifdef _WIN32


TEST_F(OperatingSystemDepartment, ElevatedRunReportsTheExitCode)
{

   auto exitstatus = m_pdepartment->run_elevated_and_get_status("cmd.exe /c exit 4", g_timeGenerous, 0);

   EXPECT_EQ(exitstatus.m_estatus, ::success);

   EXPECT_EQ(exitstatus.m_iExitCode, 4);

   EXPECT_EQ(m_pdepartment->run_elevated_and_get_status("C:\\no such folder\\none.exe", g_timeGenerous, 0).m_estatus, ::error_failed);

   // A child outliving the time-out: timed out, not failed.
   auto pprocessor = m_pdepartment->create_process_processor();

   pprocessor->run(g_pszOutlivesTimeOut, ::veru::time(1, 0), 0, nullptr, true);

   EXPECT_TRUE(pprocessor->m_bTimedOut);

   EXPECT_FALSE(pprocessor->m_bFailed);

   EXPECT_EQ(pprocessor->m_exitstatus.m_estatus, ::error_wait_timeout);

}


#endif
