#include "common/workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace zelkor {

// The processors the system lets the program use: a machine shared out with taskset or
// a container may give it fewer than it has, and a worker each of those would crowd them.
int machine_workers() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void run_tasks(int tasks, int workers, const std::function<void(int)>& task, const std::function<void()>& look_in,
               std::chrono::milliseconds pace) {
  if (tasks <= 0) {
    if (look_in) look_in();
    return;
  }
  workers = std::clamp(workers > 0 ? workers : machine_workers(), 1, tasks);

  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  int running = workers;
  std::exception_ptr failure;

  auto work = [&] {
    try {
      for (int i = next++; i < tasks; i = next++) task(i);
    } catch (...) {
      next = tasks;  // the others stop after their current task
      std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
    }
    std::lock_guard lock(mutex);
    if (--running == 0) finished.notify_one();
  };

  {
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    for (int k = 0; k < workers; ++k) threads.emplace_back(work);
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, pace, [&] { return running == 0; })) {
      lock.unlock();
      if (look_in) look_in();
      lock.lock();
    }
  }  // the threads are joined here
  if (failure) std::rethrow_exception(failure);
  if (look_in) look_in();
}

}  // namespace zelkor
