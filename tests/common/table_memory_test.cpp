#include "common/table_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

namespace zelkor {
namespace {

// The drift tables are freed and refused like those of the standard allocator.
TEST(TableMemory, AFailedAllocationThrowsBadAlloc) {
  TableAllocator<double> memory;
  EXPECT_THROW(memory.allocate(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
  EXPECT_THROW(memory.allocate(std::numeric_limits<std::size_t>::max() / 8 - 100), std::bad_alloc);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // more than the address space holds; the sanitizers end the program here instead
  TableVector<double> table;
  EXPECT_THROW(table.resize(std::size_t{1} << 58), std::bad_alloc);
  EXPECT_TRUE(table.empty());
#endif
}

// Large tables lie on whole huge pages, the only ones the system can map as such.
TEST(TableMemory, LargeTablesStartOnAHugePage) {
  for (std::size_t bytes : {huge_page_bytes, 3 * huge_page_bytes + 4, 24'008'000 + huge_page_bytes}) {
    TableVector<float> table(bytes / sizeof(float), 1.5f);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table.data()) % huge_page_bytes, 0u) << bytes;
    EXPECT_EQ(table.back(), 1.5f);
  }
}

}  // namespace
}  // namespace zelkor
