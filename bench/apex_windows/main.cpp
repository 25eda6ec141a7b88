#include <benchmark/benchmark.h>

#include <cstring>


int interprocess_bench_serve();


// The one entry point of apex_windows_bench; "--serve" makes it the far end of the
// interprocess round trips instead.
int main(int argc, char ** argv)
{

   if (argc > 1 && std::strcmp(argv[1], "--serve") == 0)
   {

      return interprocess_bench_serve();

   }

   benchmark::Initialize(&argc, argv);

   benchmark::RunSpecifiedBenchmarks();

   benchmark::Shutdown();

   return 0;

}
