/*
 * Turns the pointer position on a graph into tooltip text, giving out_of_bounds when the point
 * lies off the plotted values.
 */
#include "common/graph_tooltip.h"

#include "common/numbers.h"

namespace zelkor::graph_tooltip {

std::string frequency(float x, float y, char point, bool capped) {
  float v = 1 - y;
  if (v < 0 || x < 0 || (capped && v > 1)) return out_of_bounds;
  return plain_text(v, point);
}

std::string triangle(float x, char point) {
  return plain_text(x, point) + " " + plain_text(1 - x, point);
}

std::string delta_q(float x, float y, float scale_height, char point) {
  float v = 1 - y;
  if (v < 0 || x < 0) return out_of_bounds;
  // v serves only the bounds test; the shown Delta q is measured from half the scale height, so
  // height 0.5 and y 0.1 give "Delta q = 0.15".
  return "Delta q = " + plain_text(scale_height / 2 - y, point) + "  q = " + plain_text(x, point);
}

std::string mutation_equilibrium(float x, char point) { return "q = " + plain_text(x, point); }

std::string magnitude_d(float x, float y, char point) {
  double v = 0.25 - static_cast<double>(y);
  if (v < 0 || x < 0) return out_of_bounds;
  return format_number(v, "0.0000", point);
}

}  // namespace zelkor::graph_tooltip
