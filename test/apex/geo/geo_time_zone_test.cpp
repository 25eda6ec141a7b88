#include "../../veru/trace/trace_test_support.h"

#include "apex/geo/geo.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>


namespace
{


   ::pointer < ::geo::geo > new_geo()
   {

      return ::pointer < ::geo::geo >::adopt(new ::geo::geo());

   }


} // namespace


TEST(GeoTimeZone, ACountryAloneGivesItsDefaultZoneAndThatZonesOffset)
{

   struct case_t { const char * m_pszCountry; const char * m_pszZone; double m_dOffset; };

   const case_t casea[] =
   {
      { "de", "cest", 2 }, { "DE", "utc", 0 }, { "cn", "cst", 8 }, { "xx", "utc", 0 },
      // Taiwan's "cst" is China Standard Time, not the US Central one.
      { "tw", "cst", 8 }, { "us", "pdt", -7 }, { "in", "ist", 5.5 }, { "pt", "west", 1 },
   };

   auto pgeo = new_geo();

   for (auto & c : casea)
   {

      double dOffset = 1234.0;

      EXPECT_EQ(std::string(pgeo->get_time_zone(c.m_pszCountry, "", dOffset).c_str()), c.m_pszZone) << c.m_pszCountry;

      EXPECT_EQ(dOffset, c.m_dOffset) << c.m_pszCountry;

   }

}


TEST(GeoTimeZone, AnOffsetIsWrittenAsAUtcText)
{

   struct case_t { double m_dOffset; const char * m_pszText; };

   const case_t casea[] =
   {
      { 0, "UTC" }, { -12, "UTC -12" }, { 14, "UTC +14" }, { 5.5, "UTC +5:30" }, { -3.5, "UTC -3:30" },
      { 5.75, "UTC +5:45" }, { 15, "(+15.000000 : invalid UTC?)" }, { -1000.0, "(-1000.000000 : invalid UTC?)" },
      { 1000000.0, "" }, { 0.5, "UTC 0:30" },
      // The sign is kept under an hour.
      { -0.5, "UTC -0:30" }, { 1, "UTC +1" },
      // A service's number that is none is no offset either.
      { std::numeric_limits < double >::quiet_NaN(), "(nan : invalid UTC?)" },
      { -std::numeric_limits < double >::infinity(), "(-inf : invalid UTC?)" },
   };

   auto pgeo = new_geo();

   for (auto & c : casea)
   {

      EXPECT_EQ(std::string(pgeo->utc_offset_text(c.m_dOffset).c_str()), c.m_pszText) << c.m_dOffset;

   }

}


TEST(GeoTimeZone, AZoneOffsetComesFromTheTableTheNumberTheCountryOrIsZeroWithATrace)
{

   struct case_t { const char * m_pszZone; const char * m_pszCountry; double m_dOffset; int m_iTraces; };

   const case_t casea[] =
   {
      { "+5:30", "", 5, 0 }, { "UTC", "", 0, 0 }, { "zzz", "br", -3, 0 }, { "zzz", "fr", 0, 1 },
      { "CST", "CN", 8, 0 }, { "cst", "tw", 8, 0 }, { "cst", "us", -6, 0 }, { " - 4 ", "", -4, 0 },
      { "zzz", "+3", 3, 0 }, { "+", "", 0, 1 },
   };

   auto pgeo = new_geo();

   for (auto & c : casea)
   {

      ::trace_test::recording_tracer tracer;

      ::trace_test::system_tracer_scope scope(&tracer);

      EXPECT_EQ(pgeo->time_zone_offset(c.m_pszZone, c.m_pszCountry), c.m_dOffset) << c.m_pszZone << " " << c.m_pszCountry;

      EXPECT_EQ(tracer.count_containing("(2) ERROR !! Missing timezone offset information for"), c.m_iTraces) << c.m_pszZone;

   }

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   pgeo->time_zone_offset("zzz", "fr");

   ASSERT_EQ(tracer.m_linea.size(), 1u);

   EXPECT_EQ(tracer.m_linea[0].m_strText, "(2) ERROR !! Missing timezone offset information for \"zzz\" - \"fr\"");

}
