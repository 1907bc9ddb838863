#pragma once
// Linkage disequilibrium of two loci with two alleles each, from the numbers of the
// four gametes AB, Ab, aB, ab (rows 0 to 3 of every column), and the gamete histogram.
#include <array>
#include <optional>
#include <string>

#include "basics/shown_number.h"
#include "common/picture.h"
#include "common/print_zone.h"

namespace zelkor::linkage {

inline constexpr const char* gamete_names[4] = {"AB", "Ab", "aB", "ab"};
inline constexpr UserScale histogram_scale{-0.05, -0.1, 1.144, 1.258};

// What the window keeps between its Oks.
struct State {
  std::array<double, 8> gamete_freqs{};  // AB, Ab, aB, ab, then pA, pa, pB, pb
  double gamete_total = 0;               // N, before the division
  double link_d = 0;
  double link_chi = 0;
};

struct Shown {
  ShownNumber d;                            // "#0.00000"
  std::array<ShownNumber, 4> expected;      // "#0.00000"
  std::array<ShownNumber, 4> expected_n;    // AB "#0.000", the others "#0.00000"
  std::array<ShownNumber, 4> difference;    // "#0.00000"
  std::optional<ShownNumber> chi;           // absent when an allele is missing
};

struct Outcome {
  std::optional<Shown> shown;  // absent: nothing was computed, the state is unchanged
  std::string message;         // a refusal, or the note that the chi-square is missing
};

// `typed`: the four input boxes, nullopt for an empty one (it keeps its last value).
Outcome compute(State& state, const std::array<std::optional<double>, 4>& typed, char decimal_point);

// Observed bars against expected bars on a picture in `histogram_scale`; bars of a
// kind whose sum is 0 are left out.
void draw_gamete_histogram(Picture& pic, const std::array<double, 4>& observed,
                           const std::array<double, 4>& expected_n);

struct BoxNumbers {
  std::array<double, 4> counts{}, expected_n{}, expected{};
  double chi = 0, d = 0;
};

void write_report(PrintZoneLayout& out, const BoxNumbers& boxes);

}  // namespace zelkor::linkage
