#include "basics/linkage.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/numbers.h"

namespace zelkor::linkage {

namespace {
const char* const missing_allele =
    "An allele is missing at one of the loci, so the Chi-square can not be calculated.";
const char* const too_large = "The numbers of gametes are too large to be calculated. Please enter valid numbers.";
const char* const negative = "The number of gametes can not be negative. Please enter valid counts.";

// A count beyond a double's range reads as the largest double: it cannot be held.
bool beyond_range(double value) { return !(std::fabs(value) < DBL_MAX); }

// D / (p q) at a locus whose two alleles carry the gametes u, v and w, z (D = u z - v w,
// p = u + v, q = w + z), from each gamete's share of its allele: every step lies within
// -1 and 1 whatever the counts' size.
double d_over_alleles(double u, double v, double w, double z) {
  const double p = u + v, q = w + z;
  return u / p * (z / q) - v / p * (w / q);
}

// D^2 N / (pA pa pB pb). While every step stays a normal double, as written, on the
// frequencies scaled by one power of two so that the largest is about 1 (the scaling
// is exact and cancels). Otherwise, when the product of four small frequencies or D^2
// leaves the range, as N (D / (pA pa)) (D / (pB pb)) from the counts as typed: at most N.
double chi_square_of(std::array<double, 4> f, const std::array<double, 4>& counts, double N) {
  const int shift = -std::ilogb(std::max({f[0], f[1], f[2], f[3]}));
  for (double& v : f) v = std::ldexp(v, shift);
  const double d = f[0] * f[3] - f[1] * f[2];
  const double alleles = (f[2] + f[3]) * (f[0] + f[1]) * (f[0] + f[2]) * (f[1] + f[3]);
  const double d2 = d * d, d2N = d2 * N, chi = d2N / alleles;
  auto normal = [](double v) { return v == 0 || std::isnormal(v); };
  if ((d == 0 || std::isnormal(d2)) && std::isnormal(alleles) && normal(d2N) && normal(chi)) return chi;
  const auto [AB, Ab, aB, ab] = counts;
  // Both ratios have the sign of D; rounding must not make their product negative.
  return N * std::fabs(d_over_alleles(AB, Ab, aB, ab)) * std::fabs(d_over_alleles(AB, aB, Ab, ab));
}
}  // namespace

Outcome compute(State& state, const std::array<std::optional<double>, 4>& typed, char point) {
  State s = state;
  for (int k = 0; k < 4; ++k)
    if (typed[k]) s.gamete_freqs[k] = *typed[k];
  auto& f = s.gamete_freqs;
  // The values as read decide, before anything is computed or shown.
  for (int k = 0; k < 4; ++k)
    if (beyond_range(f[k])) return {std::nullopt, too_large};
  for (int k = 0; k < 4; ++k)
    if (f[k] < 0) return {std::nullopt, negative};
  const std::array<double, 4> counts{f[0], f[1], f[2], f[3]};
  const double N = f[0] + f[1] + f[2] + f[3];
  if (beyond_range(N)) return {std::nullopt, too_large};
  // Sums of counts that are not negative are 0 only when both counts are.
  const bool allele_missing = f[0] + f[1] == 0 || f[2] + f[3] == 0 || f[0] + f[2] == 0 || f[1] + f[3] == 0;
  s.gamete_total = N;
  if (N > 1)
    for (int k = 0; k < 4; ++k) f[k] /= N;
  const double AB = f[0], Ab = f[1], aB = f[2], ab = f[3];
  const double pA = AB + Ab, pa = aB + ab, pB = AB + aB, pb = Ab + ab;
  f[4] = pA, f[5] = pa, f[6] = pB, f[7] = pb;
  s.link_d = AB * ab - Ab * aB;
  const double chi = allele_missing ? 0 : chi_square_of({AB, Ab, aB, ab}, counts, N);

  Shown out;
  out.d = shown_number(s.link_d, "#0.00000", point);
  const double products[4] = {pB * pA, pb * pA, pB * pa, pb * pa};
  for (int k = 0; k < 4; ++k) {
    out.expected[k] = shown_number(products[k], "#0.00000", point);
    out.expected_n[k] = shown_number(products[k] * N, k == 0 ? "#0.000" : "#0.00000", point);
    // The difference takes both numbers as the boxes show them; an empty box is 0.
    const double observed = typed[k].value_or(0);
    out.difference[k] = shown_number(observed - out.expected_n[k].value, "#0.00000", point);
  }
  Outcome result;
  if (allele_missing) {
    result.message = missing_allele;
  } else {
    s.link_chi = chi;
    out.chi = shown_number(chi, "#0.00000", point);
  }
  result.shown = out;
  state = s;
  return result;
}

void draw_gamete_histogram(Picture& pic, const std::array<double, 4>& observed,
                           const std::array<double, 4>& expected_n) {
  const Rgb fore = pic.fore_color();
  pic.line(0, 1, 0.95, 1);
  double so = 0, se = 0;
  for (int k = 0; k < 4; ++k) so += observed[k], se += expected_n[k];
  for (int k = 0; k < 4; ++k) {
    const double x = 0.25 * k;
    if (so != 0) pic.filled_box(x, 1, x + 0.1, 1 - observed[k] / so, fore);
    if (se != 0) pic.box(x + 0.1, 1, x + 0.2, 1 - expected_n[k] / se, fore);
    pic.text(x + 0.08, 1.01, gamete_names[k]);
  }
  pic.text(pic.scale().width / 3, 1.05, "Gamete categories");
  pic.filled_box(0, -0.06, 0.03, -0.03, fore);
  pic.text(0.04, -0.07, "Observed Frequencies");
  pic.box(0.5, -0.06, 0.53, -0.03, fore);
  pic.text(0.54, -0.07, "Expected Frequencies");
}

void write_report(PrintZoneLayout& out, const BoxNumbers& boxes) {
  auto rows = [&](const char* prefix, const std::array<double, 4>& values) {
    for (int k = 0; k < 4; ++k)
      out.text(std::string(prefix) + "(" + gamete_names[k] + ") = ", Sep::Joined).number(values[k]);
  };
  out.text("Linkage Disequilibrium - 2 loci, 4 alleles");
  out.text("Observed values (absolute frequencies): ");
  rows("N", boxes.counts);
  out.end_line();
  out.text("Expected values (absolute frequencies): ");
  rows("N", boxes.expected_n);
  out.end_line();
  out.text("Expected values (absolute frequencies): ");
  rows("EP", boxes.expected);
  out.end_line();
  out.text("Chi-square : ", Sep::Joined).number(boxes.chi);
  out.text("d.f. = 1, Critical value 3.84");
  out.end_line();
  out.text("Linkage Disequilibrium (D) : ", Sep::Joined).number(boxes.d);
  out.end_line();
  out.end_line();
}

}  // namespace zelkor::linkage
