#pragma once
// How glibc's malloc serves the workbench: set once, before any thread starts.

namespace zelkor {

// Every thread allocates from one malloc arena. glibc would give each thread that
// allocates (the workers, Qt's own threads) an arena of its own, each reserving up to
// 64 MB of address space: a run on every processor then holds several times the address
// space it uses, and under a limit on address space (ulimit -v, batch systems, some
// containers) the next run's tables or a file's pieces cannot be had. The workers
// allocate little (a drift run nothing, a file a piece at a time), so one arena costs
// them no waiting worth measuring.
//
// Blocks from 128 KiB on are mapped on their own, whatever was freed before. glibc
// would raise that threshold to the size of each such block freed (up to 32 MB) and
// keep up to twice as much free at the heap's top: once the largest drift run is
// replaced, a smaller run's file would be made in the heap and leave its address space
// there, so the session could do less under a limit than a fresh one.
void use_one_malloc_arena_and_fixed_mmap_threshold();

}  // namespace zelkor
