#pragma once
// The Frequencies graph of the last run: p, P(AA), P(Aa) and P(aa) against the
// generations 0..n, a frequency v at y = 1 - v and generation i at x = i / n.
#include "assortative/assortative.h"
#include "common/picture.h"

namespace zelkor::assortative {

// The user scale of the Frequencies picture.
inline constexpr UserScale cartesian_scale{-0.16, -0.05, 1.314, 1.185};

// The four polylines, then the axes. A run of 0 generations has no abscissa step:
// it gets the axes and their labels only.
void plot_cartesian(Picture& picture, const Assortative& state);
void cartesian_axes(Picture& picture, double generations);

}  // namespace zelkor::assortative
