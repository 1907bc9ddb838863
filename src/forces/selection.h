#pragma once
// One locus with alleles A and a under random mating followed by viability
// selection, with fixed fitness values W1, W2, W3 of AA, Aa, aa or, in the
// frequency-dependent mode, fitness 1 - t times each genotype's frequency.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.h"

namespace zelkor::selection {

// Module state: the last run, kept for the whole program run.
struct Selection {
  float sel_w1 = 0, sel_w2 = 0, sel_w3 = 0;  // fitness used by the last run (its last generation's)
  std::int16_t sel_input_error = 0;          // the genotype check's code at the last Ok
  float sel_generations = 0;                 // n as read
  // Generations 0..N, N = n rounded half to even; pre = after random mating.
  std::vector<double> sel_pre_d, sel_pre_h, sel_post_d, sel_post_h;
  double sel_t = 0;
};

// What an Ok reads once the genotype check passed.
struct SelectionInput {
  double d0 = 0, h0 = 0;
  float w1 = 0, w2 = 0, w3 = 0;
  float generations = 0;
  double t = 0;
  bool freq_dependent = false;
};

// A run is kept in memory and drawn whole, so its length is bounded.
inline constexpr float max_generations = 10000;

namespace messages {
inline constexpr std::string_view generations = "Number of generations must be between 0 and 10000. Please restart.";
}  // namespace messages

bool generations_in_range(float n);

// Why a run has no defined path: the mean fitness, which divides every generation,
// is 0, or the values grow beyond the range of numbers.
struct RunFailure {
  enum Kind { None, ZeroMeanFitness, OutOfRange } kind = None;
  int generation = 0;
  explicit operator bool() const { return kind != None; }
  std::string message() const;
};

// Runs generation 0 and then `run_selection_generations` over 1..n on `state`, a copy
// of the module state that the caller keeps only when no failure comes back.
RunFailure run_selection(const SelectionInput& in, Selection& state);

// The last generation the loop computed: the whole part of n (element N when the
// fraction of n is below one half).
std::size_t shown_generation(const Selection& s);

struct Values {
  double d, h, r, p, q;
};
Values post_values(const Selection& s, std::size_t generation);
Values pre_values(const Selection& s, std::size_t generation);

// The path in the De Finetti triangle: generation 0, the triangle over it, then each
// generation's grey steps and its red (after selection) and blue (before) points.
void draw_selection_run(Picture& triangle, const Selection& s);

// The Frequencies picture's user scale and the graph of the last run.
inline constexpr UserScale cartesian_scale{-0.16, -0.05, 1.314, 1.15};
void plot_selection_cartesian(Picture& picture, const Selection& s, char decimal_point = '.');

// The Delta q picture's user scale; the q axis lies at half its height.
inline constexpr UserScale delta_scale{-0.1, 0, 1.211, 0.7};
// delta q at q, with the two combinations of fitness values in single precision.
// false where it is undefined (a mean fitness of 0) or not a finite number.
bool delta_q(double q, float w1, float w2, float w3, double& value);
void plot_delta_q(Picture& picture, float w1, float w2, float w3, char decimal_point = '.');

}  // namespace zelkor::selection
