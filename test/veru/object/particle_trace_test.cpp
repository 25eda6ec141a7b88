#include "../trace/debugger_capture.h"
#include "../trace/trace_test_support.h"

#include "veru/object/particle.h"
#include "veru/string/string.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"
#include "veru/trace/tracer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using ::trace_test::recording_tracer;
using ::trace_test::system_tracer_scope;


namespace
{


   // Traces under its own category into a tracer of the test.
   class traced_particle :
      virtual public ::particle
   {
   public:


      ::tracer * m_ptracer = nullptr;
      int m_iPrepared = 0;


      ::tracer * tracer() override { return m_ptracer; }

      int trace_category() override { return 7; }

      ::trace_statement prepare_trace_statement(::trace_statement && statement) override
      {

         m_iPrepared++;

         return ::particle::prepare_trace_statement(static_cast < ::trace_statement && >(statement));

      }


   };


} // namespace


TEST(ParticleTrace, LevelStatementsCarryTheirLevelAndTheParticleAsSource)
{

   recording_tracer tracer;

   traced_particle particle;

   particle.m_ptracer = &tracer;

   struct level_case { ::trace_statement (::particle::* m_pfn)(); int m_iLevel; const char * m_pszName; };

   const level_case casea[] =
   {
      { &::particle::trace_debug, 2, "trace_debug" },
      { &::particle::trace_information, 3, "trace_information" },
      { &::particle::trace_warning, 4, "trace_warning" },
      { &::particle::trace_error, 5, "trace_error" },
      { &::particle::trace_fatal, 6, "trace_fatal" },
   };

   for (auto & levelcase : casea)
   {

      tracer.m_linea.clear();

      {

         auto statement = (particle.*levelcase.m_pfn)();

         statement << levelcase.m_pszName;

      }

      ASSERT_EQ(tracer.m_linea.size(), 1u) << levelcase.m_pszName;
      EXPECT_EQ(tracer.m_linea[0].m_iLevel, levelcase.m_iLevel) << levelcase.m_pszName;
      EXPECT_EQ(tracer.m_linea[0].m_pparticleSource, &particle) << levelcase.m_pszName;
      EXPECT_EQ(tracer.m_linea[0].m_strText, levelcase.m_pszName) << levelcase.m_pszName;

   }

   EXPECT_EQ(particle.m_iPrepared, 5) << "every statement passes through prepare_trace_statement";

}


TEST(ParticleTrace, CreateTraceStatementHasNoSourceAndStartsAtInformation)
{

   recording_tracer tracer;

   traced_particle particle;

   particle.m_ptracer = &tracer;

   {

      auto statement = particle.create_trace_statement();

      EXPECT_EQ(statement.m_ptracer, &tracer);
      EXPECT_EQ(statement.m_pprintformatting, (::print_formatting *) &tracer) << "the stream formats with its tracer's settings";
      EXPECT_EQ(statement.m_pparticleSource, nullptr);
      EXPECT_EQ(statement.m_etracelevel, ::e_trace_level_information);
      EXPECT_EQ(statement.m_iCategory, 0);
      EXPECT_EQ(statement.m_iLine, -1);

   }

   EXPECT_EQ(tracer.m_linea.size(), 1u);

}


TEST(ParticleTrace, FormatFormsWriteOneStatementWithLevelCategoryAndText)
{

   recording_tracer tracer;

   traced_particle particle;

   particle.m_ptracer = &tracer;

   particle.trace_warning_format("%d of %s", 3, "seven");

   particle.trace_format(6, "fatal %s", "end");

   particle.trace_text(2, "ready text");

   ASSERT_EQ(tracer.m_linea.size(), 3u);

   EXPECT_EQ(tracer.m_linea[0].m_iLevel, 4);
   EXPECT_EQ(tracer.m_linea[0].m_iCategory, 7);
   EXPECT_EQ(tracer.m_linea[0].m_pparticleSource, &particle);
   EXPECT_EQ(tracer.m_linea[0].m_strText, "3 of seven");

   EXPECT_EQ(tracer.m_linea[1].m_iLevel, 6);
   EXPECT_EQ(tracer.m_linea[1].m_strText, "fatal end");

   EXPECT_EQ(tracer.m_linea[2].m_iLevel, 2);
   EXPECT_EQ(tracer.m_linea[2].m_iCategory, 7);
   EXPECT_EQ(tracer.m_linea[2].m_strText, "ready text");

}


TEST(ParticleTrace, WithoutTaskTheSystemTracerTakesTheStatements)
{

   recording_tracer tracer;

   system_tracer_scope scope(&tracer);

   ::particle particle;

   EXPECT_EQ(particle.tracer(), &tracer);

   particle.trace_error_format("disk %d", 2);

   ::particle::global_trace_warning_format("global %s", "warning");

   {

      auto statement = ::particle::global_trace_information();

      statement << "global statement";

   }

   ASSERT_EQ(tracer.m_linea.size(), 3u);

   EXPECT_EQ(tracer.m_linea[0].m_iLevel, 5);
   EXPECT_EQ(tracer.m_linea[0].m_strText, "disk 2");

   EXPECT_EQ(tracer.m_linea[1].m_iLevel, 4);
   EXPECT_EQ(tracer.m_linea[1].m_pparticleSource, nullptr) << "a global statement is about no object";
   EXPECT_EQ(tracer.m_linea[1].m_strText, "global warning");

   EXPECT_EQ(tracer.m_linea[2].m_iLevel, 3);
   EXPECT_EQ(tracer.m_linea[2].m_strText, "global statement");

}


TEST(ParticleTrace, WithoutAnyTracerOrTargetOnlyLevelsFromTheMinimumReachTheDebugger)
{

   system_tracer_scope scope(nullptr);

   ::particle particle;

   EXPECT_EQ(particle.tracer(), nullptr);

   debugger_capture capture;

   particle.trace_debug_format("below %d", 3);

   particle.trace_error_format("disk %s", "full");

   EXPECT_EQ(capture.finish(), "OutDebStr:disk full\n");

}


TEST(ParticleTrace, OnAThreadWithATaskTheTaskIsTheTracer)
{

   recording_tracer tracerSystem;

   system_tracer_scope scope(&tracerSystem);

   auto ptask = ::pointer < ::task >::adopt(new ::task);

   auto ptaskPrevious = ::current_task();

   ::set_current_task(ptask.m_p);

   ::particle particle;

   auto ptracer = particle.tracer();

   ::set_current_task(ptaskPrevious);

   EXPECT_EQ(ptracer, static_cast < ::tracer * >(ptask.m_p)) << "the task, not the system's tracer";

}
