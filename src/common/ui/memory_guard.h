#pragma once
// Slots whose work needs much memory (a run's tables, its drawing, a file's text) run it
// through this guard, so that a shortage is told to the user and no std::bad_alloc
// leaves a slot.
#include <new>

#include "common/ui/dialogs.h"

namespace zelkor::ui {

enum class MemoryUse { Run, Drawing, File, Window };

// What the window says when the memory for `use` cannot be had.
QString memory_shortage(MemoryUse use);
// Shows the shortage of `use` (warning icon).
void tell_memory_shortage(Dialogs& dialogs, MemoryUse use);

// Runs `work`; when it runs out of memory, calls `restore` and shows the shortage of
// `use`, and returns false. Work that takes its memory before it changes what the window
// shows leaves the window as it was; other work puts it right in `restore`, which must
// need no memory. The work is called as it is, never copied, so that nothing allocated
// before the guard can fail outside it.
template <class Work, class Restore>
bool with_memory(Dialogs& dialogs, MemoryUse use, Work&& work, Restore&& restore) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
  }
  restore();
  tell_memory_shortage(dialogs, use);
  return false;
}

template <class Work>
bool with_memory(Dialogs& dialogs, MemoryUse use, Work&& work) {
  return with_memory(dialogs, use, work, [] {});
}

}  // namespace zelkor::ui
