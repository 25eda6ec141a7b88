#include "roaming_folder_system.h"
#include "../system/apex_system_fixture.h"
#include "../../veru/file/temporary_folder.h"
#include "../../veru/platform/loopback_http_server.h"
#include "../../veru/trace/trace_test_support.h"

#include "apex/geo/city_key.h"
#include "apex/geo/city_list_file.h"
#include "apex/geo/geo.h"
#include "apex/geo/openweather_city.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/memory/block.h"
#include "veru/message_box/message_box.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


namespace
{


   struct city_row
   {

      std::string m_strName;
      std::string m_strCountry;
      long long m_iId;
      double m_dLon;
      double m_dLat;

      std::string label() const { return m_strName + ", " + m_strCountry; }

   };


   std::string lowered(std::string str)
   {
      for (auto & ch : str)
      {
         ch = ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch;
      }
      return str;
   }


   // The file format written here on its own: 64-bit counts, one-byte string lengths (the
   // texts are short), 64-bit integers and doubles, little-endian.
   class cache_bytes
   {
   public:

      std::string m_str;

      template < typename T >
      void put(T t) { m_str.append((const char *) &t, sizeof(t)); }

      void texts(const std::vector < std::string > & stra, long long iCount = -1)
      {
         put < int64_t >(iCount < 0 ? (int64_t) stra.size() : iCount);
         for (auto & str : stra)
         {
            m_str += (char) str.size();
            m_str += str;
         }
      }

      template < typename T >
      void numbers(const std::vector < T > & a, long long iCount = -1)
      {
         put < int64_t >(iCount < 0 ? (int64_t) a.size() : iCount);
         for (auto t : a)
         {
            put(t);
         }
      }

   };


   std::string cache_of(const std::vector < city_row > & rowa)
   {
      cache_bytes bytes;
      std::vector < std::string > straCity, straCityLo;
      std::vector < long long > iaId;
      std::vector < double > daLon, daLat;
      for (auto & row : rowa)
      {
         straCity.push_back(row.label());
         straCityLo.push_back(lowered(row.label()));
         iaId.push_back(row.m_iId);
         daLon.push_back(row.m_dLon);
         daLat.push_back(row.m_dLat);
      }
      bytes.texts(straCity);
      bytes.texts(straCityLo);
      bytes.numbers(iaId);
      bytes.numbers(daLon);
      bytes.numbers(daLat);
      return bytes.m_str;
   }


   std::string city_list_text(const std::vector < city_row > & rowa)
   {
      std::string str;
      for (auto & row : rowa)
      {
         char sz[512];
         snprintf(sz, sizeof(sz), "{\"_id\":%lld,\"name\":\"%s\",\"country\":\"%s\",\"coord\":{\"lon\":%.17g,\"lat\":%.17g}}\r\n",
            row.m_iId, row.m_strName.c_str(), row.m_strCountry.c_str(), row.m_dLon, row.m_dLat);
         str += sz;
      }
      return str;
   }


   std::vector < city_row > numbered_rows(int iCount)
   {
      std::vector < city_row > rowa;
      for (int i = 0; i < iCount; i++)
      {
         rowa.push_back({ "City " + std::to_string(i), "ZZ", 1000 + i, i * 0.5, -i * 0.25 });
      }
      return rowa;
   }


   // "Paris, FRX" comes first, so that an equal row found only by prefix would show.
   const std::vector < city_row > g_rowaSearch =
   {
      { "Paris", "FRX", 2988000, 2.0, 48.0 },
      { "Paris", "FR", 2988507, 2.3488, 48.8534 },
      { "Paris", "US", 4717560, -95.5555, 33.6609 },
      { "Sao Paulo", "BR", 3448439, -46.6361, -23.5475 },
      { "Sao Paulo, SP", "BR", 3448440, -46.64, -23.55 },
      { "Koeln", "DE", 2886242, 6.95, 50.93 },
      { "Cologne", "FR", 3024764, 0.98, 43.72 },
      { "Washington, D. C.", "US", 4140963, -77.03, 38.89 },
      { "Saint Louis", "US", 4407066, -90.19, 38.62 },
      { "Santantioco", "IT", 2523011, 8.45, 39.06 },
   };


   // A department of a test application whose per-user data folder is the test's and whose
   // framework service is a server on 127.0.0.1.
   class GeoCityList :
      public ::testing::Test
   {
   public:

      // Counts the query searches, to tell an answer from the query cache.
      class counting_geo :
         public ::geo::geo
      {
      public:

         int m_iQuerySearches = 0;

         long long search_city_query(const ::scoped_string & scopedstrQuery, ::string & strCity, long long & iId, double & dLat, double & dLon) override
         {
            m_iQuerySearches++;
            return ::geo::geo::search_city_query(scopedstrQuery, strCity, iId, dLat, dLon);
         }

      };

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_geo_city_list" };
      ::loopback_test::loopback_http_server m_service;
      ::pointer < ::geo_test::roaming_folder_system > m_pdirectorysystem;

      void SetUp() override
      {
         m_pdirectorysystem = ::geo_test::use_roaming_folder(m_fixture, m_folder.m_path);
         m_fixture.m_papplication->properties().set_property("framework_service", ::payload(::string(m_service.base_url().c_str())));
         m_service.start();
      }

      void TearDown() override
      {
         posted_message_boxes();
         m_fixture.m_papplication->m_pcontext = nullptr;
      }

      // The boxes posted to the application, taken out of its queue: no task runs it here, so
      // each box lets go of the realization it made.
      std::vector < ::pointer < ::message_box > > posted_message_boxes()
      {
         std::vector < ::pointer < ::message_box > > boxa;
         ::function < void() > procedure;
         while (m_fixture.m_papplication->m_procedurea.pop_head(procedure))
         {
            if (auto pmessagebox = dynamic_cast < ::message_box * >(procedure.get_callable()))
            {
               pmessagebox->release_realization();
               boxa.push_back(pmessagebox);
            }
         }
         return boxa;
      }

      ::pointer < counting_geo > new_geo()
      {
         auto pgeo = ::pointer < counting_geo >::adopt(new counting_geo());
         pgeo->initialize(m_fixture.m_papplication);
         return pgeo;
      }

      void serve(const std::vector < city_row > & rowa)
      {
         std::lock_guard lock(m_service.m_mutex);
         m_service.m_mapAnswer["/city-list.json"] = { 200, "Content-Type: text/plain\r\n", city_list_text(rowa) };
      }

      std::filesystem::path cache_path() const
      {
         return m_folder.m_path / "weather.bin";
      }

      void write_cache(const std::string & str)
      {
         std::ofstream stream(cache_path(), std::ios::binary);
         stream << str;
      }

      std::string read_cache() const
      {
         std::ifstream stream(cache_path(), std::ios::binary);
         return std::string(std::istreambuf_iterator < char >(stream), {});
      }

      // The label and row that a query finds, "" and -1 when none.
      static std::pair < std::string, long long > found(::geo::geo * pgeo, const char * pszQuery)
      {
         auto pcity = pgeo->find_openweather_city(pszQuery);
         return pcity ? std::pair(std::string(pcity->m_strCity.c_str()), pcity->m_iIndex) : std::pair(std::string(), -1LL);
      }

   };


} // namespace


TEST(GeoCityKey, SearchKeysAreRewrittenLowerCasedAndThenFreedOfApostrophesOrOfStAndAccents)
{

   struct case_t { const char * m_pszCity; const char * m_pszCountry; const char * m_pszKey; const char * m_pszApostrophe; const char * m_pszSaint; };

   const case_t casea[] =
   {
      { "Cologne", "DE", "koeln, de", "koeln, de", "koeln, de" },
      { "cologne", "de", "koeln, de", "koeln, de", "koeln, de" },
      { "Cologne", "FR", "cologne, fr", "cologne, fr", "cologne, fr" },
      { "Washington DC", "US", "washington, d. c., us", "washington, d. c., us", "washington, d. c., us" },
      { "Washington DC", "", "washington, d. c., ", "washington, d. c., ", "washington, d. c., " },
      { "St. Louis", "US", "st. louis, us", "st. louis, us", "saint louis, us" },
      { "Sant'Antioco", "IT", "sant'antioco, it", "santantioco, it", "sant'antioco, it" },
      { "S\xc3\xa3o Paulo", "BR", "s\xc3\xa3o paulo, br", "s\xc3\xa3o paulo, br", "sao paulo, br" },
   };

   for (auto & c : casea)
   {

      auto strKey = ::geo::city_search_key(c.m_pszCity, c.m_pszCountry);

      EXPECT_EQ(std::string(strKey.c_str()), c.m_pszKey) << c.m_pszCity;

      EXPECT_EQ(std::string(::geo::without_apostrophes(strKey).c_str()), c.m_pszApostrophe) << c.m_pszCity;

      EXPECT_EQ(std::string(::geo::saint_unaccented_key(strKey).c_str()), c.m_pszSaint) << c.m_pszCity;

   }

}


TEST(GeoCityListFile, ACountBeyondTheBytesLeftIsDamageThatNothingIsAllocatedFor)
{

   struct case_t { const char * m_pszName; std::string m_strBytes; long long m_iCities; long long m_iIds; };

   cache_bytes bytesTexts;
   bytesTexts.texts({ "A, B", "C, D" }, 1LL << 60);

   cache_bytes bytesNumbers;
   bytesNumbers.texts({ "A, B", "C, D" });
   bytesNumbers.texts({ "a, b", "c, d" });
   bytesNumbers.numbers(std::vector < long long >{ 1, 2 }, 1LL << 59);

   // Eleven texts announced in ten bytes: damage. Seven could be there, and a short read
   // keeps the two that are.
   cache_bytes bytesEleven;
   bytesEleven.texts({ "A, B", "C, D" }, 11);
   cache_bytes bytesSeven;
   bytesSeven.texts({ "A, B", "C, D" }, 7);

   const case_t casea[] =
   {
      { "texts", bytesTexts.m_str, 0, 0 },
      { "numbers", bytesNumbers.m_str, 2, 0 },
      { "eleven", bytesEleven.m_str, 0, 0 },
      { "seven", bytesSeven.m_str, 2, 0 },
   };

   for (auto & c : casea)
   {

      ::string_array straCity, straCityLo;
      ::numeric_array < long long > iaId;
      ::numeric_array < double > daLon, daLat;

      EXPECT_NO_THROW(::geo::read_city_list({ straCity, straCityLo, iaId, daLon, daLat }, ::block(c.m_strBytes.data(), (memsize) c.m_strBytes.size()))) << c.m_pszName;

      EXPECT_EQ(straCity.get_count(), c.m_iCities) << c.m_pszName;

      EXPECT_EQ(iaId.get_count(), c.m_iIds) << c.m_pszName;

   }

}


TEST_F(GeoCityList, QueriesFindTheirRowsByEqualityFirstThenByPrefixThroughEveryKeyStep)
{

   serve(g_rowaSearch);

   auto pgeo = new_geo();

   struct case_t { const char * m_pszQuery; const char * m_pszCity; long long m_iRow; };

   const case_t casea[] =
   {
      { "Paris", "Paris, FRX", 0 },
      { "Paris, FR", "Paris, FR", 1 },
      { "Paris, US", "Paris, US", 2 },
      { "Paris, F", "Paris, FRX", 0 },
      { "Paris, U", "Paris, US", 2 },
      // The longer city split is tried first.
      { "Sao Paulo, SP, BR", "Sao Paulo, SP, BR", 4 },
      { " Sao Paulo ,  BR ", "Sao Paulo, BR", 3 },
      { "Cologne, DE", "Koeln, DE", 5 },
      { "Cologne, FR", "Cologne, FR", 6 },
      { "Washington DC, US", "Washington, D. C., US", 7 },
      { "St. Louis, US", "Saint Louis, US", 8 },
      { "Sant'Antioco, IT", "Santantioco, IT", 9 },
      { "S\xc3\xa3o Paulo, BR", "Sao Paulo, BR", 3 },
      { "Nowhere, XX", "", -1 },
      { "Paris, FRA", "", -1 },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(found(pgeo, c.m_pszQuery), std::pair(std::string(c.m_pszCity), c.m_iRow)) << c.m_pszQuery;

   }

   auto pcity = pgeo->find_openweather_city("Sao Paulo, BR");

   ASSERT_NE(pcity, nullptr);

   EXPECT_EQ(pcity->m_iId, 3448439);

   EXPECT_DOUBLE_EQ(pcity->m_dLon, -46.6361);

   EXPECT_DOUBLE_EQ(pcity->m_dLat, -23.5475);

   EXPECT_TRUE(pcity->m_strName.is_empty());

   EXPECT_EQ(m_service.request_count(), 1);

}


TEST_F(GeoCityList, AFoundQueryIsAnsweredWithItsRecordAndAFailedOneIsSearchedAgain)
{

   serve(g_rowaSearch);

   auto pgeo = new_geo();

   auto pcity = pgeo->find_openweather_city("Paris, US");

   ASSERT_NE(pcity, nullptr);

   EXPECT_EQ(pgeo->find_openweather_city("Paris, US"), pcity);

   EXPECT_EQ(pgeo->m_iQuerySearches, 1);

   EXPECT_EQ(pgeo->find_openweather_city("Nowhere, XX"), nullptr);

   EXPECT_EQ(pgeo->find_openweather_city("Nowhere, XX"), nullptr);

   EXPECT_EQ(pgeo->m_iQuerySearches, 3);

}


TEST_F(GeoCityList, AQueryOfCommasAndBlanksFindsNothingWithoutLoadingTheList)
{

   serve(g_rowaSearch);

   auto pgeo = new_geo();

   EXPECT_EQ(pgeo->find_openweather_city(",  , "), nullptr);

   EXPECT_EQ(pgeo->find_openweather_city(""), nullptr);

   EXPECT_EQ(pgeo->m_straCity.get_count(), 0);

   EXPECT_EQ(m_service.request_count(), 0);

}


TEST_F(GeoCityList, ADownloadedListIsCachedByteForByteAndReadBackWithoutARequest)
{

   auto rowa = numbered_rows(3);

   rowa.push_back({ std::string(300, 'x'), "YY", -7, 1e-300, -180.0 });

   serve(rowa);

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   {

      auto pgeo = new_geo();

      pgeo->defer_check_openweather_city_list();

      EXPECT_EQ(pgeo->m_straCity.get_count(), 4);

   }

   // The 300-byte label takes the three-byte compact length.
   std::string strLong(300, 'x');

   auto strExpected = cache_of(numbered_rows(3));

   EXPECT_EQ(read_cache().size(), strExpected.size() + 2 * (3 + 300 + 4) + 3 * 8);

   auto strCache = read_cache();

   EXPECT_NE(strCache.find(std::string("\xff\x30\x01", 3) + strLong + ", YY"), std::string::npos);

   EXPECT_EQ(tracer.count_containing("dump: "), 0);

   auto pgeo = new_geo();

   EXPECT_EQ(found(pgeo, "City 2, ZZ"), std::pair(std::string("City 2, ZZ"), 2LL));

   EXPECT_EQ(m_service.request_count(), 1);

   EXPECT_EQ(pgeo->m_iaId[3], -7);

   EXPECT_EQ(pgeo->m_daLon[3], 1e-300);

   EXPECT_EQ(pgeo->m_daLat[3], -180.0);

}


TEST_F(GeoCityList, AListWrittenByTheTestsOwnWriterIsReadAndWrittenBackTheSame)
{

   serve(numbered_rows(5));

   auto pgeo = new_geo();

   pgeo->defer_check_openweather_city_list();

   EXPECT_EQ(read_cache(), cache_of(numbered_rows(5)));

}


TEST_F(GeoCityList, AListOfMoreThanTwentyRowsFromTheCacheDumpsItsFirstTwenty)
{

   struct case_t { int m_iRows; int m_iDumps; };

   const case_t casea[] = { { 21, 20 }, { 20, 0 }, { 40, 20 } };

   for (auto & c : casea)
   {

      write_cache(cache_of(numbered_rows(c.m_iRows)));

      ::trace_test::recording_tracer tracer;

      ::trace_test::system_tracer_scope scope(&tracer);

      auto pgeo = new_geo();

      pgeo->defer_check_openweather_city_list();

      EXPECT_EQ(pgeo->m_straCity.get_count(), c.m_iRows);

      EXPECT_EQ(tracer.count_containing("dump: "), c.m_iDumps) << c.m_iRows;

      if (c.m_iDumps > 0)
      {

         EXPECT_EQ(tracer.count_containing("dump: City 19, ZZ, city 19, zz, 1019, 9.500000, -4.750000\n"), 1);

         EXPECT_EQ(tracer.count_containing("dump: City 20,"), 0);

      }

   }

   EXPECT_EQ(m_service.request_count(), 0);

}


TEST_F(GeoCityList, ADamagedCacheIsErasedAndTheListDownloadedAgain)
{

   auto rowaGood = numbered_rows(2);

   auto strGood = cache_of(rowaGood);

   cache_bytes bytesUneven;
   bytesUneven.texts({ "A, B", "C, D" });
   bytesUneven.texts({ "a, b", "c, d" });
   bytesUneven.numbers(std::vector < long long >{ 1 });
   bytesUneven.numbers(std::vector < double >{ 1.0, 2.0 });
   bytesUneven.numbers(std::vector < double >{ 1.0, 2.0 });

   // A count no file of this size can hold: read as damage, not allocated.
   cache_bytes bytesEnormous;
   bytesEnormous.texts({ "A, B", "C, D" }, 1LL << 60);

   cache_bytes bytesEnormousNumbers;
   bytesEnormousNumbers.texts({ "A, B", "C, D" });
   bytesEnormousNumbers.texts({ "a, b", "c, d" });
   bytesEnormousNumbers.numbers(std::vector < long long >{ 1, 2 }, (1LL << 62) / 8);

   const std::string straCache[] =
   {
      bytesUneven.m_str,
      cache_of(numbered_rows(1)),
      bytesEnormous.m_str,
      bytesEnormousNumbers.m_str,
      strGood.substr(0, strGood.size() - 3),
      std::string(),
   };

   serve(numbered_rows(6));

   int iRequests = 0;

   for (auto & strCache : straCache)
   {

      write_cache(strCache);

      auto pgeo = new_geo();

      pgeo->defer_check_openweather_city_list();

      EXPECT_EQ(pgeo->m_straCity.get_count(), 6) << strCache.size();

      EXPECT_EQ(m_service.request_count(), ++iRequests) << strCache.size();

      EXPECT_EQ(read_cache(), cache_of(numbered_rows(6))) << strCache.size();

   }

}


TEST_F(GeoCityList, AListOfOneRowCountsAsNoneAndIsDownloadedAgainNextTime)
{

   serve(numbered_rows(1));

   auto pgeo = new_geo();

   pgeo->defer_check_openweather_city_list();

   EXPECT_EQ(m_service.request_count(), 1);

   pgeo->defer_check_openweather_city_list();

   EXPECT_EQ(m_service.request_count(), 2);

   EXPECT_EQ(found(pgeo, "City 0, ZZ").second, -1);

}


TEST_F(GeoCityList, AFailedDownloadStageIsReportedInAMessageBoxPostedToTheApplication)
{

   serve(numbered_rows(3));

   // A folder where the cache file belongs: the downloaded list cannot be written.
   std::filesystem::create_directories(cache_path());

   auto pgeo = new_geo();

   pgeo->defer_check_openweather_city_list();

   EXPECT_EQ(pgeo->m_straCity.get_count(), 3) << "the list stays as far as it got";

   std::vector < ::pointer < ::message_box > > boxa;

   for (auto & pmessagebox : posted_message_boxes())
   {

      if (std::string(pmessagebox->m_strDetails.c_str()).find("geo::defer_check_openweather_city_list") != std::string::npos)
      {

         boxa.push_back(pmessagebox);

      }

   }

   ASSERT_EQ(boxa.size(), 1u) << "posted, not shown on the searching thread";

   EXPECT_FALSE(boxa[0]->m_strMessage.is_empty()) << "the exception's message";

}


// Lookups come from any thread: the query cache is read and filled under its lock, so
// threads asking at once share one record per found query and lose no entry.
TEST_F(GeoCityList, LookupsFromSeveralThreadsShareOneRecordPerQuery)
{

   serve(g_rowaSearch);

   auto pgeo = ::pointer < ::geo::geo >::adopt(new ::geo::geo());

   pgeo->initialize(m_fixture.m_papplication);

   ASSERT_NE(pgeo->find_openweather_city("Koeln, DE"), nullptr) << "the list is loaded first";

   std::vector < std::string > straQuery = { "Paris, FR", "Paris, US", "Sao Paulo, BR", "Cologne, FR" };

   for (int i = 0; i < 300; i++)
   {
      straQuery.push_back("Nowhere " + std::to_string(i) + ", XX");
   }

   constexpr int THREADS = 4;

   std::vector < std::vector < ::openweather_city * > > answera(THREADS);

   std::vector < std::thread > threada;

   for (int iThread = 0; iThread < THREADS; iThread++)
   {
      threada.emplace_back([&, iThread]
      {
         for (auto & strQuery : straQuery)
         {
            answera[iThread].push_back(pgeo->find_openweather_city(strQuery.c_str()));
         }
      });
   }

   for (auto & thread : threada)
   {
      thread.join();
   }

   for (size_t i = 0; i < straQuery.size(); i++)
   {
      for (int iThread = 1; iThread < THREADS; iThread++)
      {
         EXPECT_EQ(answera[iThread][i], answera[0][i]) << straQuery[i];
      }
   }

   for (size_t i = 0; i < 4; i++)
   {
      EXPECT_NE(answera[0][i], nullptr) << straQuery[i];
   }

   EXPECT_EQ(pgeo->m_mapCity.get_count(), (long long) straQuery.size() + 1);

}
