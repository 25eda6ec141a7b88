#include "veru/progress/integer.h"
#include "veru/progress/listener.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>


namespace
{


   class recording_progress :
      public ::progress::listener
   {
   public:


      std::vector < double > m_da;


      void on_progress(double d) override
      {

         m_da.push_back(d);

      }


   };


   // Scalar 5 holds a value from 0 to 200 (signed 32-bit); scalar 6 has no range.
   class counting_source :
      public ::scalar_source
   {
   public:


      long long m_i = 0;
      long long m_iOther = 0;


      long long on_set_scalar(unsigned int escalar, ::number number, int) override
      {

         (escalar == 5 ? m_i : m_iOther) = number.get_int64();

         return 0;

      }


      ::number get_scalar(unsigned int escalar) override
      {

         return ::number::from_int64(::e_number_i32, escalar == 5 ? m_i : m_iOther);

      }


      ::number get_scalar_maximum(unsigned int escalar) override
      {

         return ::number::from_int64(::e_number_i32, escalar == 5 ? 200 : 1000);

      }


   };


   struct progress_fixture
   {

      ::pointer < counting_source > m_psource = ::pointer < counting_source >::adopt(new counting_source);
      ::pointer < ::progress::integer > m_pinteger = ::pointer < ::progress::integer >::adopt(new ::progress::integer);
      ::pointer < recording_progress > m_psink = ::pointer < recording_progress >::adopt(new recording_progress);


      progress_fixture()
      {

         m_pinteger->m_dStart = 10.0;
         m_pinteger->m_dEnd = 20.0;
         m_pinteger->bind(m_psource, 5);

      }


      ~progress_fixture()
      {

         m_pinteger->unbind();

      }


   };


} // namespace


TEST(ProgressInteger, ChangesOfItsScalarReachTheSinkOnTheScale)
{

   progress_fixture fixture;

   fixture.m_pinteger->m_psink = fixture.m_psink;

   fixture.m_pinteger->set_value(50);
   fixture.m_pinteger->set_value(200);

   EXPECT_EQ(fixture.m_psource->m_i, 200);
   EXPECT_EQ(fixture.m_psink->m_da, (std::vector < double > { 12.5, 20.0 }));

}


TEST(ProgressInteger, AValueAboveTheMaximumLeavesTheScalarAndReportsNothing)
{

   progress_fixture fixture;

   fixture.m_pinteger->m_psink = fixture.m_psink;

   fixture.m_pinteger->set_value(100);
   fixture.m_pinteger->set_value(201);
   fixture.m_pinteger->set_value(-1);

   EXPECT_EQ(fixture.m_psource->m_i, 100);
   EXPECT_EQ(fixture.m_psink->m_da, (std::vector < double > { 15.0 }));

}


TEST(ProgressInteger, StepAddsOneThroughTheSourceAndReports)
{

   progress_fixture fixture;

   fixture.m_pinteger->m_psink = fixture.m_psink;

   fixture.m_psource->m_i = 199;

   fixture.m_pinteger->step();
   fixture.m_pinteger->step();

   // The first step is reported by the listener and by step itself; the second is refused.
   EXPECT_EQ(fixture.m_psource->m_i, 200);
   EXPECT_EQ(fixture.m_psink->m_da, (std::vector < double > { 20.0, 20.0, 20.0 }));

}


TEST(ProgressInteger, WithoutASinkOnlyTheSourceChanges)
{

   progress_fixture fixture;

   fixture.m_pinteger->step();
   fixture.m_pinteger->set_value(7);
   fixture.m_pinteger->report();

   EXPECT_EQ(fixture.m_psource->m_i, 7);

}


TEST(ProgressInteger, ChangesOfAnotherScalarOrSourceAreIgnored)
{

   progress_fixture fixture;

   fixture.m_pinteger->m_psink = fixture.m_psink;

   auto psourceOther = ::pointer < counting_source >::adopt(new counting_source);

   psourceOther->m_listenera.add(fixture.m_pinteger.m_p);

   EXPECT_TRUE(fixture.m_psource->set_scalar(6, ::number::from_int64(::e_number_i32, 3)));
   EXPECT_TRUE(psourceOther->set_scalar(5, ::number::from_int64(::e_number_i32, 3)));

   psourceOther->m_listenera.erase(fixture.m_pinteger.m_p);

   EXPECT_TRUE(fixture.m_psink->m_da.empty());
   EXPECT_EQ(fixture.m_pinteger->on_set_scalar(psourceOther, 5, {}, 0), 1);

}


TEST(ProgressInteger, UnboundItReportsTheStartAndSetsNothing)
{

   auto pinteger = ::pointer < ::progress::integer >::adopt(new ::progress::integer);

   auto psink = ::pointer < recording_progress >::adopt(new recording_progress);

   pinteger->m_dStart = 3.0;
   pinteger->m_psink = psink;

   pinteger->set_value(5);
   pinteger->step();

   EXPECT_EQ(psink->m_da, (std::vector < double > { 3.0 }));

}


TEST(ProgressInteger, UnbindLeavesTheSourcesListeners)
{

   progress_fixture fixture;

   EXPECT_EQ(fixture.m_psource->m_listenera.get_count(), 1);

   fixture.m_pinteger->unbind();

   EXPECT_EQ(fixture.m_psource->m_listenera.get_count(), 0);
   EXPECT_FALSE(fixture.m_pinteger->is_bound());

}



namespace
{


   // A 64-bit scalar without a range of its own, standing at the largest value.
   class wide_source :
      public ::scalar_source
   {
   public:


      long long m_i = LLONG_MAX;


      long long on_set_scalar(unsigned int, ::number number, int) override
      {

         m_i = number.get_int64();

         return 0;

      }


      ::number get_scalar(unsigned int) override
      {

         return ::number::from_int64(::e_number_i64, m_i);

      }


      ::number get_scalar_maximum(unsigned int) override
      {

         return ::number::from_int64(::e_number_i64, LLONG_MAX);

      }


   };


} // namespace


TEST(ProgressInteger, AStepAtTheLargestValueKeepsIt)
{

   auto psource = ::pointer < wide_source >::adopt(new wide_source);

   auto pinteger = ::pointer < ::progress::integer >::adopt(new ::progress::integer);

   pinteger->bind(psource, 5);

   pinteger->step();

   EXPECT_EQ(psource->m_i, LLONG_MAX);

   pinteger->unbind();

}
