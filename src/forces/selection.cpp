/*
 * Runs and draws two-allele selection on genotype frequencies. run_selection stores the inputs in
 * the Selection state, sizes four arrays of pre- and post-selection d and h, and selects
 * generation 0. Each later generation is then rebuilt from the previous post-selection allele
 * frequency and selected again, until the end or a RunFailure naming the generation. The drawings
 * read these arrays up to shown_generation, while delta_q and plot_delta_q use the fitness values
 * alone.
 */
#include "forces/selection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/genotype.h"
#include "common/numbers.h"

namespace zelkor::selection {

bool generations_in_range(float n) { return n >= 0 && n <= max_generations; }

std::string RunFailure::message() const {
  const std::string g = std::to_string(generation);
  if (kind == ZeroMeanFitness)
    return "The mean fitness is 0 in generation " + g + ": the frequencies after selection are undefined. "
           "Please check the fitness values.";
  return "The frequencies grow out of range in generation " + g + ". Please check the fitness values.";
}

namespace {

// Frequencies far outside 0..1 come only from negative fitness values; beyond this
// bound the path cannot be drawn and soon overflows.
constexpr double frequency_bound = 1e6;
bool in_range(double v) { return std::fabs(v) <= frequency_bound; }

// Fitness values are kept in single precision; a value beyond its range fails the run.
bool to_single(double value, float& out) {
  // Written with the negation so that NaN fails as well as infinities; on failure out keeps its
  // old value.
  if (!(std::fabs(value) <= FLT_MAX)) return false;
  out = static_cast<float>(value);
  return true;
}

// Selection on generation a: the post-selection frequencies from the pre-selection ones.
RunFailure::Kind select(Selection& s, std::size_t a) {
  const double w1 = s.sel_w1, w2 = s.sel_w2, w3 = s.sel_w3;
  const double d = s.sel_pre_d[a], h = s.sel_pre_h[a];
  // d, h and the remaining 1 - d - h are weighted by w1, w2 and w3: with w = 1, 1, 0.5, d = 0.25
  // and h = 0.5, wbar = 0.875, so h becomes about 0.571 and d about 0.286.
  const double wbar = w2 * h + w1 * d + w3 * (1 - d - h);
  // A non-finite mean is tested before zero, so NaN or infinity is reported as out of range and
  // not as zero mean fitness.
  if (!std::isfinite(wbar)) return RunFailure::OutOfRange;
  if (wbar == 0) return RunFailure::ZeroMeanFitness;
  s.sel_post_h[a] = w2 * h / wbar;
  s.sel_post_d[a] = w1 * d / wbar;
  return in_range(s.sel_post_h[a]) && in_range(s.sel_post_d[a]) ? RunFailure::None : RunFailure::OutOfRange;
}

// Fitness of the frequency-dependent mode from the frequencies before selection.
bool frequency_fitness(Selection& s, std::size_t a) {
  const double t = s.sel_t;
  const double d = s.sel_pre_d[a], h = s.sel_pre_h[a];
  // With t = 0.5 and p = q = 0.5, w1 = w3 = 0.875 and w2 = 0.75; conversion stops at the first
  // failure, leaving the later fitness values unchanged.
  const double p = h / 2 + d;
  const double q = 1 - d - h / 2;
  return to_single(1 - t * p * p, s.sel_w1) && to_single(1 - 2 * p * q * t, s.sel_w2) &&
         to_single(1 - t * q * q, s.sel_w3);
}

// The generation loop: random mating, the mode's fitness, selection.
RunFailure run_selection_generations(Selection& s, bool freq_dependent) {
  const float n = s.sel_generations;
  // Runs the whole part of n over arrays of round(n) + 1 elements, so a stays in range; n = 3.5
  // gives 5 elements and a loop to 3, leaving the last element 0.
  for (std::size_t a = 1; static_cast<float>(a) <= n; ++a) {
    // The previous post-selection allele frequency h/2 + d gives this generation's pre-selection
    // genotypes as pp², 2pp(1 - pp) and the rest.
    const double pp = s.sel_post_h[a - 1] / 2 + s.sel_post_d[a - 1];
    s.sel_pre_d[a] = pp * pp;
    s.sel_pre_h[a] = (1 - pp) * (2 * pp);
    const int g = static_cast<int>(a);
    if (!in_range(s.sel_pre_d[a]) || !in_range(s.sel_pre_h[a])) return {RunFailure::OutOfRange, g};
    if (freq_dependent && !frequency_fitness(s, a)) return {RunFailure::OutOfRange, g};
    if (auto kind = select(s, a)) return {kind, g};
  }
  return {};
}

}  // namespace

RunFailure run_selection(const SelectionInput& in, Selection& s) {
  s.sel_w1 = in.w1;
  s.sel_w2 = in.w2;
  s.sel_w3 = in.w3;
  s.sel_generations = in.generations;
  // The inputs are stored before this check, so a refused count still leaves the fitness values
  // and n in s while the arrays keep their old size.
  if (!generations_in_range(in.generations)) return {RunFailure::OutOfRange, 0};
  const auto size = static_cast<std::size_t>(round_half_even(in.generations)) + 1;
  for (auto* v : {&s.sel_pre_d, &s.sel_pre_h, &s.sel_post_d, &s.sel_post_h}) v->assign(size, 0.0);
  s.sel_pre_d[0] = in.d0;
  s.sel_pre_h[0] = in.h0;
  if (in.freq_dependent) {
    s.sel_t = in.t;
    if (!to_single(1 - in.t * in.d0, s.sel_w1) || !to_single(1 - in.t * in.h0, s.sel_w2) ||
        !to_single(1 - in.t * (1 - in.d0 - in.h0), s.sel_w3))
      return {RunFailure::OutOfRange, 0};
  }
  // Generation 0 is selected here because the loop builds each generation from the post-selection
  // values of the one before.
  if (auto kind = select(s, 0)) return {kind, 0};
  return run_selection_generations(s, in.freq_dependent);
}

std::size_t shown_generation(const Selection& s) {
  if (s.sel_post_d.empty()) return 0;
  const double whole = std::floor(static_cast<double>(s.sel_generations));
  const std::size_t last = s.sel_post_d.size() - 1;
  return whole < 0 ? 0 : std::min(last, static_cast<std::size_t>(whole));
}

namespace {
Values values_of(const std::vector<double>& d, const std::vector<double>& h, std::size_t i) {
  return {d[i], h[i], 1 - h[i] - d[i], h[i] / 2 + d[i], 1 - (h[i] / 2 + d[i])};
}
}  // namespace

Values post_values(const Selection& s, std::size_t generation) {
  return values_of(s.sel_post_d, s.sel_post_h, generation);
}
Values pre_values(const Selection& s, std::size_t generation) {
  return values_of(s.sel_pre_d, s.sel_pre_h, generation);
}

void draw_selection_run(Picture& pic, const Selection& s) {
  if (s.sel_post_d.empty()) return;
  auto at = [](const std::vector<double>& d, const std::vector<double>& h, std::size_t i) {
    return triangle_point(d[i], h[i]);
  };
  const auto& pre_d = s.sel_pre_d;
  const auto& pre_h = s.sel_pre_h;
  const auto& post_d = s.sel_post_d;
  const auto& post_h = s.sel_post_h;

  // Generation 0 is marked before the triangle is drawn; each later step adds the mating line from
  // the previous post point to the new pre point and the selection line from pre to post.
  TrianglePoint post = at(post_d, post_h, 0), pre = at(pre_d, pre_h, 0);
  pic.set_draw_width(2);
  pic.point(post.x, post.y, colors::red);
  pic.point(pre.x, pre.y, colors::blue);
  pic.set_draw_width(1);
  pic.line(post.x, post.y, pre.x, pre.y, colors::light_grey);

  draw_triangle(pic);

  const std::size_t last = shown_generation(s);
  for (std::size_t a = 1; a <= last; ++a) {
    const TrianglePoint before = post;
    post = at(post_d, post_h, a);
    pre = at(pre_d, pre_h, a);
    pic.line(post.x, post.y, pre.x, pre.y, colors::light_grey);
    pic.line(before.x, before.y, pre.x, pre.y, colors::light_grey);
    pic.set_draw_width(2);
    pic.point(post.x, post.y, colors::red);
    pic.point(pre.x, pre.y, colors::blue);
    pic.set_draw_width(1);
  }
}

void plot_selection_cartesian(Picture& pic, const Selection& s, char decimal_point) {
  const float n = s.sel_generations;
  const auto& d = s.sel_post_d;
  const auto& h = s.sel_post_h;
  if (n > 0) {  // no abscissa step without generations
    const float w = 1 / n;
    float x = w;
    for (std::size_t i = 1; static_cast<float>(i) <= n && i < d.size(); ++i) {
      const float x0 = x - w;
      // p = d + h/2 without a colour argument, d red, h green and the third genotype blue, each at
      // y = 1 - value.
      pic.line(x, 1 - (d[i] + h[i] / 2), x0, 1 - (d[i - 1] + h[i - 1] / 2));
      pic.line(x, 1 - d[i], x0, 1 - d[i - 1], colors::red);
      pic.line(x, 1 - h[i], x0, 1 - h[i - 1], colors::green);
      pic.line(x, 1 - (1 - d[i] - h[i]), x0, 1 - (1 - d[i - 1] - h[i - 1]), colors::blue);
      x = x + w;
    }
  }
  pic.line(0, 0, 0, 1);
  pic.line(0, 1, 1, 1);
  for (double t = 0; t <= 1; t += 0.1) {
    pic.line(-0.01, t, 0, t);
    pic.line(t, 1.01, t, 1);
  }
  pic.text(0.95, 1.01, print_form(n, decimal_point));
  pic.text(-0.04, 1.01, "0");
  pic.text(-0.04, -0.03, "1");
}

bool delta_q(double q, float w1, float w2, float w3, double& value) {
  const float a = w1 - 2 * w2 + w3;
  const float b = w1 - w2;
  const double p = 1 - q;
  const double mean = w1 * p * p + 2 * static_cast<double>(w2) * p * q + w3 * q * q;
  if (mean == 0 || !std::isfinite(mean)) return false;
  // a q - b equals q(w3 - w2) + p(w2 - w1); with w = 1, 1, 0.5 and q = 0.5, a = -0.5, b = 0, mean
  // = 0.875, and the change is 0.25 * -0.25 / 0.875, about -0.071.
  value = p * q * (a * q - b) / mean;
  return std::isfinite(value);
}

void plot_delta_q(Picture& pic, float w1, float w2, float w3, char decimal_point) {
  const double h = delta_scale.height / 2;
  double max = 0, min = 0, dq = 0;
  // max and min start at 0, so a label shows 0 when the change never has that sign.
  for (double q = 0; q <= 1; q += 0.0005) {
    if (!delta_q(q, w1, w2, w3, dq)) continue;
    if (dq > max) max = dq;
    if (dq < min) min = dq;
  }
  constexpr double r = 0.01;
  // With the heterozygote fittest, the ends are marked red and the interior equilibrium q = (w1 -
  // w2) / a blue: w = 0.8, 1, 0.6 give a = -0.6 and q of about 0.333. With it least fit, only the
  // ends are marked, in blue.
  if (w2 > w1 && w2 > w3) {
    const float a = w1 - 2 * w2 + w3;
    pic.circle(0, h, r, colors::red);
    pic.circle(1, h, r, colors::red);
    if (a != 0) pic.circle(1 - (static_cast<double>(w3) - w2) / a, h, r, colors::blue);
  } else if (w2 < w1 && w2 < w3) {
    pic.circle(0, h, r, colors::blue);
    pic.circle(1, h, r, colors::blue);
  }
  pic.line(0, h, 1, h);
  for (double q = 0; q <= 1; q += 1.0 / 10000) {
    // Points far off the picture are not drawn: they could not be seen.
    if (delta_q(q, w1, w2, w3, dq) && std::fabs(dq) <= 1) pic.point(q, h - dq);
  }
  pic.text(1.05, h - 0.01, "q");
  // Extremes far off the picture keep their text off it, at a bounded place.
  auto off_axis = [h](double v) { return std::clamp(h - v - 0.01, -1.0, 2.0); };
  pic.text(0.3, off_axis(max), format_number(max, "#0.####", decimal_point));
  pic.text(0.6, off_axis(min), format_number(min, "#0.####", decimal_point));
}

}  // namespace zelkor::selection
