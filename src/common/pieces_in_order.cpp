#include "common/pieces_in_order.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

#include "common/workers.h"

namespace zelkor {

void make_pieces_in_order(int pieces, int workers, const std::function<void(int, std::string&)>& make,
                          const std::function<void(std::string_view)>& take) {
  if (pieces <= 0) return;
  if (workers <= 0) workers = machine_workers();
  workers = std::clamp(workers, 1, pieces);
  auto on_this_thread = [&] {
    std::string text;
    for (int i = 0; i < pieces; ++i) {
      text.clear();
      make(i, text);
      take(text);
    }
  };
  if (workers == 1) return on_this_thread();

  // Piece i is made in slot i % held, which piece i - held has left once it was taken.
  struct Slot {
    std::string text;
    bool made = false;
  };
  const int held = 2 * workers;
  std::vector<Slot> slots(held);
  std::mutex mutex;
  std::condition_variable made, room;
  int next = 0, taken = 0;
  bool stop = false;
  std::exception_ptr failure;
  auto fail = [&] {  // with the mutex held
    if (!failure) failure = std::current_exception();
    stop = true;
    made.notify_one();
    room.notify_all();
  };

  auto work = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      room.wait(lock, [&] { return stop || next >= pieces || next < taken + held; });
      if (stop || next >= pieces) return;
      const int i = next++;
      Slot& slot = slots[i % held];
      lock.unlock();
      try {
        slot.text.clear();
        make(i, slot.text);
      } catch (...) {
        lock.lock();
        fail();
        return;
      }
      lock.lock();
      slot.made = true;
      made.notify_one();
    }
  };

  // The pieces are shared among the threads that start, whichever they are; with none
  // this thread makes them all.
  WorkerThreads threads(workers);
  while (threads.started() < workers && threads.start(work)) {
  }
  if (threads.started() == 0) return on_this_thread();
  {
    // However this thread leaves the loop below, the workers stop waiting for room and
    // are joined here, before what they share goes or their failure is read.
    auto stop_and_join = [&]() noexcept {
      {
        std::lock_guard lock(mutex);
        stop = true;
      }
      room.notify_all();
      threads.join();
    };
    struct OnLeaving {
      decltype(stop_and_join)& leave;
      ~OnLeaving() { leave(); }
    } on_leaving{stop_and_join};
    for (int t = 0; t < pieces; ++t) {
      Slot& slot = slots[t % held];
      {
        std::unique_lock lock(mutex);
        made.wait(lock, [&] { return stop || slot.made; });
        if (stop) break;
      }
      try {
        take(slot.text);
      } catch (...) {
        std::lock_guard lock(mutex);
        fail();
        break;
      }
      {
        std::lock_guard lock(mutex);
        slot.made = false;
        ++taken;
      }
      room.notify_all();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zelkor
