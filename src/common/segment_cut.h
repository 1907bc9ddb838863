#pragma once
// A segment cut to a rectangle where its line meets the rectangle's edges: each cut end
// lies in the rectangle and is the crossing rounded once, however far outside the
// segment's ends lie (a point computed the usual way from ends at 1e20 is off by
// thousands).

namespace zelkor {

// From lo to hi; an end may be infinite.
struct Range {
  double lo, hi;
};

// Cuts the segment from (ax, ay) to (bx, by), finite, to its part with x in `x` and y in
// `y`, in place and in the same direction; false when no part is.
bool cut_segment(const Range& x, const Range& y, double& ax, double& ay, double& bx, double& by);

}  // namespace zelkor
