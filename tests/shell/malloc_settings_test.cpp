// The workbench's memory setting under a limit on address space: a session of a small
// drift run and then the largest one, each drawn and saved whole on many workers, as in
// the window, in a fresh process whose address space is capped; and the address space a
// session keeps once its largest run is replaced by a smaller one.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "common/pixel_lines.h"
#include "common/uniform_source.h"
#include "forces/gene_drift.h"
#include "shell/malloc_settings.h"

using namespace zelkor;

namespace {

// More workers than most machines have processors: every one that allocates would
// have an arena of its own.
constexpr int workers = 8;

// What the workbench has left of 300 MB of address space once it has started.
constexpr std::size_t headroom = 190u << 20;

std::size_t address_space_in_use() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) << 10;
  return 0;
}

// 64-bit FNV-1a of everything a file's writer is given.
struct Digest {
  std::uint64_t value = 14695981039346656037ull;
  std::uint64_t bytes = 0;
  void add(std::string_view text) {
    for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
    bytes += text.size();
  }
};

// A run of the window's size, its paths drawn into a picture of the window's on the
// workers, and its all-values file.
void run_draw_and_save(drift::GeneDrift& state, int populations, int generations, int individuals,
                       std::uint32_t seed, Digest& file) {
  drift::RunSpec setup;
  setup.populations = populations;
  setup.generations = generations;
  setup.individuals = individuals;
  setup.p0 = 0.5;
  setup.workers = workers;
  UniformSource random(seed);
  drift::run_drift(state, setup, random);

  constexpr int width = 453, height = 345;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xffffffff);
  const UserScale scale = drift::paths_scale(drift::paths_scale_width(generations));
  const PixelMapping map{scale.left, scale.top, width / scale.width, height / scale.height};
  const float step = drift::generation_step(generations);
  draw_pixel_polylines({pixels.data(), width, height, width}, map, populations, generations + 1,
                       [&](std::size_t j, double* xs, double* ys) {
                         for (int g = 0; g <= generations; ++g) {
                           xs[g] = g * step;
                           ys[g] = 1 - state.p_at(static_cast<int>(j), g);
                         }
                       },
                       0xff000000, 1, workers);

  drift::write_drift_file(state, drift::DriftFile::AllValues, 0, '.', [&](std::string_view b) { file.add(b); },
                          workers);
}

Digest session() {
  drift::GeneDrift state;
  Digest small, largest;
  run_draw_and_save(state, 20, 100, 100, 7, small);
  run_draw_and_save(state, drift::max_populations, drift::max_generations, drift::max_individuals, 8, largest);
  return largest;
}

// Runs in the child: exits 0 with the largest file's digest on stderr, 1 when the
// memory ran out; a hang ends by the alarm.
[[noreturn]] void capped_session() {
  alarm(60);
  const rlim_t cap = address_space_in_use() + headroom;
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::exit(3);
  use_one_malloc_arena_and_fixed_mmap_threshold();
  try {
    const Digest file = session();
    std::fprintf(stderr, "file %llu %016llx\n", static_cast<unsigned long long>(file.bytes),
                 static_cast<unsigned long long>(file.value));
    std::exit(0);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "out of memory\n");
    std::exit(1);
  }
}

TEST(MallocSettings, LargestRunDrawnAndSavedWithinTheAddressSpaceOfTheWorkbench) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit a limit on address space";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string said;
  EXPECT_EXIT(capped_session(), testing::ExitedWithCode(0), testing::Truly([&](const std::string& err) {
                said = err;
                return true;
              }));
  // The same file as a run without the limit.
  const Digest free_run = session();
  char expected[64];
  std::snprintf(expected, sizeof expected, "file %llu %016llx", static_cast<unsigned long long>(free_run.bytes),
                static_cast<unsigned long long>(free_run.value));
  EXPECT_THAT(said, testing::HasSubstr(expected));
}

// In a fresh process set as the workbench sets it: the largest run first or not, then a
// run of 200 populations x 1000 generations, its all-values file saved or not; prints
// the address space held after it.
[[noreturn]] void replaced_session(bool largest_first, bool saved) {
  use_one_malloc_arena_and_fixed_mmap_threshold();
  drift::GeneDrift state;
  auto run = [&state](int populations, int generations, int individuals) {
    drift::RunSpec setup;
    setup.populations = populations;
    setup.generations = generations;
    setup.individuals = individuals;
    setup.workers = workers;
    UniformSource random(9);
    drift::run_drift(state, setup, random);
  };
  if (largest_first) run(drift::max_populations, drift::max_generations, drift::max_individuals);
  run(200, 1000, 1000);
  if (saved) drift::write_drift_file(state, drift::DriftFile::AllValues, 0, '.', [](std::string_view) {}, workers);
  std::fprintf(stderr, "address space %zu\n", address_space_in_use());
  std::exit(0);
}

std::size_t address_space_of_session(bool largest_first, bool saved) {
  std::size_t held = 0;
  EXPECT_EXIT(replaced_session(largest_first, saved), testing::ExitedWithCode(0),
              testing::Truly([&](const std::string& err) {
                const std::size_t at = err.find("address space ");
                return at != std::string::npos && std::sscanf(err.c_str() + at, "address space %zu", &held) == 1;
              }));
  return held;
}

// Under a limit the session can do what a fresh one of the smaller run can: it holds
// no more address space than that one, but for a few megabytes, after the run and after
// its file (whose pieces glibc would take from the heap once the larger tables had
// raised its mmap threshold, and keep there).
TEST(MallocSettings, ARunReplacedByASmallerOneGivesItsAddressSpaceBack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory and allocator are not the workbench's";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each session's child runs this test up to its own session: all are had before any
  // is checked.
  struct Case {
    const char* after;
    bool saved;
    std::size_t fresh = 0, replaced = 0;
  } cases[] = {{"the smaller run", false}, {"its file", true}};
  for (Case& c : cases) {
    c.fresh = address_space_of_session(false, c.saved);
    c.replaced = address_space_of_session(true, c.saved);
  }
  for (const Case& c : cases) {
    ASSERT_GT(c.fresh, 0u) << c.after;
    EXPECT_LE(c.replaced, c.fresh + (4u << 20))
        << "after " << c.after << " the replaced run keeps " << ((c.replaced - c.fresh) >> 20) << " MB";
  }
}

}  // namespace
