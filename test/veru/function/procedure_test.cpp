#include "veru/function/procedure_array.h"
#include "veru/function/procedure_call.h"

#include "veru/exception/exception.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   class marking_procedure :
      public ::subparticle
   {
   public:


      std::string * m_pstr;
      char m_chMark;
      bool m_bThrow = false;


      marking_procedure(std::string * pstr, char chMark) : m_pstr(pstr), m_chMark(chMark) {}


      bool run() override
      {

         *m_pstr += m_chMark;

         if (m_bThrow)
         {

            throw ::exception(::error_failed);

         }

         return false;

      }


   };


   ::function < void() > mark(std::string * pstr, char chMark, bool bThrow = false)
   {

      auto pprocedure = new marking_procedure(pstr, chMark);

      pprocedure->m_bThrow = bThrow;

      return ::function < void() >(::pointer < ::subparticle >::adopt(pprocedure));

   }


   // Records what call_by_kind receives instead of dispatching it.
   class call_target :
      public ::particle
   {
   public:


      int m_iCallCount = 0;
      int m_iKind = 0;
      ::subparticle * m_pcallable = nullptr;
      bool m_bThrow = false;


      void call_by_kind(int iKind, const ::function < void() > & procedure) override
      {

         m_iCallCount++;

         m_iKind = iKind;

         m_pcallable = procedure.get_callable();

         if (m_bThrow)
         {

            throw ::exception(::error_failed);

         }

      }


   };


   class counting_procedure_array :
      public ::procedure_array
   {
   public:


      std::string * m_pstr;


      explicit counting_procedure_array(std::string * pstr) : m_pstr(pstr) {}


      void on_after_procedure() override { *m_pstr += '.'; }


   };


   class marking_task :
      public ::task
   {
   public:


      std::string * m_pstr = nullptr;


      bool run() override
      {

         *m_pstr += 't';

         return false;

      }


   };


} // namespace


TEST(ProcedureCall, EndingTheRecordCallsTheTargetWithKindAndProcedure)
{

   std::string str;

   auto ptarget = ::pointer < call_target >::adopt(new call_target);

   auto procedure = mark(&str, 'a');

   {

      ::procedure_call call(ptarget, 257, procedure);

      EXPECT_EQ(ptarget->m_iCallCount, 0);

      EXPECT_EQ(procedure.get_callable()->m_countReference, 2);

   }

   EXPECT_EQ(ptarget->m_iCallCount, 1);

   EXPECT_EQ(ptarget->m_iKind, 257);

   EXPECT_EQ(ptarget->m_pcallable, procedure.get_callable());

   EXPECT_EQ(procedure.get_callable()->m_countReference, 1);

}


TEST(ProcedureCall, TargetIsItsOwnProcedureWithAPlainPost)
{

   auto ptarget = ::pointer < call_target >::adopt(new call_target);

   {

      ::procedure_call call(ptarget);

      EXPECT_EQ(call.m_ekind, 2);

      EXPECT_EQ(call.m_pparticleTarget, ptarget.m_p);

   }

   EXPECT_EQ(ptarget->m_iCallCount, 1);

   EXPECT_EQ(ptarget->m_iKind, 2);

   EXPECT_EQ(ptarget->m_pcallable, static_cast < ::subparticle * >(ptarget.m_p));

   EXPECT_EQ(ptarget->m_countReference, 1);

}


TEST(ProcedureCall, RecordWithoutACallableMakesNoCall)
{

   auto ptarget = ::pointer < call_target >::adopt(new call_target);

   {

      ::procedure_call call(ptarget, 2, ::function < void() >());

   }

   EXPECT_EQ(ptarget->m_iCallCount, 0);

}


TEST(ProcedureCall, TargetFailureDoesNotLeaveTheRecord)
{

   std::string str;

   auto ptarget = ::pointer < call_target >::adopt(new call_target);

   ptarget->m_bThrow = true;

   auto procedure = mark(&str, 'a');

   EXPECT_NO_THROW({ ::procedure_call call(ptarget, 1, procedure); });

   EXPECT_EQ(ptarget->m_iCallCount, 1);

   EXPECT_EQ(procedure.get_callable()->m_countReference, 1);

}


TEST(ProcedureCall, SetProcedureReplacesTheCallable)
{

   std::string str;

   auto ptarget = ::pointer < call_target >::adopt(new call_target);

   auto procedureA = mark(&str, 'a');

   auto procedureB = mark(&str, 'b');

   {

      ::procedure_call call(ptarget, 2, procedureA);

      call.set_procedure(procedureB);

      EXPECT_EQ(procedureA.get_callable()->m_countReference, 1);

   }

   EXPECT_EQ(ptarget->m_pcallable, procedureB.get_callable());

}


TEST(ProcedureArray, RunCallsEveryProcedureInOrderThenTheHook)
{

   std::string str;

   auto parray = ::pointer < counting_procedure_array >::adopt(new counting_procedure_array(&str));

   parray->add(mark(&str, 'a'));

   parray->add(mark(&str, 'b'));

   parray->add(mark(&str, 'c'));

   parray->run();

   EXPECT_EQ(str, "a.b.c.");

   // Each run runs them all again.
   parray->run();

   EXPECT_EQ(str, "a.b.c.a.b.c.");

}


TEST(ProcedureArray, ThrowingProcedureEndsThePass)
{

   std::string str;

   ::procedure_array procedurea;

   procedurea.add(mark(&str, 'a'));

   procedurea.add(mark(&str, 'b', true));

   procedurea.add(mark(&str, 'c'));

   EXPECT_THROW(procedurea.run(), ::exception);

   EXPECT_EQ(str, "ab");

}


TEST(ProcedureArray, CopySharesEveryProcedure)
{

   std::string str;

   ::procedure_array procedurea;

   procedurea.add(mark(&str, 'a'));

   ::procedure_array procedureaCopy(procedurea);

   ASSERT_EQ(procedureaCopy.get_count(), 1);

   EXPECT_EQ(procedureaCopy[0].get_callable(), procedurea[0].get_callable());

   EXPECT_EQ(procedurea[0].get_callable()->m_countReference, 2);

}


TEST(ProcedureArray, FinalizeReleasesEveryProcedureAndEmpties)
{

   // An array flagged to keep its storage only resets its end; any other frees it.
   for (bool bKeepStorage : { false, true })
   {

      std::string str;

      ::procedure_array procedurea;

      auto procedure = mark(&str, 'a');

      procedurea.add(procedure);

      procedurea.add(procedure);

      if (bKeepStorage)
      {

         // Bit 51 of the flag word: keep the storage.
         procedurea.set_flag(1ull << 51);

      }

      auto pStorage = procedurea.m_begin;

      EXPECT_EQ(procedure.get_callable()->m_countReference, 3);

      EXPECT_EQ(procedurea.finalize(), (long long) ::e_flag_finalized);

      EXPECT_EQ(procedure.get_callable()->m_countReference, 1);

      EXPECT_EQ(procedurea.get_count(), 0);

      EXPECT_EQ(procedurea.m_begin, bKeepStorage ? pStorage : nullptr) << "keep storage " << bKeepStorage;

      EXPECT_TRUE(procedurea.has_flag(::e_flag_finalized));

      // Finalized, it still runs: nothing happens.
      procedurea.run();

      EXPECT_EQ(str, "");

   }

}


TEST(ProcedureArray, RunSkipsTheCallingThreadsOwnTask)
{

   std::string str;

   auto ptask = ::pointer < marking_task >::adopt(new marking_task);

   ptask->m_pstr = &str;

   ::procedure_array procedurea;

   procedurea.add(::function < void() >(::pointer < ::subparticle >(ptask)));

   procedurea.add(mark(&str, 'a'));

   ::set_current_task(ptask);

   procedurea.run();

   ::set_current_task(nullptr);

   EXPECT_EQ(str, "a");

   // On a thread without a task, the task is a procedure like any other.
   procedurea.run();

   EXPECT_EQ(str, "ata");

}
