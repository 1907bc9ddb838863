#include "common/genotype.h"

namespace zelkor {

void check_genotype_freqs(double D, double H, std::int16_t& code,
                          const std::function<void(std::string_view)>& warn) {
  if (D > 1 || D < 0) {
    warn(genotype_messages::homozygotes);
    code = 1;
  }
  if (H > 1 || H < 0) {
    warn(genotype_messages::heterozygotes);
    code = 2;
  }
  if (D + H > 1) {
    warn(genotype_messages::sum);
    code = 3;
  }
}

void draw_triangle(Picture& picture) {
  picture.line(0, 1, 1, 1);
  picture.line(0, 1, 0.5, 0);
  picture.line(0.5, 0, 1, 1);
  // The step is accumulated in double precision: the sum passes 1 just after 0.999,
  // so there are exactly 1000 points and none on the AA corner.
  const double step = 1.0 / 1000.0;
  for (double x = 0; x <= 1; x += step) {
    double y = (1 - x) * (x + x);
    picture.point(static_cast<float>(x), static_cast<float>(1 - y), colors::dark_grey);
  }
}

}  // namespace zelkor
