// The three drift runs: generations drawn as multinomials, populations shared among
// worker threads.
#include <algorithm>
#include <atomic>
#include <boost/random/binomial_distribution.hpp>
#include <cmath>
#include <functional>
#include <new>
#include <random>
#include <type_traits>

#include "common/numbers.h"
#include "common/workers.h"
#include "forces/gene_drift.h"

namespace zelkor::drift {

int binomial(UniformSource& random, int n, double p) {
  if (n <= 0 || !(p > 0)) return 0;
  if (p >= 1) return n;
  boost::random::binomial_distribution<int, double> draw(n, p);
  return draw(random.engine());
}

std::array<double, 3> zygote_law(double q, const Fitness& w) {
  // A gamete is A when the single-precision q exceeds a uniform number.
  const double pi = static_cast<float>(q);
  const double a = w.w1 * pi * pi, b = w.w2 * 2 * pi * (1 - pi), c = w.w3 * (1 - pi) * (1 - pi);
  const double sum = a + b + c;
  if (sum > 0) return {a / sum, b / sum, c / sum};
  // No genotype that the single-precision q forms survives selection (q rounds to 0
  // or 1, or the products underflow). Weighing in logarithms with q itself gives the
  // fit genotypes their limit shares, so the population still gets its N zygotes.
  const double lq = std::log(q), lp = std::log1p(-q);
  const double l[3] = {std::log(w.w1) + 2 * lq, std::log(w.w2) + std::log(2.0) + lq + lp,
                       std::log(w.w3) + 2 * lp};
  const double top = std::max({l[0], l[1], l[2]});
  const double e[3] = {std::exp(l[0] - top), std::exp(l[1] - top), std::exp(l[2] - top)};
  const double total = e[0] + e[1] + e[2];
  return {e[0] / total, e[1] / total, e[2] / total};
}

namespace {

struct Cell {
  double p;
  float d, r;
};

// N accepted zygotes of the genotype law `law`: AA first, then Aa among the rest.
Cell multinomial_generation(UniformSource& random, int n, const std::array<double, 3>& law) {
  const int aa_big = binomial(random, n, law[0]);
  const double rest = law[1] + law[2];
  const int het = rest > 0 ? binomial(random, n - aa_big, law[1] / rest) : 0;
  const int aa_small = n - aa_big - het;
  const double half = n;  // 2N / 2
  return {(aa_big + het / 2.0) / half, static_cast<float>(aa_big / half), static_cast<float>(aa_small / half)};
}

// Hard selection: rejected candidates lower the run's gamete target for good.
class HardSelection {
 public:
  HardSelection(int individuals, const Fitness& w) : target_(2.0 * individuals), w_(w) {}

  Cell generation(UniformSource& random, double q) {
    int counts[3] = {0, 0, 0};
    if (q == 0 || q == 1) {
      counts[q == 0 ? 2 : 0] = static_cast<int>(round_half_even(target_ / 2));
    } else {
      const double pi = static_cast<float>(q);
      const double accept[3] = {pi * pi * w_.w1, 2 * pi * (1 - pi) * w_.w2, (1 - pi) * (1 - pi) * w_.w3};
      std::uniform_real_distribution<double> uniform(0.0, 1.0);
      for (double tally = 0; tally < target_; tally += 2) {
        // One draw decides the candidate's genotype and whether it is accepted.
        double u = uniform(random.engine());
        int kind = 0;
        while (kind < 3 && u >= accept[kind]) u -= accept[kind++];
        if (kind < 3) ++counts[kind];
        else target_ -= 1;
      }
    }
    if (target_ <= 0) return {0, 0, 0};
    const double half = target_ / 2;
    return {(counts[0] + counts[1] / 2.0) / half, static_cast<float>(counts[0] / half),
            static_cast<float>(counts[2] / half)};
  }

 private:
  double target_;
  Fitness w_;
};

enum class Variant { Drift, SoftSelection, HardSelection };

// A worker's share of a run: populations first .. last - 1 through every generation,
// drawn from one stream in the order generation by generation, population by population.
struct Block {
  int first = 0, last = 0;
};

// Populations are drawn in blocks of this many. A block is the unit of work of a worker
// and has its own random stream, so that the tables do not depend on how many workers
// share the blocks.
constexpr int block_populations = 16;

// How often the calling thread reports the progress of the workers, and how many
// generations a block draws between two additions to the shared count.
constexpr std::chrono::milliseconds progress_pace{20};
constexpr int count_generations = 16;

void draw_block(Variant variant, GeneDrift& state, const RunSpec& setup, UniformSource& random, Block block,
                std::atomic<long long>& drawn) {
  const bool mutation = setup.mutation && variant != Variant::HardSelection;
  const Fitness drift_only{1, 1, 1};
  const Fitness& w = variant == Variant::Drift ? drift_only : setup.w;
  HardSelection hard(setup.individuals, setup.w);
  int reported = 0;  // generations of this block counted in `drawn`
  for (int g = 1; g <= setup.generations; ++g) {
    for (int j = block.first; j < block.last; ++j) {
      const double q = state.drift_p[state.cell(j, g - 1)];
      Cell c;
      if (variant == Variant::HardSelection) c = hard.generation(random, q);
      else if (q == 0) c = {0, 0, 1};
      else if (q == 1) c = {1, 1, 0};
      else c = multinomial_generation(random, setup.individuals, zygote_law(q, w));
      if (mutation) {
        // Hardy-Weinberg proportions of the mutated frequency replace the counted ones.
        c.p = c.p * (1 - setup.m) + (1 - c.p) * setup.v;
        c.d = static_cast<float>(c.p * c.p);
        c.r = static_cast<float>((1 - c.p) * (1 - c.p));
      }
      const std::size_t at = state.cell(j, g);
      state.drift_p[at] = c.p;
      state.drift_d[at] = c.d;
      state.drift_r[at] = c.r;
    }
    if (g - reported == count_generations || g == setup.generations) {
      drawn.fetch_add(static_cast<long long>(g - reported) * (block.last - block.first), std::memory_order_relaxed);
      reported = g;
      look_in_if_due();  // a block on the calling thread, hard selection's only one, shows its progress
    }
  }
}

void run_variant(Variant variant, GeneDrift& state, const RunSpec& setup, UniformSource& random,
                 const Progress& on_generation) {
  const int pops = setup.populations, gens = setup.generations;
  const std::size_t cells = static_cast<std::size_t>(pops) * (gens + 1);
  // Hard selection carries its gamete target from one population to the next: its
  // populations form one block.
  const int size = variant == Variant::HardSelection ? std::max(pops, 1) : block_populations;
  const int blocks = (pops + size - 1) / size;

  // All the run needs is had before anything changes, so that a run that cannot have it
  // leaves the last run and the source as they were: tables made anew for a run of
  // another size than the last (without copying its cells), the seeds and the work.
  // After that nothing can fail: the workers allocate nothing, and a thread that cannot
  // start leaves its blocks to the others.
  auto fresh_if_resized = [cells](const auto& table) {
    using Table = std::remove_cvref_t<decltype(table)>;
    if (cells > table.capacity()) return Table(cells);
    if (cells == table.capacity()) return Table();
    // A smaller run gives the larger tables back, or the session would keep their
    // address space; without the memory for its own it is made in them.
    try {
      return Table(cells);
    } catch (const std::bad_alloc&) {
      return Table();
    }
  };
  auto fresh_p = fresh_if_resized(state.drift_p);
  auto fresh_d = fresh_if_resized(state.drift_d);
  auto fresh_r = fresh_if_resized(state.drift_r);
  // The first block goes on with the source itself; each further block draws from a
  // stream seeded by the next number of the source, all taken before any population.
  std::vector<std::uint32_t> seeds(std::max(blocks - 1, 0));
  std::atomic<long long> drawn{0};  // population-generations
  int shown = 0;
  bool showing = static_cast<bool>(on_generation);
  const std::function<void()> report = [&] {
    const int done = pops > 0 ? static_cast<int>(drawn.load(std::memory_order_relaxed) / pops) : gens;
    if (done <= shown || !showing) return;
    shown = done;
    try {
      on_generation(done);
    } catch (...) {  // the run is worth more than its progress
      showing = false;
    }
  };
  const std::function<void(int)> task = [&](int b) {
    const Block block{b * size, std::min(pops, (b + 1) * size)};
    if (b == 0) return draw_block(variant, state, setup, random, block, drawn);
    UniformSource stream(seeds[b - 1]);
    draw_block(variant, state, setup, stream, block, drawn);
  };

  for (auto& seed : seeds) seed = static_cast<std::uint32_t>(random.engine()());
  // Every cell is written below, generation 0 here and the others on the workers, which
  // so touch most of the tables' fresh memory first.
  auto take = [cells](auto& table, auto& fresh) {
    if (!fresh.empty()) table = std::move(fresh);
    else table.resize(cells);  // within its capacity: allocates nothing
  };
  take(state.drift_p, fresh_p);
  take(state.drift_d, fresh_d);
  take(state.drift_r, fresh_r);
  state.drift_populations = pops;
  state.drift_generations = gens;
  state.drift_p0 = setup.p0;
  for (int j = 0; j < pops; ++j) {
    state.drift_p[state.cell(j, 0)] = setup.p0;
    state.drift_d[state.cell(j, 0)] = state.drift_r[state.cell(j, 0)] = 0;
  }
  run_tasks(blocks, setup.workers, task, report, progress_pace);

  if (variant == Variant::HardSelection) return;
  for (int j = 0; j < pops; ++j) {
    const double last = state.p_at(j, gens);
    if (last == 0) ++state.drift_lost;
    if (last == 1) ++state.drift_fixed;
  }
}

}  // namespace

void run_drift(GeneDrift& state, const RunSpec& setup, UniformSource& random, const Progress& on_generation) {
  run_variant(Variant::Drift, state, setup, random, on_generation);
}

void run_drift_soft_selection(GeneDrift& state, const RunSpec& setup, UniformSource& random,
                              const Progress& on_generation) {
  run_variant(Variant::SoftSelection, state, setup, random, on_generation);
}

void run_drift_hard_selection(GeneDrift& state, const RunSpec& setup, UniformSource& random,
                              const Progress& on_generation) {
  run_variant(Variant::HardSelection, state, setup, random, on_generation);
}

}  // namespace zelkor::drift
