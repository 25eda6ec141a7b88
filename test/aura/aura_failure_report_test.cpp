#include "../apex/system/apex_system_fixture.h"
#include "../veru/trace/debugger_capture.h"

#include "aura/application/application.h"
#include "veru/exception/exception.h"
#include "veru/message/message.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   constexpr long long STATUS_REPORTED = (long long) (int) 0x80000009u;
   constexpr long long STATUS_WARNED = (long long) (int) 0x8000003Fu;


   class AuraFailureReport :
      public ::testing::Test,
      public ::apex_test::apex_system_fixture
   {
   public:

      ::pointer < ::aura::application > m_pauraapplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

      int error_traces_containing(const std::string & str) const
      {
         std::lock_guard lock(m_tracer.m_mutexLines);
         int iCount = 0;
         for (auto & line : m_tracer.m_linea)
         {
            iCount += line.m_iLevel == ::e_trace_level_error && line.m_strText.find(str) != std::string::npos ? 1 : 0;
         }
         return iCount;
      }

   };


} // namespace


TEST_F(AuraFailureReport, AFailingMessageGetsItsResultAndOnlyTwoStatusesAreShownButEveryOneIsTraced)
{

   struct case_t { unsigned int m_uMessage; long long m_lparam; long long m_iStatus; long long m_lresultExpected; const char * m_pszShown; };

   const case_t casea[] =
   {
      { 273, 0, STATUS_REPORTED, 1, "\nERROR: \"COMMAND FAILURE\"\nMSG: Command Failure : disk gone\n\n" },
      { 273, 0, STATUS_WARNED, 1, "\nERROR: \"COMMAND FAILURE\"\nMSG: Command Failure : disk gone\n\n" },
      { 273, 77, STATUS_REPORTED, 1, "\nERROR: \"INTERNAL FAILURE\"\nMSG: Internal Failure : disk gone\n\n" },
      { 273, 0, (long long) ::error_failed, 1, "" },
      { 512, 0, STATUS_REPORTED, 0, "\nERROR: \"INTERNAL FAILURE\"\nMSG: Internal Failure : disk gone\n\n" },
      { 512, 0, (long long) ::error_bad_argument, 0, "" },
      { 1, 0, STATUS_REPORTED, -1, "" },
      { 15, 0, STATUS_REPORTED, 0, "" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE("message " + std::to_string(c.m_uMessage) + ", status " + std::to_string(c.m_iStatus));

      ::message::message message((::enum_message) c.m_uMessage);

      message.m_lparam = c.m_lparam;

      message.m_lresult = 4711;

      int iTraces = error_traces_containing("window message " + std::to_string(c.m_uMessage) + " failed");

      debugger_capture capture;

      m_pauraapplication->report_thread_exception(::exception((::enum_status) c.m_iStatus, "disk gone"), &message);

      EXPECT_EQ(capture.finish(), c.m_pszShown);

      EXPECT_EQ(message.m_lresult, c.m_lresultExpected);

      EXPECT_EQ(error_traces_containing("window message " + std::to_string(c.m_uMessage) + " failed"), iTraces + 1) << "never lost without a trace";

   }

}


TEST_F(AuraFailureReport, WithoutAMessageTheFailureReportThrowsABadArgument)
{

   long long iStatus = 0;

   try
   {

      m_pauraapplication->report_thread_exception(::exception(::error_failed, "x"), nullptr);

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, (long long) (int) 0x800007D2u);

}


// The thread's message loop catches the handler's exception and hands it, with its status, to
// the aura application's report.
TEST_F(AuraFailureReport, AHandlerThatThrowsInTheApplicationsMessageLoopReachesTheReport)
{

   // The thread's own box after the report is counted: this application runs no thread to show it on.
   struct throwing_application : ::aura::application
   {
      int m_iThreadBoxes = 0;
      void on_message_command(::message::message *) { throw ::exception((::enum_status) STATUS_REPORTED, "disk gone"); }
      void show_exception_message_box(const ::exception &, const ::scoped_string &) override { m_iThreadBoxes++; }
   };

   auto papplication = ::pointer < throwing_application >::adopt(new throwing_application());

   papplication->add_message_handler((::enum_message) 273, ::message::dispatcher(papplication.m_p, &throwing_application::on_message_command));

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 273));

   pmessage->m_lresult = 4711;

   debugger_capture capture;

   EXPECT_FALSE(papplication->process_thread_message(pmessage));

   EXPECT_EQ(capture.finish(), "\nERROR: \"COMMAND FAILURE\"\nMSG: Command Failure : disk gone\n\n");

   EXPECT_EQ(pmessage->m_lresult, 1);

   EXPECT_EQ(error_traces_containing("window message 273 failed"), 1);

   EXPECT_EQ(papplication->m_iThreadBoxes, 1);

}
