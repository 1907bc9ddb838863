#pragma once
// Memory that runs out on demand, for the whole test program (every thread):
// - while a MemoryCap lives, every operator new asking for more than its bytes throws
//   std::bad_alloc, as when the system has no more to give; smaller ones go on;
// - while a FailingAllocation lives, the allocations are counted from 0 and the one of
//   a chosen number throws std::bad_alloc, so that a test can fail each one in turn.
#include <cstddef>
#include <new>

namespace zelkor::test {

class MemoryCap {
 public:
  explicit MemoryCap(std::size_t largest);
  ~MemoryCap();
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;
};

// Whose allocations a FailingAllocation counts: all, or those not asked for by the Qt
// libraries themselves, whose painting is not made to survive a failed allocation, so
// that a window test fails the allocations of the window's own code (and of the
// standard library it calls).
enum class Callers { All, OutsideQt };

// One at a time. `failing` < 0 fails none: the count of an unfailing call.
class FailingAllocation {
 public:
  explicit FailingAllocation(long failing = -1, Callers callers = Callers::All);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // The allocations asked for so far, the failed one among them.
  long count() const;
  bool failed() const { return count() > failing_ && failing_ >= 0; }

 private:
  long failing_;
};

// The allocations an unfailing call of `call` asks for.
template <class Call>
long allocations_of(Call&& call, Callers callers = Callers::All) {
  FailingAllocation count(-1, callers);
  call();
  return count.count();
}

// Calls `call` with its allocation numbered `failing` failing; true when std::bad_alloc
// came out of it.
template <class Call>
bool throws_bad_alloc(long failing, Call&& call, Callers callers = Callers::All) {
  FailingAllocation fail(failing, callers);
  try {
    call();
  } catch (const std::bad_alloc&) {
    return true;
  }
  return false;
}

}  // namespace zelkor::test
