#include "common/workers.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>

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

namespace {

std::atomic<RefuseThreadStarts*> refusal{nullptr};

// The look-in of the run_tasks that this thread called, while its tasks run on it.
struct LookIn {
  const std::function<void()>& look_in;
  std::chrono::milliseconds pace;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};
thread_local LookIn* own_look_in = nullptr;

}  // namespace

RefuseThreadStarts::RefuseThreadStarts(int first_refused) : first_refused_(first_refused) {
  assert(!refusal);  // one at a time
  refusal = this;
}

RefuseThreadStarts::~RefuseThreadStarts() { refusal = nullptr; }

WorkerThreads::WorkerThreads(int most) noexcept {
  try {
    threads_.reserve(most);
  } catch (const std::bad_alloc&) {  // each start then finds its own place, or is refused
  }
}

bool WorkerThreads::refused() noexcept {
  RefuseThreadStarts* refuse = refusal;
  return refuse && refuse->refuses_next();
}

void look_in_if_due() {
  LookIn* own = own_look_in;
  if (!own || !own->look_in) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - own->last < own->pace) return;
  own->last = now;
  own->look_in();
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
  int running = 0;  // started threads still taking tasks
  std::exception_ptr failure;

  auto fail = [&] {
    next = tasks;  // the others stop after their current task
    std::lock_guard lock(mutex);
    if (!failure) failure = std::current_exception();
  };
  auto take_tasks = [&] {
    try {
      for (int i = next++; i < tasks; i = next++) {
        task(i);
        look_in_if_due();
      }
    } catch (...) {
      fail();
    }
  };

  {
    WorkerThreads threads(workers - 1);
    for (int k = 1; k < workers; ++k) {
      std::lock_guard lock(mutex);  // a thread that ends at once finds itself counted
      if (!threads.start([&] {
            take_tasks();
            std::lock_guard lock(mutex);
            if (--running == 0) finished.notify_one();
          }))
        break;
      ++running;
    }

    LookIn own{look_in, pace};
    LookIn* const outer = std::exchange(own_look_in, &own);
    take_tasks();
    own_look_in = outer;

    // A look-in that fails stops the work like a task that fails, and looks in no more.
    bool looking = static_cast<bool>(look_in);
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, pace, [&] { return running == 0; })) {
      lock.unlock();
      try {
        if (looking) look_in();
      } catch (...) {
        looking = false;
        fail();
      }
      lock.lock();
    }
  }  // the threads are joined here
  if (failure) std::rethrow_exception(failure);
  if (look_in) look_in();
}

}  // namespace zelkor
