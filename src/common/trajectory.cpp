/*
 * Maps each generation's two frequencies through triangle_point and draws it as a red point.
 */
#include "common/trajectory.h"

#include <algorithm>

#include "common/genotype.h"

namespace zelkor {

void plot_trajectory(Picture& picture, const std::vector<double>& freq_d, const std::vector<double>& freq_h,
                     std::size_t n, bool link) {
  // Vectors shorter than n + 1 end the plot early instead of being read past.
  const std::size_t have = std::min(freq_d.size(), freq_h.size());
  for (std::size_t i = 0; i <= n && i < have; ++i) {
    const TrianglePoint at = triangle_point(freq_d[i], freq_h[i]);
    picture.set_draw_width(3);
    picture.point(at.x, at.y, colors::red);
    // Lines are drawn at width 1, and the picture is left at width 1.
    picture.set_draw_width(1);
    if (link && i + 1 < have) {
      const TrianglePoint to = triangle_point(freq_d[i + 1], freq_h[i + 1]);
      picture.line(at.x, at.y, to.x, to.y, colors::red);
    }
  }
}

}  // namespace zelkor
