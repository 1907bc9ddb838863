#pragma once
// Memory that runs out on demand: while a cap lives, every operator new of the test
// program asking for more than its bytes throws std::bad_alloc, as when the system has
// no more to give. Smaller allocations go on as usual.
#include <cstddef>

namespace zelkor::test {

class MemoryCap {
 public:
  explicit MemoryCap(std::size_t largest);
  ~MemoryCap();
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;
};

}  // namespace zelkor::test
