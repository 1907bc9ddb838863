#include "shell/thread_room.h"

#include <latch>
#include <system_error>
#include <thread>
#include <vector>

#include "common/address_reserve.h"

namespace zelkor {

StartRoom refused_thread_cause(int threads, std::size_t bytes) {
  return address_space_free(threads * default_thread_stack() + bytes) ? StartRoom::NoThreads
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
  if (room == StartRoom::Enough && !address_space_free(bytes)) room = StartRoom::NoAddressSpace;
  asked.count_down();
  return room;
}

}  // namespace zelkor
