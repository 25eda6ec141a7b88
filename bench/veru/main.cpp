#include <benchmark/benchmark.h>


// The one entry point of veru_bench; each area adds its own benchmark files beside this one.
BENCHMARK_MAIN();
