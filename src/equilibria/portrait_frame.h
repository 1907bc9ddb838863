#pragma once
// The pieces every path procedure and driver is made of: the path loop under the
// single-precision state, the fixed marks, the plot, and a driver's table of starts.
#include <initializer_list>
#include <vector>

#include "assortative/mating.h"
#include "common/picture.h"
#include "equilibria/portraits.h"

namespace zelkor::equilibria {

// A fixed circle (outline, centre and radius in user units) or a straight line.
struct Mark {
  enum class Kind { Circle, Line } kind;
  Rgb color;
  double x1, y1, x2, y2;  // a circle keeps its radius in x2
};
constexpr Mark circle(Rgb color, double x, double y, double radius = 0.01) {
  return {Mark::Kind::Circle, color, x, y, radius, 0};
}
constexpr Mark segment(Rgb color, double x1, double y1, double x2, double y2) {
  return {Mark::Kind::Line, color, x1, y1, x2, y2};
}
using Marks = std::vector<Mark>;
Marks join(Marks first, const Marks& then);
void draw_marks(Picture& picture, const Marks& marks);

// Stores the start in element 0 and generations 1 to n + 1 of the recurrence of
// (group, model), each as computed, and leaves d and h at generation n + 1 rounded to
// single precision. Returns the n actually run (at most longest_path).
int compute_path(Portrait& p, float& d, float& h, int n, int group, assortative::MatingModel model);

// Generations 0 to n of the arrays as red points, linked while link_points is on.
void plot_path(Portrait& p, int n);

// The usual path procedure: the path, its marks, the plot.
void trace_with(Portrait& p, float& d, float& h, int n, int group, assortative::MatingModel model, const Marks& marks);

struct Start {
  float d, h;  // the single-precision numbers nearest the decimals written
  int n = 200;
};
void run_starts(Portrait& p, PathProcedure trace, std::initializer_list<Start> starts);

}  // namespace zelkor::equilibria
