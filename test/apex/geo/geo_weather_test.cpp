#include "account_service_geo_test.h"
#include "../../veru/trace/trace_test_support.h"

#include "apex/geo/geo.h"
#include "apex/geo/openweather_city.h"
#include "apex/geo/sun_times.h"
#include "veru/datetime/posix_time.h"
#include "veru/payload/payload.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   constexpr const char * g_pszKey = "k3y-0f-the-test";

   // 2026-12-20 03:00:00 and 17:30:00 UTC.
   constexpr long long g_iSunrise = 1'797'735'600;
   constexpr long long g_iSunset = 1'797'787'800;


   // The department with the zone offset of its cities set by the test.
   class zoned_geo :
      public ::geo::geo
   {
   public:

      double m_dOffset = 0.0;

      ::string get_city_time_zone_name(::openweather_city *, double & dOffset) override
      {
         dOffset = m_dOffset;
         return "zone";
      }

   };


   // The framework service (the city list) is the plain server.
   class GeoWeather :
      public ::geo_test::account_service_geo_test
   {
   public:

      ::openweather_city m_city;

      void SetUp() override
      {
         ::geo_test::account_service_geo_test::SetUp();
         m_service.m_answerOther = { 404, "", "not here" };
         m_serverPlain.start();
         set_setting("framework_service", m_serverPlain.base_url());
         set_setting("openweather_service", "weather.test");
         m_city.m_iId = 42;
      }

      ::pointer < zoned_geo > new_geo(double dOffset = 0.0)
      {
         auto pgeo = ::pointer < zoned_geo >::adopt(new zoned_geo());
         pgeo->initialize(m_fixture.m_papplication);
         pgeo->m_dOffset = dOffset;
         return pgeo;
      }

      void answer(const std::string & strPathAndQuery, const std::string & strBody)
      {
         std::lock_guard lock(m_service.m_mutex);
         m_service.m_mapAnswer[strPathAndQuery] = { 200, "Content-Type: application/json\r\n", strBody };
      }

      static std::string forward_path(const char * pszKey)
      {
         return std::string("/api/account/openweather?request=http%3A%2F%2Fweather.test%2Fdata%2F2.5%2Fweather%3Fatom%3D42%26APPID%3D") + pszKey;
      }

      void answer_sun(const std::string & strBody)
      {
         set_setting("openweather_key", g_pszKey);
         answer(forward_path(g_pszKey), strBody);
      }

      static std::string sun_body()
      {
         return "{\"sys\":{\"sunrise\":" + std::to_string(g_iSunrise) + ",\"sunset\":" + std::to_string(g_iSunset) + "}}";
      }

      static std::string text_of(const ::payload & payload)
      {
         return payload.as_string().c_str();
      }

      // The cache keeps the text form of the payload the service's JSON answer gave.
      static std::string text_form_of(const char * pszJson)
      {
         ::payload payload;
         payload.parse_network_payload(pszJson);
         return text_of(payload);
      }

   };


} // namespace


TEST_F(GeoWeather, ANullOrNegativeCityGivesTheEmptyTextWithoutARequest)
{

   auto pgeo = new_geo();

   ::openweather_city cityNegative;

   EXPECT_EQ(pgeo->get_city_weather(nullptr).get_type(), ::payload(::string()).get_type());

   EXPECT_EQ(text_of(pgeo->get_city_weather(nullptr)), "");

   EXPECT_EQ(text_of(pgeo->get_city_weather(&cityNegative)), "");

   EXPECT_EQ(m_service.request_count(), 0);

}


TEST_F(GeoWeather, LookupsWithinTenSecondsShareOneRequestAndOlderOnesFetchAgain)
{

   answer("/account/weather?city_id=42", "{\"temp\":3.5}");

   auto pgeo = new_geo();

   EXPECT_EQ(text_of(pgeo->get_city_weather(&m_city)), text_form_of("{\"temp\":3.5}"));

   EXPECT_EQ(text_of(pgeo->get_city_weather(&m_city)), text_form_of("{\"temp\":3.5}"));

   ASSERT_EQ(m_service.request_count(), 1);

   EXPECT_EQ(m_service.request_line(0), "GET /account/weather?city_id=42 HTTP/1.1");

   struct case_t { long long m_iAge; int m_iRequests; };

   // An entry from ahead of the clock (set back since) is not fresh either.
   const case_t casea[] = { { 9, 1 }, { 10, 2 }, { 11, 3 }, { -3600, 4 } };

   for (auto & c : casea)
   {

      pgeo->m_mapCityWeather[42].m_timeRetrieved = ::veru::time::now().m_iSecond - c.m_iAge;

      pgeo->get_city_weather(&m_city);

      EXPECT_EQ(m_service.request_count(), c.m_iRequests) << c.m_iAge;

   }

}


TEST_F(GeoWeather, AFailedFetchIsKeptAsTheEmptyTextForTenSeconds)
{

   auto pgeo = new_geo();

   EXPECT_EQ(text_of(pgeo->get_city_weather(&m_city)), "");

   EXPECT_EQ(text_of(pgeo->get_city_weather(&m_city)), "");

   EXPECT_EQ(m_service.request_count(), 1);

   answer("/account/weather?city_id=42", "{\"temp\":1}");

   pgeo->m_mapCityWeather[42].m_timeRetrieved -= 10;

   EXPECT_EQ(text_of(pgeo->get_city_weather(&m_city)), text_form_of("{\"temp\":1}"));

}


TEST_F(GeoWeather, WeatherAndSunTimesAreAskedOnlyOverHttps)
{

   set_setting("account_service", m_serverPlain.base_url());

   {
      std::lock_guard lock(m_serverPlain.m_mutex);
      m_serverPlain.m_answerOther = { 200, "", sun_body() };
   }

   auto pgeo = new_geo(2.0);

   int iSunrise = -1, iSunset = -1;

   EXPECT_EQ(text_of(pgeo->get_city_weather(&m_city)), "");

   EXPECT_FALSE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset));

   std::lock_guard lock(m_serverPlain.m_mutex);

   EXPECT_TRUE(m_serverPlain.m_straRequest.empty());

}


TEST_F(GeoWeather, SunTimesAreSecondsOfTheLocalDayAndTheTracesShowTheLocalTime)
{

   answer_sun(sun_body());

   struct case_t { double m_dOffset; int m_iSunrise; int m_iSunset; const char * m_pszSunrise; };

   const case_t casea[] =
   {
      { 2.0, 18000, 70200, "sunrise:2026-12-20 05:00:00\n" },
      { 5.5, 10800 + 19800, 63000 + 19800, "sunrise:2026-12-20 08:30:00\n" },
      { -3.5, 86400 + 10800 - 12600, 63000 - 12600, "sunrise:2026-12-19 23:30:00\n" },
      { 0.0, 10800, 63000, "sunrise:2026-12-20 03:00:00\n" },
   };

   for (auto & c : casea)
   {

      ::trace_test::recording_tracer tracer;

      ::trace_test::system_tracer_scope scope(&tracer);

      auto pgeo = new_geo(c.m_dOffset);

      int iSunrise = -1, iSunset = -1;

      EXPECT_TRUE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset)) << c.m_dOffset;

      EXPECT_EQ(iSunrise, c.m_iSunrise) << c.m_dOffset;

      EXPECT_EQ(iSunset, c.m_iSunset) << c.m_dOffset;

      EXPECT_EQ(tracer.count_containing(c.m_pszSunrise), 1) << c.m_dOffset;

      EXPECT_EQ(tracer.count_containing("sunset:"), 1) << c.m_dOffset;

      EXPECT_EQ(tracer.count_containing(g_pszKey), 0) << c.m_dOffset;

   }

}


TEST_F(GeoWeather, AnUnknownZoneOrAnUnreadableAnswerIsNoAnswer)
{

   answer_sun(sun_body());

   for (double dOffset : { -1000.0, 25.0, -25.0 })
   {

      auto pgeo = new_geo(dOffset);

      int iSunrise = -1, iSunset = -1;

      EXPECT_FALSE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset)) << dOffset;

      EXPECT_EQ(iSunrise, -1) << dOffset;

   }

   EXPECT_EQ(m_service.request_count(), 0);

   auto pgeo = new_geo(2.0);

   int iSunrise = -1, iSunset = -1;

   EXPECT_FALSE(pgeo->openweather_sunrise_sunset(nullptr, iSunrise, iSunset));

   answer_sun("not json");

   EXPECT_FALSE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset));

   // Only a 2xx answer is the service's, however its body reads.
   for (int iStatus : { 300, 503 })
   {
      {
         std::lock_guard lock(m_service.m_mutex);
         m_service.m_mapAnswer[forward_path(g_pszKey)] = { iStatus, "Content-Type: application/json\r\n", sun_body() };
      }
      EXPECT_FALSE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset)) << iStatus;
   }

   // Without "sys" both times are 0, shifted by the zone.
   answer_sun("{\"name\":\"x\"}");

   EXPECT_TRUE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset));

   EXPECT_EQ(iSunrise, 7200);

   EXPECT_EQ(iSunset, 7200);

}


TEST_F(GeoWeather, TheKeyIsASettingAndItsDefaultIsAPlaceholder)
{

   answer(forward_path("set-openweather_key"), sun_body());

   auto pgeo = new_geo(2.0);

   int iSunrise = -1, iSunset = -1;

   EXPECT_TRUE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset));

   answer_sun(sun_body());

   iSunrise = -1;

   EXPECT_TRUE(pgeo->openweather_sunrise_sunset(&m_city, iSunrise, iSunset));

   EXPECT_EQ(iSunrise, 18000);

   EXPECT_EQ(m_service.request_line(1), "GET " + forward_path(g_pszKey) + " HTTP/1.1");

}


TEST_F(GeoWeather, SunTimesOfACityAreFoundByCityAndCountryAndAnEmptyCountryFindsNone)
{

   {
      std::lock_guard lock(m_serverPlain.m_mutex);
      m_serverPlain.m_mapAnswer["/city-list.json"] = { 200, "Content-Type: text/plain\r\n",
         "{\"_id\":42,\"name\":\"Paris\",\"country\":\"FR\",\"coord\":{\"lon\":2.35,\"lat\":48.85}}\r\n"
         "{\"_id\":43,\"name\":\"Lyon\",\"country\":\"FR\",\"coord\":{\"lon\":4.85,\"lat\":45.75}}\r\n" };
   }

   answer_sun(sun_body());

   auto pgeo = new_geo(2.0);

   int iSunrise = -1, iSunset = -1;

   EXPECT_FALSE(pgeo->get_sunrise_sunset("", "Paris", iSunrise, iSunset));

   EXPECT_EQ(iSunrise, -1);

   EXPECT_TRUE(pgeo->get_sunrise_sunset("FR", "Paris", iSunrise, iSunset));

   EXPECT_EQ(iSunrise, 18000);

}


TEST(GeoSunTimes, LocalSecondsWrapAroundTheDayAndStayInRangeForAnyTime)
{

   struct case_t { long long m_iTime; int m_iOffset; int m_iSeconds; };

   const case_t casea[] =
   {
      { g_iSunrise, 7200, 18000 },
      { g_iSunrise, -12600, 84600 },
      { 0, 0, 0 },
      { -1, 0, 86399 },
      { 86399, 1, 0 },
      { 9'223'372'036'854'775'807LL, 89999, (int) ((9'223'372'036'854'775'807LL % 86400 + 89999) % 86400) },
      { -9'223'372'036'854'775'807LL - 1, -89999, (int) (((-9'223'372'036'854'775'807LL - 1) % 86400 + 86400 * 2 - 89999) % 86400) },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::geo::seconds_of_local_day(c.m_iTime, c.m_iOffset), c.m_iSeconds) << c.m_iTime;

   }

}
