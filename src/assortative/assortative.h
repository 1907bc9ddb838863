#pragma once
// Module state of the assortative windows: the last run of any of them, kept for the
// whole program run, which "Save file" and the Frequencies graph read.
#include <string>
#include <vector>

#include "assortative/mating.h"

namespace zelkor::assortative {

struct Assortative {
  std::vector<double> freq_d;  // P(AA) by generation, element 0 the start, up to n + 1
  std::vector<double> freq_h;  // P(Aa) likewise
  double generations = 0;      // n of the last run, a whole number 0 to 10000
  bool link_points = false;    // the path plot joins each generation to the next
  std::string group_chosen;    // the model of the last run, for the saved file
  AllowedFlags allowed{};      // the matrix window's classes at its last Ok
};

}  // namespace zelkor::assortative
