#include "common/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelkor {
namespace {

using namespace std::chrono_literals;

TEST(RunTasks, EveryTaskRunsOnce) {
  for (int tasks : {0, 1, 5, 100})
    for (int workers : {0, 1, 3, 16}) {
      std::vector<std::atomic<int>> runs(tasks);
      int looks = 0;
      run_tasks(tasks, workers, [&](int i) { ++runs[i]; }, [&] { ++looks; }, 1ms);
      for (int i = 0; i < tasks; ++i) ASSERT_EQ(runs[i], 1) << tasks << " tasks on " << workers << " workers";
      EXPECT_GE(looks, 1);
    }
}

// The calling thread looks in while the tasks run, and once more after the last.
TEST(RunTasks, CallerLooksInWhileWorkersRun) {
  std::atomic<int> looks{0};
  std::atomic<int> finished{0};
  const auto caller = std::this_thread::get_id();
  bool on_caller = true;
  int finished_at_last_look = -1;
  run_tasks(
      4, 2,
      [&](int) {
        while (looks < 3) std::this_thread::sleep_for(100us);
        ++finished;
      },
      [&] {
        on_caller &= std::this_thread::get_id() == caller;
        finished_at_last_look = finished;
        ++looks;
      },
      1ms);
  EXPECT_TRUE(on_caller);
  EXPECT_GE(looks, 4);
  EXPECT_EQ(finished_at_last_look, 4);
}

TEST(RunTasks, FirstFailureIsRethrownAfterTheWorkersStop) {
  EXPECT_THROW(run_tasks(
                   50, 4, [](int i) { if (i == 3) throw std::runtime_error("task 3"); }, {}, 1ms),
               std::runtime_error);
}

}  // namespace
}  // namespace zelkor
