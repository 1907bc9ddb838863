// "Save All values" of the largest drift run (3,000,000 rows, 258 MB): formatted into
// memory only, and written through the save file as the window writes it (whole or not
// at all, flushed to the disk on commit). The argument is the number of formatting
// workers, 0 for one a processor; run under `taskset -c 0,1` for a 2-core machine.
#include <benchmark/benchmark.h>

#include <QDir>

#include "common/ui/file_saving.h"
#include "largest_drift.h"
#include "qt_bench.h"

using namespace zelkor;

namespace {

void BM_FormatAllValues(benchmark::State& bench) {
  const drift::GeneDrift& state = bench::largest_drift_run();
  std::size_t bytes = 0;
  for (auto _ : bench) {
    bytes = 0;
    drift::write_drift_file(
        state, drift::DriftFile::AllValues, 0, '.', [&](std::string_view b) { bytes += b.size(); },
        static_cast<int>(bench.range(0)));
  }
  bench.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_FormatAllValues)->ArgName("workers")->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAllValues(benchmark::State& bench) {
  app();
  const drift::GeneDrift& state = bench::largest_drift_run();
  const QString path = QDir::temp().filePath(QStringLiteral("drift_save_bench_all.txt"));
  SilentDialogs dialogs;
  std::size_t bytes = 0;
  for (auto _ : bench) {
    bytes = 0;
    ui::TextFileWriter writer(path);
    drift::write_drift_file(
        state, drift::DriftFile::AllValues, 0, '.',
        [&](std::string_view b) {
          bytes += b.size();
          writer.write(b);
        },
        static_cast<int>(bench.range(0)));
    if (!writer.commit(dialogs)) bench.SkipWithError("the file could not be written");
  }
  QFile::remove(path);
  bench.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveAllValues)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
