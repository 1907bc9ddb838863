#pragma once
// The one thread Qt's painter may share its large fills with.
#include <chrono>

namespace zelkor::ui {

// Qt's painter shares a large fill among the threads of the global pool and waits for
// every share. The pool is held to one thread, started here and kept for the whole run,
// so that no fill ever asks the system for a thread again. True once that thread has
// run a first task; false when it has not within `wait`: the system refused it (thread
// limit, no address space for its stack), the pool counts it as running all the same,
// and the first large fill would wait for it for ever.
bool keep_one_painting_thread(std::chrono::milliseconds wait = std::chrono::seconds(5));

}  // namespace zelkor::ui
