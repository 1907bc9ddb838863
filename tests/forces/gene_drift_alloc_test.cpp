// Drift runs and files when an allocation fails, each one in turn, in a child process so
// that a hang fails the test: the run is made as with all the memory, or std::bad_alloc
// comes back with the earlier run whole, to the last table cell, and the source untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/uniform_source.h"
#include "forces/gene_drift.h"
#include "support/child_process.h"
#include "support/memory_cap.h"

namespace zelkor::drift {
namespace {

using test::allocations_of;
using test::in_children;
using test::throws_bad_alloc;

template <class Table>
bool same_cells(const Table& a, const Table& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}

// What differs between two states, or nothing.
std::string difference(const GeneDrift& a, const GeneDrift& b) {
  if (a.drift_populations != b.drift_populations || a.drift_generations != b.drift_generations) return "sizes";
  if (std::memcmp(&a.drift_p0, &b.drift_p0, sizeof a.drift_p0) != 0 || a.drift_ever_run != b.drift_ever_run ||
      a.drift_rate_m != b.drift_rate_m || a.drift_rate_v != b.drift_rate_v)
    return "parameters";
  if (a.drift_lost != b.drift_lost || a.drift_fixed != b.drift_fixed) return "counters";
  if (!same_cells(a.drift_p, b.drift_p)) return "p table";
  if (!same_cells(a.drift_d, b.drift_d)) return "d table";
  if (!same_cells(a.drift_r, b.drift_r)) return "r table";
  return {};
}

enum class Variant { Drift, SoftSelection, HardSelection, DriftWithMutation };

void run(Variant variant, GeneDrift& state, RunSpec setup, UniformSource& random, const Progress& progress) {
  switch (variant) {
    case Variant::Drift: return run_drift(state, setup, random, progress);
    case Variant::SoftSelection: return run_drift_soft_selection(state, setup, random, progress);
    case Variant::HardSelection: return run_drift_hard_selection(state, setup, random, progress);
    case Variant::DriftWithMutation:
      setup.mutation = true;
      setup.m = 0.01;
      setup.v = 0.02;
      return run_drift(state, setup, random, progress);
  }
}

RunSpec run_of(int pops, int gens) {
  RunSpec s;
  s.populations = pops;
  s.generations = gens;
  s.individuals = 20;
  s.p0 = 0.3;
  s.w = {1, 0.8, 0.6};
  s.workers = 4;
  return s;
}

// A run smaller than the earlier one takes tables of its own size, or the earlier one's
// when those cannot be had; a larger one needs new tables.
TEST(DriftShortOfMemory, ARunIsMadeOrLeavesTheEarlierOneWhateverAllocationFails) {
  const std::pair<const char*, Variant> variants[] = {{"drift", Variant::Drift},
                                                      {"soft selection", Variant::SoftSelection},
                                                      {"hard selection", Variant::HardSelection},
                                                      {"drift with mutation", Variant::DriftWithMutation}};
  for (const auto& [name, variant] : variants) {
    for (const RunSpec& next : {run_of(37, 20), run_of(60, 40)}) {
      GeneDrift earlier;
      UniformSource first(3);
      run(Variant::SoftSelection, earlier, run_of(40, 30), first, {});
      earlier.drift_ever_run = true;

      GeneDrift expected = earlier;
      UniformSource expected_source(11);
      run(variant, expected, next, expected_source, {});

      GeneDrift state = earlier;
      UniformSource random(11);
      int shown = 0;
      auto call = [&] { run(variant, state, next, random, [&shown](int g) { shown = g; }); };
      const long count = allocations_of(call);
      UniformSource unused(11);
      const std::string failures = in_children(count, [&](long k) -> std::string {
        state = GeneDrift(earlier);  // the earlier run's capacity, not the last call's
        random = unused;
        if (throws_bad_alloc(k, call)) {
          if (std::string d = difference(state, earlier); !d.empty()) return "threw std::bad_alloc with other " + d;
          if (random.engine() != unused.engine()) return "threw std::bad_alloc with the source drawn from";
          return {};
        }
        if (std::string d = difference(state, expected); !d.empty()) return "made other " + d;
        if (random.engine() != expected_source.engine()) return "left the source elsewhere";
        if (shown != next.generations) return "showed generation " + std::to_string(shown) + " last";
        return {};
      });
      EXPECT_EQ(failures, "") << name << ", " << next.populations << " populations after 40";
    }
  }
}

// A file of 12 pieces on 4 workers, more than they hold at a time, its bytes summed up
// as they come: the same bytes or std::bad_alloc, never a hang.
TEST(DriftShortOfMemory, AFileIsWrittenOrRefusedWhateverAllocationFails) {
  GeneDrift state;
  UniformSource random(5);
  run(Variant::Drift, state, run_of(12 * 115, 100), random, {});
  struct Sum {
    std::uint64_t hash = 1469598103934665603u, bytes = 0;
    bool operator==(const Sum&) const = default;
  } sum;
  auto call = [&] {
    write_drift_file(state, DriftFile::AllValues, 0, '.', [&sum](std::string_view text) {
      for (char c : text) sum.hash = (sum.hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
      sum.bytes += text.size();
    }, 4);
  };
  call();
  const Sum expected = sum;
  sum = {};
  const long count = allocations_of(call);
  EXPECT_EQ(in_children(count, [&](long k) -> std::string {
              sum = {};
              if (!throws_bad_alloc(k, call) && !(sum == expected)) return "other bytes";
              return {};
            }),
            "");
}

}  // namespace
}  // namespace zelkor::drift
