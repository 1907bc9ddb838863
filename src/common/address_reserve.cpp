/*
 * Holds back address space as inaccessible, unreserved anonymous mappings taken in pieces. The
 * constructor rounds the wanted size up to whole pages and takes what it can; give_back unmaps
 * every piece, and take_back maps again whatever is missing.
 */
#include "common/address_reserve.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zelkor {

namespace {

// Below this a piece is not worth a mapping of its own.
constexpr std::size_t smallest_piece = std::size_t{256} << 10;

void* map_inaccessible(std::size_t bytes) {
  void* at = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return at == MAP_FAILED ? nullptr : at;
}

std::size_t whole_pages(std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up: with 4096-byte pages, 10000 becomes 12288.
  return (bytes + page - 1) / page * page;
}

}  // namespace

AddressReserve::AddressReserve(std::size_t wanted) : wanted_(whole_pages(wanted)) {
  // Each try either takes all that is missing or halves: a few dozen pieces at most.
  pieces_.reserve(64);
  take_back();
}

AddressReserve::~AddressReserve() { give_back(); }

void AddressReserve::give_back() {
  for (const Piece& piece : pieces_) munmap(piece.at, piece.bytes);
  pieces_.clear();
  held_ = 0;
}

std::size_t AddressReserve::take_back() {
  std::size_t asked = wanted_ - held_;
  // Worked case: 8 MiB wanted with 5 MiB free. 8 fails and 4 is taken; 4 and 2 fail and 1 is
  // taken. Halving from 3 MiB then drops below 256 KiB, and the loop ends holding 5 MiB.
  while (held_ < wanted_ && asked >= smallest_piece && pieces_.size() < pieces_.capacity()) {
    asked = whole_pages(asked);
    if (void* at = map_inaccessible(asked)) {
      pieces_.push_back({at, asked});
      held_ += asked;
      asked = wanted_ - held_;
    } else {
      asked /= 2;
    }
  }
  return held_;
}

bool address_space_free(std::size_t bytes) {
  void* at = map_inaccessible(whole_pages(bytes));
  if (!at) return false;
  // Only a snapshot, since the space is released again at once.
  munmap(at, whole_pages(bytes));
  return true;
}

std::size_t default_thread_stack() {
  std::size_t stack = 0, guard = 0;
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_getguardsize(&attr, &guard);
    pthread_attr_destroy(&attr);
  }
  // With no default available or a stack size of 0, 8 MiB is assumed; the guard is added on top.
  return (stack ? stack : std::size_t{8} << 20) + guard;
}

}  // namespace zelkor
