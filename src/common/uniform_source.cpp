/*
 * Seeds the Mersenne Twister by feeding the low and high 32 bits of the high-resolution clock's
 * tick count through a seed_seq.
 */
#include "common/uniform_source.h"

#include <chrono>

namespace zelkor {

UniformSource::UniformSource() { reseed_from_clock(); }

void UniformSource::reseed_from_clock() {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  engine_.seed(seq);
}

}  // namespace zelkor
