#pragma once
// A family of long paths with seeded random points around the unit square, some outside
// it, for the line writer's tests.
#include <cstddef>
#include <random>
#include <vector>

#include "common/pixel_lines.h"

namespace zelkor::test {

class RandomPaths {
 public:
  RandomPaths(std::size_t paths, std::size_t points, unsigned seed = 7)
      : points_(points), table_(paths * points * 2) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> where(-0.2, 1.2);
    for (double& v : table_) v = where(random);
  }

  // Path k's points, read by the writer's workers while the table lives.
  PathPoints points() const {
    return [this](std::size_t k, double* xs, double* ys) {
      for (std::size_t i = 0; i < points_; ++i) {
        xs[i] = table_[(k * points_ + i) * 2];
        ys[i] = table_[(k * points_ + i) * 2 + 1];
      }
    };
  }

 private:
  std::size_t points_;
  std::vector<double> table_;
};

}  // namespace zelkor::test
