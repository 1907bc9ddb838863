#pragma once
// Module state of the equilibrium portraits.
#include <cstddef>
#include <vector>

namespace zelkor::equilibria {

// Elements 0 to 300 of the path arrays: a path of n generations stores up to n + 1,
// so no portrait runs more than 299 generations.
inline constexpr std::size_t equi_size = 301;
inline constexpr int longest_path = static_cast<int>(equi_size) - 2;

struct AssortEquilibrium {
  // The equilibrium window every portrait draws into; each run of the matrix window
  // advances it, so each run gets a window of its own. No upper bound.
  int equi_count = 0;
  // P(AA) and P(Aa) of the path being drawn, element 0 its start, element g generation
  // g. Every path overwrites 0 to n + 1; nothing clears them.
  std::vector<double> equi_d = std::vector<double>(equi_size, 0.0);
  std::vector<double> equi_h = std::vector<double>(equi_size, 0.0);
};

}  // namespace zelkor::equilibria
