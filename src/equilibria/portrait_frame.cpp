/*
 * Builds every portrait from the same steps. compute_path fills the equilibrium arrays from one
 * start, draw_marks draws fixed circles and lines, and plot_path plots the stored generations.
 * trace_with runs these three in that order, and run_starts hands each start of a driver's table
 * to one path procedure.
 */
#include "equilibria/portrait_frame.h"

#include <algorithm>
#include <cmath>

#include "assortative/recurrence_table.h"
#include "common/trajectory.h"

namespace zelkor::equilibria {

Marks join(Marks first, const Marks& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

void draw_marks(Picture& picture, const Marks& marks) {
  for (const Mark& m : marks) {
    if (m.kind == Mark::Kind::Circle)
      picture.circle(m.x1, m.y1, m.x2, m.color);
    else
      picture.line(m.x1, m.y1, m.x2, m.y2, m.color);
  }
}

int compute_path(Portrait& p, float& d, float& h, int n, int group, assortative::MatingModel model) {
  // Cut to 0..299 so the last write, element n + 1, is at most 300, the last element of the
  // arrays.
  n = std::clamp(n, 0, longest_path);
  const assortative::Recurrence* recurrence = assortative::recurrence_for(group, model);
  std::vector<double>& equi_d = p.equi.equi_d;
  std::vector<double>& equi_h = p.equi.equi_h;
  equi_d[0] = d;
  equi_h[0] = h;
  for (int g = 1; g <= n + 1; ++g) {
    // With no recurrence for the group and model, next stays the current point, so the path never
    // moves from its start.
    genotype_freqs next{d, h};
    if (recurrence) next = recurrence->single(d, h);
    // A population the recurrence cannot carry on stays where it is.
    if (!std::isfinite(next.D) || !std::isfinite(next.H)) next = {d, h};
    equi_d[g] = next.D;
    equi_h[g] = next.H;
    // The next generation starts from these single-precision values, so each step's input is
    // rounded even though the stored value is not.
    d = static_cast<float>(next.D);
    h = static_cast<float>(next.H);
  }
  return n;
}

void plot_path(Portrait& p, int n) {
  plot_trajectory(p.picture, p.equi.equi_d, p.equi.equi_h, static_cast<std::size_t>(std::clamp(n, 0, longest_path)),
                  p.assort.link_points);
}

void trace_with(Portrait& p, float& d, float& h, int n, int group, assortative::MatingModel model, const Marks& marks) {
  n = compute_path(p, d, h, n, group, model);
  draw_marks(p.picture, marks);
  plot_path(p, n);
}

void run_starts(Portrait& p, PathProcedure trace, std::initializer_list<Start> starts) {
  float d = 0, h = 0;
  for (const Start& s : starts) {
    d = s.d;
    h = s.h;
    trace(p, d, h, s.n);
  }
}

}  // namespace zelkor::equilibria
