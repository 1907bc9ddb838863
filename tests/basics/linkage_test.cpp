#include "basics/linkage.h"

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "common/recording_picture.h"
#include "support/golden.h"

namespace zelkor::linkage {
namespace {

using Typed = std::array<std::optional<double>, 4>;
using Kind = RecordingPicture::Kind;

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
  State s;
  compute(s, {40, 10, 10, 40}, '.');
  EXPECT_EQ(s.gamete_total, 100);
  EXPECT_EQ(s.gamete_freqs, (std::array<double, 8>{0.4, 0.1, 0.1, 0.4, 0.5, 0.5, 0.5, 0.5}));
  EXPECT_DOUBLE_EQ(s.link_d, 0.15);
  EXPECT_DOUBLE_EQ(s.link_chi, 36);
}

TEST(Linkage, AnEmptyBoxKeepsTheValueOfTheLastOk) {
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
  EXPECT_DOUBLE_EQ(counted.gamete_total, 60.4);
}

TEST(Linkage, AMissingAlleleLeavesTheChiSquareOut) {
  const char* note = "An allele is missing at one of the loci, so the Chi-square can not be calculated.";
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
      // The product of the allele frequencies underflows however they are scaled.
      {"rare alleles at both loci", {1e300, 1, 1, 1}, too_large},
      {"negative", {-1, 20, 30, 40}, negative},
      {"negative fraction", {0.4, 0.1, -0.1, 0.4}, negative},
      {"negative beside an empty box", {std::nullopt, 10, 10, -40}, negative},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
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

TEST(Linkage, TheChiSquareOfTinyCountsKeepsItsValue) {
  State s;
  compute(s, {4e-201, 1e-201, 1e-201, 4e-201}, '.');
  EXPECT_NEAR(s.link_chi / 0.36e-200, 1, 1e-12);  // D^2 N / (pA pa pB pb), as for 40, 10, 10, 40
}

TEST(GameteHistogram, ObservedBarsBesideExpectedBars) {
  RecordingPicture pic(histogram_scale);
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
