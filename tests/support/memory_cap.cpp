#include "support/memory_cap.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::atomic<std::size_t> cap{std::numeric_limits<std::size_t>::max()};
}

namespace zelkor::test {
MemoryCap::MemoryCap(std::size_t largest) { cap = largest; }
MemoryCap::~MemoryCap() { cap = std::numeric_limits<std::size_t>::max(); }
}  // namespace zelkor::test

// The program's own operator new: the array, nothrow and sized forms of the standard
// library come here, and the usual operator delete frees what malloc gave.
void* operator new(std::size_t size) {
  if (size <= cap.load(std::memory_order_relaxed))
    if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// The aligned forms too: large tables ask for whole pages at an alignment.
void* operator new(std::size_t size, std::align_val_t align) {
  const auto a = static_cast<std::size_t>(align);
  if (size <= cap.load(std::memory_order_relaxed))
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
