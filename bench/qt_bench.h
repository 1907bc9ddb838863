#pragma once
// What the benchmarks of the workbench's runs and windows share: the workbench's memory
// setting, the one application object and a dialog service that answers nothing.
#include "qt_app.h"
#include "shell/malloc_settings.h"

namespace zelkor {

// Set before main, as the workbench sets it before its first thread.
inline const bool malloc_as_the_workbench = (use_one_malloc_arena_and_fixed_mmap_threshold(), true);

}  // namespace zelkor
