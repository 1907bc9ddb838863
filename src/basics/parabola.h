#pragma once
// De Finetti's parabola: the fixed explanatory diagram and the construction that
// splits a clicked point of the triangle into its genotype frequencies.
#include "common/picture.h"

namespace zelkor {

// The diagram beside the triangle: a population's point with its three distances
// and the base cut into d, h/2, h/2, r, over the scales of p and q.
void draw_parabola_diagram(Picture& picture);

// The genotype frequencies of a point of the triangle, in single precision.
struct PointDecomposition {
  float H = 0, D = 0, R = 0;
  // Inside the triangle up to its base: H is not tested, so a point a little
  // below the base still counts.
  bool accepted() const { return D >= 0 && D <= 1 && R >= 0 && R <= 1; }
};
PointDecomposition decompose_point(float x, float y);

// A press at (x, y): clears the picture, draws the empty triangle and, for an
// accepted point, its construction lines and the values of p, H, D and R.
void draw_point_decomposition(Picture& picture, float x, float y, char decimal_point = '.');

}  // namespace zelkor
