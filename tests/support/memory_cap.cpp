#include "support/memory_cap.h"

#include <dlfcn.h>

#include <atomic>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {
std::atomic<std::size_t> cap{std::numeric_limits<std::size_t>::max()};
std::atomic<bool> counting{false};
std::atomic<bool> outside_qt{false};
std::atomic<long> asked{0};
std::atomic<long> failing{-1};

bool in_qt(void* caller) {
  Dl_info info;
  return dladdr(caller, &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, "/libQt6");
}

// Whether this allocation, of `size` bytes, asked for by code at `caller`, is refused.
bool refused(std::size_t size, void* caller) {
  if (size > cap.load(std::memory_order_relaxed)) return true;
  if (!counting.load(std::memory_order_relaxed)) return false;
  if (outside_qt.load(std::memory_order_relaxed) && in_qt(caller)) return false;
  return asked.fetch_add(1, std::memory_order_relaxed) == failing.load(std::memory_order_relaxed);
}
}  // namespace

namespace zelkor::test {
MemoryCap::MemoryCap(std::size_t largest) { cap = largest; }
MemoryCap::~MemoryCap() { cap = std::numeric_limits<std::size_t>::max(); }

FailingAllocation::FailingAllocation(long failing_at, Callers callers) : failing_(failing_at) {
  assert(!counting);  // one at a time
  asked = 0;
  failing = failing_at;
  outside_qt = callers == Callers::OutsideQt;
  counting = true;
}
FailingAllocation::~FailingAllocation() {
  counting = false;
  failing = -1;
  outside_qt = false;
}
long FailingAllocation::count() const { return asked.load(); }
}  // namespace zelkor::test

// The program's own operator new: the array, nothrow and sized forms of the standard
// library come here, and the usual operator delete frees what malloc gave.
void* operator new(std::size_t size) {
  if (!refused(size, __builtin_return_address(0)))
    if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// The aligned forms too: large tables ask for whole pages at an alignment.
void* operator new(std::size_t size, std::align_val_t align) {
  const auto a = static_cast<std::size_t>(align);
  if (!refused(size, __builtin_return_address(0)))
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
