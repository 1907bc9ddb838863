#include "basics/linkage.h"

#include <cmath>

#include "common/numbers.h"

namespace zelkor::linkage {

namespace {
const char* const missing_allele =
    "An allele is missing at one of the loci, so the Chi-square can not be calculated.";
const char* const too_large = "The numbers of gametes are too large to be calculated. Please enter valid numbers.";

bool finite(const ShownNumber& n) { return std::isfinite(n.value); }
}  // namespace

Outcome compute(State& state, const std::array<std::optional<double>, 4>& typed, char point) {
  State s = state;
  for (int k = 0; k < 4; ++k)
    if (typed[k]) s.gamete_freqs[k] = *typed[k];
  auto& f = s.gamete_freqs;
  const double N = f[0] + f[1] + f[2] + f[3];
  s.gamete_total = N;
  if (N > 1)
    for (int k = 0; k < 4; ++k) f[k] /= N;
  const double AB = f[0], Ab = f[1], aB = f[2], ab = f[3];
  const double pA = AB + Ab, pa = aB + ab, pB = AB + aB, pb = Ab + ab;
  f[4] = pA, f[5] = pa, f[6] = pB, f[7] = pb;
  s.link_d = AB * ab - Ab * aB;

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
  bool all_finite = std::isfinite(N) && finite(out.d);
  for (int k = 0; k < 4; ++k)
    all_finite = all_finite && finite(out.expected[k]) && finite(out.expected_n[k]) && finite(out.difference[k]);
  if (!all_finite) return {std::nullopt, too_large};

  Outcome result;
  const double alleles = pa * pA * pB * pb;
  const double chi = alleles == 0 ? 0 : s.link_d * s.link_d * N / alleles;
  if (alleles == 0 || !std::isfinite(chi)) {
    result.message = alleles == 0 ? missing_allele : too_large;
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
