#include "common/segment_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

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

// `got` is `exact` when that is a double, else a double next to it.
bool near(double got, const test::Exact& exact) {
  const double below = std::nextafter(got, -inf), above = std::nextafter(got, inf);
  if (test::Exact(got) == exact) return true;
  return (std::isinf(below) || test::Exact(below) < exact) && (std::isinf(above) || exact < test::Exact(above));
}

// The cut ends lie in the box, each where the exact cut puts them or, when that is no
// double, on a double beside it; a segment wholly outside is refused.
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
  constexpr double most = std::numeric_limits<double>::max(), denorm = std::numeric_limits<double>::denorm_min();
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
      // Tiny coordinates beside huge ones, whose products fall below every double.
      {{-4.445350413031691e246, 49.8}, {0, inf}, most, -8.1343543530648054e-87, -1.4870911727176087e-87, 0},
      {{0, 6.3015183027322228e241}, {-7.6978579626345519e50, 0}, 1.165598857494189e263, 7.9713017375102053e-146,
       -4.4617325943238958e-131, 0},
      {{-inf, 0}, {-2.6430771914887176e123, 9.7516424409057231e-126}, 0, -1.7804445107652608e-129,
       1.046074650805044e-81, -most},
      {{-inf, -38.1}, {0, 0}, -66.593990061209752, 0, -90.104004111183912, -denorm},
  };
  for (const auto& c : cases) EXPECT_TRUE(cuts_as_exactly(c));
}

// The case as it is, backwards, with x and y trading places, and both.
std::vector<Case> turned(const Case& c) {
  return {c,
          {c.x, c.y, c.bx, c.by, c.ax, c.ay},
          {c.y, c.x, c.ay, c.ax, c.by, c.bx},
          {c.y, c.x, c.by, c.bx, c.ay, c.ax}};
}

// Spans of a step or a few between doubles, which halving them may lose (subnormal, or of
// the smallest normals), beside a side of no span or of a tiny one: against boxes that
// hold the segment, miss it and cross it.
TEST(SegmentCut, TinySpansAreCutAsExactly) {
  constexpr double d = std::numeric_limits<double>::denorm_min(), least = std::numeric_limits<double>::min();
  const Range wide{-1, 1}, above{3, 4};
  const Case cases[] = {
      // held
      {wide, wide, 0, -d, 0, 0},
      {wide, wide, 0, 0, 0, d},
      {wide, wide, 0, 3 * d, 0, 4 * d},
      {wide, wide, 0, 4 * d, 0, 5 * d},
      {wide, wide, 0.5, least, 0.5, least + d},
      {wide, wide, -d, 0, 0, 3 * d},
      {{-0.5, 0.5}, wide, -1e300, least, 1e300, least + d},  // a step beside a long side
      // missed
      {wide, above, 0, -d, 0, 0},
      {wide, above, 0, 0, 0, d},
      {{3, 4}, wide, 5, least, 5, least + d},
      {{d, 2 * d}, {d, 2 * d}, 0, d, d, 0},
      // crossed
      {wide, {4 * d, 1}, 0, 3 * d, 0, 4 * d},  // at an end
      {wide, {-1, 3 * d}, 0, 3 * d, 0, 4 * d},
      {wide, {2 * d, 3 * d}, 0, 0, 0, 5 * d},  // twice
      {wide, {2 * d, 1}, 0, 0, -1e-300, 4 * d},
      {{-inf, -d}, wide, 0, 0, -3 * d, d},
      {{-0.5, 0.5}, wide, -1, -d, 1, 0},
      {{-0.5, 0.5}, {-d, -d}, -1, -d, 1, 0},
      {{d, 2 * d}, {d, 2 * d}, 0, 0, 3 * d, 3 * d},  // a box of subnormal sides
      {{d, 2 * d}, {d, 2 * d}, 0, 2 * d, 2 * d, 0},  // through its corner
  };
  for (const auto& c : cases)
    for (const auto& t : turned(c)) EXPECT_TRUE(cuts_as_exactly(t));
}

// Whether the random boxes and segments also take tiny numbers, down to below the normal
// doubles, and zero; and whether the segments are then a few steps between doubles long
// on one side or both.
enum class Tiny { no, yes, spans };

// An edge of a box: near the origin, far, tiny, or none.
double random_edge(std::mt19937_64& random, double none, Tiny tiny) {
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  switch (std::uniform_int_distribution<int>(0, tiny != Tiny::no ? 5 : 3)(random)) {
    case 0:
      return real(-50, 50);
    case 1:
      return std::round(real(-50, 50) * 20) / 20;
    case 2:
      return (real(0, 1) < 0.5 ? -1 : 1) * std::pow(10.0, real(0, 300));
    case 4:
      return (real(0, 1) < 0.5 ? -1 : 1) * std::pow(10.0, real(-320, 0));
    case 5:
      return 0;
    default:
      return none;
  }
}

// A coordinate of a segment: inside, at or next to an edge of `r`, near or far outside,
// tiny.
double random_coordinate(std::mt19937_64& random, const Range& r, Tiny tiny) {
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double sign = real(0, 1) < 0.5 ? -1 : 1;
  const double lo = std::isinf(r.lo) ? -100 : r.lo, hi = std::isinf(r.hi) ? 100 : r.hi;
  switch (std::uniform_int_distribution<int>(0, tiny != Tiny::no ? 7 : 4)(random)) {
    case 0:
      return lo + (hi - lo) * real(0, 1);
    case 1:
      return real(0, 1) < 0.5 ? lo : hi;
    case 2:
      return real(-1000, 1000);
    case 3:
      return sign * std::pow(10.0, real(0, 308)) * real(1, 1.79);
    case 5:
      return sign * std::pow(10.0, real(-323, 0));
    case 6:
      return std::nextafter(real(0, 1) < 0.5 ? lo : hi, sign * inf);
    case 7:
      return sign * std::numeric_limits<double>::denorm_min() * std::uniform_int_distribution<int>(1, 1000)(random);
    default:
      return sign * std::numeric_limits<double>::max();
  }
}

// Cuts `count` random segments of `seed`, as exactly, up to five failures.
void cut_random_segments(unsigned seed, int count, Tiny tiny) {
  std::mt19937_64 random(seed);
  int failures = 0;
  for (int i = 0; i < count && failures < 5; ++i) {
    Range x{random_edge(random, -inf, tiny), random_edge(random, inf, tiny)};
    Range y{random_edge(random, -inf, tiny), random_edge(random, inf, tiny)};
    if (x.lo > x.hi) std::swap(x.lo, x.hi);
    if (y.lo > y.hi) std::swap(y.lo, y.hi);
    Case c{x, y, random_coordinate(random, x, tiny), random_coordinate(random, y, tiny),
           random_coordinate(random, x, tiny), random_coordinate(random, y, tiny)};
    if (tiny == Tiny::spans) {
      auto steps = [&](double from) {  // 0 to 3 steps either way, short of infinity
        const double toward = std::uniform_int_distribution<int>(0, 1)(random) ? inf : -inf;
        for (int k = std::uniform_int_distribution<int>(0, 3)(random); k > 0 && std::isfinite(from); --k)
          from = std::nextafter(from, toward);
        return std::isfinite(from) ? from : std::nextafter(from, 0.0);
      };
      const int sides = std::uniform_int_distribution<int>(0, 2)(random);
      if (sides != 1) c.bx = steps(c.ax);
      if (sides != 0) c.by = steps(c.ay);
    }
    const auto result = cuts_as_exactly(c);
    failures += !result;
    EXPECT_TRUE(result) << i;
  }
}

TEST(SegmentCut, RandomFarSegmentsAreCutAsExactly) { cut_random_segments(18, 12000, Tiny::no); }

TEST(SegmentCut, RandomSegmentsOfTinyAndHugeNumbersAreCutAsExactly) { cut_random_segments(81, 12000, Tiny::yes); }

TEST(SegmentCut, RandomSegmentsOfAFewStepsAreCutAsExactly) { cut_random_segments(27, 12000, Tiny::spans); }

}  // namespace
}  // namespace zelkor
