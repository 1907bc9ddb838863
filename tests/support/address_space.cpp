/*
 * Reports this process's mapped size from procfs and fills the address space with inaccessible
 * mappings until only a reserve of a given size is left free.
 */
#include "support/address_space.h"

#include <sys/mman.h>

#include <fstream>
#include <string>

namespace zelkor::test {

std::size_t address_space_in_use() {
  std::ifstream status("/proc/self/status");
  // VmSize is given in kB; the shift by 10 turns it into bytes.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) << 10;
  return 0;
}

void take_up_address_space(std::size_t left) {
  void* kept = mmap(nullptr, left, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // A refused piece is halved and an accepted size is tried again, so the loop ends once a 64 KiB
  // piece fails.
  for (std::size_t piece = std::size_t{1} << 30; piece >= (64u << 10);) {
    if (mmap(nullptr, piece, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) == MAP_FAILED)
      piece /= 2;
  }
  if (kept != MAP_FAILED) munmap(kept, left);
}

}  // namespace zelkor::test
