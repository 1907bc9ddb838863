#pragma once
// Slots whose work needs much memory (a run's tables, a file's text) run it through
// this guard, so that a shortage is told to the user and no std::bad_alloc leaves a slot.
#include <functional>

#include "common/ui/dialogs.h"

namespace zelkor::ui {

enum class MemoryUse { Run, File };

// What the window says when the memory for `use` cannot be had.
QString memory_shortage(MemoryUse use);

// Runs `work`; when it runs out of memory, shows the shortage of `use` (warning icon)
// and returns false. Work that takes its memory before it changes what the window
// shows leaves the window as it was.
bool with_memory(Dialogs& dialogs, MemoryUse use, const std::function<void()>& work);

}  // namespace zelkor::ui
