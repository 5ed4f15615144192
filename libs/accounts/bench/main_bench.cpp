// The entry point of the library's benchmark program (one for every bench/
// folder of the library).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
