#pragma once
// The body shared by every assortative run: arrays, progress, the generation loop
// around one recurrence, the path plot and the final captions.
#include "assortative/assortative.h"
#include "assortative/recurrence_table.h"
#include "common/picture.h"

namespace zelkor::assortative {

// What a run drives in its window.
class RunView {
 public:
  virtual ~RunView() = default;
  // The progress bar: its value and maximum at the start, then its value every generation.
  virtual void start_progress(float value, float maximum) = 0;
  virtual void set_progress(float value) = 0;
  virtual void set_busy(bool busy) = 0;  // the hourglass pointer
  virtual void show_genotype_freqs(double d, double h) = 0;
  virtual Picture& triangle() = 0;
};

// Runs `recurrence` over state.generations from (d, h), which are left at generation
// n + 1, and keeps it with group_chosen `chosen`. The caller has checked d and h, set
// state.generations and drawn the triangle. `link` joins the plotted points. The view
// is driven before the run is kept: when it runs out of memory the state keeps the last
// run and what the view was shown is the caller's to put back.
void run_model(Assortative& state, double& d, double& h, const Recurrence& recurrence,
               const std::string& chosen, bool link, RunView& view);

// The run of a group under a model, chosen from the recurrence table; false (and
// nothing done) when the group has no recurrence.
bool run_group(Assortative& state, double& d, double& h, int group, MatingModel model, bool link,
               RunView& view);

}  // namespace zelkor::assortative
