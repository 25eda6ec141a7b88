#include "veru/collection/numeric_array.h"
#include "veru/collection/pair_map.h"
#include "veru/string/string.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>


namespace
{


   std::vector < std::string > standard_keys(long long c, const char * pszPrefix)
   {

      std::vector < std::string > keys;

      keys.reserve((size_t) c);

      for (long long i = 0; i < c; i++)
      {

         keys.push_back(pszPrefix + std::to_string(i));

      }

      return keys;

   }


   std::vector < ::string > framework_keys(const std::vector < std::string > & keys)
   {

      std::vector < ::string > strings;

      strings.reserve(keys.size());

      for (auto & key : keys)
      {

         strings.emplace_back(key.c_str());

      }

      return strings;

   }


   void BM_Array_Append(benchmark::State & state)
   {

      for (auto _ : state)
      {

         ::numeric_array < long long > a;

         for (long long i = 0; i < state.range(0); i++)
         {

            a.add(i);

         }

         benchmark::DoNotOptimize(a.m_begin);

      }

   }


   void BM_Vector_Append(benchmark::State & state)
   {

      for (auto _ : state)
      {

         std::vector < long long > a;

         for (long long i = 0; i < state.range(0); i++)
         {

            a.push_back(i);

         }

         benchmark::DoNotOptimize(a.data());

      }

   }


   void BM_Array_IndexedSum(benchmark::State & state)
   {

      ::numeric_array < long long > a;

      for (long long i = 0; i < state.range(0); i++)
      {

         a.add(i);

      }

      for (auto _ : state)
      {

         long long iSum = 0;

         for (long long i = 0; i < a.get_count(); i++)
         {

            iSum += a[i];

         }

         benchmark::DoNotOptimize(iSum);

      }

   }


   void BM_Vector_IndexedSum(benchmark::State & state)
   {

      std::vector < long long > a;

      for (long long i = 0; i < state.range(0); i++)
      {

         a.push_back(i);

      }

      for (auto _ : state)
      {

         long long iSum = 0;

         for (size_t i = 0; i < a.size(); i++)
         {

            iSum += a[i];

         }

         benchmark::DoNotOptimize(iSum);

      }

   }


   // The framework's owners size a big table once, before filling it (the factory table: 16189).
   template < typename MAP >
   void size_for(MAP & map, long long c)
   {

      map.init_hash_table((unsigned int) (c < 17 ? 17 : c | 1));

   }


   void BM_PairMap_IntInsert(benchmark::State & state)
   {

      for (auto _ : state)
      {

         ::pair_map < long long, long long > map;

         size_for(map, state.range(0));

         for (long long i = 0; i < state.range(0); i++)
         {

            map[i * 7919] = i;

         }

         benchmark::DoNotOptimize(map.m_begin);

      }

   }


   void BM_UnorderedMap_IntInsert(benchmark::State & state)
   {

      for (auto _ : state)
      {

         std::unordered_map < long long, long long > map;

         map.reserve((size_t) state.range(0));

         for (long long i = 0; i < state.range(0); i++)
         {

            map[i * 7919] = i;

         }

         benchmark::DoNotOptimize(map.size());

      }

   }


   // iOffset 0 looks up present keys; an offset past the keys looks up absent ones.
   void BM_PairMap_IntLookup(benchmark::State & state, long long iOffset)
   {

      ::pair_map < long long, long long > map;

      size_for(map, state.range(0));

      for (long long i = 0; i < state.range(0); i++)
      {

         map[i * 7919] = i;

      }

      for (auto _ : state)
      {

         long long iFound = 0;

         for (long long i = 0; i < state.range(0); i++)
         {

            iFound += map.find_node(i * 7919 + iOffset) != nullptr;

         }

         benchmark::DoNotOptimize(iFound);

      }

   }


   void BM_UnorderedMap_IntLookup(benchmark::State & state, long long iOffset)
   {

      std::unordered_map < long long, long long > map;

      map.reserve((size_t) state.range(0));

      for (long long i = 0; i < state.range(0); i++)
      {

         map[i * 7919] = i;

      }

      for (auto _ : state)
      {

         long long iFound = 0;

         for (long long i = 0; i < state.range(0); i++)
         {

            iFound += map.find(i * 7919 + iOffset) != map.end();

         }

         benchmark::DoNotOptimize(iFound);

      }

   }


   void BM_PairMap_StringInsert(benchmark::State & state)
   {

      auto keys = framework_keys(standard_keys(state.range(0), "key"));

      for (auto _ : state)
      {

         ::pair_map < ::string, long long > map;

         size_for(map, state.range(0));

         for (auto & key : keys)
         {

            map[key] = 1;

         }

         benchmark::DoNotOptimize(map.m_begin);

      }

   }


   void BM_UnorderedMap_StringInsert(benchmark::State & state)
   {

      auto keys = standard_keys(state.range(0), "key");

      for (auto _ : state)
      {

         std::unordered_map < std::string, long long > map;

         map.reserve(keys.size());

         for (auto & key : keys)
         {

            map[key] = 1;

         }

         benchmark::DoNotOptimize(map.size());

      }

   }


   void BM_PairMap_StringLookup(benchmark::State & state, const char * pszPrefix)
   {

      auto keys = framework_keys(standard_keys(state.range(0), "key"));

      auto probes = framework_keys(standard_keys(state.range(0), pszPrefix));

      ::pair_map < ::string, long long > map;

      size_for(map, state.range(0));

      for (auto & key : keys)
      {

         map[key] = 1;

      }

      for (auto _ : state)
      {

         long long iFound = 0;

         for (auto & probe : probes)
         {

            iFound += map.find_node(probe) != nullptr;

         }

         benchmark::DoNotOptimize(iFound);

      }

   }


   void BM_UnorderedMap_StringLookup(benchmark::State & state, const char * pszPrefix)
   {

      auto keys = standard_keys(state.range(0), "key");

      auto probes = standard_keys(state.range(0), pszPrefix);

      std::unordered_map < std::string, long long > map;

      map.reserve(keys.size());

      for (auto & key : keys)
      {

         map[key] = 1;

      }

      for (auto _ : state)
      {

         long long iFound = 0;

         for (auto & probe : probes)
         {

            iFound += map.find(probe) != map.end();

         }

         benchmark::DoNotOptimize(iFound);

      }

   }


} // namespace


BENCHMARK(BM_Array_Append)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Vector_Append)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Array_IndexedSum)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Vector_IndexedSum)->Arg(1000)->Arg(1000000);

BENCHMARK(BM_PairMap_IntInsert)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_UnorderedMap_IntInsert)->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_PairMap_IntLookup, hit, 0)->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_UnorderedMap_IntLookup, hit, 0)->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_PairMap_IntLookup, miss, 1)->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_UnorderedMap_IntLookup, miss, 1)->Arg(1000)->Arg(1000000);

BENCHMARK(BM_PairMap_StringInsert)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_UnorderedMap_StringInsert)->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_PairMap_StringLookup, hit, "key")->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_UnorderedMap_StringLookup, hit, "key")->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_PairMap_StringLookup, miss, "absent")->Arg(1000)->Arg(1000000);
BENCHMARK_CAPTURE(BM_UnorderedMap_StringLookup, miss, "absent")->Arg(1000)->Arg(1000000);
