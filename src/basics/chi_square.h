#pragma once
// Chi-square test of Hardy-Weinberg proportions for the counts of one locus with two
// alleles. Every later step works on the numbers as the boxes show them.
#include <array>
#include <optional>
#include <string>

#include "basics/shown_number.h"
#include "common/print_zone.h"

namespace zelkor::chi_square {

inline constexpr const char* critical_note = "d.f. = 1, Critical value 3.84";
// The counters are 16-bit and 2N must fit them too.
inline constexpr int max_total = 16383;

// Row k = 0, 1, 2 is AA, Aa, aa.
struct Outcome {
  std::array<ShownNumber, 3> observed;    // "0.0000"
  std::array<ShownNumber, 3> expected;    // "0.0000"
  std::array<ShownNumber, 3> expected_n;  // "#.0000"
  std::array<ShownNumber, 3> partial;     // "#0.######"
  std::string total_n;                    // N as plain integer text
  ShownNumber total;                      // sum of the partial values, plain text
};

struct Verdict {
  std::optional<Outcome> outcome;  // absent when the counts cannot be tested
  std::string refusal;             // why, when absent
};

// `typed`: the numbers typed in the three count boxes, not rounded.
Verdict run(const std::array<double, 3>& typed, char decimal_point);

// The numbers the boxes hold when the report is saved (0 for an empty box).
struct BoxNumbers {
  std::array<double, 3> counts{}, observed{}, expected{}, expected_n{}, partial{};
  double total = 0;
};

void write_report(PrintZoneLayout& out, const BoxNumbers& boxes);

}  // namespace zelkor::chi_square
