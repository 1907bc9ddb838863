#include "common/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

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

// A thread held to one processor, as taskset holds a program, shares its work among one.
TEST(MachineWorkers, FollowWhatTheSystemLetsTheProgramUse) {
  EXPECT_GE(machine_workers(), 1);
#ifdef __linux__
  int held = 0;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) held = machine_workers();
  }).join();
  EXPECT_EQ(held, 1);
#endif
}

}  // namespace
}  // namespace zelkor
