#include "shell/malloc_arenas.h"

#include <malloc.h>

namespace zelkor {

void take_memory_as_the_workbench() {
#ifdef M_ARENA_MAX
  mallopt(M_ARENA_MAX, 1);
#endif
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // glibc's first threshold, now kept
#endif
}

}  // namespace zelkor
