#pragma once
// The one thread Qt's painter may share its large fills with.
#include <QString>

namespace zelkor::ui {

// Qt's painter shares a large fill among the threads of the global pool and waits for
// every share. The pool is held to one thread, started here and kept for the whole run,
// so that no fill ever asks the system for a thread again. Empty when that thread has
// started; else what its refusal is told with (refused_thread_start()): the pool counts
// it as running all the same, and the first large fill would wait for it for ever.
QString keep_one_painting_thread();

}  // namespace zelkor::ui
