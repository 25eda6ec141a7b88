#include "object_test_types.h"
#include "release_test_support.h"
#include "../trace/trace_test_support.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>


using ::release_test::expect_failed_destroy_trace;
using ::release_test::undestroyable;
using ::trace_test::recording_tracer;
using ::trace_test::system_tracer_scope;


namespace
{


   using undestroyable_widget = undestroyable < widget >;


} // namespace


TEST(Pointer, Release_EmptyAnswersMinusOne)
{

   ::pointer < widget > p;

   EXPECT_EQ(p.release(), -1);

   EXPECT_TRUE(p.is_null());

}


TEST(Pointer, Release_LastReferenceDestroysAndEmpties)
{

   bool bDestroyed = false;

   auto p = ::pointer < widget >::adopt(new widget(&bDestroyed));

   EXPECT_EQ(p->m_countReference, 1);

   EXPECT_EQ(p.release(), 0);

   EXPECT_TRUE(bDestroyed);

   EXPECT_TRUE(p.is_null());

   EXPECT_EQ(p.release(), -1) << "releasing twice releases once";

}


TEST(Pointer, Adopt_PointerDestructionDestroysTheObject)
{

   bool bDestroyed = false;

   {

      auto p = ::pointer < widget >::adopt(new widget(&bDestroyed));

   }

   EXPECT_TRUE(bDestroyed);

}


TEST(Pointer, Assign_SameObjectKeepsTheCount)
{

   auto p = ::pointer < widget >::adopt(new widget);

   p.assign(p.m_p);

   EXPECT_EQ(p->m_countReference, 1);

}


TEST(Pointer, Assign_ValueBelowNullLimitEmptiesAndDropsTheReference)
{

   bool bDestroyed = false;

   auto p = ::pointer < widget >::adopt(new widget(&bDestroyed));

   p.assign((widget *) 1);

   EXPECT_TRUE(p.is_null());

   EXPECT_EQ(p.m_pparticle, nullptr);

   EXPECT_TRUE(bDestroyed);

}


TEST(Pointer, Assign_TakesTheNewReferenceBeforeDroppingTheOld)
{

   bool bDestroyedOld = false;

   auto p = ::pointer < widget >::adopt(new widget(&bDestroyedOld));

   auto pwidgetNew = new widget;

   p.assign(pwidgetNew);

   EXPECT_TRUE(bDestroyedOld);

   EXPECT_EQ(pwidgetNew->m_countReference, 2);

   pwidgetNew->release();

}


TEST(Pointer, MoveAssign_SameObjectKeepsBothReferences)
{

   auto p1 = ::pointer < widget >::adopt(new widget);

   ::pointer < widget > p2(p1);

   p2.move_assign(p1);

   EXPECT_EQ(p1.m_p, p2.m_p);

   EXPECT_EQ(p1->m_countReference, 2);

}


TEST(Pointer, MoveAssign_TakesTheObjectAndEmptiesTheSource)
{

   auto p1 = ::pointer < widget >::adopt(new widget);

   auto pwidget = p1.m_p;

   ::pointer < widget > p2;

   p2.move_assign(p1);

   EXPECT_TRUE(p1.is_null());

   EXPECT_EQ(p2.m_p, pwidget);

   EXPECT_EQ(pwidget->m_countReference, 1);

}


TEST(Pointer, CopyAssign_FromEmptyEmptiesTargetAndDropsItsReference)
{

   bool bDestroyed = false;

   auto p = ::pointer < widget >::adopt(new widget(&bDestroyed));

   ::pointer < widget > pEmpty;

   p.copy_assign(pEmpty);

   EXPECT_TRUE(p.is_null());

   EXPECT_TRUE(bDestroyed);

}


TEST(Pointer, Copy_SharesAndResetsTheExtraWord)
{

   auto p1 = ::pointer < widget >::adopt(new widget);

   p1.m_pextra = (void *) 0x1234;

   ::pointer < widget > p2(p1);

   EXPECT_EQ(p1->m_countReference, 2);

   EXPECT_EQ(p2.m_pextra, nullptr);

   EXPECT_EQ(p2.m_pparticle, static_cast < ::subparticle * >(p1.m_p));

}


TEST(Pointer, InitializeNew_InitializesOnceBeforeTakingTheObject)
{

   test_application application;

   auto p = ::pointer < widget >::initialize_new(&application, new widget);

   EXPECT_EQ(p->m_iOnInitialize, 1);

   EXPECT_EQ(p->m_countReference, 1);

}


TEST(Pointer, ConvertingMove_FailedTypeCheckEmptiesTheTarget)
{

   auto pwidget = ::pointer < widget >::adopt(new widget);

   ::pointer < ::particle > pparticle = ::pointer < ::particle >::adopt(new point);

   pwidget.move_assign(pparticle);

   EXPECT_TRUE(pwidget.is_null());

   EXPECT_TRUE(pparticle.is_set()) << "the source keeps an object the target cannot take";

   ::pointer < ::particle > pparticleWidget = ::pointer < ::particle >::adopt(new widget);

   pwidget.move_assign(pparticleWidget);

   EXPECT_TRUE(pwidget.is_set());

   EXPECT_TRUE(pparticleWidget.is_null());

   EXPECT_EQ(pwidget->m_countReference, 1);

}


TEST(Pointer, RawRelease_EmptiesTheVariable)
{

   bool bDestroyed = false;

   widget * pwidget = new widget(&bDestroyed);

   widget * pwidgetOther = pwidget;

   pwidget->increment_reference_count();

   EXPECT_EQ(::release(pwidget), 1);

   EXPECT_EQ(pwidget, nullptr);

   EXPECT_FALSE(bDestroyed);

   EXPECT_EQ(::release(pwidgetOther), 0);

   EXPECT_TRUE(bDestroyed);

   widget * pwidgetNull = nullptr;

   EXPECT_EQ(::release(pwidgetNull), -1);

}


TEST(Pointer, RawRelease_DestroyThatThrowsAnswersMinusOneAndTraces)
{

   recording_tracer tracer;

   system_tracer_scope scope(&tracer);

   auto pwidget = new undestroyable_widget();

   auto pwidgetKept = pwidget;

   EXPECT_EQ(::release(pwidget), -1);

   EXPECT_EQ(pwidget, nullptr);

   EXPECT_EQ(pwidgetKept->m_iDestroyCalls, 1);

   expect_failed_destroy_trace(tracer);

   delete pwidgetKept;

}


TEST(Pointer, Release_DestroyThatThrowsIsSwallowed)
{

   auto p = ::pointer < undestroyable_widget >::adopt(new undestroyable_widget());

   auto pwidget = p.m_p;

   EXPECT_EQ(p.release(), 0);

   EXPECT_TRUE(p.is_null());

   EXPECT_EQ(pwidget->m_iDestroyCalls, 1);

   delete pwidget;

}



TEST(Pointer, ReferencesTakenAndDroppedOnManyThreadsAreCountedExactly)
{

   bool bDestroyed = false;

   auto p = ::pointer < widget >::adopt(new widget(&bDestroyed));

   std::vector < std::thread > threada;

   for (int iThread = 0; iThread < 4; iThread++)
   {

      threada.emplace_back([&p]
      {

         for (int i = 0; i < 20000; i++)
         {

            ::pointer < widget > pCopy(p);

            ::pointer < ::particle > pOther;

            pOther = pCopy;

            pCopy.release();

         }

      });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   EXPECT_EQ(p->m_countReference, 1);

   EXPECT_FALSE(bDestroyed);

   p.release();

   EXPECT_TRUE(bDestroyed);

}
