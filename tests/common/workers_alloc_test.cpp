// Shared work when an allocation fails, each one in turn, in a child process so that a
// hang fails the test: the work is done all the same or the failure comes back, and no
// worker is left waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/pieces_in_order.h"
#include "common/workers.h"
#include "support/child_process.h"
#include "support/memory_cap.h"

namespace zelkor {
namespace {

using test::allocations_of;
using test::in_children;
using test::throws_bad_alloc;

// Tasks that allocate nothing: what run_tasks itself asks for never stops the work, since
// a thread it cannot start or hold leaves its tasks to the others.
TEST(WorkersShortOfMemory, RunTasksDoesEveryTaskWhateverAllocationFails) {
  constexpr int tasks = 40;
  std::vector<std::atomic<int>> done(tasks);
  auto call = [&] { run_tasks(tasks, 4, [&](int i) { ++done[i]; }, [] {}, std::chrono::milliseconds(1)); };
  const long count = allocations_of(call);
  EXPECT_EQ(in_children(count, [&](long k) -> std::string {
              for (auto& d : done) d = 0;
              if (throws_bad_alloc(k, call)) return "threw std::bad_alloc";
              for (int i = 0; i < tasks; ++i)
                if (done[i] != 1) return "task " + std::to_string(i) + " ran " + std::to_string(done[i]) + " times";
              return {};
            }),
            "");
}

// Pieces that allocate, more than the workers hold at a time, taken into a text that
// allocates too: the whole text in order, or std::bad_alloc.
TEST(WorkersShortOfMemory, PiecesInOrderEndEitherWayWhateverAllocationFails) {
  constexpr int pieces = 60;
  std::string all;
  auto call = [&] {
    make_pieces_in_order(
        pieces, 4, [](int i, std::string& text) { text.assign(100 + i, static_cast<char>('a' + i % 26)); },
        [&](std::string_view text) { all.append(text); });
  };
  call();
  const std::string expected = all;
  all.clear();
  all.shrink_to_fit();
  const long count = allocations_of(call);
  EXPECT_EQ(in_children(count, [&](long k) -> std::string {
              all = std::string();
              const bool threw = throws_bad_alloc(k, call);
              if (!threw && all != expected) return "other text";
              if (threw && expected.compare(0, all.size(), all) != 0) return "other text before the failure";
              return {};
            }),
            "");
}

}  // namespace
}  // namespace zelkor
