/*
 * Runs the two-allele Hardy-Weinberg chi-square on three typed counts and writes its report. run
 * rounds and checks the counts, then builds each result as text together with the value that text
 * displays. Each later step takes those shown values, so the test works on what the user sees.
 * write_report prints the numbers the boxes hold at save time and computes nothing.
 */
#include "basics/chi_square.h"

#include <cstdint>

#include "common/numbers.h"

namespace zelkor::chi_square {

namespace {
const char* const negative = "The number of individuals can not be negative. Please enter valid counts.";
const char* const too_large = "The total number of individuals can not exceed 16383. Please enter valid counts.";
const char* const empty = "There are no individuals to test. Please enter valid counts.";
const char* const no_expected =
    "An expected number of individuals is 0, so the Chi-square can not be calculated. Please enter valid counts.";
}  // namespace

Verdict run(const std::array<double, 3>& typed, char point) {
  std::array<int, 3> n{};
  for (int k = 0; k < 3; ++k) {
    // A negative count is refused before rounding; an empty result from rounded_int16 is reported
    // as too large.
    if (typed[k] < 0) return {std::nullopt, negative};
    auto rounded = rounded_int16(typed[k]);
    if (!rounded) return {std::nullopt, too_large};
    n[k] = *rounded;
  }
  const int a = n[0], b = n[1], c = n[2];
  const int N = a + b + c;
  // Each count fits 16 bits but their sum may not; capping N at max_total keeps 2N within 16 bits
  // as well: 2 x 16383 = 32766.
  if (N > max_total) return {std::nullopt, too_large};
  if (N == 0) return {std::nullopt, empty};

  Outcome o;
  o.total_n = std::to_string(N);
  // With 30 AA, 40 Aa and 30 aa, N = 100 and p = (20 + 30) / 100 = 0.5, so the expected
  // proportions are 0.25, 0.5 and 0.25.
  double p = (b / 2.0 + a) / N;
  o.observed = {shown_number(static_cast<double>(a) / N, "0.0000", point),
                shown_number(static_cast<double>(b) / N, "0.0000", point),
                shown_number(static_cast<double>(c) / N, "0.0000", point)};
  o.expected = {shown_number(p * p, "0.0000", point), shown_number((1 - p) * (2 * p), "0.0000", point),
                shown_number((1 - p) * (1 - p), "0.0000", point)};
  const int two_n = 2 * N;
  // p is worked out again as a/N + b/(2N), and the expected numbers use this value.
  p = static_cast<double>(a) / N + static_cast<double>(b) / two_n;
  o.expected_n = {shown_number(N * (p * p), "#.0000", point), shown_number(N * (1 - p) * (2 * p), "#.0000", point),
                  shown_number(N * ((1 - p) * (1 - p)), "#.0000", point)};
  double sum = 0;
  for (int k = 0; k < 3; ++k) {
    // E is the expected number as shown, rounded to four places, not the exact product.
    const double E = o.expected_n[k].value;
    // A shown expected of 0 comes from p being 0 or 1 or from a product that rounds to 0; dividing
    // by it is refused.
    if (E == 0) return {std::nullopt, no_expected};
    // O is the typed count, not the rounded one, so a typed 10.4 enters as 10.4.
    const double O = typed[k];
    o.partial[k] = shown_number((O - E) * (O - E) / E, "#0.######", point);
    sum += o.partial[k].value;
  }
  o.total = {plain_text(sum, point), sum};
  return {o, {}};
}

void write_report(PrintZoneLayout& out, const BoxNumbers& boxes) {
  const char point = out.decimal_point();
  static const char* const counts[] = {"N(AA) = ", "N(Aa) = ", "N(aa) = "};
  static const char* const freqs[] = {"P(AA) = ", "P(Aa) = ", "P(aa) = "};
  static const char* const partials[] = {"AA = ", "Aa = ", "aa = "};
  auto numbers = [&](const char* const* labels, const std::array<double, 3>& values) {
    // Counts print as plain numbers; frequencies and partials print through a fixed pattern with
    // the layout's decimal point.
    for (int k = 0; k < 3; ++k) out.text(labels[k], Sep::Joined).number(values[k]);
  };
  auto formatted = [&](const char* const* labels, const std::array<double, 3>& values, const char* pattern) {
    for (int k = 0; k < 3; ++k) out.text(labels[k], Sep::Joined).text(format_number(values[k], pattern, point));
  };
  out.text("Chi-square test - 2 alleles");
  out.text("Observed values (absolute frequencies): ");
  numbers(counts, boxes.counts);
  out.end_line();
  out.text("Observed values (relative frequencies): ");
  formatted(freqs, boxes.observed, "0.0000");
  out.end_line();
  out.text("Expected values (absolute frequencies): ");
  numbers(counts, boxes.expected_n);
  out.end_line();
  // The expected frequencies go under the observed heading, as they always have.
  out.text("Observed values (relative frequencies): ");
  formatted(freqs, boxes.expected, "0.0000");
  out.end_line();
  out.text("Chi-square partial values : ");
  // Partials print to six places, and the total follows in the next zone of the same line.
  formatted(partials, boxes.partial, "0.000000");
  out.text("Chi-square total = ", Sep::Zone).number(boxes.total);
  out.text(critical_note);
  out.end_line();
  out.end_line();
}

}  // namespace zelkor::chi_square
