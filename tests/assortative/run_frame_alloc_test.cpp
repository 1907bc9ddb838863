// An assortative run over an earlier one when an allocation fails, each one in turn, in
// a child process: the run is kept as with all the memory, or std::bad_alloc comes back
// with the earlier run whole (what "Save file" writes and the Frequencies graph draws).
#include <gtest/gtest.h>

#include <string>

#include "assortative/run_frame.h"
#include "common/recording_picture.h"
#include "support/child_process.h"
#include "support/memory_cap.h"

namespace zelkor::assortative {
namespace {

using test::allocations_of;
using test::in_children;
using test::throws_bad_alloc;

// A window that records its path: its picture allocates as a window's drawing may.
struct PathView : RunView {
  RecordingPicture picture;
  void start_progress(float, float) override {}
  void set_progress(float) override {}
  void set_busy(bool) override {}
  void show_genotype_freqs(double, double) override {}
  Picture& triangle() override { return picture; }
};

bool same_run(const Assortative& a, const Assortative& b) {
  return a.freq_d == b.freq_d && a.freq_h == b.freq_h && a.group_chosen == b.group_chosen;
}

TEST(RunFrameShortOfMemory, TheRunIsKeptWholeOrTheEarlierOneStays) {
  // The next run is longer and names a longer group, so every one of its arrays and its
  // name need memory of their own.
  Assortative earlier;
  earlier.generations = 10;
  PathView view;
  double d = 0.3, h = 0.4;
  ASSERT_TRUE(run_group(earlier, d, h, 1, MatingModel::Forbidden, false, view));
  auto next = [](Assortative& state) {
    state.generations = 100;
    PathView view;
    double d = 0.35, h = 0.4;
    run_group(state, d, h, 12, MatingModel::Sterile, true, view);
  };
  Assortative done = earlier;
  next(done);
  ASSERT_FALSE(same_run(done, earlier));
  Assortative counted = earlier;
  const long count = allocations_of([&] { next(counted); });
  EXPECT_EQ(in_children(count, [&](long k) -> std::string {
              Assortative state = earlier;
              const bool threw = throws_bad_alloc(k, [&] { next(state); });
              if (threw && !same_run(state, earlier)) return "threw std::bad_alloc with the earlier run changed";
              if (!threw && !same_run(state, done)) return "another run";
              return {};
            }),
            "");
}

}  // namespace
}  // namespace zelkor::assortative
