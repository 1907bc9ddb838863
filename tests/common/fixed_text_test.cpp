/*
 * Checks append_fixed and write_fixed against format_number, which serves as the reference for
 * fixed-point text. hard_values builds a large list of boundary and random doubles. Each value is
 * written with 6 places and a point, its float with 4 places and a comma, and every seventh value
 * with 1 to 9 places. Each output must equal format_number's text exactly. Further tests cover
 * appending after existing text and the inputs for which write_fixed returns nullptr.
 */
#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/numbers.h"

namespace zelkor {
namespace {

// Values where a fast form goes wrong: zeros, signs, below 1, ties at the pattern's last
// place, ties at the 15th or 7th significant digit (odd multiples of powers of two),
// powers of ten and their neighbours, counts over population sizes, and plain random
// values over many magnitudes.
std::vector<double> hard_values() {
  // Hand-picked values include ties just above and below a rounding boundary, the smallest
  // subnormal and the largest double. They also include sums such as 0.1 + 0.2 that are not exact
  // in binary.
  std::vector<double> v = {0, -0.0, 1, -1, 0.5, 0.05, 0.00005, 0.000005, 0.0000005, 0.00000049999999999999,
                           0.99995, 0.999995, 0.9999995, 0.99999949999999, 0.123456500000000, 0.12345649999999,
                           1.0 / 3, 2.0 / 3, -1.1920929e-7, -0.25, -0.00004, -0.00005, -0.00000051, 12.5, 999.99995,
                           1e-300, 5e-324, 0.1 + 0.2, 0.12890625, 0.5000152587890625, 0.12335, 0.12345, 999999999,
                           1e9, 2.5e9, 1e300, std::numeric_limits<double>::max()};
  // Each power of ten from 1e-12 to 1e9 adds eighteen values. These are the power and its
  // neighbours one step either side, five times it with its neighbours, and three values just
  // under the next power, each taken with both signs.
  for (int e = -12; e <= 9; ++e) {
    const double p = std::pow(10.0, e);
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 5 * p, std::nextafter(5 * p, 0.0),
                     std::nextafter(5 * p, 1e300), 9.9999995 * p, 9.99999999999999 * p, 9.999999999999995 * p})
      v.push_back(x), v.push_back(-x);
  }
  // Odd numbers over 2^k are exact in binary, and for small k they are exact decimal ties, such as
  // 1 / 2^5 = 0.03125 at four places.
  for (int k = 1; k <= 60; ++k)
    for (int odd : {1, 3, 5, 77, 12345, 99999})
      for (double scale : {1.0, 1e-3, 1e3}) v.push_back(odd / std::ldexp(1.0, k) * scale);
  // k/n steps by 1 + n/400, so large n yields about 400 fractions instead of n + 1. For example, n
  // = 20000 steps by 51.
  for (int n : {3, 7, 10, 16, 999, 1024, 10000, 16384, 20000})
    for (int k = 0; k <= n; k += 1 + n / 400) v.push_back(static_cast<double>(k) / n);
  // A fixed seed makes every run produce the same values, so a failure repeats.
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> unit(0, 1), power(-12, 9.5);
  // Two thirds of the unit values are scaled by 1.0001 so some exceed 1. Every seventh is lowered
  // by 1e-3 so some are slightly negative.
  for (int i = 0; i < 20000; ++i) v.push_back(unit(random) * (i % 3 == 0 ? 1.0 : 1.0001) - (i % 7 == 0 ? 1e-3 : 0));
  for (int i = 0; i < 20000; ++i) v.push_back((i % 2 ? -1 : 1) * std::pow(10.0, power(random)));
  // Random 32-bit patterns read as floats reach every float exponent. Infinities and NaNs are
  // dropped because they aren't finite.
  for (int i = 0; i < 20000; ++i) {  // any finite single, by its bits
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) v.push_back(f);
  }
  return v;
}

TEST(FixedText, WritesWhatFormatNumberWrites) {
  const std::vector<double> values = hard_values();
  std::string fast;
  for (double v : values) {
    fast.clear();
    append_fixed(fast, v, 6, '.');
    ASSERT_EQ(fast, format_number(v, "0.000000", '.')) << v;
    const float f = static_cast<float>(v);
    fast.clear();
    append_fixed(fast, f, 4, ',');
    ASSERT_EQ(fast, format_number(f, "0.0000", ',')) << f;
  }
  for (int places = 1; places <= 9; ++places) {
    const std::string pattern = "0." + std::string(places, '0');
    for (std::size_t i = 0; i < values.size(); i += 7) {
      fast.clear();
      append_fixed(fast, values[i], places);
      ASSERT_EQ(fast, format_number(values[i], pattern)) << values[i] << " " << pattern;
      fast.clear();
      append_fixed(fast, static_cast<float>(values[i]), places);
      ASSERT_EQ(fast, format_number(static_cast<float>(values[i]), pattern)) << values[i] << " " << pattern;
    }
  }
}

TEST(FixedText, AppendsToWhatIsThere) {
  std::string out = "p=";
  append_fixed(out, 0.25, 6);
  append_fixed(out, -0.5f, 4, ',');
  append_fixed(out, std::numeric_limits<double>::quiet_NaN(), 6);
  EXPECT_EQ(out, "p=0.250000-0,5000" + format_number(std::numeric_limits<double>::quiet_NaN(), "0.000000"));
}

// In place it writes only what needs no string of its own; the rest is format_number's.
TEST(FixedText, WritesInPlaceWhatItCanAndSaysWhatItCannot) {
  // write_fixed returns one past the last character written. 0.65625 with 4 places is an exact tie
  // and becomes 0,6563, away from zero.
  char text[fixed_room];
  const char* end = write_fixed(text, 0.65625, 4, ',');
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(text, static_cast<std::size_t>(end - text)), "0,6563");
  end = write_fixed(text, -999999999.5, 9);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(text, static_cast<std::size_t>(end - text)), format_number(-999999999.5, "0.000000000"));
  // Magnitudes of 1e9 and above, infinity and NaN get nullptr, as do 0 and 10 places. By contrast,
  // −999999999.5 with 9 places is still written.
  for (double outside : {1e9, -1e9, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(write_fixed(text, outside, 4), nullptr) << outside;
  EXPECT_EQ(write_fixed(text, 0.5, 0), nullptr);
  EXPECT_EQ(write_fixed(text, 0.5, 10), nullptr);
}

}  // namespace
}  // namespace zelkor
