#pragma once
// The one source of random numbers: single-precision uniform numbers in [0, 1),
// reseeded from the clock at start-up and seedable in tests.
#include <cstdint>
#include <random>

namespace zelkor {

class UniformSource {
 public:
  using engine_type = std::mt19937;

  UniformSource();  // seeded from the clock
  explicit UniformSource(std::uint32_t seed) : engine_(seed) {}

  void seed(std::uint32_t seed) { engine_.seed(seed); }
  void reseed_from_clock();

  // 24 random bits scaled by 2^-24: every value is a float in [0, 1), never 1.
  float next() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

  // For distributions (binomial draws) that take a standard engine.
  engine_type& engine() { return engine_; }

 private:
  engine_type engine_;
};

}  // namespace zelkor
