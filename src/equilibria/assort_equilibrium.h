#pragma once
// Module state of the equilibrium portraits.
namespace zelkor::equilibria {

struct AssortEquilibrium {
  // The equilibrium window every portrait draws into; each run of the matrix window
  // advances it, so each run gets a window of its own. No upper bound.
  int equi_count = 0;
};

}  // namespace zelkor::equilibria
