// The longest Start of the Markov window: the largest chain over the most generations a
// Start allows (it should take well under a second).
#include <benchmark/benchmark.h>

#include "forces/markov.h"

namespace {

void BM_LongestStart(benchmark::State& state) {
  using namespace zelkor::markov;
  const TransitionMatrix t(141);
  for (auto _ : state) {
    std::vector<double> v = start_vector(141, 70);
    advance(t, v, max_step_generations);
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_LongestStart)->Unit(benchmark::kMillisecond);

}  // namespace
