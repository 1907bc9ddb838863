// The longest Starts of the Markov window: the largest chain (141 states) over the most
// generations a Start allows, six Starts in a row from the middle state, as a user
// pressing Start again and again. The later Starts run on a nearly absorbed chain; each
// should take at most 0.2 s, and the whole Start with its grid and chart under 0.3 s.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "common/ui/app_context.h"
#include "forces/markov.h"
#include "forces/ui/markov_window.h"
#include "qt_bench.h"

using namespace zelkor;

namespace {

constexpr int states = 141;
constexpr int middle = 70;

// The vector before the Start numbered `start` (1 .. 6).
std::vector<double> before_start(const markov::TransitionMatrix& t, int start) {
  std::vector<double> v = markov::start_vector(states, middle);
  for (int i = 1; i < start; ++i) markov::advance(t, v, markov::max_step_generations);
  return v;
}

void BM_SuccessiveLongestStarts(benchmark::State& bench) {
  const markov::TransitionMatrix t(states);
  const std::vector<double> from = before_start(t, static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    std::vector<double> v = from;
    markov::advance(t, v, markov::max_step_generations);
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_SuccessiveLongestStarts)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

template <class W>
W* child(QWidget& w, const char* name) {
  return w.findChild<W*>(QString::fromLatin1(name));
}

// The window at N = 70, started in the middle state, 32767 generations per Start; each
// iteration presses Start once and repaints the window: the chain, the 141 grid cells,
// the chart and the paint. Iteration k is the k-th Start in a row; "slowest_ms" is the
// longest of them.
void BM_WindowSuccessiveLongestStarts(benchmark::State& bench) {
  app();
  SilentDialogs dialogs;
  ui::AppContext ctx(dialogs, ui::HelpTopics());
  ui::MarkovWindow w(ctx);
  w.show();
  QCoreApplication::processEvents();
  child<QLineEdit>(w, "txt_n")->setText(QStringLiteral("70"));
  child<QPushButton>(w, "cmd_ok")->click();
  child<QComboBox>(w, "cmb_freq")->setCurrentIndex(middle);
  child<QPushButton>(w, "cmd_ok2")->click();
  child<QLineEdit>(w, "txt_gen")->setText(QString::number(markov::max_step_generations));
  auto* start = child<QPushButton>(w, "cmd_start");
  double slowest = 0;
  for (auto _ : bench) {
    const auto t0 = std::chrono::steady_clock::now();
    start->click();
    w.repaint();
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  bench.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_WindowSuccessiveLongestStarts)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
