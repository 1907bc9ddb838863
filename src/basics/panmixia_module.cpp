/*
 * Plots a population and its Hardy-Weinberg counterpart on the triangle at y = 1 - H, where the
 * equilibrium point uses H = 2p(1 - p), and lists the ten result values.
 */
#include "basics/panmixia_module.h"

namespace zelkor {

void plot_population_point(Picture& picture, double p, double H) {
  picture.set_draw_width(3);
  picture.point(static_cast<float>(p), static_cast<float>(1 - H), colors::red);
  picture.set_draw_width(1);
}

void plot_hwe_point(Picture& picture, double p, double H) {
  const double hwe_y = 1 - 2 * p * (1 - p);
  picture.set_draw_width(3);
  picture.point(static_cast<float>(p), static_cast<float>(hwe_y), colors::blue);
  picture.set_draw_width(1);
  picture.line(static_cast<float>(p), static_cast<float>(1 - H), static_cast<float>(p),
               static_cast<float>(hwe_y));
}

std::array<double, 10> panmixia_values(double D, double H) {
  // The last two entries repeat p and q, since panmixia leaves the allele frequencies unchanged.
  const double p = D + H / 2;
  return {D, H, 1 - D - H, p, 1 - p, p * p, (1 - p) * (2 * p), (1 - p) * (1 - p), p, 1 - p};
}

}  // namespace zelkor
