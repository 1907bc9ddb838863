#pragma once
// A segment cut to a rectangle without rounding, to check the cuts made in doubles.
// Header only and free of Qt, for the model tests.
#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <optional>

namespace zelkor::test {

using Exact = boost::multiprecision::cpp_rational;

struct ExactEnds {
  Exact ax, ay, bx, by;
};

// The part of the segment from (ax, ay) to (bx, by), finite, with x in [x_lo, x_hi] and y
// in [y_lo, y_hi], in the same direction; an edge may be infinite. Nothing when no part is.
inline std::optional<ExactEnds> cut_exactly(double ax, double ay, double bx, double by, double x_lo, double x_hi,
                                            double y_lo, double y_hi) {
  const Exact x1(ax), y1(ay), dx = Exact(bx) - x1, dy = Exact(by) - y1;
  Exact t0 = 0, t1 = 1;
  // Keeps the part where p t <= edge - from, or from - edge for a lower edge.
  auto keep = [&](const Exact& p, const Exact& from, double edge, bool lower) {
    if (std::isinf(edge)) return true;
    const Exact q = lower ? from - Exact(edge) : Exact(edge) - from;
    if (p == 0) return q >= 0;
    const Exact r = q / p;
    if (p < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    return t0 <= t1;
  };
  if (!keep(-dx, x1, x_lo, true) || !keep(dx, x1, x_hi, false) || !keep(-dy, y1, y_lo, true) ||
      !keep(dy, y1, y_hi, false))
    return std::nullopt;
  return ExactEnds{x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy};
}

}  // namespace zelkor::test
