#include "veru/draw2d/parallel_blend.h"
#include "veru/parallel/processor.h"
#include "veru/task_tool/task_tool.h"

#include <benchmark/benchmark.h>

#include <vector>


namespace
{


   constexpr int c_iWidth4k = 3840;
   constexpr int c_iHeight4k = 2160;


   // A 4K half-transparent picture over an opaque one, cut into one share per worker and
   // one for the caller; the tool with no workers is the one-core reference of the same run.
   void parallel_blend_4k(benchmark::State & state, int iWorkers)
   {

      std::vector < unsigned int > uaSource((size_t) c_iWidth4k * c_iHeight4k, 0x80404040u);

      std::vector < unsigned int > uaDestination((size_t) c_iWidth4k * c_iHeight4k, 0xff102030u);

      auto ptasktool = ::pointer < ::task_tool >::adopt(new ::task_tool());

      if (iWorkers > 0)
      {

         ptasktool->start_workers(iWorkers);

      }

      auto job = ::draw2d::packed_row_blend_job(c_iWidth4k, c_iHeight4k, uaDestination.data(), uaSource.data());

      for (auto _ : state)
      {

         ::draw2d::blend_rows_in_parallel(ptasktool, job);

         benchmark::ClobberMemory();

      }

      state.counters["shares"] = ptasktool->worker_count() + 1;

      ptasktool->finalize();

   }


   void ParallelBlendOneCore4k(benchmark::State & state)
   {

      parallel_blend_4k(state, 0);

   }


   void ParallelBlendAllCores4k(benchmark::State & state)
   {

      parallel_blend_4k(state, (int) ::operating_system::processor_count() - 1);

   }


} // namespace


BENCHMARK(ParallelBlendOneCore4k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParallelBlendAllCores4k)->Unit(benchmark::kMillisecond)->UseRealTime();
