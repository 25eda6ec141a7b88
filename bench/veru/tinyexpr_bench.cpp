#include "veru/tinyexpr/tinyexpr.h"

#include <benchmark/benchmark.h>


namespace
{


   // A typical numeric-field value: parse, fold and evaluate a short formula.
   void bench_interpret_formula(benchmark::State & state)
   {

      for (auto _ : state)
      {

         benchmark::DoNotOptimize(tinyexpr::interpret("2*(3+4)^2 - sqrt 2/pi"));

      }

   }


   void bench_interpret_number(benchmark::State & state)
   {

      for (auto _ : state)
      {

         benchmark::DoNotOptimize(tinyexpr::interpret("1920"));

      }

   }


} // namespace


BENCHMARK(bench_interpret_formula);
BENCHMARK(bench_interpret_number);
