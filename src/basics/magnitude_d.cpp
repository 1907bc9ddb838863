/*
 * Draws how the linkage disequilibrium D shrinks by the factor 1 - r each generation, and writes
 * the saved report. run_magnitude_d checks the boxes and decides whether the picture must be
 * cleared. It then draws axes and a curve in a random colour on one of two graphs, chosen by the
 * sign of D0. plot_decay fills MagDState::magd_d, which write_magd_report later reads, and records
 * the generation count that the next run compares against.
 */
#include "basics/magnitude_d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/numbers.h"

namespace zelkor::linkage {

namespace {
// Calls tick with true at steps of 0.1 along the generations axis (x from 0 to 1), then with false
// at steps of 0.05 along the D axis (0 to 0.25).
template <class Tick>
void ticks(Tick tick) {
  for (double i = 0; i <= 1; i += 0.1) tick(i, true);
  for (double i = 0; i <= 0.25; i += 0.05) tick(i, false);
}

std::string generations_text(int g) { return print_form(static_cast<long long>(g)); }

// Shared by both graphs: `height` maps D to y.
template <class Height>
void plot_decay(Picture& pic, MagDState& s, Rgb color, char point, Height height, bool positive) {
  const int g = s.magd_generations;
  const double r = s.magd_r;
  auto& d = s.magd_d;
  // Sized g + 11 and zero-filled, so after the loop d[0] is D0, d[1..g+1] are computed and the
  // last nine entries stay 0.
  d.assign(static_cast<std::size_t>(g) + 11, 0.0);
  d[0] = s.magd_d0;
  pic.set_draw_width(1);
  // Point i sits at x = i / g but shows d[i + 1], the value after i + 1 generations: with g = 10,
  // r = 0.5 and D0 = 0.25, the first point is 0.125 at x = 0 and the last is 0.25 / 2048 at x = 1.
  for (int i = 0; i <= g; ++i) {
    d[i + 1] = d[i] * (1 - r);
    const double x = static_cast<double>(i) / g;
    if (!s.magd_link_points)
      pic.point(x, height(d[i + 1]), color);
    else if (i > 0)
      pic.line(static_cast<double>(i - 1) / g, height(d[i]), x, height(d[i + 1]), color);
  }
  // The label is drawn only when the final value still has the graph's sign, so D0 = 0 gets none;
  // it sits just past the axis end, at x = (g + 1) / g.
  const double last = d[g + 1];
  if (positive ? last > 0 : last < 0) {
    double y = height(last);
    // A final value near 0 lies near the D = 0 axis line, so its label is pinned beside it: on the
    // positive graph y = 0.25 - D above 0.24 means D below 0.01.
    if (positive && y > 0.24) y = 0.245;
    if (!positive && y < 0.01) y = 0.001;
    pic.set_fore_color(color);
    pic.text(static_cast<double>(g + 1) / g, y, "r = " + plain_text(r, point));
    pic.set_fore_color(colors::black);
  }
  s.magd_prev_generations = g;
}

const char* const generations_changed =
    "Number of generations is different from previous run. The graph will be cleared before a new run is plot";
}  // namespace

void draw_d_axes_positive(Picture& pic, int g) {
  pic.line(0, 0, 0, 0.25);
  pic.line(0, 0.25, 1, 0.25);
  ticks([&](double i, bool horizontal) {
    if (horizontal) pic.line(i, 0.25, i, 0.252);
    else pic.line(-0.01, i, 0, i);
  });
  pic.text(0.99, 0.255, generations_text(g));
  pic.text(0.4, 0.265, "Generations");
  pic.text(-0.05, 0.125, "D");
  pic.text(-0.07, -0.005, ".25");
  pic.text(-0.01, 0.255, "0");
}

void draw_d_axes_negative(Picture& pic, int g) {
  pic.line(0, 0.25, 0, 0);
  pic.line(0, 0, 1, 0);
  ticks([&](double i, bool horizontal) {
    if (horizontal) pic.line(i, 0, i, -0.002);
    else pic.line(-0.01, i, 0, i);
  });
  pic.text(1, -0.01, generations_text(g));
  pic.text(0.4, -0.015, "Generations");
  pic.text(-0.05, 0.125, "D");
  pic.text(-0.07, -0.005, "0");
  pic.text(-0.07, 0.255, "-0.25");
}

Rgb random_curve_color(UniformSource& random) {
  auto component = [&] {
    const float v = 255.0f * random.next();
    return static_cast<std::uint8_t>(round_half_even(v));
  };
  const std::uint8_t r = component(), g = component(), b = component();
  return {r, g, b};
}

// The curve comes first, then the axes over it; height 0.25 - D puts D = 0.25 at y = 0 and D = 0
// on the axis at y = 0.25.
void plot_d_decay_positive(Picture& pic, MagDState& s, Rgb color, char point) {
  plot_decay(pic, s, color, point, [](double d) { return 0.25 - d; }, true);
  draw_d_axes_positive(pic, s.magd_generations);
}

// Height -D puts D = 0 on the axis at y = 0 and D = -0.25 at y = 0.25.
void plot_d_decay_negative(Picture& pic, MagDState& s, Rgb color, char point) {
  plot_decay(pic, s, color, point, [](double d) { return -d; }, false);
  draw_d_axes_negative(pic, s.magd_generations);
}

MagDRun run_magnitude_d(Picture& pic, MagDState& s, double& first_d0, const MagDInput& in,
                        UniformSource& random, const std::function<void(std::string_view)>& say) {
  // Stored before any check, so a refused run still leaves this r in the state.
  s.magd_r = in.r;
  if (in.d0 > 0.25 || in.d0 < -0.25) {
    say("Value should be -0.25 <= D <= 0.25");
    return {false, MagDBox::d};
  }
  s.magd_d0 = in.d0;
  if (in.r > 0.5) {
    say("Recombination rate should be smaller than 0.5. Please restart.");
    return {false, MagDBox::r};
  }
  // A negative rate makes |D| grow without bound, and the curve is drawn over
  // g generations: both are refused before anything is cleared.
  if (in.r < 0) {
    say("Recombination rate should not be negative. Please restart.");
    return {false, MagDBox::r};
  }
  // Rounded half to even before the range test, so 0.5 becomes 0 and is refused while 1.5 becomes
  // 2; the negated form also refuses NaN.
  const double g = round_half_even(in.generations);
  if (!(g >= 1 && g <= magd_max_generations)) {
    say("Number of generations should be between 1 and 10000. Please restart.");
    return {false, MagDBox::generations};
  }
  s.magd_generations = static_cast<int>(g);
  s.magd_link_points = in.link_points;
  if (s.magd_prev_generations > 0 && s.magd_prev_generations != s.magd_generations) {
    say(generations_changed);
    pic.clear();
  }
  // The reference is the window's first nonzero D0, and it is kept across runs; a zero D0 leaves
  // it unset so that a later run sets it. Any run whose D0 has the other sign clears the picture.
  if (first_d0 != 0) {
    if (first_d0 > 0 && s.magd_d0 < 0) {
      say("New value of D has is negative. The window will be cleared.");
      pic.clear();
    } else if (first_d0 < 0 && s.magd_d0 > 0) {
      say("New value of D has is positive. The window will be cleared.");
      pic.clear();
    }
  } else {
    first_d0 = s.magd_d0;
  }
  random.reseed_from_clock();
  const Rgb color = random_curve_color(random);
  // D0 = 0 takes the positive graph.
  if (s.magd_d0 >= 0) {
    draw_d_axes_positive(pic, s.magd_generations);
    plot_d_decay_positive(pic, s, color, in.decimal_point);
  } else {
    draw_d_axes_negative(pic, s.magd_generations);
    plot_d_decay_negative(pic, s, color, in.decimal_point);
  }
  return {true, MagDBox::none};
}

void write_magd_report(PrintZoneLayout& out, double r_box, double d_box, double generations_box,
                       const std::vector<double>& d) {
  out.text("Linkage Disequilibrium - Magnitude of D");
  out.text("Recombination rate : ", Sep::Zone).number(r_box);
  out.text("Initial Linkage Disequilibrium : ", Sep::Zone).number(d_box);
  out.text("Generations run : ", Sep::Zone).number(generations_box);
  out.end_line();
  out.text("Gen", Sep::Zone).text("D");
  // Rows follow the box, but never beyond the values the last run holds.
  const long long last = d.empty() ? 0 : static_cast<long long>(d.size()) - 1;
  const double wanted = round_half_even(generations_box);
  const long long rows = wanted < 1 ? 0 : wanted >= static_cast<double>(last) ? last : static_cast<long long>(wanted);
  for (long long i = 1; i <= rows; ++i)
    out.number(i, Sep::Zone).text(format_number(d[static_cast<std::size_t>(i)], "0.####", out.decimal_point()));
  out.end_line();
}

}  // namespace zelkor::linkage
