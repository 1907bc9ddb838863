// Drift runs at the largest size the window accepts (1000 populations, 3000
// generations, 10000 individuals): the whole Ok of the window and its phases, the
// simulation, and the gamete-by-gamete loop against the multinomial draw. The paths
// and the all-values file alone: drift_paths_bench.cpp and drift_save_bench.cpp.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWindow>
#include <chrono>
#include <sys/resource.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/ui/dialogs.h"
#include "common/ui/picture_widget.h"
#include "common/workers.h"
#include "forces/gene_drift.h"
#include "forces/ui/drift_window.h"
#include "qt_bench.h"
#include "shell/ui/main_window.h"
#include "shell/ui/workbench.h"

using namespace zelkor;

namespace {

drift::RunSpec largest() {
  drift::RunSpec setup;
  setup.populations = drift::max_populations;
  setup.generations = drift::max_generations;
  setup.individuals = drift::max_individuals;
  setup.p0 = 0.5;
  setup.w = drift::normalise({1, 0.95, 0.9});
  return setup;
}

// One uniform number per gamete, gametes paired in order: the draw the multinomial replaces.
void gamete_loop_run(drift::GeneDrift& state, const drift::RunSpec& setup, UniformSource& random) {
  const int pops = setup.populations, gens = setup.generations, two_n = 2 * setup.individuals;
  state.drift_populations = pops;
  state.drift_generations = gens;
  const std::size_t cells = static_cast<std::size_t>(pops) * (gens + 1);
  state.drift_p.assign(cells, setup.p0);
  state.drift_d.assign(cells, 0);
  state.drift_r.assign(cells, 0);
  std::vector<std::uint8_t> gametes(two_n);
  for (int g = 1; g <= gens; ++g) {
    for (int j = 0; j < pops; ++j) {
      const double q = state.drift_p[state.cell(j, g - 1)];
      const float qf = static_cast<float>(q);
      int a_count = 0, big = 0, small = 0;
      if (q == 1) a_count = two_n, big = two_n / 2;
      if (q != 0 && q != 1) {
        for (int k = 0; k < two_n; ++k) {
          gametes[k] = qf > random.next();
          a_count += gametes[k];
        }
        for (int k = 0; k < two_n; k += 2) {
          big += gametes[k] & gametes[k + 1];
          small += !(gametes[k] | gametes[k + 1]);
        }
      } else if (q == 0) {
        small = two_n / 2;
      }
      const std::size_t at = state.cell(j, g);
      state.drift_p[at] = static_cast<double>(a_count) / two_n;
      state.drift_d[at] = static_cast<float>(big / (two_n / 2.0));
      state.drift_r[at] = static_cast<float>(small / (two_n / 2.0));
    }
  }
}

// The argument is the number of workers; 0 follows the machine.
void BM_DriftLargestRun(benchmark::State& bench) {
  UniformSource random(1);
  drift::GeneDrift state;
  auto setup = largest();
  setup.workers = static_cast<int>(bench.range(0));
  for (auto _ : bench) drift::run_drift(state, setup, random);
  bench.counters["workers"] = setup.workers > 0 ? setup.workers : machine_workers();
  bench.counters["per_population_generation"] = benchmark::Counter(
      3e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DriftLargestRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Arg(1)->Arg(2)->Arg(0);

void BM_SoftSelectionLargestRun(benchmark::State& bench) {
  UniformSource random(2);
  drift::GeneDrift state;
  auto setup = largest();
  setup.mutation = true;
  setup.m = 1e-4;
  setup.v = 1e-4;
  for (auto _ : bench) drift::run_drift_soft_selection(state, setup, random);
}
BENCHMARK(BM_SoftSelectionLargestRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 100 populations x 30 generations x 10000 individuals, both ways; "speedup" is the
// gamete loop's time over the multinomial draw's.
void BM_GameteLoopAgainstMultinomial(benchmark::State& bench) {
  UniformSource random(3);
  drift::GeneDrift state;
  auto setup = largest();
  setup.populations = 100;
  setup.generations = 30;
  setup.workers = 1;  // the draws compared, not the threads
  using clock = std::chrono::steady_clock;
  double literal = 0, multinomial = 0;
  for (auto _ : bench) {
    const auto t0 = clock::now();
    gamete_loop_run(state, setup, random);
    const auto t1 = clock::now();
    drift::run_drift(state, setup, random);
    const auto t2 = clock::now();
    literal += std::chrono::duration<double>(t1 - t0).count();
    multinomial += std::chrono::duration<double>(t2 - t1).count();
  }
  bench.counters["speedup"] = literal / multinomial;
  bench.counters["literal_ns_per_population_generation"] = literal / bench.iterations() / 3000 * 1e9;
  bench.counters["multinomial_ns_per_population_generation"] = multinomial / bench.iterations() / 3000 * 1e9;
}
BENCHMARK(BM_GameteLoopAgainstMultinomial)->Unit(benchmark::kMillisecond)->Iterations(3);

// Counts the paint events of a widget: the progress bar repaints at once on every
// change it shows, so each costs the run a paint of the window's surface.
class PaintCount : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

// Minor page faults so far: of the whole program, or of the calling thread only.
double page_faults(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_minflt);
}

// The Ok of the window at the largest case, as a user presses it again after a first
// Ok; its time is the benchmark's. The first Ok of the fresh window, which also sizes the
// tables, is reported apart: its time, its ratio to a later Ok (the goal is at most 1.5),
// and its page faults, of the program and of the window's thread. Then the Ok's phases
// one by one on the same window: the run with the window's progress bar (and how often
// the bar painted), the paths, the histogram and the labels (in ms, counters).
void BM_DriftLargestOk(benchmark::State& bench) {
  app();
  SilentDialogs dialogs;
  ui::Workbench workbench(&dialogs);
  workbench.main_window().showMaximized();
  auto* window = static_cast<ui::DriftWindow*>(workbench.main_window().open_tool(QStringLiteral("frm_drift")));
  // Painting happens only once the frame is on the screen.
  while (!workbench.main_window().windowHandle()->isExposed()) QApplication::processEvents();
  const drift::RunSpec setup = largest();
  const std::pair<const char*, int> boxes[] = {{"txt_population", setup.populations},
                                               {"txt_generation", setup.generations},
                                               {"txt_size", setup.individuals}};
  for (const auto& [name, value] : boxes) window->findChild<QLineEdit*>(name)->setText(QString::number(value));
  window->findChild<QLineEdit*>("txt_frequency")->setText(QStringLiteral("0.5"));
  QApplication::processEvents();

  auto* paths = window->findChild<ui::PictureWidget*>("pct_drift");
  auto* histogram = window->findChild<ui::PictureWidget*>("pct_aux2");
  auto* bar = window->findChild<QProgressBar*>("pgb_drift");
  auto* fixed = window->findChild<QLabel*>("lbl_fixed");
  auto* lost = window->findChild<QLabel*>("lbl_lost");
  drift::GeneDrift& state = workbench.context().module<drift::GeneDrift>();
  UniformSource random(5);
  PaintCount bar_paints;
  bar->installEventFilter(&bar_paints);

  using clock = std::chrono::steady_clock;
  auto ms_since = [](clock::time_point t) { return std::chrono::duration<double, std::milli>(clock::now() - t).count(); };
  const double faults = page_faults(RUSAGE_SELF), window_faults = page_faults(RUSAGE_THREAD);
  auto t = clock::now();
  window->ok();
  const double first_ok_ms = ms_since(t);
  bench.counters["first_ok_ms"] = first_ok_ms;
  bench.counters["first_ok_faults"] = page_faults(RUSAGE_SELF) - faults;
  bench.counters["first_ok_window_faults"] = page_faults(RUSAGE_THREAD) - window_faults;
  QApplication::processEvents();

  double ok_ms = 0, run_ms = 0, paths_ms = 0, histogram_ms = 0, labels_ms = 0, run_paints = 0;
  for (auto _ : bench) {
    t = clock::now();
    window->ok();
    const double one_ok_ms = ms_since(t);
    ok_ms += one_ok_ms;
    bench.SetIterationTime(one_ok_ms / 1000);
    QApplication::processEvents();

    bar->setValue(0);
    const int paints_before = bar_paints.paints;
    t = clock::now();
    drift::run_drift(state, setup, random, [bar](int g) { bar->setValue(g); });
    run_ms += ms_since(t);
    run_paints += bar_paints.paints - paints_before;
    t = clock::now();
    drift::plot_drift_paths(*paths, state, drift::generation_step(setup.generations));
    paths_ms += ms_since(t);
    t = clock::now();
    drift::plot_final_histogram(*histogram, state);
    histogram_ms += ms_since(t);
    t = clock::now();
    fixed->setText(QString::number(state.drift_fixed));
    lost->setText(QString::number(state.drift_lost));
    labels_ms += ms_since(t);
    QApplication::processEvents();
  }
  const auto mean = benchmark::Counter::kAvgIterations;
  bench.counters["first_over_later"] = first_ok_ms / (ok_ms / static_cast<double>(bench.iterations()));
  bench.counters["run_ms"] = benchmark::Counter(run_ms, mean);
  bench.counters["bar_paints"] = benchmark::Counter(run_paints, mean);
  bench.counters["paths_ms"] = benchmark::Counter(paths_ms, mean);
  bench.counters["histogram_ms"] = benchmark::Counter(histogram_ms, mean);
  bench.counters["labels_ms"] = benchmark::Counter(labels_ms, mean);
  bench.counters["workers"] = machine_workers();
}
BENCHMARK(BM_DriftLargestOk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
