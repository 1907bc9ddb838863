#pragma once
// The path of a population in a De Finetti triangle: generations 0..n as red points
// of width 3, each joined to the next generation (up to n + 1) when `link` is set.
#include <cstddef>
#include <vector>

#include "common/picture.h"

namespace zelkor {

// freq_d and freq_h hold at least n + 2 elements when `link` is set, n + 1 otherwise.
void plot_trajectory(Picture& picture, const std::vector<double>& freq_d, const std::vector<double>& freq_h,
                     std::size_t n, bool link);

}  // namespace zelkor
