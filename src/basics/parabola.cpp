/*
 * Draws the fixed de Finetti diagram and, for a pressed point, rebuilds its construction. A
 * point's y is 1 - H and its x is p = D + H / 2, and decompose_point inverts these two relations.
 */
#include "basics/parabola.h"

#include "common/genotype.h"
#include "common/numbers.h"

namespace zelkor {

void draw_parabola_diagram(Picture& picture) {
  picture.line(0, 1, 1, 1);
  picture.line(0, 1, 0.5, 0);
  picture.line(0.5, 0, 1, 1);

  picture.line(0.5, 0.65, 0.5, 1, colors::red);
  picture.line(0.18, 0.65, 0.5, 0.65, colors::green);
  picture.line(0.82, 0.65, 0.5, 0.65, colors::blue);

  picture.line(0.5, 0.65, 0.35, 1);
  picture.line(0.5, 0.65, 0.65, 1);

  picture.line(0, 1.05, 1, 1.05);
  for (double x : {0.5, 0.0, 1.0, 0.65, 0.35}) picture.line(x, 1.04, x, 1.07);
  picture.line(0, 1.15, 1, 1.15);
  for (double x : {0.0, 1.0, 0.5}) picture.line(x, 1.135, x, 1.165);

  picture.text(0.15, 1.07, "d");
  picture.text(0.39, 1.07, "h / 2");
  picture.text(0.55, 1.07, "h / 2");
  picture.text(0.8, 1.07, "r");
  picture.text(0.25, 1.16, "p");
  picture.text(0.75, 1.16, "q");
}

// Example: (0.5, 0.5) gives H = 0.5, D = 0.25 and R = 0.25; R = y - D equals 1 - H - D.
PointDecomposition decompose_point(float x, float y) {
  PointDecomposition d;
  d.H = 1 - y;
  d.D = x - d.H / 2;
  d.R = y - d.D;
  return d;
}

void draw_point_decomposition(Picture& picture, float x, float y, char decimal_point) {
  // The picture is cleared and the triangle redrawn before the test, so a rejected press leaves
  // only the empty triangle.
  picture.clear();
  draw_triangle(picture);
  const PointDecomposition d = decompose_point(x, y);
  if (!d.accepted()) return;
  const float D = d.D, H = d.H, R = d.R;
  auto text_of = [&](float v) { return format_number(v, "0.####", decimal_point); };

  picture.point(x, y);
  picture.line(x, y, x, 1);
  picture.line(x, y, x - D, y);
  picture.line(x, y, x + R, y);
  picture.line(x, y, D, 1);
  picture.line(x, y, 1 - R, 1);

  // The value of p is written at D / 2 on the base, and the line beneath it is split to leave room
  // for that text.
  picture.text(D / 2, 1.01, text_of(x));
  picture.line(0, 1.02, D / 2 - 0.02, 1.02);
  picture.line(D / 2 + 0.1, 1.02, x, 1.02);
  picture.text(x + 0.05, y + 0.05, text_of(H));
  picture.text(x - D / 2, y - 0.05, text_of(D));
  picture.text(x + R / 2, y - 0.05, text_of(R));
}

}  // namespace zelkor
