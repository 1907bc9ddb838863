/*
 * Draws the Frequencies graph from the stored run, then its axes. For each generation step it
 * joins generation i - 1 to generation i with four segments: black for p, red for P(AA), green for
 * P(Aa) and blue for P(aa).
 */
#include "assortative/cartesian.h"

#include <algorithm>

#include "common/numbers.h"

namespace zelkor::assortative {

void plot_cartesian(Picture& picture, const Assortative& state) {
  const double n = state.generations;
  const std::size_t have = std::min(state.freq_d.size(), state.freq_h.size());
  if (n >= 1) {
    const auto& d = state.freq_d;
    const auto& h = state.freq_h;
    double x = 1 / n;
    // The loop stops at n or at the shorter stored vector, whichever comes first. x is a running
    // sum of 1/n, so with n = 4 the segment of generation 1 runs from x = 0 to x = 0.25.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n) && i < have; ++i) {
      const auto x1 = static_cast<float>(x);
      const auto x0 = static_cast<float>(x - 1 / n);
      // The black line is p = P(AA) + P(Aa)/2; d = 0.25 and h = 0.5 give p = 0.5, drawn at y =
      // 0.5.
      picture.line(x1, 1 - (h[i] / 2 + d[i]), x0, 1 - (h[i - 1] / 2 + d[i - 1]));
      picture.line(x1, 1 - d[i], x0, 1 - d[i - 1], colors::red);
      picture.line(x1, 1 - h[i], x0, 1 - h[i - 1], colors::green);
      picture.line(x1, 1 - (1 - d[i] - h[i]), x0, 1 - (1 - d[i - 1] - h[i - 1]), colors::blue);
      x = x + 1 / n;
    }
  }
  cartesian_axes(picture, n);
}

void cartesian_axes(Picture& picture, double generations) {
  picture.line(0, 0, 0, 1);
  picture.line(0, 1, 1, 1);
  for (double t = 0; t <= 1; t += 0.1) {
    picture.line(-0.01, t, 0, t);
    picture.line(t, 1.01, t, 1);
  }
  // The generation count labels the right end of the abscissa, and "0" and "1" label the bottom
  // and top of the frequency axis.
  picture.text(0.95, 1.01, print_form(generations));
  picture.text(-0.04, 1.01, "0");
  picture.text(-0.04, -0.03, "1");
}

}  // namespace zelkor::assortative
