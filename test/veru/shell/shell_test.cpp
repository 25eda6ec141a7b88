#include "../trace/trace_test_support.h"
#include "veru/exception/encoding_exception.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/shell/shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>


namespace
{


   // A shell whose command runner is scripted: it answers the status and prints the lines set here.
   class scripted_shell :
      public ::veru::shell
   {
   public:


      int m_iStatus = 0;
      std::vector < std::string > m_straPrinted;
      std::vector < std::string > m_straCommandLine;
      std::vector < std::string > m_straFolder;
      std::vector < int > m_iaDisplay;
      std::vector < long long > m_iaTimeoutSeconds;
      std::vector < std::string > m_straInstalled;
      std::vector < long long > m_iaSleptSeconds;
      ::tracer * m_ptracer = nullptr;


      ::tracer * tracer() override { return m_ptracer ? m_ptracer : ::veru::shell::tracer(); }


      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path & pathFolder, int iDisplay) override
      {

         m_straCommandLine.push_back(::string(scopedstrCommandLine).c_str());

         m_straFolder.push_back(pathFolder.c_str());

         m_iaDisplay.push_back(iDisplay);

         m_iaTimeoutSeconds.push_back(tracefunction.get_callable() ? tracefunction.get_callable()->timeout().m_iSecond : -1);

         // A printed line ending in "\r" asks for the carriage return instead of a line feed.
         for (auto & strLine : m_straPrinted)
         {

            const bool bCarriageReturn = !strLine.empty() && strLine.back() == '\r';

            tracefunction(3, ::string(strLine.c_str(), (long long) strLine.size() - (bCarriageReturn ? 1 : 0)), bCarriageReturn);

         }

         return m_iStatus;

      }


      void install_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction) override
      {

         m_straInstalled.push_back(::string(scopedstrCommand).c_str());

      }


   protected:


      void sleep_before_retry(const ::veru::time & time) override
      {

         m_iaSleptSeconds.push_back(time.m_iSecond);

      }


   };


   ::pointer < scripted_shell > new_scripted_shell()
   {

      return ::pointer < scripted_shell >::adopt(new scripted_shell());

   }


   struct traced_line_t { int m_iLevel; std::string m_str; };


} // namespace


TEST(Shell, PosixShellSchemeChoosesTheShellAndStripsThePrefix)
{

   auto pshell = new_scripted_shell();

   struct case_t { const char * m_pszCommand; bool m_bScheme; int m_iShell; const char * m_pszLeft; };

   const case_t cases[] =
   {
      { "POSIX://ls", true, 1, "ls" },
      { "msys2://make", true, 2, "make" },
      { "ls", false, 0, "ls" },
      { "posix://", true, 1, "" },
      { "msys2:/", false, 0, "msys2:/" },
   };

   for (auto & c : cases)
   {

      auto eposixshell = (::enum_posix_shell) 0;

      ::string strCommand(c.m_pszCommand);

      EXPECT_EQ(pshell->posix_shell_scheme(eposixshell, strCommand), c.m_bScheme) << c.m_pszCommand;

      EXPECT_EQ((int) eposixshell, c.m_iShell) << c.m_pszCommand;

      EXPECT_STREQ(strCommand.c_str(), c.m_pszLeft) << c.m_pszCommand;

   }

}


TEST(Shell, SplitCommandLineTakesQuotedWordsAndEndsWithANullEntry)
{

   auto pshell = new_scripted_shell();

   char sz[] = "a \"b c\" 'd\\'e' f";

   ::array_non_particle < char * > psza;

   ASSERT_EQ(pshell->split_command_line(psza, sz), 4);

   ASSERT_EQ(psza.get_count(), 5);

   const char * const pszaExpected[] = { "a", "b c", "d'e", "f" };

   for (int i = 0; i < 4; i++)
   {

      EXPECT_STREQ(psza[i], pszaExpected[i]) << i;

   }

   EXPECT_EQ(psza[4], nullptr);

   char szEmpty[] = "";

   ::array_non_particle < char * > pszaEmpty;

   EXPECT_EQ(pshell->split_command_line(pszaEmpty, szEmpty), 0);

   ASSERT_EQ(pszaEmpty.get_count(), 1);

   EXPECT_EQ(pszaEmpty[0], nullptr);

}


TEST(Shell, SplitCommandLineHoldsAnyNumberOfArguments)
{

   auto pshell = new_scripted_shell();

   std::string strLong;

   for (int i = 0; i < 5000; i++)
   {

      strLong += "w ";

   }

   std::vector < char > cha(strLong.begin(), strLong.end());

   cha.push_back('\0');

   ::array_non_particle < char * > psza;

   EXPECT_EQ(pshell->split_command_line(psza, cha.data()), 5000);

}


TEST(Shell, SplitCommandLineRefusesATruncatedUtf8Sequence)
{

   auto pshell = new_scripted_shell();

   char sz[] = "ab \xE2\x82";

   ::array_non_particle < char * > psza;

   try
   {

      pshell->split_command_line(psza, sz);

      FAIL() << "a truncated sequence was accepted";

   }
   catch (const ::encoding_exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "premature end of utf8 encoded string (3)");

   }

}


TEST(Shell, HasPosixShellCommandTakesTheExitCodeAndRefusesUnsafeNames)
{

   auto pshell = new_scripted_shell();

   pshell->m_iStatus = 1;

   pshell->m_straPrinted = { "/usr/bin/make" };

   EXPECT_FALSE(pshell->has_posix_shell_command("make", e_posix_shell_msys2)) << "non-zero status, though it printed";

   pshell->m_straPrinted.clear();

   EXPECT_FALSE(pshell->has_posix_shell_command("make", e_posix_shell_msys2));

   pshell->m_iStatus = 0;

   EXPECT_TRUE(pshell->has_posix_shell_command("make", e_posix_shell_msys2));

   ASSERT_FALSE(pshell->m_straCommandLine.empty());

   EXPECT_NE(pshell->m_straCommandLine.back().find("\"command -v 'make'\""), std::string::npos) << pshell->m_straCommandLine.back();

   auto iRuns = pshell->m_straCommandLine.size();

   for (auto pszName : { "x; rm -rf ~", "a'b", "$(id)", "-v", "", "a b" })
   {

      EXPECT_FALSE(pshell->has_posix_shell_command(pszName, e_posix_shell_msys2)) << pszName;

   }

   EXPECT_EQ(pshell->m_straCommandLine.size(), iRuns) << "no unsafe name reaches a shell";

}


TEST(Shell, PosixShellCommandIsOneQuotedArgumentOfBash)
{

   struct case_t { ::enum_posix_shell m_eposixshell; const char * m_pszCommand; const char * m_pszCommandLine; };

   const case_t cases[] =
   {
      { e_posix_shell_msys2, "ls -a", "C:\\msys64\\usr\\bin\\bash.exe -l -c \"ls -a\"" },
      { e_posix_shell_git_bash, "ls -a", "\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c \"ls -a\"" },
      { e_posix_shell_msys2, "echo \"x\" & calc", "C:\\msys64\\usr\\bin\\bash.exe -l -c \"echo \\\"x\\\" & calc\"" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::veru::shell::posix_shell_command_line(c.m_pszCommand, c.m_eposixshell).c_str(), c.m_pszCommandLine) << c.m_pszCommand;

   }

}


TEST(Shell, PosixShellCommandIsTracedWithoutItsSecrets)
{

   ::trace_test::recording_tracer tracer;

   auto pshell = new_scripted_shell();

   pshell->m_ptracer = &tracer;

   pshell->run_posix_shell_command("git clone https://me:hunter2@host/r --token abc .", e_posix_shell_msys2, {});

   ASSERT_EQ(pshell->m_straCommandLine.size(), 1u);
   EXPECT_NE(pshell->m_straCommandLine[0].find("https://me:hunter2@host/r --token abc"), std::string::npos) << "the shell still runs the real command";
   EXPECT_EQ(tracer.count_containing("git clone https://***@host/r --token *** ."), 1);
   EXPECT_EQ(tracer.count_containing("hunter2"), 0);
   EXPECT_EQ(tracer.count_containing("abc"), 0);

}


TEST(Shell, DeferInstallTriesThreeTimesThenFails)
{

   auto pshell = new_scripted_shell();

   pshell->m_iStatus = 1;

   std::vector < traced_line_t > linea;

   auto tracefunction = ::function_of < void(int, const ::string &, bool) >([&linea](int iLevel, const ::string & str, bool)
   {

      linea.push_back({ iLevel, str.c_str() });

   });

   try
   {

      pshell->defer_install_posix_shell_command("x", e_posix_shell_msys2, tracefunction);

      FAIL() << "a command that never came was reported as installed";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Failed to install command \"x\" after 3 attempts with output: \"\"");

   }

   EXPECT_EQ(pshell->m_straInstalled.size(), 3u);

   EXPECT_EQ(pshell->m_iaSleptSeconds, (std::vector < long long > { 3, 6, 9 }));

   ASSERT_EQ(linea.size(), 3u);

   EXPECT_EQ(linea[0].m_iLevel, 4);

   EXPECT_EQ(linea[0].m_str, "Retrying to install_posix_shell_command(\"x\",...) Attempt no. 2...");

   EXPECT_EQ(linea[1].m_str, "Retrying to install_posix_shell_command(\"x\",...) Attempt no. 3...");

   EXPECT_EQ(linea[2].m_iLevel, 5);

   EXPECT_THROW(pshell->defer_install_posix_shell_command("x;reboot", e_posix_shell_msys2, tracefunction), ::exception);

   EXPECT_EQ(pshell->m_straInstalled.size(), 3u) << "an unsafe name is never installed";

}


TEST(Shell, OutputOperationsCollectTheLinesAndReportStatus)
{

   auto pshell = new_scripted_shell();

   pshell->m_straPrinted = { "one", "two" };

   EXPECT_STREQ(pshell->get_output("prog", { 5, 0 }).c_str(), "one\ntwo\n");

   ::string strOutput;

   pshell->m_iStatus = 2;

   EXPECT_EQ(pshell->get_command_output(strOutput, "prog", { 5, 0 }), 2);

   EXPECT_STREQ(strOutput.c_str(), "one\ntwo\n") << "the text also when the status is not 0";

   EXPECT_THROW(pshell->get_output("prog", { 5, 0 }), ::exception);

   EXPECT_THROW(pshell->get_command_output_text("prog", { 5, 0 }), ::exception);

}


TEST(Shell, EveryOutputFormCollectsEachLineWithTheEndingItAsksForAndTellsAFailure)
{

   using collect_function = std::function < int(scripted_shell *, ::string &) >;

   struct form_case
   {
      const char * m_pszName;
      collect_function m_function;
      // Throws on a status other than 0 instead of answering it.
      bool m_bTextForm;
      const char * m_pszCommandLine;
   };

   const char * pszBash = "\"C:\\Program Files\\Git\\bin\\bash.exe\" -l -c prog";

   const form_case casea[] =
   {
      { "get_output", [](scripted_shell * p, ::string & str) { str = p->get_output("prog", { 5, 0 }); return 0; }, true, "prog" },
      { "get_command_output", [](scripted_shell * p, ::string & str) { return p->get_command_output(str, "prog", { 5, 0 }); }, false, "prog" },
      { "get_command_output_text", [](scripted_shell * p, ::string & str) { str = p->get_command_output_text("prog", { 5, 0 }); return 0; }, true, "prog" },
      { "get_posix_shell_command_output", [](scripted_shell * p, ::string & str) { return p->get_posix_shell_command_output(str, "prog", ::e_posix_shell_git_bash, { 5, 0 }); }, false, pszBash },
      { "get_posix_shell_command_output_text", [](scripted_shell * p, ::string & str) { str = p->get_posix_shell_command_output_text("prog", ::e_posix_shell_git_bash, { 5, 0 }); return 0; }, true, pszBash },
   };

   for (auto & c : casea)
   {

      for (int iStatus : { 0, 2 })
      {

         SCOPED_TRACE(std::string(c.m_pszName) + " with status " + std::to_string(iStatus));

         auto pshell = new_scripted_shell();

         pshell->m_straPrinted = { "50%\r", "done" };

         pshell->m_iStatus = iStatus;

         ::string str;

         if (iStatus != 0 && c.m_bTextForm)
         {

            EXPECT_THROW(c.m_function(pshell, str), ::exception);

         }
         else
         {

            EXPECT_EQ(c.m_function(pshell, str), iStatus);

            EXPECT_STREQ(str.c_str(), "50%\rdone\n");

         }

         EXPECT_EQ(pshell->m_straCommandLine, std::vector < std::string >{ c.m_pszCommandLine });

      }

   }

}


TEST(Shell, AShellThatIsItsOwnImplementationRefusesToForwardToItself)
{

   auto pshell = ::pointer < ::veru::shell >::adopt(new ::veru::shell());

   EXPECT_THROW(pshell->run_command_line("prog", {}, {}, 0), ::interface_only);

   EXPECT_THROW(pshell->forward_shell_operation(), ::interface_only);

   EXPECT_EQ(pshell->run_posix_shell_command("ls", e_posix_shell_msys2, {}), -1) << "the refusal becomes -1";

}


// A shell that hands its commands to another one: each arrives with its folder, display and time-out.
TEST(Shell, ForwardedCommandsKeepTheirFolderDisplayAndTimeOut)
{

   auto pimplementation = new_scripted_shell();

   auto pshell = ::pointer < ::veru::shell >::adopt(new ::veru::shell());

   pshell->m_pshellImplementation = pimplementation;

   EXPECT_EQ(pshell->run_command_with_timeout("prog a", { 7, 0 }, ::file::path("C:/work"), 5), 0);

   EXPECT_EQ(pshell->run_command("prog b", {}), 0);

   pimplementation->m_straPrinted = { "out" };

   EXPECT_STREQ(pshell->get_output("prog c", { 9, 0 }).c_str(), "out\n");

   struct row_t { const char * m_pszCommandLine; const char * m_pszFolder; int m_iDisplay; long long m_iTimeoutSeconds; };

   const row_t rowa[] = { { "prog a", "C:/work", 5, 7 }, { "prog b", "", 0, -1 }, { "prog c", "", 0, 9 } };

   ASSERT_EQ(pimplementation->m_straCommandLine.size(), 3u);

   for (size_t i = 0; i < 3; i++)
   {

      EXPECT_EQ(pimplementation->m_straCommandLine[i], rowa[i].m_pszCommandLine);

      EXPECT_EQ(pimplementation->m_straFolder[i], rowa[i].m_pszFolder) << rowa[i].m_pszCommandLine;

      EXPECT_EQ(pimplementation->m_iaDisplay[i], rowa[i].m_iDisplay) << rowa[i].m_pszCommandLine;

      EXPECT_EQ(pimplementation->m_iaTimeoutSeconds[i], rowa[i].m_iTimeoutSeconds) << rowa[i].m_pszCommandLine;

   }

   EXPECT_THROW(pshell->forward_shell_operation(), ::interface_only) << "forwarded to an implementation that has no body for it";

   pshell->m_pshellImplementation = pshell;

}
