#include "shell/thread_room.h"

#include <pthread.h>
#include <sys/mman.h>

#include <latch>
#include <system_error>
#include <thread>
#include <vector>

namespace zelkor {

namespace {

bool system_has_address_space(std::size_t bytes) {
  void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, bytes);
  return true;
}

// What a new thread maps for its stack: the system's default size (set from the stack
// limit the process started with) and its guard.
std::size_t thread_stack_bytes() {
  std::size_t stack = std::size_t{8} << 20;
  std::size_t guard = 4096;
  pthread_attr_t defaults;
  if (pthread_getattr_default_np(&defaults) == 0) {
    pthread_attr_getstacksize(&defaults, &stack);
    pthread_attr_getguardsize(&defaults, &guard);
    pthread_attr_destroy(&defaults);
  }
  return stack + guard;
}

}  // namespace

StartRoom refused_thread_cause(int threads, std::size_t bytes) {
  return system_has_address_space(threads * thread_stack_bytes() + bytes) ? StartRoom::NoThreads
                                                                          : StartRoom::NoAddressSpace;
}

StartRoom system_start_room(int threads, std::size_t bytes) {
  // Each thread lives until the room has been asked for, so their stacks are counted in it.
  std::latch asked(1);
  std::vector<std::jthread> started;
  started.reserve(threads);
  StartRoom room = StartRoom::Enough;
  try {
    for (int i = 0; i < threads; ++i) started.emplace_back([&asked] { asked.wait(); });
  } catch (const std::system_error&) {
    // The threads that did start still hold their stacks.
    room = refused_thread_cause(threads - static_cast<int>(started.size()), bytes);
  }
  if (room == StartRoom::Enough && !system_has_address_space(bytes)) room = StartRoom::NoAddressSpace;
  asked.count_down();
  return room;
}

}  // namespace zelkor
