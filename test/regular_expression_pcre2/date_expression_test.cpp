#include "veru/datetime/broken_down_time.h"
#include "veru/datetime/datetime.h"
#include "veru/exception/not_implemented.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"
#include "veru/regular_expression/context.h"

#include <gtest/gtest.h>


void regular_expression_pcre2_factory(::factory::factory * pfactory);


namespace
{


   ::factory_registration g_factoryregistration = { "regular_expression_pcre2", &::regular_expression_pcre2_factory, nullptr };


   const bool g_bLinked = []
   {
      ::link_factory_registration(&g_factoryregistration);
      return true;
   }();


   ::posix_time utc(int iYear, int iMonth, int iDay, int iHour = 0, int iMinute = 0, int iSecond = 0)
   {

      return posix_time_from_fields(iYear, iMonth, iDay, iHour, iMinute, iSecond, 0);

   }


   // The date expressions compile their pattern through the process's system.
   class DateExpressionTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem;
      ::pointer < ::datetime::datetime > m_pdatetime;
      ::veru::time m_timeUtc;


      void SetUp() override
      {

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());

      }


      void TearDown() override
      {

         m_pdatetime.release();

         m_psystem.release();

      }


      ::datetime::result parse(const char * psz, int iIndex = 0)
      {

         int iCount = 1;

         return m_pdatetime->parse(nullptr, psz, iIndex, iCount, m_timeUtc);

      }


      static ::posix_time seconds_of(const ::datetime::result & result)
      {

         EXPECT_FALSE(result.m_bSpan);

         return result.date_seconds();

      }


      static bool is_empty_span(const ::datetime::result & result)
      {

         return result.m_bSpan && result.span_seconds() == 0 && result.m_iMonth == 0 && result.m_iYear == 0;

      }


      static int this_year()
      {

         return seconds_to_broken_down_time(::veru::time::now().m_iSecond, 0, 0).m_iYear;

      }


      static ::posix_time today_midnight()
      {

         auto now = ::veru::time::now().m_iSecond;

         return now - (now % 86'400 + 86'400) % 86'400;

      }


   };


} // namespace


TEST_F(DateExpressionTest, TheSystemCachesOneContextPerEngine)
{

   auto pcontext = m_psystem->get_regular_expression_context("pcre2");

   ASSERT_TRUE(pcontext);
   EXPECT_EQ(m_psystem->get_regular_expression_context("pcre2").m_p, pcontext.m_p);
   EXPECT_STREQ(pcontext->type_name(), "regular_expression_pcre2::context");

}


TEST_F(DateExpressionTest, FixedForms)
{

   EXPECT_EQ(seconds_of(parse("2024-03-05")), utc(2024, 3, 5));
   EXPECT_EQ(seconds_of(parse("05/03/2024")), utc(2024, 3, 5));
   EXPECT_EQ(seconds_of(parse(" 2024-03-05 10:20:30 UTC ")), utc(2024, 3, 5, 10, 20, 30));
   EXPECT_EQ(seconds_of(parse("2024-03-05 10:20:30 gmt")), utc(2024, 3, 5, 10, 20, 30));
   EXPECT_EQ(seconds_of(parse("2024-03-05T10:20:30")), utc(2024, 3, 5, 10, 20, 30));
   EXPECT_EQ(seconds_of(parse("2024-13-01")), utc(2025, 1, 1));
   EXPECT_EQ(seconds_of(parse("1969-12-31 23:59:59 UTC")), -1);
   EXPECT_TRUE(is_empty_span(parse("5/3/2024")));

}


TEST_F(DateExpressionTest, LocalDateTimeUsesTheShiftAtThatTime)
{

   auto time = utc(2024, 7, 1, 10, 20, 30);

   auto iShift = ::datetime::local_time_shift(time).m_iSecond;

   EXPECT_EQ(seconds_of(parse("2024-07-01 10:20:30")), time - iShift);

   EXPECT_EQ(seconds_of(parse("2024-07-01 10:20:30+ 1 days")), time - iShift)
      << "the date-time form takes twenty characters, its zone place among them: no sign is left for the day";

}


TEST_F(DateExpressionTest, KeywordsAndFollowingSpans)
{

   auto midnight = today_midnight();

   EXPECT_EQ(seconds_of(parse("today")), midnight);
   EXPECT_EQ(seconds_of(parse("today + 3 hours")), midnight + 3 * 3'600);
   EXPECT_EQ(seconds_of(parse("today+ 3 hours")), midnight + 3 * 3'600) << "the span right after the keyword";
   EXPECT_EQ(seconds_of(parse("tomorrow")), midnight + 86'400);
   EXPECT_EQ(seconds_of(parse("yesterday - 1 days")), midnight - 2 * 86'400);
   EXPECT_NEAR((double) seconds_of(parse("now")), (double) ::veru::time::now().m_iSecond, 2.0);
   EXPECT_TRUE(parse("Today").m_bSpan);

   auto result = parse("+ 2 days 3 hours");

   EXPECT_TRUE(result.m_bSpan);
   EXPECT_EQ(result.m_iDay, 2);
   EXPECT_EQ(result.m_iHour, 0);

   EXPECT_EQ(parse("3 days + 2 hours").m_iDay, 2);
   EXPECT_EQ(parse("+ 2 weeks").m_iDay, 14);
   EXPECT_EQ(parse("- 1 year").m_iYear, -1);

}


TEST_F(DateExpressionTest, SpanFailuresPassThrough)
{

   try
   {

      parse("+ 1 now");

      ADD_FAILURE();

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "now cannot be span");

   }

   EXPECT_THROW(parse("+ 5 minutes"), ::not_implemented);
   EXPECT_TRUE(is_empty_span(parse("+ 5 UTC")));

}


TEST_F(DateExpressionTest, DayMonthPairs)
{

   int iYear = this_year();

   int iIndex = 0;

   int iCount = 1;

   auto result = m_pdatetime->parse(nullptr, "5/3!", iIndex, iCount, m_timeUtc);

   EXPECT_EQ(seconds_of(result), utc(iYear, 5, 3));
   EXPECT_EQ(iIndex, 0);
   EXPECT_EQ(iCount, 2);

   EXPECT_EQ(seconds_of(parse("5/3!", 1)), utc(iYear, 3, 5));
   EXPECT_EQ(seconds_of(parse("13/3!")), utc(iYear, 3, 13));
   EXPECT_TRUE(is_empty_span(parse("31/2!")));

   // Read as a pair without the "!" as well; a following digit is never cut off.
   EXPECT_EQ(seconds_of(parse("13/3")), utc(iYear, 3, 13));
   EXPECT_EQ(seconds_of(parse("13 / 3 + 1 days")), utc(iYear, 3, 14));
   EXPECT_EQ(seconds_of(parse("3/31")), utc(iYear, 3, 31));
   EXPECT_EQ(seconds_of(parse("31/3")), utc(iYear, 3, 31)) << "the last day of the month read day first";
   EXPECT_EQ(seconds_of(parse("15/1")), utc(iYear, 1, 15)) << "January read day first";

}


TEST_F(DateExpressionTest, TextsToTimes)
{

   EXPECT_EQ(m_pdatetime->to_posix_time(nullptr, "   ", 1, m_timeUtc), 0);
   EXPECT_NEAR((double) m_pdatetime->to_posix_time(nullptr, "+ 1 days", 1, m_timeUtc), (double) (::veru::time::now().m_iSecond + 86'400), 2.0);
   EXPECT_EQ(m_pdatetime->to_posix_time(nullptr, "2024-03-05 10:20:30 UTC", 1, m_timeUtc), utc(2024, 3, 5, 10, 20, 30));

}
