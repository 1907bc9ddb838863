// The main of every benchmark program: Google Benchmark's own, then the application
// object a benchmark made is ended while Qt's statics still stand.
#include <benchmark/benchmark.h>

#include "qt_app.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zelkor::end_app();
  return 0;
}
