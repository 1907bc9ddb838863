#pragma once
// Memory for large tables that worker threads fill. Growing a TableVector leaves the new
// elements unwritten (no zero-fill), so each page is first touched by the thread that
// writes it, and the writer of a table must write every element before any is read.
// From 2 MiB on, the memory is whole 2 MiB pages, aligned, and marked for transparent
// huge pages where the system offers them: tens of megabytes then cost tens of page
// faults instead of thousands. A failed allocation throws std::bad_alloc.
#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace zelkor {

inline constexpr std::size_t huge_page_bytes = std::size_t{2} << 20;

template <class T>
struct TableAllocator {
  using value_type = T;

  TableAllocator() = default;
  template <class U>
  TableAllocator(const TableAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > (static_cast<std::size_t>(-1) - huge_page_bytes) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < huge_page_bytes) return std::allocator<T>().allocate(n);
    const std::size_t whole = whole_pages(bytes);
    void* memory = ::operator new(whole, std::align_val_t{huge_page_bytes});
#ifdef MADV_HUGEPAGE
    madvise(memory, whole, MADV_HUGEPAGE);  // only a hint: refused where there are none
#endif
    return static_cast<T*>(memory);
  }

  void deallocate(T* memory, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < huge_page_bytes) std::allocator<T>().deallocate(memory, n);
    else ::operator delete(memory, whole_pages(bytes), std::align_val_t{huge_page_bytes});
  }

  // An element made without a value is left as the memory holds it.
  template <class U>
  void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    std::construct_at(at, std::forward<Args>(args)...);
  }

  friend bool operator==(const TableAllocator&, const TableAllocator&) = default;

 private:
  static std::size_t whole_pages(std::size_t bytes) {
    return (bytes + huge_page_bytes - 1) / huge_page_bytes * huge_page_bytes;
  }
};

template <class T>
using TableVector = std::vector<T, TableAllocator<T>>;

}  // namespace zelkor
