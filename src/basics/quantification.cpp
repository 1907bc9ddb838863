/*
 * Draws the genotype frequency curves on the unit square with y = 1 - frequency, checks the typed
 * P(AA) and P(Aa), and plots the population at (p, 1 - H).
 */
#include "basics/quantification.h"

namespace zelkor {

void plot_freqs(Picture& picture) {
  const double step = 1.0 / 10000.0;
  // About ten thousand steps per curve, drawn as points rather than lines.
  for (double x = 0; x <= 1; x += step) {
    const auto fx = static_cast<float>(x);
    picture.point(fx, static_cast<float>(1 - x * x), colors::red);
    picture.point(fx, static_cast<float>(1 - 2 * x * (1 - x)), colors::green);
    picture.point(fx, static_cast<float>(1 - (1 - x) * (1 - x)), colors::blue);
  }
  picture.line(0, 0, 0, 1);
  picture.line(0, 1, 1, 1);
  picture.line(0, 0, 1, 0);
  picture.line(1, 0, 1, 1);
  for (double t = 0; t <= 1; t += 0.1) {
    picture.line(0.01, t, 0, t);
    picture.line(t, 0.99, t, 1);
    picture.line(t, 0, t, 0.015);
  }
}

// Tests run in this order and return the first message; negative values pass.
std::optional<std::string_view> check_quantification(double D, double H) {
  if (D > 1) return quantification_messages::homozygotes;
  if (H > 1) return quantification_messages::heterozygotes;
  if (D + H > 1) return quantification_messages::sum;
  return std::nullopt;
}

void plot_quantified_point(Picture& picture, double p, double H) {
  picture.set_draw_width(3);
  picture.point(static_cast<float>(p), static_cast<float>(1 - H));
}

}  // namespace zelkor
