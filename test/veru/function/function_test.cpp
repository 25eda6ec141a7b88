#include "veru/function/function.h"
#include "veru/function/callable_function.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>


namespace
{


   // A procedure body lives in run(): the root's call runs it, and so does protected_run.
   class counting_procedure :
      public ::subparticle
   {
   public:


      int m_iRun = 0;
      bool m_bThrow = false;


      bool run() override
      {

         m_iRun++;

         if (m_bThrow)
         {

            throw ::exception(::error_failed);

         }

         return false;

      }


   };


   class timed_procedure :
      public ::add_particle_timeout < ::subparticle >
   {
   public:


      using ::add_particle_timeout < ::subparticle >::add_particle_timeout;


   };


   class adder :
      public ::function_base_3 < int, int, int >
   {
   public:


      int operator()(int iA, int iB) override { return iA + iB; }


   };


   class recorder :
      public ::function_base_4 < int >
   {
   public:


      int m_iLast = 0;


      void operator()(int i) override { m_iLast = i; }


   };


   template < typename CALLABLE >
   ::pointer < CALLABLE > make_callable()
   {

      return ::pointer < CALLABLE >::adopt(new CALLABLE);

   }


} // namespace


TEST(AddParticleTimeout, TimeoutIsStoredAndZeroMeansFifteenSeconds)
{

   struct case_t { ::veru::time timeoutBuilt; ::veru::time timeoutExpected; };

   const case_t cases[] =
   {
      { { 0, 0 }, { 15, 0 } },
      { { 2, 500000000 }, { 2, 500000000 } },
      { { 0, 1 }, { 0, 1 } },
   };

   for (const auto & c : cases)
   {

      auto p = ::pointer < timed_procedure >::adopt(new timed_procedure(c.timeoutBuilt));

      EXPECT_EQ(p->timeout(), c.timeoutExpected) << "built with " << c.timeoutBuilt.m_iSecond << " s " << c.timeoutBuilt.m_iNanosecond << " ns";

   }

}


TEST(AddParticleTimeout, SetTimeoutChangesIt)
{

   auto p = ::pointer < timed_procedure >::adopt(new timed_procedure({ 0, 0 }));

   p->set_timeout({ 1, 0 });

   EXPECT_EQ(p->timeout(), ::veru::time(1, 0));

   p->set_timeout(p->m_timeout);

   EXPECT_EQ(p->timeout(), ::veru::time(1, 0));

}


TEST(Function, CopySharesTheCallableAndDestructionReleasesIt)
{

   auto pprocedure = make_callable < counting_procedure >();

   {

      ::function < void() > procedure;

      procedure.set_subparticle(pprocedure);

      EXPECT_EQ(pprocedure->m_countReference, 2);

      ::function < void() > procedureCopy(procedure);

      EXPECT_EQ(pprocedure->m_countReference, 3);

      EXPECT_EQ(procedureCopy.get_callable(), pprocedure.m_p);

      EXPECT_TRUE(procedureCopy == procedure);

   }

   EXPECT_EQ(pprocedure->m_countReference, 1);

}


TEST(Function, ZeroTimeoutOnTheHeldCallableKeepsTheCount)
{

   auto pprocedure = make_callable < counting_procedure >();

   ::function < void() > procedure;

   procedure.set_subparticle(pprocedure);

   auto iCount = pprocedure->m_countReference;

   procedure.set_subparticle(pprocedure);

   EXPECT_EQ(pprocedure->m_countReference, iCount);

   EXPECT_EQ(procedure.get_callable(), pprocedure.m_p);

}


TEST(Function, NullCallableEmptiesTheFunction)
{

   auto pprocedure = make_callable < counting_procedure >();

   ::function < void() > procedure(pprocedure);

   procedure.set_subparticle(nullptr);

   EXPECT_FALSE(procedure.is_set());

   EXPECT_EQ(procedure.get_callable(), nullptr);

   EXPECT_EQ(pprocedure->m_countReference, 1);

   // An empty procedure does nothing when called.
   procedure();

}


TEST(Function, CallingAProcedureRunsItsCallable)
{

   auto pprocedure = make_callable < counting_procedure >();

   ::function < void() > procedure(pprocedure);

   procedure();

   procedure();

   EXPECT_EQ(pprocedure->m_iRun, 2);

}


TEST(Function, ACallableThatReplacesItsOwnFunctionRunsToItsEnd)
{

   // Its last steps read itself after the function let go of it: held for the call, it is still there.
   class replacing_procedure :
      public ::subparticle
   {
   public:

      ::function < void() > * m_pprocedure = nullptr;
      int * m_piRun = nullptr;

      bool run() override
      {

         *m_pprocedure = ::function < void() >();

         (*m_piRun)++;

         return false;

      }

   };

   ::function < void() > procedure;

   int iRun = 0;

   {

      auto preplacing = ::pointer < replacing_procedure >::adopt(new replacing_procedure);

      preplacing->m_pprocedure = &procedure;

      preplacing->m_piRun = &iRun;

      procedure.set_subparticle(preplacing);

   }

   procedure();

   EXPECT_EQ(iRun, 1);

   EXPECT_FALSE(procedure.is_set());

}


TEST(Function, TimeoutOnAPlainCallableWrapsItInAProtectedComposite)
{

   auto pprocedure = make_callable < counting_procedure >();

   pprocedure->m_bThrow = true;

   ::function < void() > procedure;

   procedure.set_subparticle(pprocedure, { 5, 0 });

   auto pcomposite = dynamic_cast < ::function_composite_1 * >(procedure.get_callable());

   ASSERT_NE(pcomposite, nullptr);

   EXPECT_EQ(pcomposite->timeout(), ::veru::time(5, 0));

   EXPECT_EQ(pcomposite->m_pfunction.m_p, pprocedure.m_p);

   auto iProtectedRunCount = ::g_iProtectedRunCount;

   // The callable throws; the protected run keeps it inside.
   EXPECT_NO_THROW(procedure());

   EXPECT_EQ(pprocedure->m_iRun, 1);

   EXPECT_EQ(::g_iProtectedRunCount, iProtectedRunCount + 1);

}


TEST(Function, TimeoutOnACallableThatStoresOneIsStoredThere)
{

   auto pprocedure = ::pointer < timed_procedure >::adopt(new timed_procedure({ 0, 0 }));

   ::function < void() > procedure;

   procedure.set_subparticle(pprocedure, { 3, 0 });

   EXPECT_EQ(procedure.get_callable(), static_cast < ::subparticle * >(pprocedure.m_p));

   EXPECT_EQ(pprocedure->timeout(), ::veru::time(3, 0));

   EXPECT_EQ(pprocedure->m_countReference, 2);

}


TEST(Function, OtherSignaturesCallTheCallOperator)
{

   ::function < int(int, int) > functionAdd;

   functionAdd.set_subparticle(make_callable < adder >());

   EXPECT_EQ(functionAdd(2, 3), 5);

   auto precorder = make_callable < recorder >();

   ::function < void(int) > functionRecord;

   functionRecord.set_subparticle(precorder, { 1, 0 });

   ASSERT_NE(dynamic_cast < ::function_composite_4 < int > * >(functionRecord.get_callable()), nullptr);

   functionRecord(7);

   EXPECT_EQ(precorder->m_iLast, 7);

}


TEST(Function, EmptyFunctionWithAResultThrows)
{

   ::function < int(int, int) > functionAdd;

   EXPECT_THROW(functionAdd(1, 2), ::exception);

}


TEST(Function, TimeoutOnACallableOfAnotherSignatureIsRefused)
{

   ::function < void(int) > functionRecord;

   EXPECT_THROW(functionRecord.set_subparticle(make_callable < counting_procedure >(), { 1, 0 }), ::exception);

   EXPECT_FALSE(functionRecord.is_set());

}


TEST(Function, CallablesOfEverySignatureAreCalledThroughTheirInterface)
{

   int iCalls = 0;

   auto functionNoArguments = ::function_of < bool() >([&iCalls]() { iCalls++; return true; });

   auto functionArguments = ::function_of < long long(int, int) >([&iCalls](int a, int b) { iCalls++; return (long long) (a + b); });

   EXPECT_TRUE(functionNoArguments()) << "a result without arguments used to fail as uninitialised";

   EXPECT_EQ(functionArguments(2, 3), 5);

   EXPECT_EQ(iCalls, 2);

}
