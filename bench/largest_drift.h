#pragma once
// The largest drift run the window accepts (1000 populations, 3000 generations, 10000
// individuals), made once for the benchmarks that draw or save it.
#include "common/uniform_source.h"
#include "forces/gene_drift.h"

namespace zelkor::bench {

inline const drift::GeneDrift& largest_drift_run() {
  static const drift::GeneDrift state = [] {
    drift::RunSpec setup;
    setup.populations = drift::max_populations;
    setup.generations = drift::max_generations;
    setup.individuals = drift::max_individuals;
    setup.p0 = 0.5;
    UniformSource random(4);
    drift::GeneDrift s;
    drift::run_drift(s, setup, random);
    return s;
  }();
  return state;
}

}  // namespace zelkor::bench
