#pragma once
// The largest drift run the window accepts (1000 populations, 3000 generations, 10000
// individuals), made once, and an offscreen application for the benchmarks that draw
// or save it.
#include <QApplication>
#include <memory>

#include "common/uniform_source.h"
#include "forces/gene_drift.h"

namespace zelkor::bench {

inline QApplication& offscreen_app() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> instance = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *instance;
}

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
