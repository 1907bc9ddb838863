#pragma once
// Genotype frequencies of one locus with alleles A and a, their place in a
// De Finetti triangle, and the shared check of typed frequencies.
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/picture.h"

namespace zelkor {

template <class Real>
struct basic_genotype_freqs {
  Real D = 0;  // P(AA)
  Real H = 0;  // P(Aa)
  Real R() const { return 1 - D - H; }
  Real p() const { return D + H / 2; }
  Real q() const { return 1 - p(); }
};
using genotype_freqs = basic_genotype_freqs<double>;

struct TrianglePoint {
  float x = 0, y = 0;
};

// x = D + H/2, y = 1 - H, handed to the picture in single precision.
inline TrianglePoint triangle_point(double D, double H) {
  return {static_cast<float>(D + H / 2), static_cast<float>(1 - H)};
}

// The user scale of every triangle picture: a margin of 0.05 around the unit square.
inline constexpr UserScale triangle_scale{-0.05, -0.05, 1.1, 1.1};

namespace genotype_messages {
inline constexpr std::string_view homozygotes = "Invalid frequency of homozygotes AA. Please restart.";
inline constexpr std::string_view heterozygotes = "Invalid frequency of heterozygotes Aa. Please restart.";
inline constexpr std::string_view sum = "P(AA) + P(Aa) are over 1. Please restart.";
}  // namespace genotype_messages

// Runs all three tests in order; each failing test calls `warn` with its message and
// sets code (1, 2, 3). Passing tests leave code untouched, so callers set it to 0 first.
void check_genotype_freqs(double D, double H, std::int16_t& code,
                          const std::function<void(std::string_view)>& warn);

// The three sides in the fore colour and the Hardy-Weinberg parabola as 1000 grey points.
void draw_triangle(Picture& picture);

}  // namespace zelkor
