/*
 * Models X-linked random mating over 15 generations and draws it. Frequencies are plotted as 1 - f
 * against x = generation / 10, so frequency 0 lies on the line y = 1, which carries the text 0.
 * run_xlinked_generations fills the module arrays and draws the curves; xlinked_values and
 * write_xlinked_file read those arrays back.
 */
#include "basics/xlinked.h"

#include <cmath>

#include "common/numbers.h"

namespace zelkor {

void draw_xlinked_axes(Picture& graph, Picture& delta, double pm0, double pf0) {
  for (Picture* pic : {&graph, &delta}) {
    pic->line(0, 0, 0, 1);
    pic->line(0, 1, 1.5, 1);
    // The step is accumulated in double precision: the sum passes 1.5 just after
    // 1.4, so there are 15 ticks a side.
    for (double i = 0; i <= 1.5; i += 0.1) {
      pic->line(-0.01, i, 0, i);
      pic->line(i + 0.1, 1.01, i + 0.1, 1);
    }
  }
  graph.set_draw_width(2);
  graph.point(0, 1 - pf0, colors::red);
  graph.point(0, 1 - pm0, colors::blue);
  graph.set_draw_width(1);
  // The longer tick at x = 1 marks generation 10.
  graph.line(1, 1, 1, 1.02);
  graph.text(1.5, 1.03, "15");
  graph.text(0, 1.03, "0");
  graph.text(0.6, 1.03, "Generations");
  // The colour in use is restored after the legend, so later uncoloured text keeps it.
  const Rgb fore = graph.fore_color();
  graph.set_fore_color(colors::red);
  graph.text(-0.171, 0.061, "pf(A)");
  graph.set_fore_color(colors::blue);
  graph.text(-0.171, 0.2, "pm(A)");
  graph.set_fore_color(fore);
  graph.text(-0.05, -0.02, "1");
  graph.text(-0.05, 0.98, "0");
}

// Bounds are inclusive: 0 and 1 both pass.
XlinkedCheck check_xlinked_freqs(double pm0, double pf0) { return {pf0 < 0 || pf0 > 1, pm0 < 0 || pm0 > 1}; }

void run_xlinked_generations(XlinkedState& s, double pm0, double pf0, Picture& graph, Picture& delta) {
  auto& pm = s.xlinked_pm;
  auto& pf = s.xlinked_pf;
  auto& diff = s.xlinked_diff;
  pm[0] = pm0;
  pf[0] = pf0;
  diff[0] = std::fabs(pm0 - pf0);
  s.xlinked_x = 0;
  for (int i = 1; i <= xlinked_generations; ++i) {
    // Worked start pm0 = 1, pf0 = 0 gives pf 0.5 and pm 0 at generation 1, then pf 0.25 and pm 0.5
    // at generation 2. The difference halves each step: 1, 0.5, 0.25.
    pf[i] = (pm[i - 1] + pf[i - 1]) / 2;  // daughters get one X from each parent
    pm[i] = pf[i - 1];                    // sons get theirs from the mother
    diff[i] = std::fabs(pm[i] - pf[i]);
    const float x = s.xlinked_x;
    // The position advances through double and is stored as float, ending near 1.5, where the axis
    // shows 15.
    const float next = static_cast<float>(static_cast<double>(x) + 0.1);
    graph.line(x, 1 - pf[i - 1], next, 1 - pf[i], colors::red);
    graph.line(x, 1 - pm[i - 1], next, 1 - pm[i], colors::blue);
    delta.line(x, 1 - diff[i - 1], next, 1 - diff[i]);
    s.xlinked_x = next;
  }
}

std::array<double, 7> xlinked_values(const XlinkedState& s) {
  const double pm = s.xlinked_pm[xlinked_generations], pf = s.xlinked_pf[xlinked_generations];
  // Reads generation 15, so before any run the values come from zeroed or earlier arrays.
  return {pm, 1 - pm, pm * pf, 2 * pf * (1 - pf), (1 - pf) * (1 - pf), pf, 1 - pf};
}

void write_xlinked_file(const XlinkedState& s, PrintZoneLayout& out) {
  out.text("Panmixia - X-linked");
  out.text("Number of generations : 15");
  out.end_line();
  for (const char* head : {"gen.", "p(m)", "q(m)", "p(f)", "p2(f)", "2pq(f)"}) out.text(head, Sep::Zone);
  // The last header names the male frequency, although the column holds (1 - pf)^2.
  out.text("q2(m)");
  auto value = [&](double v) { out.text(format_number(v, "0.0000", out.decimal_point()), Sep::Zone); };
  // Sixteen rows, one per generation from 0 to 15.
  for (int i = 0; i <= xlinked_generations; ++i) {
    const double pm = s.xlinked_pm[i], pf = s.xlinked_pf[i];
    out.number(i, Sep::Zone);
    value(pm);
    value(1 - pm);
    value(pf);
    value(pf * pf);
    value(2 * pf * (1 - pf));
    value((1 - pf) * (1 - pf));
    out.end_line();
  }
}

}  // namespace zelkor
