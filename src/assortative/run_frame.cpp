#include "assortative/run_frame.h"

#include <algorithm>
#include <cmath>

#include "common/trajectory.h"

namespace zelkor::assortative {

namespace {
// The window only offers whole numbers 0 to 10000; anything else is held to that.
std::size_t whole_generations(double n) {
  if (!(n > 0)) return 0;
  return static_cast<std::size_t>(std::min(std::floor(n), 10000.0));
}
}  // namespace

void run_model(Assortative& state, double& d, double& h, const Recurrence& recurrence,
               const std::string& chosen, bool link, RunView& view) {
  state.group_chosen = chosen;
  const std::size_t count = whole_generations(state.generations);
  const double n = static_cast<double>(count);
  state.freq_d.assign(count + 2, 0.0);
  state.freq_h.assign(count + 2, 0.0);
  state.freq_d[0] = d;
  state.freq_h[0] = h;

  float progress = 0.1f;
  view.start_progress(progress, static_cast<float>(n + 1.1));
  view.set_busy(true);
  for (float g = 1; g <= n + 1; g += 1) {
    const genotype_freqs next = recurrence.run(d, h);
    d = next.D;
    h = next.H;
    const auto i = static_cast<std::size_t>(g);
    state.freq_d[i] = next.D;
    state.freq_h[i] = next.H;
    progress = progress + 1.0f;
    view.set_progress(progress);
  }
  view.set_busy(false);
  view.show_genotype_freqs(d, h);
  plot_trajectory(view.triangle(), state.freq_d, state.freq_h, count, link);
}

bool run_group(Assortative& state, double& d, double& h, int group, MatingModel model, bool link,
               RunView& view) {
  const Recurrence* recurrence = recurrence_for(group, model);
  if (!recurrence) return false;
  run_model(state, d, h, *recurrence, group_chosen_text(group, model), link, view);
  return true;
}

}  // namespace zelkor::assortative
