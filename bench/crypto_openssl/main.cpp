#include <benchmark/benchmark.h>


// The one entry point of crypto_openssl_bench; each area adds its own benchmark files beside this one.
BENCHMARK_MAIN();
