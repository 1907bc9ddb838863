#pragma once
// Random drift in one population of N diploids as a Markov chain: the state is the
// number of A genes among the 2N copies (S = 2N + 1 states), one generation is
// binomial (Wright-Fisher) sampling, and states 0 and 2N are absorbing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/picture.h"

namespace zelkor::markov {

// The chart: x from -0.05 to 1.05, y from -0.05 (top) to 1.10; bars stand on y = 1.
inline constexpr UserScale chart_scale{-0.05, -0.05, 1.1, 1.15};

// The grids hold at most 150 rows and columns: N = 70 gives 141 states.
inline constexpr double max_population = 70;
// Generations of one Start, as a 16-bit count.
inline constexpr int max_step_generations = 32767;

namespace messages {
inline constexpr std::string_view too_large =
    "Maximum population size is 70. Grid objects limit size to 150 rows and columns. Sorry for any "
    "inconvenience.";
// The chain needs two states at least: N below 0.25 gives one or none.
inline constexpr std::string_view too_small = "Minimum population size is 0.25. Please restart.";
inline constexpr std::string_view generations =
    "Number of generations to run must be between 0 and 32767. Please restart.";
inline constexpr std::string_view no_start = "Select the starting frequency from the drop down box first.";
}  // namespace messages

enum class SizeCheck { Ok, TooLarge, TooSmall };

struct StateCount {
  SizeCheck check = SizeCheck::Ok;
  int states = 0;  // S, when the check passed
};

// S = 2N + 1 rounded half to even, tested before any narrowing.
StateCount state_count(double population);

// The starting frequencies the list offers, k / (S - 1) for k = 0 .. S - 1, summed as
// the list is filled (x added up in double while x <= 1.00001).
std::vector<double> start_frequencies(int states);

// The S x S transition matrix, row-major: T(r, c) = at(r * S + c).
class TransitionMatrix {
 public:
  explicit TransitionMatrix(int states = 0);
  int states() const { return states_; }
  double at(int r, int c) const { return t_[static_cast<std::size_t>(r) * states_ + c]; }
  const double* row(int r) const { return t_.data() + static_cast<std::size_t>(r) * states_; }
  // The columns [first, second) of row r that hold every entry at or above `level`
  // (an empty range when none does): a binomial row rises to its mode and falls after it.
  std::pair<int, int> reach(int r, double level) const;

 private:
  double& cell(int r, int c) { return t_[static_cast<std::size_t>(r) * states_ + c]; }
  int states_;
  std::vector<double> t_;
  // Per row, the largest entry in columns 0 .. c and in c .. S - 1.
  std::vector<double> rising_, falling_;
};

// One probability of 1 on `state`, 0 elsewhere.
std::vector<double> start_vector(int states, int state);

// Advances the state probabilities by `generations` steps (none when it is 0 or less):
// new(c) = sum over r, in increasing r, of T(r, c) * old(r), leaving out every product
// below the smallest normal double, so that no probability becomes subnormal.
void advance(const TransitionMatrix& t, std::vector<double>& probs, int generations);

// The generations per Start as typed, rounded half to even; false when out of 0 .. 32767.
bool step_generations(double typed, int& generations);

// The axes with "P", "1" and "0"; `with_state` adds the caption "State".
void draw_frame(Picture& picture, bool with_state);
// Ticks at the bar edges 0, 1/S, 2/S, ... and one more at 1.
void draw_ticks(Picture& picture, int states);
// One filled bar per state, in the fore colour, of the state's probability.
void draw_bars(Picture& picture, const std::vector<double>& probs);

}  // namespace zelkor::markov
