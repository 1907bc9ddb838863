#include "shell/thread_room.h"

#include <latch>
#include <system_error>
#include <thread>
#include <vector>

namespace zelkor {

bool system_starts_threads(int count) {
  // Each thread lives until all have started, so they are counted together.
  std::latch all_started(count);
  std::vector<std::jthread> threads;
  threads.reserve(count);
  try {
    for (int i = 0; i < count; ++i) threads.emplace_back([&all_started] { all_started.arrive_and_wait(); });
  } catch (const std::system_error&) {
    all_started.count_down(count - static_cast<int>(threads.size()));
    return false;
  }
  return true;
}

}  // namespace zelkor
