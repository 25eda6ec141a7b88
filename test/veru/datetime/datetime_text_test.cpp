#include "veru/datetime/datetime.h"
#include "veru/datetime/posix_time.h"
#include "veru/exception/not_implemented.h"
#include "veru/international/locale_schema.h"
#include "veru/property/property_set.h"
#include "veru/text_table/context.h"
#include "veru/text_table/table.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   ::posix_time utc(int iYear, int iMonth, int iDay, int iHour = 0, int iMinute = 0, int iSecond = 0)
   {

      return posix_time_from_fields(iYear, iMonth, iDay, iHour, iMinute, iSecond, 0);

   }


   class DatetimeTextTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::datetime::datetime > m_pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());
      ::veru::time m_timeUtc;


      std::string relative(::posix_time timeReference, ::posix_time time)
      {

         return m_pdatetime->relative_text(nullptr, timeReference, time, m_timeUtc).c_str();

      }


   };


   ::datetime::result span(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
   {

      auto result = ::datetime::result::span();

      result.m_iYear = iYear;
      result.m_iMonth = iMonth;
      result.m_iDay = iDay;
      result.m_iHour = iHour;
      result.m_iMinute = iMinute;
      result.m_iSecond = iSecond;

      return result;

   }


   ::datetime::result date(int iYear, int iMonth, int iDay, int iHour = 0, int iMinute = 0, int iSecond = 0)
   {

      return ::datetime::result::from_posix_time(utc(iYear, iMonth, iDay, iHour, iMinute, iSecond));

   }


} // namespace


TEST_F(DatetimeTextTest, RelativeTextOfShortDistances)
{

   struct relative_case { long long m_iElapsed; const char * m_pszText; };

   const relative_case relativecasea[] =
   {
      { 59, "59s" }, { 60, "1m 0s" }, { 179, "2m 59s" }, { 180, "3m" }, { 3599, "59m" },
      { 3600, "1h 0m" }, { 7260, "2h 1m" }, { 86400, "24h" }, { -7200, "-7200s" },
   };

   auto timeReference = utc(2024, 3, 10, 12);

   for (auto & relativecase : relativecasea)
   {

      EXPECT_EQ(relative(timeReference, timeReference - relativecase.m_iElapsed), relativecase.m_pszText) << relativecase.m_iElapsed;

   }

}


TEST_F(DatetimeTextTest, RelativeTextOfDaysAway)
{

   EXPECT_EQ(relative(utc(2024, 3, 10, 12), utc(2024, 3, 8, 9, 15)), "Fri&nbsp;09:15:00");
   EXPECT_EQ(relative(utc(2024, 3, 10, 12), utc(2024, 3, 9, 11)), "Yesterday&nbsp;11:00:00");
   EXPECT_EQ(relative(utc(2024, 1, 2, 10), utc(2023, 12, 31, 9)), "2023-December-Sun&nbsp;09:00:00");
   EXPECT_EQ(relative(utc(2024, 3, 20, 12), utc(2024, 3, 10, 8)), "10d&nbsp;08:00:00");
   EXPECT_EQ(relative(utc(2024, 3, 20, 12), utc(2024, 3, 14, 12, 0, 1)), "Thu&nbsp;12:00:01") << "143 hours";
   EXPECT_EQ(relative(utc(2024, 3, 20, 12), utc(2024, 3, 14, 12)), "14d&nbsp;12:00:00") << "144 hours";
   EXPECT_EQ(relative(utc(2024, 3, 20, 12), utc(2024, 2, 10, 8)), "February-10d&nbsp;08:00:00");
   EXPECT_EQ(relative(utc(2024, 3, 20, 12), -9'223'372'036'854'775'807LL), "1900-January-0d&nbsp;00:00:00")
      << "a time at the end of the range lies long before the reference, whose calendar rejects it";

}


TEST_F(DatetimeTextTest, SecondsNanosecondsAndDurationTexts)
{

   EXPECT_STREQ(m_pdatetime->seconds_text(59).c_str(), "59s");
   EXPECT_STREQ(m_pdatetime->seconds_text(3661).c_str(), "1 hours 1 minutes 1s");
   EXPECT_STREQ(m_pdatetime->seconds_text(90061).c_str(), "1 days 1 hours 1 minutes 1s");

   EXPECT_STREQ(m_pdatetime->nanoseconds_text(1000).c_str(), "1000 \xCE\xB7s");
   EXPECT_STREQ(m_pdatetime->nanoseconds_text(1000001).c_str(), "1.000001 ms");
   EXPECT_STREQ(m_pdatetime->nanoseconds_text(1500).c_str(), "1.500 \xCE\xBCs");
   EXPECT_STREQ(m_pdatetime->nanoseconds_text(2500000).c_str(), "2.500000 ms");

   EXPECT_STREQ(m_pdatetime->duration_text({ 0, 0 }).c_str(), "");
   EXPECT_STREQ(m_pdatetime->duration_text({ 0, 500 }).c_str(), "500 \xCE\xB7s");
   EXPECT_STREQ(m_pdatetime->duration_text({ 61, 0 }).c_str(), "1 minute(s) and 1 second(s)");
   EXPECT_STREQ(m_pdatetime->duration_text({ 90061, 0 }).c_str(), "1 day(s), 1 hour(s), 1 minute(s) and 1 second(s)");

}


TEST_F(DatetimeTextTest, ResultTextOfSpansAndDates)
{

   EXPECT_STREQ(m_pdatetime->result_text(nullptr, span(1, 0, 2, 0, 0, 5), m_timeUtc).c_str(), "1 year, 2 days and 5 seconds");
   EXPECT_STREQ(m_pdatetime->result_text(nullptr, span(0, 0, -1, 0, 0, 0), m_timeUtc).c_str(), "-1 day");
   EXPECT_STREQ(m_pdatetime->result_text(nullptr, span(0, 0, 0, 0, 0, 0), m_timeUtc).c_str(), "");
   EXPECT_STREQ(m_pdatetime->result_text(nullptr, date(2024, 1, 5, 10, 20, 30), m_timeUtc).c_str(), "2024-January-05 10:20:30");
   EXPECT_STREQ(m_pdatetime->result_text(nullptr, date(2024, 1, 5), m_timeUtc).c_str(), "2024-January-05");
   EXPECT_STREQ(m_pdatetime->result_text(nullptr, date(2024, 1, 5, 10, 20), m_timeUtc).c_str(), "2024-January-05 10:20");

}


TEST_F(DatetimeTextTest, TheSecondBeforeTheEpochIsAValidDate)
{

   // -1 is an instant like any other, not a failure.
   EXPECT_EQ(utc(1969, 12, 31, 23, 59, 59), -1);
   EXPECT_STREQ(m_pdatetime->result_text(nullptr, date(1969, 12, 31, 23, 59, 59), m_timeUtc).c_str(), "1969-December-31 23:59:59");

}


TEST_F(DatetimeTextTest, StrftimeTextRejectsWhatDoesNotFit)
{

   EXPECT_STREQ(m_pdatetime->strftime_text("%Y-%m-%d", utc(2024, 3, 5), { 3600, 0 }).c_str(), "2024-03-05");
   EXPECT_STREQ(m_pdatetime->strftime_text("%Y-%m-%d", utc(2024, 3, 5), { -3600, 0 }).c_str(), "2024-03-04");
   EXPECT_STREQ(m_pdatetime->strftime_text("", utc(2024, 3, 5), m_timeUtc).c_str(), "");
   EXPECT_STREQ(m_pdatetime->strftime_text("%Y", -43'201, m_timeUtc).c_str(), "");
   EXPECT_STREQ(m_pdatetime->strftime_text(std::string(130, 'x').c_str(), 0, m_timeUtc).c_str(), "");
   EXPECT_STREQ(m_pdatetime->strftime_text(std::string(128, 'x').c_str(), 0, m_timeUtc).c_str(), "");
   EXPECT_EQ(m_pdatetime->strftime_text(std::string(127, 'x').c_str(), 0, m_timeUtc).length(), 127);
   EXPECT_STREQ(m_pdatetime->strftime_text("x", 0, m_timeUtc).c_str(), "x") << "a text of one character";

}


TEST_F(DatetimeTextTest, StrftimeTextFieldsOfTheDayOfTheYearAndTheIsoWeekAroundYearEnds)
{

   struct field_case { int m_iYear; int m_iMonth; int m_iDay; const char * m_pszText; };

   // %j %U %W %V %G %g %a %w
   const field_case fieldcasea[] =
   {
      { 2024, 12, 31, "366 52 53 01 2025 25 Tue 2" },
      { 2025, 1, 1, "001 00 00 01 2025 25 Wed 3" },
      { 2020, 12, 31, "366 52 52 53 2020 20 Thu 4" },
      { 2021, 1, 1, "001 00 00 53 2020 20 Fri 5" },
      { 2024, 2, 29, "060 08 09 09 2024 24 Thu 4" },
      { 2024, 3, 1, "061 08 09 09 2024 24 Fri 5" },
      { 2023, 3, 1, "060 09 09 09 2023 23 Wed 3" },
      { 2026, 12, 31, "365 52 52 53 2026 26 Thu 4" },
      { 2027, 1, 1, "001 00 00 53 2026 26 Fri 5" },
      { 2027, 1, 4, "004 01 01 01 2027 27 Mon 1" },
      { 2000, 12, 31, "366 53 52 52 2000 00 Sun 0" },
      { 2008, 12, 29, "364 52 52 01 2009 09 Mon 1" },
      { 1970, 1, 1, "001 00 00 01 1970 70 Thu 4" },
      { 1969, 12, 31, "365 52 52 01 1970 70 Wed 3" },
   };

   for (auto & fieldcase : fieldcasea)
   {

      auto time = utc(fieldcase.m_iYear, fieldcase.m_iMonth, fieldcase.m_iDay, 12);

      EXPECT_STREQ(m_pdatetime->strftime_text("%j %U %W %V %G %g %a %w", time, m_timeUtc).c_str(), fieldcase.m_pszText)
         << fieldcase.m_iYear << "-" << fieldcase.m_iMonth << "-" << fieldcase.m_iDay;

   }

   // The shift moves the last hour of 2024 into 2025, and the fields with it.
   EXPECT_STREQ(m_pdatetime->strftime_text("%j %V %G", utc(2024, 12, 31, 23), { 3600, 0 }).c_str(), "001 01 2025");

   EXPECT_STREQ(m_pdatetime->strftime_text("%%V %V %%%g", utc(2024, 12, 31), m_timeUtc).c_str(), "%V 01 %25");

}


TEST_F(DatetimeTextTest, MonthNamesAreTranslatedThroughTheContextsTable)
{

   EXPECT_STREQ(m_pdatetime->month_name(nullptr, 2).c_str(), "February");
   EXPECT_STREQ(m_pdatetime->month_name(nullptr, 13).c_str(), "");

   auto ptable = ::pointer < ::text::table >::adopt(new ::text::table());

   ptable->initialize(ptable);

   (*ptable->get_locale("pt")->get_schema("pt"))["datetimestr_month[1]"] = "fevereiro";

   auto pcontext = ::pointer < ::text::context >::adopt(new ::text::context());

   pcontext->m_ptable = ptable;
   pcontext->m_plocaleschema->m_strLocale = "pt";
   pcontext->m_plocaleschema->m_strSchema = "pt";
   pcontext->update();

   EXPECT_STREQ(m_pdatetime->month_name(pcontext, 2).c_str(), "fevereiro");
   EXPECT_STREQ(m_pdatetime->month_name(pcontext, 3).c_str(), "March");

}


TEST(DatetimeCalendar, DaysInMonthFollowTheGregorianRule)
{

   struct month_case { int m_iYear; int m_iMonth; int m_iDays; };

   const month_case monthcasea[] =
   {
      { 2024, 2, 29 }, { 2023, 2, 28 }, { 1900, 2, 28 }, { 2100, 2, 28 }, { 2000, 2, 29 },
      { 2024, 4, 30 }, { 2024, 6, 30 }, { 2024, 7, 31 }, { 2024, 9, 30 }, { 2024, 11, 30 }, { 2024, 1, 31 }, { 2024, 12, 31 }, { 2024, 0, -1 }, { 2024, 13, -1 },
   };

   for (auto & monthcase : monthcasea)
   {

      EXPECT_EQ(::datetime::days_in_month(monthcase.m_iYear, monthcase.m_iMonth), monthcase.m_iDays) << monthcase.m_iYear << "-" << monthcase.m_iMonth;

   }

}


TEST(DatetimeCalendar, ColumnSplittingDropsLeadingZerosAndZeroesShortFields)
{

   // Key, then the stored text of a taken field; nullptr when the text is too short (int32 0).
   struct column_case { const char * m_pszText; bool m_bYearFirst; const char * m_pszaField[6]; };

   const column_case columncasea[] =
   {
      { " 2024-03-05 07:00:09 ", true, { "2024", "3", "5", "7", "", "9" } },
      { "2024-03-05", true, { "2024", "3", "5", nullptr, nullptr, nullptr } },
      { "05/03/2024", false, { "2024", "3", "5", nullptr, nullptr, nullptr } },
      { "05/0", false, { nullptr, nullptr, "5", nullptr, nullptr, nullptr } },
   };

   const char * const pszaKey[] = { "year", "month", "day", "hour", "minute", "second" };

   for (auto & columncase : columncasea)
   {

      ::property_set set;

      if (columncase.m_bYearFirst)
      {

         ::datetime::datetime::split_year_first(columncase.m_pszText, set);

      }
      else
      {

         ::datetime::datetime::split_day_first(columncase.m_pszText, set);

      }

      for (int i = 0; i < 6; i++)
      {

         auto pproperty = set.find_property(pszaKey[i]);

         ASSERT_NE(pproperty, nullptr) << columncase.m_pszText << " " << pszaKey[i];

         if (!columncase.m_pszaField[i])
         {

            EXPECT_EQ(pproperty->get_type(), ::e_payload_int32) << columncase.m_pszText << " " << pszaKey[i];
            EXPECT_EQ(pproperty->as_int(), 0);

            continue;

         }

         EXPECT_EQ(pproperty->get_type(), ::e_payload_string) << columncase.m_pszText << " " << pszaKey[i];
         EXPECT_STREQ(pproperty->as_string().c_str(), columncase.m_pszaField[i]) << columncase.m_pszText << " " << pszaKey[i];

      }

   }

}


TEST(DatetimeArithmetic, DatesAndSpansCombine)
{

   struct field_case { ::datetime::result m_result; ::datetime::result m_resultExpected; };

   auto expect_fields = [](const ::datetime::result & r, const ::datetime::result & e)
   {

      EXPECT_EQ(r.m_bSpan, e.m_bSpan);
      EXPECT_EQ(r.m_iYear, e.m_iYear);
      EXPECT_EQ(r.m_iMonth, e.m_iMonth);
      EXPECT_EQ(r.m_iDay, e.m_iDay);
      EXPECT_EQ(r.m_iHour, e.m_iHour);
      EXPECT_EQ(r.m_iMinute, e.m_iMinute);
      EXPECT_EQ(r.m_iSecond, e.m_iSecond);

   };

   // A date of the fields as given, not taken through a time.
   auto fields = [](int iYear, int iMonth, int iDay)
   {

      ::datetime::result r;

      r.m_iYear = iYear;
      r.m_iMonth = iMonth;
      r.m_iDay = iDay;

      return r;

   };

   const field_case fieldcasea[] =
   {
      { ::datetime::result::add(date(2024, 1, 31), span(0, 1, 0, 0, 0, 0)), date(2024, 3, 1) },
      { ::datetime::result::add(span(1, 0, 0, 0, 0, 0), date(2023, 1, 1)), date(2024, 1, 1) },
      { ::datetime::result::add(date(2024, 1, 1), span(1, 0, 0, 0, 0, 0)), date(2024, 12, 31) },
      { ::datetime::result::add(span(0, 0, 0, 23, 59, 59), span(0, 0, 0, 0, 0, 1)), span(0, 0, 1, 0, 0, 0) },
      { ::datetime::result::subtract(span(0, 0, 0, 0, 0, 0), span(0, 0, 0, 0, 0, 30)), span(0, 0, 0, 0, 0, -30) },
      { ::datetime::result::subtract(span(0, 0, 0, 0, 0, 0), span(1, 0, 0, 0, 0, 0)), span(-1, 0, 0, 0, 0, 0) },
      { ::datetime::result::subtract(date(2024, 3, 10, 12), date(2024, 3, 9, 13)), span(0, 0, 1, -1, 0, 0) },
      { ::datetime::result::subtract(date(2024, 3, 1), date(2024, 2, 28)), span(0, 1, -27, 0, 0, 0) },
      { ::datetime::result::subtract(date(2024, 3, 1), span(0, 0, 1, 0, 0, 0)), date(2024, 2, 29) },
      { ::datetime::result::add(date(1970, 1, 1), span(0, 0, 0, 0, 0, -1)), date(1969, 12, 31, 23, 59, 59) },
      // Fields past their range count through: 39 days carry a month, 12 months a year.
      { ::datetime::result::subtract(fields(2024, 12, 40), date(2024, 1, 1)), span(1, 0, 8, 0, 0, 0) },
   };

   for (auto & fieldcase : fieldcasea)
   {

      expect_fields(fieldcase.m_result, fieldcase.m_resultExpected);

   }

   // Months at both ends of int count through into the years.
   const int iMax = 2147483647;

   const int iMin = -2147483647 - 1;

   EXPECT_EQ(date(2024, iMin, 1).date_seconds(), date(2024 - 178956971, 4, 1).date_seconds());

   EXPECT_EQ(date(2024, iMax, 1).date_seconds(), date(2024 + 178956970, 7, 1).date_seconds());

}


TEST(DatetimeArithmetic, RefusedCombinationsThrow)
{

   auto expect_message = [](auto call, const char * pszMessage)
   {

      try
      {

         call();

         ADD_FAILURE() << pszMessage;

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), pszMessage);

      }

   };

   expect_message([] { ::datetime::result::add(date(2024, 1, 1), date(2024, 1, 2)); }, "cannot add two dates");
   expect_message([] { ::datetime::result::subtract(span(0, 0, 1, 0, 0, 0), date(2024, 1, 2)); }, "cannot subtract a date from a span");

}


TEST(DatetimeSpan, SignedTermsAddUp)
{

   auto pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());

   struct span_case { const char * m_psz; int m_iYear; int m_iDay; int m_iHour; };

   const span_case spancasea[] =
   {
      { "+ 2 days", 0, 2, 0 }, { "3 days", 0, 0, 0 }, { "+ 2 days 3 hours", 0, 2, 0 }, { "3 days + 2 hours", 0, 2, 0 },
      { "- 1 year", -1, 0, 0 }, { "+ 2 weeks", 0, 14, 0 }, { "+ 25 hours", 0, 1, 1 }, { "+ 5 UTC", 0, 0, 0 },
      { "+ 3 dias - 2 horas", 0, 3, -2 }, { "  +\t1 day\n", 0, 1, 0 },
      // A no-break space and an ideographic space part the terms as a blank does.
      { "+\xC2\xA0" "2\xC2\xA0" "days\xE3\x80\x80+ 3 hours", 0, 2, 3 },
   };

   for (auto & spancase : spancasea)
   {

      auto result = pdatetime->parse_span(nullptr, spancase.m_psz);

      EXPECT_TRUE(result.m_bSpan) << spancase.m_psz;
      EXPECT_EQ(result.m_iYear, spancase.m_iYear) << spancase.m_psz;
      EXPECT_EQ(result.m_iDay, spancase.m_iDay) << spancase.m_psz;
      EXPECT_EQ(result.m_iHour, spancase.m_iHour) << spancase.m_psz;
      EXPECT_EQ(result.m_iMonth, 0) << spancase.m_psz;

   }

}


TEST(DatetimeSpan, LargestTypedNumbersSaturateInsteadOfOverflowing)
{

   auto pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());

   struct span_case { const char * m_psz; int m_iYear; int m_iDay; int m_iHour; };

   const int iMax = 2147483647;

   const int iMin = -2147483647 - 1;

   const span_case spancasea[] =
   {
      { "+ 2147483647 days", 0, iMax, 0 },
      { "+ 99999999999999999999 days", 0, iMax, 0 },
      { "+ 2147483647 days + 2147483647 days", 0, iMax, 0 },
      { "- 2147483647 days - 2147483647 days", 0, iMin, 0 },
      { "+ 2147483647 weeks", 0, iMax, 0 },
      { "+ 306783378 weeks", 0, 2147483646, 0 },
      { "+ 2147483647 years + 1 year", iMax, 0, 0 },
      { "- 2147483647 years - 2147483647 years", iMin, 0, 0 },
      // 4294967294 hours carry into 178956970 days and 14 hours.
      { "+ 2147483647 hours + 2147483647 hours", 0, 178956970, 14 },
      { "+ 2147483647 days + 2147483647 hours", 0, iMax, 7 },
   };

   for (auto & spancase : spancasea)
   {

      auto result = pdatetime->parse_span(nullptr, spancase.m_psz);

      EXPECT_EQ(result.m_iYear, spancase.m_iYear) << spancase.m_psz;
      EXPECT_EQ(result.m_iDay, spancase.m_iDay) << spancase.m_psz;
      EXPECT_EQ(result.m_iHour, spancase.m_iHour) << spancase.m_psz;

   }

   // Dates and texts built on the largest spans stay defined too.
   int iAmbiguityIndex = 0;

   int iAmbiguityCount = 1;

   auto result = pdatetime->parse(nullptr, "2024-03-05 + 2147483647 years + 2147483647 days", iAmbiguityIndex, iAmbiguityCount, {});

   EXPECT_FALSE(result.m_bSpan);

   EXPECT_EQ(span(iMax, iMax, iMax, iMax, iMax, iMax).span_seconds(), 73610286958153267LL);

   EXPECT_EQ(span(iMin, iMin, iMin, iMin, iMin, iMin).span_seconds(), -73610286992457728LL);

   auto resultWidest = ::datetime::result::subtract(span(iMin, iMin, iMin, iMin, iMin, iMin), span(iMax, iMax, iMax, iMax, iMax, iMax));

   EXPECT_EQ(resultWidest.m_iYear, iMin);
   EXPECT_EQ(resultWidest.m_iMonth, iMin);
   EXPECT_EQ(resultWidest.m_iDay, iMin);

   EXPECT_STREQ(pdatetime->result_text(nullptr, resultWidest, {}).c_str(),
      "-2147483648 years, -2147483648 months, -2147483648 days, -1 hour, -43 minutes and -15 seconds");

}


TEST(DatetimeSpan, NowAndUnknownUnitsThrow)
{

   auto pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());

   try
   {

      pdatetime->parse_span(nullptr, "+ 1 now");

      ADD_FAILURE();

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "now cannot be span");

   }

   EXPECT_THROW(pdatetime->parse_span(nullptr, "+ 5 minutes"), ::not_implemented);

}


TEST(DatetimeSpan, TranslatedUnitsMatchIgnoringCase)
{

   auto pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());

   auto ptable = ::pointer < ::text::table >::adopt(new ::text::table());

   ptable->initialize(ptable);

   (*ptable->m_pschemaEn)["calendar:days"] = "Tage";

   auto pcontext = ::pointer < ::text::context >::adopt(new ::text::context());

   pcontext->m_ptable = ptable;
   pcontext->update();

   EXPECT_EQ(pdatetime->parse_span(pcontext, "+ 4 tage").m_iDay, 4);
   EXPECT_THROW(pdatetime->parse_span(nullptr, "+ 4 tage"), ::not_implemented);
   EXPECT_THROW(pdatetime->parse_span(pcontext, "+ 4 minutes"), ::not_implemented) << "the table matches only its own words";

}


#if !defined(_WIN32)

#include <cstdlib>
#include <ctime>

TEST(DatetimeLocalShift, ShiftIsTheZonesOffsetAtTheInstant)
{

   ::string strFormer(::getenv("TZ") ? ::getenv("TZ") : "");

   bool bHadFormer = ::getenv("TZ") != nullptr;

   ::setenv("TZ", "Europe/Berlin", 1);

   ::tzset();

   // Summer time is UTC+2, winter time UTC+1: no single offset serves both.
   EXPECT_EQ(::datetime::local_time_shift(utc(2024, 7, 1, 12)).m_iSecond, 7200);
   EXPECT_EQ(::datetime::local_time_shift(utc(2024, 1, 1, 12)).m_iSecond, 3600);
   EXPECT_EQ(::datetime::local_time_shift(0).m_iSecond, 3600);

   if (bHadFormer)
   {

      ::setenv("TZ", strFormer.c_str(), 1);

   }
   else
   {

      ::unsetenv("TZ");

   }

   ::tzset();

}

#endif
