/*
 * Checks the two-locus linkage computation and its outputs. compute reads four optional gamete
 * boxes into a State that also keeps the last accepted values. It returns either shown numbers (D,
 * expected frequencies and numbers, differences and an optional chi-square) or a refusal that
 * leaves the State untouched. Other tests draw the gamete histogram into a recording picture and
 * compare the printed report with a saved file.
 */
#include "basics/linkage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "common/numbers.h"
#include "common/recording_picture.h"
#include "support/golden.h"

namespace zelkor::linkage {
namespace {

using Typed = std::array<std::optional<double>, 4>;
using Kind = RecordingPicture::Kind;

// Pulls the text of each of the four shown numbers.
std::array<std::string, 4> texts(const std::array<ShownNumber, 4>& row) {
  return {row[0].text, row[1].text, row[2].text, row[3].text};
}

TEST(Linkage, CountsGiveDisequilibriumExpectationsAndChiSquare) {
  struct Case {
    const char* name;
    Typed typed;
    std::string d;
    std::array<std::string, 4> expected, expected_n, difference;
    std::string chi;
  };
  // For 40, 10, 10, 40: N = 100, the frequencies are 0.4, 0.1, 0.1 and 0.4, and D = 0.4*0.4 -
  // 0.1*0.1 = 0.15. Every allele is at 0.5, so each expected number is 25, each difference is plus
  // or minus 15, and the chi-square is 0.0225*100/0.0625 = 36. The AB expected number shows three
  // decimals; for 7, 2, 1, 3 it is 13*0.42604 = 5.53846, shown as 5.538, giving 7 - 5.538 = 1.462.
  const Case cases[] = {
      {"counts", {40, 10, 10, 40}, "0.15000", {"0.25000", "0.25000", "0.25000", "0.25000"},
       {"25.000", "25.00000", "25.00000", "25.00000"}, {"15.00000", "-15.00000", "-15.00000", "15.00000"},
       "36.00000"},
      // A total of 1 is taken as frequencies: nothing is divided.
      {"frequencies", {0.4, 0.1, 0.1, 0.4}, "0.15000", {"0.25000", "0.25000", "0.25000", "0.25000"},
       {"0.250", "0.25000", "0.25000", "0.25000"}, {"0.15000", "-0.15000", "-0.15000", "0.15000"}, "0.36000"},
      // The expected number of AB enters the difference at three decimals.
      {"uneven", {7, 2, 1, 3}, "0.11243", {"0.42604", "0.26627", "0.18935", "0.11834"},
       {"5.538", "3.46154", "2.46154", "1.53846"}, {"1.46200", "-1.46154", "-1.46154", "1.46154"}, "3.25903"},
      // The product of the allele frequencies underflows: no allele is missing for that.
      {"too small for the allele product", {1e-200, 1e-200, 1e-200, 1e-200}, "0.00000",
       {"0.00000", "0.00000", "0.00000", "0.00000"}, {"0.000", "0.00000", "0.00000", "0.00000"},
       {"0.00000", "0.00000", "0.00000", "0.00000"}, "0.00000"},
      // A total of 1 once rounded; the product of the allele frequencies, 4e-320, and
      // D^2 leave the range while the chi-square does not.
      {"three tiny counts", {1, 1e-160, 1e-160, 1e-160}, "0.00000", {"1.00000", "0.00000", "0.00000", "0.00000"},
       {"1.000", "0.00000", "0.00000", "0.00000"}, {"0.00000", "0.00000", "0.00000", "0.00000"}, "0.25000"},
      {"one tiny count", {1, 0, 0, 1e-170}, "0.00000", {"1.00000", "0.00000", "0.00000", "0.00000"},
       {"1.000", "0.00000", "0.00000", "0.00000"}, {"0.00000", "0.00000", "0.00000", "0.00000"}, "1.00000"},
      {"the smallest count", {1, 0, 0, 5e-324}, "0.00000", {"1.00000", "0.00000", "0.00000", "0.00000"},
       {"1.000", "0.00000", "0.00000", "0.00000"}, {"0.00000", "0.00000", "0.00000", "0.00000"}, "1.00000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
    const Outcome o = compute(s, c.typed, '.');
    ASSERT_TRUE(o.shown);
    EXPECT_EQ(o.message, "");
    EXPECT_EQ(o.shown->d.text, c.d);
    EXPECT_EQ(texts(o.shown->expected), c.expected);
    EXPECT_EQ(texts(o.shown->expected_n), c.expected_n);
    EXPECT_EQ(texts(o.shown->difference), c.difference);
    ASSERT_TRUE(o.shown->chi);
    EXPECT_EQ(o.shown->chi->text, c.chi);
  }
}

TEST(Linkage, DifferencesUseTheShownNumbersWhateverTheSeparator) {
  // The comma run's difference value has to equal the dot run's, so the shown AB number is read
  // back under either separator.
  State dot, comma;
  const Outcome d = compute(dot, {7, 2, 1, 3}, '.');
  const Outcome c = compute(comma, {7, 2, 1, 3}, ',');
  ASSERT_TRUE(d.shown && c.shown);
  EXPECT_EQ(c.shown->expected_n[0].text, "5,538");
  EXPECT_EQ(c.shown->difference[0].text, "1,46200");
  EXPECT_EQ(c.shown->chi->text, "3,25903");
  EXPECT_EQ(c.shown->difference[0].value, d.shown->difference[0].value);
}

TEST(Linkage, KeepsTheStateTheWindowReadsLater) {
  // gamete_freqs holds the four gamete frequencies followed by the four allele frequencies, and
  // link_d and link_chi keep D and the chi-square.
  State s;
  compute(s, {40, 10, 10, 40}, '.');
  EXPECT_EQ(s.gamete_total, 100);
  EXPECT_EQ(s.gamete_freqs, (std::array<double, 8>{0.4, 0.1, 0.1, 0.4, 0.5, 0.5, 0.5, 0.5}));
  EXPECT_DOUBLE_EQ(s.link_d, 0.15);
  EXPECT_DOUBLE_EQ(s.link_chi, 36);
}

TEST(Linkage, AnEmptyBoxKeepsTheValueOfTheLastOk) {
  // Worked through: the total is 0.4 + 3*0.2 = 1, so the frequencies are taken as typed. D =
  // 0.4*0.2 - 0.2*0.2 = 0.04. Both first alleles at 0.6 give an AB expected number of 0.36, and
  // the empty box counted as 0 gives 0 - 0.36.
  State s;
  compute(s, {0.4, 0.1, 0.1, 0.4}, '.');
  // AB keeps 0.4; the others are read anew; the AB difference counts the box as 0.
  const Outcome o = compute(s, {std::nullopt, 0.2, 0.2, 0.2}, '.');
  ASSERT_TRUE(o.shown);
  EXPECT_DOUBLE_EQ(s.gamete_freqs[0], 0.4);
  EXPECT_EQ(s.gamete_total, 1.0);
  EXPECT_EQ(o.shown->d.text, "0.04000");
  EXPECT_EQ(o.shown->expected_n[0].text, "0.360");
  EXPECT_EQ(o.shown->difference[0].text, "-0.36000");

  // After counts, the kept value is the divided one.
  State counted;
  compute(counted, {40, 10, 10, 40}, '.');
  compute(counted, {std::nullopt, 10, 10, 40}, '.');
  // The kept 0.4 plus 10 + 10 + 40 makes 60.4.
  EXPECT_DOUBLE_EQ(counted.gamete_total, 60.4);
}

TEST(Linkage, AMissingAlleleLeavesTheChiSquareOut) {
  const char* note = "An allele is missing at one of the loci, so the Chi-square can not be calculated.";
  // Each case leaves an allele frequency at 0, so D shows 0, no chi-square is shown, and link_chi
  // keeps its earlier 7.
  for (const Typed& typed : {Typed{0, 0, 10, 30}, Typed{0, 0, 0, 0}, Typed{20, 0, 20, 0}}) {
    State s;
    s.link_chi = 7;
    const Outcome o = compute(s, typed, '.');
    ASSERT_TRUE(o.shown);
    EXPECT_FALSE(o.shown->chi);
    EXPECT_EQ(o.message, note);
    EXPECT_EQ(o.shown->d.text, "0.00000");
    EXPECT_EQ(s.link_chi, 7);
  }
}

TEST(Linkage, RefusedCountsChangeNothing) {
  const std::string too_large = "The numbers of gametes are too large to be calculated. Please enter valid numbers.";
  const std::string negative = "The number of gametes can not be negative. Please enter valid counts.";
  // Counts as the boxes read them: beyond a double's range a text reads as the largest double.
  const double over = leading_number("1e309");
  const double digits = leading_number("1" + std::string(400, '0'));
  struct Case {
    const char* name;
    Typed typed;
    std::string message;
  };
  const Case cases[] = {
      {"-1e309", {-over, 20, 30, 40}, too_large},
      {"1e309", {20, 30, 40, over}, too_large},
      {"400 digits", {20, digits, 30, 40}, too_large},
      {"sum beyond a double", {1.7e308, 1.7e308, 10, 10}, too_large},
      {"negative", {-1, 20, 30, 40}, negative},
      {"negative fraction", {0.4, 0.1, -0.1, 0.4}, negative},
      {"negative beside an empty box", {std::nullopt, 10, 10, -40}, negative},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
    // A good run first fills the State, so each refusal can be seen leaving every kept field as it
    // was.
    compute(s, {40, 10, 10, 40}, '.');
    const State before = s;
    const Outcome o = compute(s, c.typed, '.');
    EXPECT_FALSE(o.shown);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(s.gamete_freqs, before.gamete_freqs);
    EXPECT_EQ(s.gamete_total, before.gamete_total);
    EXPECT_EQ(s.link_d, before.link_d);
    EXPECT_EQ(s.link_chi, before.link_chi);
  }
}

// Only counts or a total beyond a double are refused; every chi-square within one is
// computed, whatever the size of the frequencies and their products.
TEST(Linkage, TheChiSquareKeepsItsValueAtTheEndsOfTheRange) {
  struct Case {
    const char* name;
    Typed typed;
    double chi;
  };
  const double below_max = std::nextafter(DBL_MAX, 0.0);
  // Tiny counts are 40, 10, 10, 40 scaled by 1e-202, so the chi-square is 36 scaled alike. For
  // half the double below the largest at AB and ab, D = 0.25 and each allele is at 0.5, so the
  // chi-square is 0.0625 N / 0.0625 = N. The ratio test allows rounding but fails on a result gone
  // to 0 or infinity.
  const Case cases[] = {
      {"tiny counts", {4e-201, 1e-201, 1e-201, 4e-201}, 0.36e-200},  // as for 40, 10, 10, 40
      {"rare alleles at both loci", {1e300, 1, 1, 1}, 2.5e299},
      {"frequencies that the division by N takes to 0", {1e308, 0, 0, 1e-20}, 1e308},
      {"a D whose square leaves the range", {1, 1e-80, 1e-80, 2e-160}, 1e-160},
      {"a total near the largest double", {1.7e308, 1, 1, 1}, 1.7e308 / 4},
      // A total of the largest double is what a count beyond a double reads as.
      {"the double below the largest", {below_max / 2, 0, 0, below_max / 2}, below_max},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
    const Outcome o = compute(s, c.typed, '.');
    ASSERT_TRUE(o.shown);
    ASSERT_TRUE(o.shown->chi);
    EXPECT_EQ(o.message, "");
    EXPECT_NEAR(s.link_chi / c.chi, 1, 1e-12);
  }
}

// Counts whose every step stays in range keep the plain formula's chi-square to the bit.
TEST(Linkage, OrdinaryCountsGiveThePlainFormulasBits) {
  // Recomputes D^2 N over the product of the four stored allele frequencies, so only the
  // chi-square step is compared, bit for bit, over all 14^4 = 38416 combinations.
  auto plain = [](const State& s) {
    const auto& f = s.gamete_freqs;
    const double D = f[0] * f[3] - f[1] * f[2];
    return D * D * s.gamete_total / (f[5] * f[4] * f[6] * f[7]);
  };
  const double values[] = {0.001, 0.1, 0.25, 1, 2, 3, 7, 10, 40, 99, 1000, 123457, 1e9, 3.3e15};
  for (double AB : values)
    for (double Ab : values)
      for (double aB : values)
        for (double ab : values) {
          State s;
          compute(s, {AB, Ab, aB, ab}, '.');
          if (std::bit_cast<std::uint64_t>(s.link_chi) != std::bit_cast<std::uint64_t>(plain(s)))
            ADD_FAILURE() << AB << ", " << Ab << ", " << aB << ", " << ab << ": " << s.link_chi << " against "
                          << plain(s);
        }
}

TEST(GameteHistogram, ObservedBarsBesideExpectedBars) {
  RecordingPicture pic(histogram_scale);
  // Observed frequencies 0.4, 0.1, 0.1 and 0.4 hang down from y = 1 as filled bars 0.1 wide at
  // every quarter, with the expected 0.25 bars outlined just to their right.
  draw_gamete_histogram(pic, {40, 10, 10, 40}, {25, 25, 25, 25});
  const auto filled = pic.ops_of(Kind::FilledBox);
  const auto outlined = pic.ops_of(Kind::Box);
  ASSERT_EQ(filled.size(), 5u);  // four bars and the legend
  ASSERT_EQ(outlined.size(), 5u);
  const double heights[] = {0.4, 0.1, 0.1, 0.4};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(filled[k].x1, 0.25 * k);
    EXPECT_DOUBLE_EQ(filled[k].x2, 0.25 * k + 0.1);
    EXPECT_EQ(filled[k].y1, 1);
    EXPECT_DOUBLE_EQ(filled[k].y2, 1 - heights[k]);
    EXPECT_DOUBLE_EQ(outlined[k].x1, 0.25 * k + 0.1);
    EXPECT_DOUBLE_EQ(outlined[k].y2, 0.75);
  }
  EXPECT_EQ(filled[4].x1, 0);
  EXPECT_EQ(filled[4].y1, -0.06);
  EXPECT_EQ(outlined[4].x1, 0.5);
  std::vector<std::string> words;
  for (const auto& t : pic.ops_of(Kind::Text)) words.push_back(t.text);
  EXPECT_EQ(words, (std::vector<std::string>{"AB", "Ab", "aB", "ab", "Gamete categories", "Observed Frequencies",
                                             "Expected Frequencies"}));
  const auto texts = pic.ops_of(Kind::Text);
  EXPECT_DOUBLE_EQ(texts[4].x1, 1.144 / 3);
  EXPECT_EQ(texts[4].y1, 1.05);
  const auto lines = pic.ops_of(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x2, 0.95);
}

TEST(GameteHistogram, SkipsBarsWhoseSumIsZero) {
  RecordingPicture pic(histogram_scale);
  // A zero sum skips only that set of bars; the legend boxes stay, and forget empties the
  // recording between the two draws.
  draw_gamete_histogram(pic, {0, 0, 0, 0}, {25, 25, 25, 25});
  EXPECT_EQ(pic.ops_of(Kind::FilledBox).size(), 1u);  // the legend only
  EXPECT_EQ(pic.ops_of(Kind::Box).size(), 5u);
  pic.forget();
  draw_gamete_histogram(pic, {1, 2, 3, 4}, {0, 0, 0, 0});
  EXPECT_EQ(pic.ops_of(Kind::FilledBox).size(), 5u);
  EXPECT_EQ(pic.ops_of(Kind::Box).size(), 1u);
}

TEST(LinkageReport, MatchesTheSavedFile) {
  State s;
  const Outcome o = compute(s, {40, 10, 10, 40}, '.');
  ASSERT_TRUE(o.shown);
  // The report takes the counts as typed, and expected numbers, frequencies, D and chi-square from
  // the shown values.
  BoxNumbers b;
  b.counts = {40, 10, 10, 40};
  for (int k = 0; k < 4; ++k) {
    b.expected_n[k] = o.shown->expected_n[k].value;
    b.expected[k] = o.shown->expected[k].value;
  }
  b.chi = o.shown->chi->value;
  b.d = o.shown->d.value;
  PrintZoneLayout out;
  write_report(out, b);
  EXPECT_EQ(out.bytes(), test::golden("linkage_40_10_10_40.txt"));
}

}  // namespace
}  // namespace zelkor::linkage
