#include "forces/markov.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace zelkor::markov {

StateCount state_count(double population) {
  if (population > max_population) return {SizeCheck::TooLarge, 0};
  const double s = round_half_even(2 * population + 1);
  if (!(s >= 2)) return {SizeCheck::TooSmall, 0};
  return {SizeCheck::Ok, static_cast<int>(s)};
}

std::vector<double> start_frequencies(int states) {
  std::vector<double> items;
  if (states < 2) return items;
  const double step = 1.0 / (states - 1);
  for (double x = 0; x <= 1.00001; x += step) items.push_back(x);
  return items;
}

TransitionMatrix::TransitionMatrix(int states)
    : states_(states), t_(static_cast<std::size_t>(states) * states, 0.0) {
  if (states < 2) return;
  const int n = states - 1;  // gene copies
  cell(0, 0) = 1;
  cell(n, n) = 1;
  // Binomial terms by the ratio of successive terms from the left end; p < 1 on every
  // computed row, so the divisor never vanishes.
  for (int r = 0; r <= n - 1; ++r) {
    const double p = static_cast<double>(r) / n;
    cell(r, 0) = std::pow(1 - p, n);
    cell(r, n) = std::pow(p, n);
    for (int c = 1; c <= n - 1; ++c) cell(r, c) = cell(r, c - 1) * (p * (n - c + 1)) / ((1 - p) * c);
  }
}

std::vector<double> start_vector(int states, int state) {
  std::vector<double> v(static_cast<std::size_t>(states), 0.0);
  if (state >= 0 && state < states) v[static_cast<std::size_t>(state)] = 1;
  return v;
}

void advance(const TransitionMatrix& t, std::vector<double>& probs, int generations) {
  const auto s = static_cast<std::size_t>(t.states());
  std::vector<double> next(s);
  for (int g = 0; g < generations; ++g) {
    // Row by row: each new(c) still sums its terms in increasing r, and the columns
    // accumulate side by side.
    std::fill(next.begin(), next.end(), 0.0);
    for (std::size_t r = 0; r < s; ++r) {
      const double pr = probs[r];
      const double* row = t.row(static_cast<int>(r));
      for (std::size_t c = 0; c < s; ++c) next[c] += row[c] * pr;
    }
    probs.swap(next);
  }
}

bool step_generations(double typed, int& generations) {
  const double g = round_half_even(typed);
  if (!(g >= 0 && g <= max_step_generations)) return false;
  generations = static_cast<int>(g);
  return true;
}

void draw_frame(Picture& picture, bool with_state) {
  picture.line(0, 1, 1, 1);
  picture.line(0, 0, 0, 1);
  picture.text(-0.03, 0.3, "P");
  picture.text(-0.03, 0, "1");
  picture.text(-0.03, 1, "0");
  if (with_state) picture.text(0.9, 1.02, "State");
}

void draw_ticks(Picture& picture, int states) {
  if (states > 0) {
    const double step = 1.0 / states;
    for (double x = 0; x <= 1; x += step) picture.line(x, 1, x, 1.02);
  }
  picture.line(1, 1, 1, 1.02);
}

void draw_bars(Picture& picture, const std::vector<double>& probs) {
  const double s = static_cast<double>(probs.size());
  for (std::size_t i = 0; i < probs.size(); ++i)
    picture.filled_box(i / s, 1, (i + 1) / s, 1 - probs[i], picture.fore_color());
}

}  // namespace zelkor::markov
