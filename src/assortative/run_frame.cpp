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
  // The run is made in arrays of its own and kept once the window shows it: without the
  // memory for any of it the last run stays whole.
  std::string group_chosen = chosen;
  const std::size_t count = whole_generations(state.generations);
  const double n = static_cast<double>(count);
  std::vector<double> freq_d(count + 2, 0.0);
  std::vector<double> freq_h(count + 2, 0.0);
  freq_d[0] = d;
  freq_h[0] = h;

  double at_d = d, at_h = h;
  float progress = 0.1f;
  view.start_progress(progress, static_cast<float>(n + 1.1));
  view.set_busy(true);
  for (float g = 1; g <= n + 1; g += 1) {
    const genotype_freqs next = recurrence.run(at_d, at_h);
    at_d = next.D;
    at_h = next.H;
    const auto i = static_cast<std::size_t>(g);
    freq_d[i] = next.D;
    freq_h[i] = next.H;
    progress = progress + 1.0f;
    view.set_progress(progress);
  }
  view.set_busy(false);
  plot_trajectory(view.triangle(), freq_d, freq_h, count, link);
  view.show_genotype_freqs(at_d, at_h);
  state.group_chosen.swap(group_chosen);
  state.freq_d.swap(freq_d);
  state.freq_h.swap(freq_h);
  d = at_d;
  h = at_h;
}

bool run_group(Assortative& state, double& d, double& h, int group, MatingModel model, bool link,
               RunView& view) {
  const Recurrence* recurrence = recurrence_for(group, model);
  if (!recurrence) return false;
  run_model(state, d, h, *recurrence, group_chosen_text(group, model), link, view);
  return true;
}

}  // namespace zelkor::assortative
