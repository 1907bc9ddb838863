#pragma once
// A population on the side of the triangle without aa, as the recurrences must see it.
//
// Next to that side, P(aa) = (1 - d) - h is no larger than the rounding of d and h,
// and its sign is chance: the typed start (1e-14, 0.99999999999999) holds about
// -8e-18 of aa in double precision, (0.999999999, 0.000000001) about -3e-17. The
// recurrences take the partners of a genotype as 1 - h or 1 - d and multiply by
// 1 - d - h, so beside a share as small as 1e-14 that trace of aa weighs as much as
// the share itself: P(aa) comes out as -0.0004, or P(AA) as -0.0045 with P(Aa) above 1.
#include <algorithm>
#include <limits>

namespace zelkor::assortative {

// Holds d and h within [0, 1] and counts a P(aa) no larger than rounding leaves (the
// epsilon of double precision) as none: the smaller share becomes the complement of the
// larger, exact as the larger is at least 1/2, so that 1 - h, 1 - d and 1 - d - h are
// the shares that are there. A smaller share that does not show in the sum at all
// (d = 1e-17 beside h = 1) stays as it is.
inline void settle_on_triangle(double& d, double& h) {
  d = std::clamp(d, 0.0, 1.0);
  h = std::clamp(h, 0.0, 1.0);
  if ((1 - d) - h > std::numeric_limits<double>::epsilon()) return;
  double& smaller = h > d ? d : h;
  const double larger = h > d ? h : d;
  if (1 - larger > 0) smaller = 1 - larger;
}

}  // namespace zelkor::assortative
