#include "shell/malloc_settings.h"

#include <malloc.h>

namespace zelkor {

void use_one_malloc_arena_and_fixed_mmap_threshold() {
#ifdef M_ARENA_MAX
  mallopt(M_ARENA_MAX, 1);
#endif
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // glibc's first threshold, now kept
#endif
}

}  // namespace zelkor
