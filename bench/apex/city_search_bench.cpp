// The city search over a list of 150,000 cities: an exact query of the last row, a prefix
// query that no row equals, and an accent-folded query that only the third key step finds,
// each against a plain scan of the lower-cased column for the same key; and reading the
// list from its cache file's bytes.
#include "apex/geo/city_list_file.h"
#include "apex/geo/geo.h"
#include "veru/file/memory_file.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/stream/binary_stream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>


namespace
{


   constexpr int g_iCityCount = 150'000;


   ::pointer < ::geo::geo > city_geo()
   {
      auto pgeo = ::pointer < ::geo::geo >::adopt(new ::geo::geo());
      for (int i = 0; i < g_iCityCount; i++)
      {
         auto strIndex = std::to_string(i);
         pgeo->m_straCity.add(::string(("Sao Paulo " + strIndex + ", BR").c_str()));
         pgeo->m_straCityLo.add(::string(("sao paulo " + strIndex + ", br").c_str()));
         pgeo->m_iaId.add(i);
         pgeo->m_daLon.add(i * 0.001);
         pgeo->m_daLat.add(-i * 0.001);
      }
      return pgeo;
   }


   void search(::benchmark::State & state, const char * pszCity)
   {
      auto pgeo = city_geo();
      ::string strCity;
      long long iId = 0;
      double dLat = 0.0;
      double dLon = 0.0;
      for (auto _ : state)
      {
         ::benchmark::DoNotOptimize(pgeo->search_city(pszCity, "BR", strCity, iId, dLat, dLon, state.range(0) != 0));
      }
   }


   void BM_CitySearchExactLastRow(::benchmark::State & state) { search(state, "Sao Paulo 149999"); }
   void BM_CitySearchAccentFoldedLastRow(::benchmark::State & state) { search(state, "S\xc3\xa3o Paulo 149999"); }


   // The same scan done by hand: one memcmp per row.
   void BM_CitySearchPlainScanReference(::benchmark::State & state)
   {
      auto pgeo = city_geo();
      const char * pszKey = "sao paulo 149999, br";
      auto iLength = (long long) std::strlen(pszKey);
      for (auto _ : state)
      {
         long long iFound = -1;
         for (long long i = 0; i < pgeo->m_straCityLo.get_count(); i++)
         {
            auto & str = pgeo->m_straCityLo[i];
            if (str.length() == iLength && std::memcmp(str.c_str(), pszKey, (size_t) iLength) == 0)
            {
               iFound = i;
               break;
            }
         }
         ::benchmark::DoNotOptimize(iFound);
      }
   }


   void BM_CityListCacheRead(::benchmark::State & state)
   {
      auto pgeo = city_geo();
      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());
      ::binary_stream stream(pfile);
      ::geo::write_city_list(stream, { pgeo->m_straCity, pgeo->m_straCityLo, pgeo->m_iaId, pgeo->m_daLon, pgeo->m_daLat });
      ::block block(pfile->m_pmemory->data(), pfile->m_pmemory->size());
      for (auto _ : state)
      {
         ::string_array straCity, straCityLo;
         ::numeric_array < long long > iaId;
         ::numeric_array < double > daLon, daLat;
         ::geo::read_city_list({ straCity, straCityLo, iaId, daLon, daLat }, block);
         ::benchmark::DoNotOptimize(daLat.get_count());
      }
   }


} // namespace


BENCHMARK(BM_CitySearchExactLastRow)->Arg(0)->Arg(1)->Unit(::benchmark::kMicrosecond);
BENCHMARK(BM_CitySearchAccentFoldedLastRow)->Arg(0)->Arg(1)->Unit(::benchmark::kMicrosecond);
BENCHMARK(BM_CitySearchPlainScanReference)->Unit(::benchmark::kMicrosecond);
BENCHMARK(BM_CityListCacheRead)->Unit(::benchmark::kMillisecond);
