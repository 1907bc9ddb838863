#pragma once
// How far apart two drawings of the same thing are: the largest distance from an inked
// pixel of one to the nearest inked pixel of the other, counting a diagonal step as one.
// Header only and free of Qt, for the model tests and the window tests alike.
#include <algorithm>

namespace zelkor::test {

// `a(x, y)` and `b(x, y)` tell whether the pixel is inked; `limit + 1` means no inked
// pixel of b lies within `limit` of some inked pixel of a.
template <class InkA, class InkB>
int farthest_ink(int width, int height, InkA a, InkB b, int limit = 3) {
  int worst = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!a(x, y)) continue;
      int d = 0;
      auto near = [&](int r) {
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u >= 0 && u < width && v >= 0 && v < height && b(u, v)) return true;
          }
        return false;
      };
      while (d <= limit && !near(d)) ++d;
      worst = std::max(worst, d);
    }
  return worst;
}

}  // namespace zelkor::test
