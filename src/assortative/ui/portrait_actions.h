#pragma once
// How the assortative windows reach the equilibrium portraits. The portraits sit
// above these windows (they draw the windows' models), so the windows hold no
// reference to them: the portraits fill this module state in when the workbench
// starts. Left empty, the actions do nothing.
#include <functional>

#include "assortative/mating.h"

class QWidget;

namespace zelkor::ui {

struct PortraitActions {
  // A matrix window run passed its genotype check: the next portrait gets a window of its own.
  std::function<void()> count_run;
  // "Equilibrium points": the portrait of a group under a model, drawn from the window `from`.
  std::function<void(QWidget* from, int group, assortative::MatingModel model)> draw;
};

}  // namespace zelkor::ui
