#include "../file/temporary_folder.h"
#include "../trace/debugger_capture.h"

#include "veru/platform/simple_log.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"
#include "veru/trace/tracer.h"
#include "veru/veru/process_start_time.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // A statement that reports to nobody when it ends: the test hands it over itself.
   class quiet_statement :
      public ::trace_statement
   {
   public:


      quiet_statement(::enum_trace_level etracelevel, const char * pszText, const char * pszFile = nullptr, int iLine = -1) :
         ::trace_statement(nullptr)
      {

         m_etracelevel = etracelevel;

         m_pszFile = pszFile;

         m_iLine = iLine;

         *this << pszText;

      }


      ~quiet_statement() override
      {

         m_ptracer = nullptr;

      }


   };


   ::pointer < ::simple_log > new_simple_log()
   {

      return ::pointer < ::simple_log >::adopt(new ::simple_log());

   }


   ::veru::time log_process_start()
   {

      return ::process_start_time();

   }


   ::veru::time log_instant_after(const ::veru::time & time, long long iSecond, long long iNanosecond)
   {

      return { time.m_iSecond + iSecond + (time.m_iNanosecond + iNanosecond) / 1'000'000'000LL, (time.m_iNanosecond + iNanosecond) % 1'000'000'000LL };

   }


} // namespace


TEST(SimpleLog, RelativePrefixCountsDaysOnlyAfterADay)
{

   struct case_prefix { long long m_iSecond; long long m_iNanosecond; const char * m_pszPrefix; };

   const case_prefix casea[] =
   {
      { 0, 0, "00:00:00 000 " },
      { 187, 250'000'000, "00:03:07 250 " },
      { 86399, 999'999'999, "23:59:59 999 " },
      { 26 * 3600 + 62, 3'000'000, "  1 02:01:02 003 " },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(std::string(::simple_log::relative_time_prefix({ c.m_iSecond, c.m_iNanosecond }).c_str()), c.m_pszPrefix) << c.m_iSecond << " s";

   }

}


TEST(SimpleLog, AbsolutePrefixIsTheUtcDateAndTime)
{

   EXPECT_STREQ(::simple_log::absolute_time_prefix({ 86400 + 3661, 7'000'000 }).c_str(), "1970-01-02 01:01:01 007 ");

}


TEST(SimpleLog, PlainLineIsElapsedTimeThreadNameAndText)
{

   auto plog = new_simple_log();

   quiet_statement statement(::e_trace_level_warning, "hello");

   auto strLine = plog->line(statement, "main", log_instant_after(log_process_start(), 187, 250'000'000));

   EXPECT_STREQ(strLine.c_str(), "00:03:07 250 main> hello\n");

}


TEST(SimpleLog, LeadingCarriageReturnStaysInFrontWithoutLineFeed)
{

   auto plog = new_simple_log();

   quiet_statement statement(::e_trace_level_warning, "\rabc");

   auto strLine = plog->line(statement, "main", log_instant_after(log_process_start(), 1, 0));

   EXPECT_STREQ(strLine.c_str(), "\r00:00:01 000 main> abc");

}


TEST(SimpleLog, LineWithoutTimePrefixTakesTheForm)
{

   struct case_line { bool m_bPlain; ::enum_trace_level m_elevel; const char * m_pszName; const char * m_pszLine; };

   const case_line casea[] =
   {
      { true, ::e_trace_level_warning, "", "> t\n" },
      { false, ::e_trace_level_warning, "w", "w> W a 42 t\n" },
      { false, ::e_trace_level_fatal, "w", "w> F a 42 t\n" },
      { false, ::e_trace_level_information, "w", "w> I a 42 t\n" },
      { false, ::e_trace_level_debug, "w", "w>   a 42 t\n" },
      { false, ::e_trace_level_error, "w", "w> E a 42 t\n" },
      { false, (::enum_trace_level) 8, "w", "w> U a 42 t\n" },
      { false, (::enum_trace_level) 9, "w", "w> U a 42 t\n" },
      { false, (::enum_trace_level) 1, "w", "w>   a 42 t\n" },
   };

   auto plog = new_simple_log();

   plog->m_bTimePrefix = false;

   for (auto & c : casea)
   {

      plog->m_bPlain = c.m_bPlain;

      quiet_statement statement(c.m_elevel, "t", "a", 42);

      EXPECT_STREQ(plog->line(statement, c.m_pszName, ::veru::time::now()).c_str(), c.m_pszLine) << "level " << (int) c.m_elevel;

   }

}


TEST(SimpleLog, PrintDropsStatementsBelowTheMinimumOrWithTheLogSwitchOff)
{

   struct case_print { bool m_bLog; ::enum_trace_level m_elevel; bool m_bWritten; };

   const case_print casea[] =
   {
      { true, ::e_trace_level_information, false },
      { true, ::e_trace_level_warning, true },
      { false, ::e_trace_level_error, false },
   };

   for (auto & c : casea)
   {

      auto plog = new_simple_log();

      plog->m_etracelevel = ::e_trace_level_warning;

      plog->m_bLog = c.m_bLog;

      plog->m_bTimePrefix = false;

      debugger_capture capture;

      quiet_statement statement(c.m_elevel, "dropped or not");

      plog->print(statement, true);

      auto strCaptured = capture.finish();

      EXPECT_EQ(strCaptured.find("> dropped or not\n") != std::string::npos, c.m_bWritten) << "level " << (int) c.m_elevel << " log " << c.m_bLog << ": " << strCaptured;

   }

}


TEST(SimpleLog, MarkerCountsOnlyAsAFileInAFolderThatIsNamed)
{

   temporary_folder folderFile("marker_file");

   folderFile.write("trace_using_printf.txt", "");

   temporary_folder folderFolder("marker_folder");

   std::filesystem::create_directories(folderFolder.m_path / "trace_using_printf.txt");

   temporary_folder folderEmpty("marker_none");

   struct case_marker { const char * m_pszCase; ::string m_strFolder; bool m_bPresent; };

   const case_marker casea[] =
   {
      { "file", folderFile.path(), true },
      { "folder", folderFolder.path(), false },
      { "missing", folderEmpty.path(), false },
      { "missing folder", folderEmpty.path("absent"), false },
      { "no profile folder", "", false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::simple_log::printf_marker_present(c.m_strFolder), c.m_bPresent) << c.m_pszCase;

   }

}


TEST(SimpleLog, AnAttachedDebuggerKeepsTheLinesEvenWithTheMarker)
{

   struct case_destination { bool m_bPlatformFlag; bool m_bDebugger; bool m_bMarker; bool m_bStandardStreams; };

   const case_destination casea[] =
   {
      { false, false, true, true },
      { false, true, true, false },
      { false, false, false, false },
      { true, true, false, true },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::simple_log::chooses_standard_streams(c.m_bPlatformFlag, c.m_bDebugger, c.m_bMarker), c.m_bStandardStreams)
         << "platform " << c.m_bPlatformFlag << " debugger " << c.m_bDebugger << " marker " << c.m_bMarker;

   }

}


TEST(SimpleLog, StandardStreamsTakeWarningsOnErrorAndTheRestOnOutput)
{

   ::testing::internal::CaptureStdout();

   ::testing::internal::CaptureStderr();

   ::simple_log::write_to_standard_streams("warned\n", ::e_trace_level_warning, true);

   ::simple_log::write_to_standard_streams("informed\n", ::e_trace_level_information, true);

   auto strError = ::testing::internal::GetCapturedStderr();

   auto strOutput = ::testing::internal::GetCapturedStdout();

   EXPECT_EQ(strError, "warned\n");

   EXPECT_EQ(strOutput, "informed\n");

}


TEST(SimpleLog, SystemTraceTargetWritesTheTracedStatementAsALine)
{

   auto plog = new_simple_log();

   plog->m_etracelevel = ::e_trace_level_warning;

   auto ploggerPrevious = ::system_trace_target();

   ::set_system_trace_target(plog);

   debugger_capture capture;

   {

      ::trace_statement statement(nullptr);

      statement.m_etracelevel = ::e_trace_level_error;

      statement << "from the tracer";

   }

   auto strCaptured = capture.finish();

   ::set_system_trace_target(ploggerPrevious);

   EXPECT_NE(strCaptured.find("> from the tracer\n"), std::string::npos) << strCaptured;

   EXPECT_EQ(strCaptured.find("OutDebStr:"), std::string::npos) << strCaptured;

}
