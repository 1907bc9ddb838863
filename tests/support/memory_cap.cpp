#include "support/memory_cap.h"

#include <link.h>

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

namespace {
std::atomic<std::size_t> cap{std::numeric_limits<std::size_t>::max()};
std::atomic<bool> counting{false};
std::atomic<bool> outside_qt{false};
std::atomic<long> asked{0};
std::atomic<long> failing{-1};

// The loaded objects' address ranges, each marked when it is a Qt library: looking a
// caller up in them costs far less than dladdr, which every allocation would call. Read
// again when a caller lies in none, as in a library loaded since. Nothing here allocates.
struct Span {
  std::uintptr_t low, high;
  bool qt;
};
constexpr std::size_t max_spans = 1024;
Span spans[max_spans];
std::size_t span_count = 0;
std::mutex spans_lock;

int add_spans(dl_phdr_info* info, std::size_t, void* count) {
  auto& n = *static_cast<std::size_t*>(count);
  const bool qt = info->dlpi_name && std::strstr(info->dlpi_name, "/libQt6");
  for (int i = 0; i < info->dlpi_phnum && n < max_spans; ++i) {
    const auto& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    const std::uintptr_t low = info->dlpi_addr + segment.p_vaddr;
    spans[n++] = {low, low + segment.p_memsz, qt};
  }
  return 0;
}

void read_spans() {
  span_count = 0;
  dl_iterate_phdr(add_spans, &span_count);
}

bool in_qt(void* caller) {
  const auto at = reinterpret_cast<std::uintptr_t>(caller);
  const std::lock_guard<std::mutex> hold(spans_lock);
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t n = span_count;
    for (std::size_t i = 0; i < n; ++i)
      if (at >= spans[i].low && at < spans[i].high) return spans[i].qt;
    if (pass == 0) read_spans();
  }
  return false;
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
  if (outside_qt) {
    const std::lock_guard<std::mutex> hold(spans_lock);
    read_spans();
  }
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
