// Reading call arguments that repeat one name, against reading the same pairs one to a set, in
// the same run: a repeat joins the name's list at the cost of one pair, not of the whole list.
#include "veru/property/property_set.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>


namespace
{


   std::string repeated_pairs(int iCount)
   {

      std::string str;

      for (int i = 0; i < iCount; i++)
      {

         str += (i ? "&a=" : "a=") + std::to_string(i % 3);

      }

      return str;

   }


   void network_arguments_repeats(benchmark::State & state)
   {

      auto strText = repeated_pairs((int) state.range(0));

      for (auto _ : state)
      {

         ::property_set set;

         set.parse_network_arguments(strText.c_str());

         benchmark::DoNotOptimize(set.get_count());

      }

   }


   void network_arguments_one_pair_each(benchmark::State & state)
   {

      std::vector < std::string > straPair;

      for (int i = 0; i < (int) state.range(0); i++)
      {

         straPair.push_back("a=" + std::to_string(i % 3));

      }

      for (auto _ : state)
      {

         for (auto & strPair : straPair)
         {

            ::property_set set;

            set.parse_network_arguments(strPair.c_str());

            benchmark::DoNotOptimize(set.get_count());

         }

      }

   }


} // namespace


BENCHMARK(network_arguments_repeats)->Arg(10900)->Unit(benchmark::kMillisecond);
BENCHMARK(network_arguments_one_pair_each)->Arg(10900)->Unit(benchmark::kMillisecond);
