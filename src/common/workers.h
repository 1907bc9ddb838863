#pragma once
// Work shared among threads: numbered tasks taken in turn by a few workers, the calling
// thread among them, which also looks in on them at a steady pace.
//
// A thread the system will not start (too many threads for the user, no memory for its
// stack) is no failure: the work goes on with the threads that did start.
#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace zelkor {

// One worker a processor the program may use (at least one).
int machine_workers();

// Runs task(0) .. task(tasks - 1), each once, on at most `workers` threads (0:
// machine_workers(), never more than there are tasks), the calling thread one of them:
// a run of one task starts no thread. The calling thread calls `look_in` between its
// tasks and whenever a task on it calls look_in_if_due(), once `pace` has passed since
// it last did; when its tasks are done, every `pace` until the others are; and once
// more at the end. The first exception of a task is rethrown here after all workers
// have stopped.
void run_tasks(int tasks, int workers, const std::function<void(int)>& task, const std::function<void()>& look_in,
               std::chrono::milliseconds pace);

// For a long task between two of its steps: on the thread that called run_tasks, calls
// its `look_in` when it is due; on any other thread does nothing.
void look_in_if_due();

// Threads started for one piece of shared work, joined by join() or when they go.
// Nothing it does throws: a thread it cannot start or hold is a refused start.
class WorkerThreads {
 public:
  explicit WorkerThreads(int most) noexcept;
  // False when the system cannot start another thread. `work` is copied into the new
  // thread's own state, whose memory is part of the start.
  template <class Work>
  bool start(const Work& work) noexcept {
    if (refused()) return false;
    try {
      threads_.emplace_back(work);
      return true;
    } catch (const std::system_error&) {  // pthread_create refused
    } catch (const std::bad_alloc&) {     // no memory for the thread's state or its place here
    }
    return false;
  }
  int started() const { return static_cast<int>(threads_.size()); }
  void join() noexcept { threads_.clear(); }

 private:
  static bool refused() noexcept;

  std::vector<std::jthread> threads_;
};

// For tests: while one lives, WorkerThreads::start refuses the start numbered
// `first_refused` and every later one, counted from 0 since it was made.
class RefuseThreadStarts {
 public:
  explicit RefuseThreadStarts(int first_refused);
  ~RefuseThreadStarts();
  RefuseThreadStarts(const RefuseThreadStarts&) = delete;
  RefuseThreadStarts& operator=(const RefuseThreadStarts&) = delete;
  // The starts asked for so far.
  int asked() const { return asked_; }

 private:
  friend class WorkerThreads;
  bool refuses_next() { return asked_++ >= first_refused_; }

  int first_refused_;
  std::atomic<int> asked_{0};
};

}  // namespace zelkor
