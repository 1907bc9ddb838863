#include "common/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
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

// Waits until `done`, which the calling thread's looks bring about, for at most a few
// seconds; false when it never comes.
template <class Done>
bool wait_calling_look_in(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    look_in_if_due();
    std::this_thread::sleep_for(100us);
  }
  return true;
}

// The calling thread looks in while the tasks run, from within the tasks it runs itself
// (all of them when no thread starts, the one task of a run of one), and once more after
// the last.
TEST(RunTasks, CallerLooksInWhileTheTasksRun) {
  for (int tasks : {1, 4})
    for (bool starts : {true, false}) {
      std::optional<RefuseThreadStarts> refuse;
      if (!starts) refuse.emplace(0);
      std::atomic<int> looks{0};
      std::atomic<int> finished{0};
      const auto caller = std::this_thread::get_id();
      bool on_caller = true;            // written by the look-ins, on the caller only
      std::atomic<bool> waited{true};  // written by the tasks, on any thread
      int finished_at_last_look = -1;
      run_tasks(
          tasks, 2,
          [&](int) {
            if (!wait_calling_look_in([&] { return looks >= 3; })) waited = false;
            ++finished;
          },
          [&] {
            on_caller &= std::this_thread::get_id() == caller;
            finished_at_last_look = finished;
            ++looks;
          },
          1ms);
      EXPECT_TRUE(waited) << tasks << " tasks, threads start: " << starts;
      EXPECT_TRUE(on_caller);
      EXPECT_GE(looks, 4);
      EXPECT_EQ(finished_at_last_look, tasks);
    }
}

// The work goes on with the threads that start; after a refusal no more are asked for.
TEST(RunTasks, GoesOnWithTheThreadsThatStart) {
  const auto caller = std::this_thread::get_id();
  for (int first_refused : {0, 1, 3, 100}) {
    RefuseThreadStarts refuse(first_refused);
    std::vector<std::atomic<int>> runs(60);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    run_tasks(
        60, 8,
        [&](int i) {
          ++runs[i];
          std::this_thread::sleep_for(50us);
          std::lock_guard lock(mutex);
          threads.insert(std::this_thread::get_id());
        },
        {}, 1ms);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(runs[i], 1) << first_refused;
    EXPECT_EQ(refuse.asked(), std::min(first_refused + 1, 7)) << first_refused;
    EXPECT_LE(static_cast<int>(threads.size()), std::min(first_refused, 7) + 1) << first_refused;
    if (first_refused == 0) {
      EXPECT_EQ(threads, std::set{caller});
    }
  }
  RefuseThreadStarts refuse(100);
  std::thread::id ran_on;
  run_tasks(1, 8, [&](int) { ran_on = std::this_thread::get_id(); }, {}, 1ms);
  EXPECT_EQ(refuse.asked(), 0);  // a run of one task starts no thread
  EXPECT_EQ(ran_on, caller);
}

TEST(RunTasks, FirstFailureIsRethrownAfterTheWorkersStop) {
  for (bool starts : {true, false}) {
    std::optional<RefuseThreadStarts> refuse;
    if (!starts) refuse.emplace(0);
    EXPECT_THROW(run_tasks(
                     50, 4, [](int i) { if (i == 3) throw std::runtime_error("task 3"); }, {}, 1ms),
                 std::runtime_error);
  }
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
