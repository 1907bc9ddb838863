/*
 * Checks the chi-square test for three genotype counts. run turns typed counts and a decimal
 * separator into either an outcome or a refusal message. An outcome holds each shown box as text
 * and value. The ok cases follow the chain from counts through observed and expected frequencies,
 * expected numbers and partial sums to the total. write_report prints a BoxNumbers set in a
 * print-zone layout, and that output is compared with saved files or searched for single lines.
 */
#include "basics/chi_square.h"

#include <gtest/gtest.h>

#include "support/golden.h"

namespace zelkor::chi_square {
namespace {

// Pulls the text of each of the three shown numbers so a whole row compares at once.
std::array<std::string, 3> texts(const std::array<ShownNumber, 3>& row) {
  return {row[0].text, row[1].text, row[2].text};
}

struct OkCase {
  const char* name;
  std::array<double, 3> typed;
  std::array<std::string, 3> observed, expected, expected_n, partial;
  std::string total_n, total;
};

TEST(ChiSquare, OkShowsEveryBox) {
  // For 30, 40, 30: N = 100 and p = (2*30 + 40)/200 = 0.5, so the expected numbers are 25, 50 and
  // 25. The partials (30-25)^2/25 = 1, (40-50)^2/50 = 2 and 1 add to 4. For 12.5, 6, 2: N = 20 and
  // p = 0.75 give 11.25 for AA, and (12.5 - 11.25)^2/11.25 = 0.138889.
  const OkCase cases[] = {
      {"hardy weinberg", {25, 50, 25}, {"0.2500", "0.5000", "0.2500"}, {"0.2500", "0.5000", "0.2500"},
       {"25.0000", "50.0000", "25.0000"}, {"0.", "0.", "0."}, "100", "0"},
      {"excess homozygotes", {30, 40, 30}, {"0.3000", "0.4000", "0.3000"}, {"0.2500", "0.5000", "0.2500"},
       {"25.0000", "50.0000", "25.0000"}, {"1.", "2.", "1."}, "100", "4"},
      // 12.5 counts as 12 for N and p, but enters its partial value as typed.
      {"half count", {12.5, 6, 2}, {"0.6000", "0.3000", "0.1000"}, {"0.5625", "0.3750", "0.0625"},
       {"11.2500", "7.5000", "1.2500"}, {"0.138889", "0.3", "0.45"}, "20", "0.888889"},
      // An expected number below 1 shows no digit before the point.
      {"rare homozygote", {0, 5, 15}, {"0.0000", "0.2500", "0.7500"}, {"0.0156", "0.2188", "0.7656"},
       {".3125", "4.3750", "15.3125"}, {"0.3125", "0.089286", "0.006378"}, "20", "0.408164"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Verdict t = run(c.typed, '.');
    ASSERT_TRUE(t.outcome) << t.refusal;
    EXPECT_EQ(texts(t.outcome->observed), c.observed);
    EXPECT_EQ(texts(t.outcome->expected), c.expected);
    EXPECT_EQ(texts(t.outcome->expected_n), c.expected_n);
    EXPECT_EQ(texts(t.outcome->partial), c.partial);
    EXPECT_EQ(t.outcome->total_n, c.total_n);
    EXPECT_EQ(t.outcome->total.text, c.total);
  }
}

// With ',' the shown texts change, but the total's value has to match the '.' run. So the later
// steps, which use the numbers as shown, have to read them back under either separator.
TEST(ChiSquare, LaterStepsUseTheNumbersAsShownWhateverTheSeparator) {
  const Verdict dot = run({12.5, 6, 2}, '.');
  const Verdict comma = run({12.5, 6, 2}, ',');
  ASSERT_TRUE(dot.outcome && comma.outcome);
  EXPECT_EQ(comma.outcome->expected_n[0].text, "11,2500");
  EXPECT_EQ(comma.outcome->partial[0].text, "0,138889");
  EXPECT_EQ(comma.outcome->total.text, "0,888889");
  EXPECT_EQ(comma.outcome->total.value, dot.outcome->total.value);
}

TEST(ChiSquare, RefusesCountsThatCannotBeTested) {
  struct Case {
    const char* name;
    std::array<double, 3> typed;
    const char* message;
  };
  // 0.4 and 0.5 both count as 0, as 12.5 counts as 12, so no one is left. 16000 + 384 = 16384
  // exceeds the 16383 limit. All individuals in one homozygote class leave an expected number of
  // 0.
  const Case cases[] = {
      {"all empty", {0, 0, 0}, "There are no individuals to test. Please enter valid counts."},
      {"rounds to nothing", {0.4, 0.5, 0}, "There are no individuals to test. Please enter valid counts."},
      {"negative", {10, -1, 5}, "The number of individuals can not be negative. Please enter valid counts."},
      {"small negative", {10, -0.2, 5}, "The number of individuals can not be negative. Please enter valid counts."},
      {"total too large", {16000, 384, 0},
       "The total number of individuals can not exceed 16383. Please enter valid counts."},
      {"count too large", {1e12, 0, 0},
       "The total number of individuals can not exceed 16383. Please enter valid counts."},
      {"one homozygote class", {0, 0, 20},
       "An expected number of individuals is 0, so the Chi-square can not be calculated. Please enter valid counts."},
      // 1 AA in 16383: N p^2 rounds to .0000 at four decimals.
      {"far too rare", {0, 1, 16382},
       "An expected number of individuals is 0, so the Chi-square can not be calculated. Please enter valid counts."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Verdict t = run(c.typed, '.');
    EXPECT_FALSE(t.outcome);
    EXPECT_EQ(t.refusal, c.message);
  }
  EXPECT_FALSE(run({16383, 0, 0}, '.').outcome);  // one class only: no expected Aa
  EXPECT_TRUE(run({16000, 383, 0}, '.').outcome);                // the largest total passes
}

// Builds the print input from an outcome's values, keeping the counts as typed rather than as
// counted.
BoxNumbers boxes_of(const std::array<double, 3>& typed, const Outcome& o) {
  BoxNumbers b;
  b.counts = typed;
  for (int k = 0; k < 3; ++k) {
    b.observed[k] = o.observed[k].value;
    b.expected[k] = o.expected[k].value;
    b.expected_n[k] = o.expected_n[k].value;
    b.partial[k] = o.partial[k].value;
  }
  b.total = o.total.value;
  return b;
}

TEST(ChiSquareReport, MatchesTheSavedFiles) {
  struct Case {
    std::array<double, 3> typed;
    const char* file;
  };
  for (const Case& c : {Case{{30, 40, 30}, "chi_30_40_30.txt"}, Case{{25, 50, 25}, "chi_25_50_25.txt"}}) {
    SCOPED_TRACE(c.file);
    const Verdict t = run(c.typed, '.');
    ASSERT_TRUE(t.outcome);
    PrintZoneLayout out;
    write_report(out, boxes_of(c.typed, *t.outcome));
    EXPECT_EQ(out.bytes(), test::golden(c.file));
  }
}

TEST(ChiSquareReport, EmptyBoxesAfterClearReadZero) {
  PrintZoneLayout out;
  // Default BoxNumbers stand for cleared boxes; each report line still has to print a zero in its
  // usual form, ending with CR LF.
  write_report(out, BoxNumbers{});
  const std::string& text = out.bytes();
  EXPECT_NE(text.find("N(AA) =  0 \r\n"), std::string::npos);
  EXPECT_NE(text.find("P(AA) = 0.0000\r\n"), std::string::npos);
  EXPECT_NE(text.find("AA = 0.000000\r\n"), std::string::npos);
}

TEST(ChiSquareReport, UsesTheSystemSeparator) {
  // A ',' layout has to print that separator in counts, frequencies and the total, and a total
  // below 1 keeps no leading zero.
  PrintZoneLayout out(',');
  BoxNumbers b;
  b.counts = {12.5, 6, 2};
  b.observed = {0.6, 0.3, 0.1};
  b.total = 0.888889;
  write_report(out, b);
  EXPECT_NE(out.bytes().find("N(AA) =  12,5 \r\n"), std::string::npos);
  EXPECT_NE(out.bytes().find("P(AA) = 0,6000\r\n"), std::string::npos);
  EXPECT_NE(out.bytes().find(" ,888889 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace zelkor::chi_square
