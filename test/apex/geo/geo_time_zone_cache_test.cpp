#include "account_service_geo_test.h"

#include "apex/api/api.h"
#include "apex/geo/geo.h"
#include "apex/geo/openweather_city.h"
#include "apex/geo/time_zone_file.h"
#include "veru/file/memory_file.h"
#include "veru/object/critical_section_lock.h"
#include "veru/stream/binary_stream.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>


namespace
{


   // The file format written here on its own: 64-bit counts and numbers, one-byte string
   // lengths (the names are short), little-endian.
   class zone_bytes
   {
   public:

      std::string m_str;

      template < typename T >
      zone_bytes & put(T t) { m_str.append((const char *) &t, sizeof(t)); return *this; }

      zone_bytes & zone(const std::string & strName, double dOffset, int64_t iTime)
      {
         m_str += (char) strName.size();
         m_str += strName;
         return put(dOffset).put(iTime);
      }

   };


   std::string zone_file_bytes(::memory_file * pfile)
   {
      return std::string((const char *) pfile->data_begin(), (size_t) pfile->get_size());
   }


   // A view of the bytes: the text must outlive the file.
   ::pointer < ::memory_file > zone_file_of(const std::string & str)
   {
      return ::pointer < ::memory_file >::adopt(new ::memory_file(str.data(), (memsize) str.size()));
   }


   class GeoTimeZoneCache :
      public ::geo_test::account_service_geo_test
   {
   public:

      void SetUp() override
      {
         ::geo_test::account_service_geo_test::SetUp();
         answer_zone("Europe/Paris", 1.0);
      }

      void answer_zone(const std::string & strName, double dOffset)
      {
         std::lock_guard lock(m_service.m_mutex);
         m_service.m_answerOther = { 200, "Content-Type: application/json\r\n", "{\"zone_name\":\"" + strName + "\",\"zone_offset\":" + std::to_string(dOffset) + "}" };
      }

      ::pointer < ::geo::geo > new_geo()
      {
         auto pgeo = ::pointer < ::geo::geo >::adopt(new ::geo::geo());
         pgeo->initialize(m_fixture.m_papplication);
         return pgeo;
      }

      std::string file_bytes(const char * pszName)
      {
         std::ifstream stream(m_folder.m_path / pszName, std::ios::binary);
         return std::string(std::istreambuf_iterator < char >(stream), {});
      }

      // The locality file's first number: how many latitudes it holds.
      int64_t locality_latitudes()
      {
         auto str = file_bytes("datetime_departament_LocalityTimeZone.bin");
         int64_t iCount = 0;
         if (str.size() >= 8) std::memcpy(&iCount, str.data(), 8);
         return iCount;
      }

   };


   template < typename PREDICATE >
   bool eventually_zone(PREDICATE predicate)
   {
      for (int i = 0; i < 1500 && !predicate(); i++)
      {
         std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      return predicate();
   }


} // namespace


TEST_F(GeoTimeZoneCache, CoordinatesAreRoundedUpToHundredthsAndAskedOverHttps)
{

   auto pgeo = new_geo();

   struct case_t { double dLat; double dLng; const char * pszQuery; double dKeyLat; double dKeyLng; };

   const case_t cases[] =
   {
      { 48.8566, 2.3522, "lat=48.86&lng=2.36", 48.86, 2.36 },
      { -33.8688, 151.2093, "lat=-33.86&lng=151.21", -33.86, 151.21 },
   };

   int i = 0;

   for (auto & c : cases)
   {

      auto timezone = pgeo->get_locality_time_zone(c.dLat, c.dLng);

      EXPECT_STREQ(timezone.m_strZone.c_str(), "Europe/Paris");

      EXPECT_EQ(timezone.m_dZoneOffset, 1.0);

      ASSERT_EQ(m_service.request_count(), i + 1);

      EXPECT_EQ(m_service.request_line(i), "GET /account/time_zone?" + std::string(c.pszQuery) + " HTTP/1.1");

      ::datetime::time_zone timezoneCached;

      ::geo::longitude_time_zone_map maplng;

      ASSERT_TRUE(pgeo->m_mapLocalityTimeZone.lookup(c.dKeyLat, maplng)) << c.pszQuery;

      EXPECT_TRUE(maplng.lookup(c.dKeyLng, timezoneCached)) << c.pszQuery;

      i++;

   }

   // A plain address is never asked: the answer could be altered on the way.
   m_serverPlain.start();

   set_setting("account_service", m_serverPlain.base_url());

   auto pgeoPlain = new_geo();

   EXPECT_EQ(pgeoPlain->get_locality_time_zone(1.0, 1.0).m_dZoneOffset, -1000.0);

   EXPECT_EQ(m_serverPlain.request_count(), 0);

}


TEST_F(GeoTimeZoneCache, AUsableZoneIsFreshForTenSecondsAndAnythingElseIsAskedAgain)
{

   auto pgeo = new_geo();

   pgeo->get_locality_time_zone(10.0, 20.0);

   pgeo->get_locality_time_zone(10.0, 20.0);

   EXPECT_EQ(m_service.request_count(), 1) << "the second lookup within 10 s";

   // A retrieval time from a file may be anything: one ahead of the clock (set back since)
   // or at the 64-bit ends is no fresh entry.
   struct case_t { const char * pszName; long long iAge; double dOffset; const char * pszZone; int iNewRequests; long long iRetrievedAt = 0; };

   const case_t cases[] =
   {
      { "9 s old", 9, 1.0, "Europe/Paris", 0 },
      { "10 s old", 10, 1.0, "Europe/Paris", 1 },
      { "offset 25", 0, 25.0, "Europe/Paris", 1 },
      { "offset -25", 0, -25.0, "Europe/Paris", 1 },
      { "no name", 0, 1.0, "", 1 },
      { "an hour ahead", -3600, 1.0, "Europe/Paris", 1 },
      { "retrieved at LLONG_MIN", 0, 1.0, "Europe/Paris", 1, LLONG_MIN },
      { "retrieved at LLONG_MAX", 0, 1.0, "Europe/Paris", 1, LLONG_MAX },
   };

   for (auto & c : cases)
   {

      auto & timezone = pgeo->m_mapLocalityTimeZone[10.0][20.0];

      timezone.m_timeRetrieved = c.iRetrievedAt ? c.iRetrievedAt : ::veru::time::now().m_iSecond - c.iAge;

      timezone.m_dZoneOffset = c.dOffset;

      timezone.m_strZone = c.pszZone;

      auto iBefore = m_service.request_count();

      pgeo->get_locality_time_zone(10.0, 20.0);

      EXPECT_EQ(m_service.request_count() - iBefore, c.iNewRequests) << c.pszName;

   }

   // A failed fetch keeps no zone: the next lookup asks again.
   {
      std::lock_guard lock(m_service.m_mutex);
      m_service.m_answerOther = { 404, "", "not here" };
   }

   auto timezoneFailed = pgeo->get_locality_time_zone(30.0, 40.0);

   EXPECT_STREQ(timezoneFailed.m_strZone.c_str(), "");

   EXPECT_EQ(timezoneFailed.m_dZoneOffset, -1000.0);

   auto iBefore = m_service.request_count();

   pgeo->get_locality_time_zone(30.0, 40.0);

   EXPECT_EQ(m_service.request_count(), iBefore + 1);

   ::openweather_city cityNegative;

   cityNegative.m_iId = -1;

   iBefore = m_service.request_count();

   for (auto pcity : { (::openweather_city *) nullptr, &cityNegative })
   {

      auto timezone = pgeo->get_city_time_zone(pcity);

      EXPECT_STREQ(timezone.m_strZone.c_str(), "");

      EXPECT_EQ(timezone.m_dZoneOffset, -1000.0);

      EXPECT_EQ(timezone.m_timeRetrieved, 0);

   }

   EXPECT_EQ(m_service.request_count(), iBefore) << "no request for a null or negative city";

}


TEST_F(GeoTimeZoneCache, ACitysZoneIsItsLocalitysEntryAndBothAreSavedToTheirFiles)
{

   answer_zone("Asia/Kolkata", 5.5);

   ::openweather_city city;

   city.m_iId = 1275339;

   city.m_dLat = 19.0728;

   city.m_dLon = 72.8826;

   {

      auto pgeo = new_geo();

      double dOffset = 0.0;

      EXPECT_STREQ(pgeo->get_city_time_zone_name(&city, dOffset).c_str(), "Asia/Kolkata");

      EXPECT_EQ(dOffset, 5.5);

      ::datetime::time_zone timezoneCity;

      ASSERT_TRUE(pgeo->m_mapCityTimeZone.lookup(city.m_iId, timezoneCity));

      EXPECT_EQ(timezoneCity.m_timeRetrieved, pgeo->m_mapLocalityTimeZone[19.08][72.89].m_timeRetrieved) << "the city copies its locality entry";

      EXPECT_TRUE(eventually_zone([&] { return file_bytes("datetime_departament_cityTimeZone.bin").size() > 0 && file_bytes("datetime_departament_LocalityTimeZone.bin").size() > 0; })) << "the savers wrote both files";

      EXPECT_EQ(m_service.request_count(), 1);

      auto strCity = zone_bytes().put < int64_t >(1).put < int64_t >(1275339).zone("Asia/Kolkata", 5.5, timezoneCity.m_timeRetrieved).m_str;

      EXPECT_EQ(file_bytes("datetime_departament_cityTimeZone.bin"), strCity);

      auto strLocality = zone_bytes().put < int64_t >(1).put(19.08).put < int64_t >(1).put(72.89).zone("Asia/Kolkata", 5.5, timezoneCity.m_timeRetrieved).m_str;

      EXPECT_EQ(file_bytes("datetime_departament_LocalityTimeZone.bin"), strLocality);

   }

   // A new department reads the files back: the entry is still fresh, so nothing is asked.
   // The city file alone answers: its entry needs no locality entry behind it.
   std::filesystem::remove(m_folder.m_path / "datetime_departament_LocalityTimeZone.bin");

   auto pgeo = new_geo();

   double dOffset = 0.0;

   EXPECT_STREQ(pgeo->get_city_time_zone_name(&city, dOffset).c_str(), "Asia/Kolkata");

   EXPECT_EQ(m_service.request_count(), 1);

}


// The first lookups may come from two threads at once: each file is read once, before
// either thread looks into its map, so neither asks for what the files hold.
TEST_F(GeoTimeZoneCache, FirstLookupsFromTwoThreadsWaitForTheFilesReadOnce)
{

   ::openweather_city city;

   city.m_iId = 2988507;

   city.m_dLat = 48.8566;

   city.m_dLon = 2.3522;

   {

      auto pgeo = new_geo();

      pgeo->get_city_time_zone(&city);

      ASSERT_TRUE(eventually_zone([&] { return file_bytes("datetime_departament_cityTimeZone.bin").size() > 0 && file_bytes("datetime_departament_LocalityTimeZone.bin").size() > 0; }));

   }

   auto pgeo = new_geo();

   auto lookup = [&]
   {
      auto timezoneLocality = pgeo->get_locality_time_zone(city.m_dLat, city.m_dLon);
      auto timezoneCity = pgeo->get_city_time_zone(&city);
      return timezoneCity.m_strZone == "Europe/Paris" && timezoneLocality.m_strZone == "Europe/Paris";
   };

   bool bOther = false;

   std::thread thread([&] { bOther = lookup(); });

   EXPECT_TRUE(lookup());

   thread.join();

   EXPECT_TRUE(bOther);

   EXPECT_EQ(m_service.request_count(), 1) << "only the first department asked";

}


// The task system may stop a saver while the department lives on: the saver lets its
// member go, so the next change starts a new one and is written too.
TEST_F(GeoTimeZoneCache, ASaverStoppedFromOutsideIsStartedAgainByTheNextChange)
{

   auto pgeo = new_geo();

   auto latitude_count = [&] { return locality_latitudes(); };

   auto saver = [&]
   {
      ::critical_section_lock lock(&pgeo->m_pmutexTimeZone);
      return pgeo->m_ptaskLocalityTimeZoneSave;
   };

   pgeo->get_locality_time_zone(48.8566, 2.3522);

   ASSERT_TRUE(eventually_zone([&] { return latitude_count() == 1; }));

   auto ptask = saver();

   ASSERT_TRUE(ptask);

   ptask->request_finish();

   EXPECT_TRUE(eventually_zone([&] { return !saver(); }));

   pgeo->get_locality_time_zone(-33.8688, 151.2093);

   EXPECT_TRUE(eventually_zone([&] { return latitude_count() == 2; }));

   EXPECT_TRUE(saver());

}


namespace
{


   // The first save sees another change arrive while it writes the file.
   class changed_while_saving_geo :
      public ::geo::geo
   {
   public:

      std::atomic < int > m_iSaves{ 0 };

      // The saver calls the override: it stops before this part goes, not in the base's end.
      ~changed_while_saving_geo() override
      {

         stop_time_zone_saver(m_ptaskLocalityTimeZoneSave);

      }

      void save_locality_time_zone() override
      {

         if (++m_iSaves == 1)
         {

            ::critical_section_lock lock(&m_pmutexTimeZone);

            set_locality_time_zone_modified();

         }

         ::geo::geo::save_locality_time_zone();

      }

   };


} // namespace


TEST_F(GeoTimeZoneCache, AChangeMadeWhileTheFileIsWrittenIsSavedToo)
{

   auto pgeo = ::pointer < changed_while_saving_geo >::adopt(new changed_while_saving_geo());

   pgeo->initialize(m_fixture.m_papplication);

   pgeo->get_locality_time_zone(48.8566, 2.3522);

   EXPECT_TRUE(eventually_zone([&] { return pgeo->m_iSaves.load() >= 2; })) << "the change during the first save is not lost";

}


namespace
{


   // Counts the saver's calls of the save.
   class save_counting_geo :
      public ::geo::geo
   {
   public:

      std::atomic < int > m_iSaves{ 0 };

      ~save_counting_geo() override
      {

         stop_time_zone_saver(m_ptaskLocalityTimeZoneSave);

      }

      void save_locality_time_zone() override
      {

         ::geo::geo::save_locality_time_zone();

         m_iSaves++;

      }

   };


} // namespace


// A save that cannot write the file (a folder in its place; on Windows, another program
// reading it while it is replaced) keeps the change for the saver's next round.
TEST_F(GeoTimeZoneCache, AChangeWhoseSaveCouldNotWriteTheFileIsSavedInTheNextRound)
{

   auto path = m_folder.m_path / "datetime_departament_LocalityTimeZone.bin";

   struct obstacle_t { const char * pszName; std::function < void() > put; std::function < void() > take; };

   std::ifstream streamHolding;

   const obstacle_t obstacles[] =
   {
      { "a folder", [&] { std::filesystem::remove(path); std::filesystem::create_directory(path); }, [&] { std::filesystem::remove(path); } },
#ifdef _WIN32
      { "a reader", [&] { streamHolding.open(path, std::ios::binary); }, [&] { streamHolding.close(); } },
#endif
   };

   const double daLatitude[] = { -33.8688, 35.6762 };

   auto pgeo = ::pointer < save_counting_geo >::adopt(new save_counting_geo());

   pgeo->initialize(m_fixture.m_papplication);

   pgeo->get_locality_time_zone(48.8566, 2.3522);

   ASSERT_TRUE(eventually_zone([&] { return locality_latitudes() == 1; }));

   int64_t iLatitudes = 1;

   for (auto & obstacle : obstacles)
   {

      ASSERT_TRUE(eventually_zone([&] { return pgeo->m_iSaves.load() >= iLatitudes; }));

      obstacle.put();

      int iSaves = pgeo->m_iSaves.load();

      pgeo->get_locality_time_zone(daLatitude[iLatitudes - 1], 151.2093);

      iLatitudes++;

      ASSERT_TRUE(eventually_zone([&] { return pgeo->m_iSaves.load() > iSaves; })) << obstacle.pszName;

      obstacle.take();

      EXPECT_TRUE(eventually_zone([&] { return locality_latitudes() == iLatitudes; })) << obstacle.pszName;

   }

}


TEST(GeoTimeZoneFile, BothCachesRoundTripAndACutFileKeepsTheEntriesBeforeTheCut)
{

   auto strCity = zone_bytes().put < int64_t >(3)
      .put < int64_t >(1).zone("Europe/Paris", 1.0, 100)
      .put < int64_t >(-2).zone("", -1000.0, 0)
      .put < int64_t >(3).zone("America/Sao_Paulo", -3.0, 1797735600).m_str;

   ::geo::city_time_zone_map mapCity;

   {
      auto pfile = zone_file_of(strCity);
      ::binary_stream stream(pfile);
      ::geo::read_city_time_zones(stream, mapCity);
   }

   ASSERT_EQ(mapCity.get_count(), 3);

   EXPECT_STREQ(mapCity[3].m_strZone.c_str(), "America/Sao_Paulo");

   EXPECT_EQ(mapCity[3].m_timeRetrieved, 1797735600);

   auto pfileWritten = ::pointer < ::memory_file >::adopt(new ::memory_file());

   {
      ::binary_stream stream(pfileWritten);
      ::geo::write_city_time_zones(stream, mapCity);
   }

   EXPECT_EQ(zone_file_bytes(pfileWritten).size(), strCity.size());

   ::geo::city_time_zone_map mapAgain;

   {
      auto strWritten = zone_file_bytes(pfileWritten);
      auto pfile = zone_file_of(strWritten);
      ::binary_stream stream(pfile);
      ::geo::read_city_time_zones(stream, mapAgain);
   }

   EXPECT_EQ(mapAgain.get_count(), 3);

   EXPECT_EQ(mapAgain[-2].m_dZoneOffset, -1000.0);

   // Cut inside the third entry's name, then inside the second's offset.
   struct cut_case_t { size_t iLength; long long iEntries; };

   const cut_case_t cuts[] = { { strCity.size() - 1, 2 }, { 8 + 8 + 13 + 16 + 8 + 1 + 4, 1 }, { 4, 0 } };

   for (auto & c : cuts)
   {

      ::geo::city_time_zone_map mapCut;

      auto strCut = strCity.substr(0, c.iLength);

      auto pfile = zone_file_of(strCut);

      ::binary_stream stream(pfile);

      ::geo::read_city_time_zones(stream, mapCut);

      EXPECT_EQ(mapCut.get_count(), c.iEntries) << c.iLength;

   }

   auto strLocality = zone_bytes().put < int64_t >(2)
      .put(48.86).put < int64_t >(2).put(2.36).zone("Europe/Paris", 1.0, 5).put(2.37).zone("Europe/Paris", 1.0, 6)
      .put(-33.86).put < int64_t >(1).put(151.21).zone("Australia/Sydney", 10.0, 7).m_str;

   ::geo::locality_time_zone_map mapLocality;

   {
      auto pfile = zone_file_of(strLocality);
      ::binary_stream stream(pfile);
      ::geo::read_locality_time_zones(stream, mapLocality);
   }

   ASSERT_EQ(mapLocality.get_count(), 2);

   EXPECT_EQ(mapLocality[48.86].get_count(), 2);

   EXPECT_STREQ(mapLocality[-33.86][151.21].m_strZone.c_str(), "Australia/Sydney");

   auto pfileLocality = ::pointer < ::memory_file >::adopt(new ::memory_file());

   {
      ::binary_stream stream(pfileLocality);
      ::geo::write_locality_time_zones(stream, mapLocality);
   }

   EXPECT_EQ(zone_file_bytes(pfileLocality).size(), strLocality.size());

   ::geo::locality_time_zone_map mapCut;

   {
      auto strCut = strLocality.substr(0, strLocality.size() - 3);
      auto pfile = zone_file_of(strCut);
      ::binary_stream stream(pfile);
      ::geo::read_locality_time_zones(stream, mapCut);
   }

   EXPECT_EQ(mapCut[48.86].get_count(), 2) << "the first latitude whole";

   EXPECT_EQ(mapCut[-33.86].get_count(), 0) << "the cut entry dropped";

}


// Zones and weather are asked through the department's API client ("zv8"): without an
// implementation of it built in, nothing is sent, the zone stays unknown and the weather empty.
TEST_F(GeoTimeZoneCache, TheZoneIsAskedThroughTheDepartmentsApiClient)
{

   auto pgeo = new_geo();

   EXPECT_STREQ(pgeo->m_strImplementation.c_str(), "zv8");

   pgeo->set_api("absent", "", "", ::file::path());

   auto timezoneAbsent = pgeo->fetch_time_zone(48.86, 2.36);

   EXPECT_STREQ(timezoneAbsent.m_strZone.c_str(), "");

   EXPECT_EQ(timezoneAbsent.m_dZoneOffset, -1000.0);

   ::openweather_city city;

   city.m_iId = 42;

   EXPECT_STREQ(pgeo->fetch_city_weather(&city).as_string().c_str(), "");

   EXPECT_EQ(m_service.request_count(), 0);

   EXPECT_FALSE(pgeo->m_papi);

   pgeo->set_api("zv8", "", "", ::file::path());

   auto timezone = pgeo->fetch_time_zone(48.86, 2.36);

   EXPECT_STREQ(timezone.m_strZone.c_str(), "Europe/Paris");

   ASSERT_TRUE(pgeo->m_papi);

   EXPECT_EQ(pgeo->m_papi->m_papiclient, static_cast < ::api_client * >(pgeo.get()));

   ASSERT_EQ(m_service.request_count(), 1);

   EXPECT_EQ(m_service.request_line(0), "GET /account/time_zone?lat=48.86&lng=2.36 HTTP/1.1");

}
