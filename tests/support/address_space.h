#pragma once
// The address space of this process, for sessions under an address-space limit.
#include <cstddef>

namespace zelkor::test {

// VmSize: what an address-space limit counts.
std::size_t address_space_in_use();

// Maps inaccessible pieces until no more than `left` is free; they stay mapped.
void take_up_address_space(std::size_t left);

}  // namespace zelkor::test
