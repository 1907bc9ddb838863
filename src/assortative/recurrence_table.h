#pragma once
// The one place that says which recurrence runs a (group, model): the matrix
// window, the fixed windows and the portraits all choose from here.
#include "assortative/mating.h"
#include "common/genotype.h"

namespace zelkor::assortative {

struct Recurrence {
  const char* run_name;  // the model procedure, e.g. "simulate_forbidden1"
  genotype_freqs (*run)(double d, double h);
  genotype_freqs (*single)(float d, float h);  // the same formulas on a single-precision state
};

// nullptr for no group (0) and for numbers outside 1 to 14.
const Recurrence* recurrence_for(int group, MatingModel model);

}  // namespace zelkor::assortative
