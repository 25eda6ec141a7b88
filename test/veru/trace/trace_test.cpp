#include "debugger_capture.h"
#include "trace_test_support.h"

#include "veru/object/pointer.h"
#include "veru/platform/logger.h"
#include "veru/string/string.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"
#include "veru/trace/tracer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>


namespace
{


   class last_statement_logger :
      public ::logger
   {
   public:


      int m_iCount = 0;
      int m_iLevel = 0;
      int m_iLine = 0;
      std::string m_strText;


      void print(::trace_statement & statement, bool) override
      {

         m_iCount++;

         m_iLevel = statement.m_etracelevel;

         m_iLine = statement.m_iLine;

         m_strText = statement.as_string().c_str();

      }


   };


   // Runs on a fresh thread, which no task started.
   template < typename FUNCTION >
   void on_task_less_thread(FUNCTION function)
   {

      std::thread thread(function);

      thread.join();

   }


   void write_statement(int iLevel, const char * pszText)
   {

      ::trace_statement statement(nullptr);

      statement.m_etracelevel = (::enum_trace_level) iLevel;

      statement << pszText;

   }


   ::trace_statement make_statement(::tracer * ptracer, const char * pszText)
   {

      ::trace_statement statement(ptracer);

      statement << pszText;

      return ::trace_statement(static_cast < ::trace_statement && >(statement));

   }


   ::trace_statement pass_on(::trace_statement statement)
   {

      statement << "+";

      return statement;

   }


} // namespace


TEST(TraceStatement, StartsAtInformationWithoutSourceOrPosition)
{

   ::trace_test::recording_tracer tracer;

   {

      ::trace_statement statement(&tracer);

      EXPECT_EQ(statement.m_ptracer, &tracer);

      EXPECT_EQ(statement.m_pprintformatting, static_cast < ::print_formatting * >(&tracer));

      EXPECT_EQ(statement.m_pparticleSource, nullptr);

      EXPECT_EQ(statement.m_etracelevel, ::e_trace_level_information);

      EXPECT_EQ(statement.m_iCategory, 0);

      EXPECT_EQ(statement.m_pszFile, nullptr);

      EXPECT_EQ(statement.m_pszPositionText, nullptr);

      EXPECT_EQ(statement.m_iLine, -1);

   }

   EXPECT_EQ(tracer.m_linea.size(), 1u);

}


#ifndef _WIN32


// A thread still tracing while the process exits must not reach a destroyed default tracer.
TEST(TraceStatement, TheDefaultTracerOutlivesTheExitOfTheProcess)
{

   EXPECT_EXIT(
      {
         std::thread([]()
         {
            for (;;)
            {
               ::trace_statement statement(nullptr);
               statement.m_etracelevel = ::e_trace_level_debug;
               statement << "still ending";
            }
         }).detach();
         ::tracer::default_tracer();
         std::exit(0);
      },
      testing::ExitedWithCode(0), "");

}


#endif


TEST(TraceStatement, WithoutATracerTheDefaultTracerTakesIt)
{

   ::trace_statement statement(nullptr);

   EXPECT_EQ(statement.m_ptracer, ::tracer::default_tracer());

   EXPECT_EQ(statement.m_pprintformatting, static_cast < ::print_formatting * >(::tracer::default_tracer()));

   EXPECT_EQ(::tracer::default_tracer()->m_uFormatFlags, 0u);

   EXPECT_EQ(::tracer::default_tracer()->m_uchSettingA, 2);

   EXPECT_EQ(::tracer::default_tracer()->m_uchSettingB, 2);

   EXPECT_TRUE(::tracer::default_tracer()->m_ptarget.is_null());

   // Nothing to report: an empty statement would only add a blank debugger line.
   statement.m_ptracer = nullptr;

}


TEST(TraceStatement, MovedTwiceIsReportedOnce)
{

   ::trace_test::recording_tracer tracer;

   {

      auto statement = pass_on(make_statement(&tracer, "moved"));

      EXPECT_TRUE(tracer.m_linea.empty());

   }

   EXPECT_EQ(tracer.m_linea.size(), 1u);

   EXPECT_EQ(tracer.m_linea.back().m_strText, "moved+");

}


TEST(Tracer, BelowTheMinimumLevelWithoutTargetNothingIsWritten)
{

   ASSERT_EQ(::system_minimum_trace_level(), 3);

   debugger_capture capture;

   on_task_less_thread([]() { write_statement(2, "too quiet"); });

   EXPECT_EQ(capture.finish(), "");

}


TEST(Tracer, WithoutTargetOneDebuggerLineIsWritten)
{

   debugger_capture capture;

   on_task_less_thread([]() { write_statement(5, "disk full"); });

   EXPECT_EQ(capture.finish(), "OutDebStr:disk full\n");

}


TEST(Tracer, MinimumLevelComesFromTheSystem)
{

   ::set_system_minimum_trace_level(2);

   debugger_capture capture;

   on_task_less_thread([]() { write_statement(2, "now heard"); });

   ::set_system_minimum_trace_level(3);

   EXPECT_EQ(capture.finish(), "OutDebStr:now heard\n");

}


TEST(Tracer, SystemTargetTakesStatementsOfTracersWithoutTarget)
{

   auto plogger = ::pointer < last_statement_logger >::adopt(new last_statement_logger);

   ::set_system_trace_target(plogger);

   debugger_capture capture;

   on_task_less_thread([]() { write_statement(5, "to the log"); });

   ::set_system_trace_target(nullptr);

   EXPECT_EQ(capture.finish(), "");

   EXPECT_EQ(plogger->m_iCount, 1);

   EXPECT_EQ(plogger->m_iLevel, ::e_trace_level_error);

   EXPECT_EQ(plogger->m_iLine, -1);

   EXPECT_EQ(plogger->m_strText, "to the log");

}


namespace
{


   // Holds the line until let go, and tells whether it outlived the line.
   class line_holding_logger :
      public ::logger
   {
   public:


      std::promise < void > * m_ppromiseInLine = nullptr;
      std::shared_future < void > m_futureGo;
      std::atomic < bool > * m_pbDestroyed = nullptr;
      std::atomic < bool > * m_pbDestroyedInLine = nullptr;


      ~line_holding_logger() override { *m_pbDestroyed = true; }


      void print(::trace_statement &, bool) override
      {

         auto futureGo = m_futureGo;

         auto pbDestroyed = m_pbDestroyed;

         auto pbDestroyedInLine = m_pbDestroyedInLine;

         m_ppromiseInLine->set_value();

         futureGo.wait();

         *pbDestroyedInLine = pbDestroyed->load();

      }


   };


} // namespace


// A thread in the middle of a line keeps the system's logger alive while the system lets it go.
TEST(Tracer, ASystemLoggerLetGoDuringALineLivesUntilTheLineEnds)
{

   std::atomic < bool > bDestroyed{ false };

   std::atomic < bool > bDestroyedInLine{ true };

   std::promise < void > promiseInLine;

   std::promise < void > promiseGo;

   auto plogger = ::pointer < line_holding_logger >::adopt(new line_holding_logger);

   plogger->m_ppromiseInLine = &promiseInLine;

   plogger->m_futureGo = promiseGo.get_future().share();

   plogger->m_pbDestroyed = &bDestroyed;

   plogger->m_pbDestroyedInLine = &bDestroyedInLine;

   ::set_system_trace_target(plogger);

   std::thread thread([]() { write_statement(5, "late line"); });

   promiseInLine.get_future().wait();

   ::set_system_trace_target(nullptr);

   plogger.release();

   promiseGo.set_value();

   thread.join();

   EXPECT_FALSE(bDestroyedInLine);

   EXPECT_TRUE(bDestroyed);

}


TEST(Tracer, OwnTargetIsUsedBeforeTheSystems)
{

   auto ploggerSystem = ::pointer < last_statement_logger >::adopt(new last_statement_logger);

   auto ploggerOwn = ::pointer < last_statement_logger >::adopt(new last_statement_logger);

   ::set_system_trace_target(ploggerSystem);

   {

      ::tracer tracer;

      tracer.m_ptarget = ploggerOwn.m_p;

      ::trace_statement statement(&tracer);

      statement.m_etracelevel = ::e_trace_level_debug;

      statement << "mine";

   }

   ::set_system_trace_target(nullptr);

   EXPECT_EQ(ploggerSystem->m_iCount, 0);

   EXPECT_EQ(ploggerOwn->m_iCount, 1);

   EXPECT_EQ(ploggerOwn->m_strText, "mine");

}
