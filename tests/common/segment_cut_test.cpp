#include "common/segment_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>

#include "support/exact_cut.h"

namespace zelkor {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct Case {
  Range x, y;
  double ax, ay, bx, by;
};

std::string shown(const Case& c) {
  std::ostringstream out;
  out << std::setprecision(17) << "x [" << c.x.lo << ", " << c.x.hi << "], y [" << c.y.lo << ", " << c.y.hi
      << "], (" << c.ax << ", " << c.ay << ") to (" << c.bx << ", " << c.by << ")";
  return out.str();
}

// `got` is a double next to `exact` or on it.
bool near(double got, const test::Exact& exact) {
  const double below = std::nextafter(got, -inf), above = std::nextafter(got, inf);
  return (std::isinf(below) || test::Exact(below) <= exact) && (std::isinf(above) || exact <= test::Exact(above));
}

// The cut ends lie in the box, each within a step of a double of where the exact cut puts
// them; a segment wholly outside is refused.
testing::AssertionResult cuts_as_exactly(const Case& c) {
  const auto exact = test::cut_exactly(c.ax, c.ay, c.bx, c.by, c.x.lo, c.x.hi, c.y.lo, c.y.hi);
  double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
  const bool cut = cut_segment(c.x, c.y, ax, ay, bx, by);
  if (!exact) {
    if (cut) return testing::AssertionFailure() << "a part kept of a segment wholly outside: " << shown(c);
    return testing::AssertionSuccess();
  }
  std::ostringstream got;
  got << std::setprecision(17) << "(" << ax << ", " << ay << ") to (" << bx << ", " << by << ")";
  if (!cut) return testing::AssertionFailure() << "no part kept of " << shown(c);
  auto in = [](double v, const Range& r) { return r.lo <= v && v <= r.hi; };
  if (!in(ax, c.x) || !in(ay, c.y) || !in(bx, c.x) || !in(by, c.y))
    return testing::AssertionFailure() << got.str() << " outside the box: " << shown(c);
  if (!near(ax, exact->ax) || !near(ay, exact->ay) || !near(bx, exact->bx) || !near(by, exact->by))
    return testing::AssertionFailure() << got.str() << " off the exact cut (" << exact->ax.convert_to<double>()
                                       << ", " << exact->ay.convert_to<double>() << ") to ("
                                       << exact->bx.convert_to<double>() << ", " << exact->by.convert_to<double>()
                                       << "): " << shown(c);
  return testing::AssertionSuccess();
}

TEST(SegmentCut, EndsAreTheCrossingsRoundedAndInsideTheBox) {
  constexpr double most = std::numeric_limits<double>::max();
  const Case cases[] = {
      {{0, 10}, {0, 10}, 2, 3, 7, 4},                  // wholly inside
      {{0, 10}, {0, 10}, -5, 5, 15, 5},                // across, level
      {{0, 10}, {0, 10}, 4, -1e300, 4, 1e300},         // across, upright
      {{0, 10}, {0, 10}, 15, 12, -5, -8},              // through two edges, backwards
      {{0, 10}, {0, 10}, -1e20, -1e20 + 3, 1e20, 1e20 + 3},
      {{0, 10}, {0, 10}, -most, -most, most, most},    // corner to corner
      {{0, 10}, {0, 10}, 11, 0, 20, 5},                // wholly outside
      {{0, 10}, {0, 10}, -5, 5, 5, 15},                // through a corner
      {{-inf, inf}, {-3, -3}, -1e300, -1e10, 1e300, 1e10},  // a box of no height
      // Both crossings of x's edges round to the segment's far end in y.
      {{-1, 20.05}, {-4, inf}, -9.1e73, -1.8e16, 3.7e38, 5.2e282},
  };
  for (const auto& c : cases) EXPECT_TRUE(cuts_as_exactly(c));
}

// An edge of a box: near the origin, far, or none.
double random_edge(std::mt19937_64& random, double none) {
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
      return real(-50, 50);
    case 1:
      return std::round(real(-50, 50) * 20) / 20;
    case 2:
      return (real(0, 1) < 0.5 ? -1 : 1) * std::pow(10.0, real(0, 300));
    default:
      return none;
  }
}

// A coordinate of a segment: inside or at an edge of `r`, near or far outside.
double random_coordinate(std::mt19937_64& random, const Range& r) {
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double sign = real(0, 1) < 0.5 ? -1 : 1;
  const double lo = std::isinf(r.lo) ? -100 : r.lo, hi = std::isinf(r.hi) ? 100 : r.hi;
  switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0:
      return lo + (hi - lo) * real(0, 1);
    case 1:
      return real(0, 1) < 0.5 ? lo : hi;
    case 2:
      return real(-1000, 1000);
    case 3:
      return sign * std::pow(10.0, real(0, 308)) * real(1, 1.79);
    default:
      return sign * std::numeric_limits<double>::max();
  }
}

TEST(SegmentCut, RandomFarSegmentsAreCutAsExactly) {
  std::mt19937_64 random(18);
  int failures = 0;
  for (int i = 0; i < 12000 && failures < 5; ++i) {
    Range x{random_edge(random, -inf), random_edge(random, inf)};
    Range y{random_edge(random, -inf), random_edge(random, inf)};
    if (x.lo > x.hi) std::swap(x.lo, x.hi);
    if (y.lo > y.hi) std::swap(y.lo, y.hi);
    const Case c{x, y, random_coordinate(random, x), random_coordinate(random, y), random_coordinate(random, x),
                 random_coordinate(random, y)};
    const auto result = cuts_as_exactly(c);
    failures += !result;
    EXPECT_TRUE(result) << i;
  }
}

}  // namespace
}  // namespace zelkor
