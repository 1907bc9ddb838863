#pragma once
// Whether the system leaves the workbench room for the threads Qt starts of itself and
// for the address space its start takes, and why it refused a thread.
#include <cstddef>

namespace zelkor {

enum class StartRoom { Enough, NoThreads, NoAddressSpace };

// Starts `threads` threads at once and, while they live, asks for `bytes` more of
// address space; then gives both back. Qt starts its own threads (the window system's
// events, D-Bus) before any window shows and waits for ever for one the system refused,
// and it ends the program when its start finds no address space (a platform it cannot
// load, a font it cannot set up, a window it cannot paint): without room for either
// the workbench can neither draw nor say so in a window.
StartRoom system_start_room(int threads, std::size_t bytes);

// Why the system has just refused to start a thread. It says the same (EAGAIN) when
// its thread limit is reached and when the new thread's stack cannot be mapped, so:
// NoAddressSpace when `threads` new threads' stacks and `bytes` more cannot be mapped
// now, else NoThreads.
StartRoom refused_thread_cause(int threads, std::size_t bytes = 0);

}  // namespace zelkor
