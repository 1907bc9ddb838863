#include "shell/thread_room.h"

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

}  // namespace

StartRoom system_start_room(int threads, std::size_t bytes) {
  // Each thread lives until the room has been asked for, so their stacks are counted in it.
  std::latch asked(1);
  std::vector<std::jthread> started;
  started.reserve(threads);
  StartRoom room = StartRoom::Enough;
  try {
    for (int i = 0; i < threads; ++i) started.emplace_back([&asked] { asked.wait(); });
  } catch (const std::system_error&) {
    room = StartRoom::NoThreads;
  }
  if (room == StartRoom::Enough && !system_has_address_space(bytes)) room = StartRoom::NoAddressSpace;
  asked.count_down();
  return room;
}

}  // namespace zelkor
