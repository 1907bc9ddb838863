#include "forces/markov.h"

#include <algorithm>
#include <cmath>
#include <experimental/simd>
#include <limits>
#include <utility>

#include "common/numbers.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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
  rising_ = falling_ = t_;
  for (int r = 0; r < states; ++r) {
    double* up = rising_.data() + static_cast<std::size_t>(r) * states;
    double* down = falling_.data() + static_cast<std::size_t>(r) * states;
    for (int c = 1; c < states; ++c) up[c] = std::max(up[c], up[c - 1]);
    for (int c = states - 2; c >= 0; --c) down[c] = std::max(down[c], down[c + 1]);
  }
}

std::pair<int, int> TransitionMatrix::reach(int r, double level) const {
  const double* up = rising_.data() + static_cast<std::size_t>(r) * states_;
  const double* down = falling_.data() + static_cast<std::size_t>(r) * states_;
  // Most rows reach both ends while the chain is far from absorbed.
  const double* first =
      up[0] >= level ? up : std::partition_point(up, up + states_, [level](double x) { return x < level; });
  const double* end = down[states_ - 1] >= level
                          ? down + states_
                          : std::partition_point(down, down + states_, [level](double x) { return x >= level; });
  return {static_cast<int>(first - up), static_cast<int>(end - down)};
}

std::vector<double> start_vector(int states, int state) {
  std::vector<double> v(static_cast<std::size_t>(states), 0.0);
  if (state >= 0 && state < states) v[static_cast<std::size_t>(state)] = 1;
  return v;
}

namespace {

namespace stdx = std::experimental;
using Lanes = stdx::native_simd<double>;

// One row's share of a generation: T(r, c) * p for c in [lo, hi).
struct Term {
  const double* row;
  double p;
  int lo, hi;
};

// next(c) += the terms' products, added in the terms' order, for c in [lo, hi). Several
// rows per pass keep each column in a register while its terms are added.
template <std::size_t... J>
void add_terms(double* next, const Term* terms, int lo, int hi, std::index_sequence<J...>) {
  const double* rows[] = {terms[J].row...};
  const double p[] = {terms[J].p...};
  const Lanes lanes[] = {Lanes(terms[J].p)...};
  constexpr int width = static_cast<int>(Lanes::size());
  int c = lo;
  for (; c + width <= hi; c += width) {
    Lanes sum(next + c, stdx::element_aligned);
    ((sum += Lanes(rows[J] + c, stdx::element_aligned) * lanes[J]), ...);
    sum.copy_to(next + c, stdx::element_aligned);
  }
  for (; c < hi; ++c) {
    double sum = next[c];
    ((sum += rows[J][c] * p[J]), ...);
    next[c] = sum;
  }
}

void add_row(double* next, const Term& term, int lo, int hi) {
  add_terms(next, &term, lo, hi, std::make_index_sequence<1>());
}

// Code run earlier on this thread (painting, for one) can leave the upper halves of the
// x86 vector registers in use; many processors then run the SSE arithmetic below several
// times slower until they are cleared.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx")]] void clear_upper_halves() { _mm256_zeroupper(); }
void settle_vector_registers() {
  if (__builtin_cpu_supports("avx")) clear_upper_halves();
}
#else
void settle_vector_registers() {}
#endif

}  // namespace

void advance(const TransitionMatrix& t, std::vector<double>& probs, int generations) {
  // As the chain absorbs, its interior probabilities shrink by a constant factor each
  // generation and would pass through the subnormal doubles, which processors compute
  // many times more slowly: successive long Starts would stall. A product below the
  // smallest normal double lies far below anything the grid or the chart can show, so it
  // is left out: flush-to-zero done by the arithmetic itself, the same on every processor,
  // with the thread's floating-point mode left alone. A higher cut (1e-300, say) would
  // move the entries just above it by far more than rounding. Each row is added only over
  // the columns where its products reach the cut, and rows at 0 cost nothing.
  constexpr double smallest = std::numeric_limits<double>::min();
  constexpr std::size_t pass = 4;
  const auto s = static_cast<std::size_t>(t.states());
  std::vector<double> next(s);
  std::vector<Term> terms;
  terms.reserve(s);
  settle_vector_registers();
  for (int g = 0; g < generations; ++g) {
    terms.clear();
    for (std::size_t r = 0; r < s; ++r) {
      const double pr = probs[r];
      if (!(pr > 0)) continue;
      const auto [lo, hi] = t.reach(static_cast<int>(r), smallest / pr);
      if (lo < hi) terms.push_back({t.row(static_cast<int>(r)), pr, lo, hi});
    }
    // Rows in increasing r, four to a pass over the columns all four reach; the
    // columns only some of them reach are added row by row. Either way each new(c)
    // sums its terms in increasing r.
    std::fill(next.begin(), next.end(), 0.0);
    double* out = next.data();
    std::size_t i = 0;
    for (; i + pass <= terms.size(); i += pass) {
      const Term* some = &terms[i];
      int lo = some[0].lo, hi = some[0].hi;
      for (std::size_t j = 1; j < pass; ++j) {
        lo = std::max(lo, some[j].lo);
        hi = std::min(hi, some[j].hi);
      }
      if (lo >= hi) {
        for (std::size_t j = 0; j < pass; ++j) add_row(out, some[j], some[j].lo, some[j].hi);
        continue;
      }
      for (std::size_t j = 0; j < pass; ++j) add_row(out, some[j], some[j].lo, lo);
      add_terms(out, some, lo, hi, std::make_index_sequence<pass>());
      for (std::size_t j = 0; j < pass; ++j) add_row(out, some[j], hi, some[j].hi);
    }
    for (; i < terms.size(); ++i) add_row(out, terms[i], terms[i].lo, terms[i].hi);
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
