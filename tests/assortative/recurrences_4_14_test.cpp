// Mating groups 4 to 14: the worked generations, the fixed points and guards, the
// edge starts that the genotype check lets through, and each recurrence against the
// mating models as defined.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "assortative/mating.h"
#include "assortative/recurrence_table.h"
#include "assortative/recurrences_4_14.h"

#include "assortative/class_table_model.h"

namespace za = zelkor::assortative;
using zelkor::genotype_freqs;
using Model = za::MatingModel;
using zelkor::assortative::test::ClassTable;

namespace {

constexpr Model F = Model::Forbidden;
constexpr Model S = Model::Sterile;

// Throws when the table has no entry, so a gap fails the test with an exception instead of
// dereferencing null.
const za::Recurrence& rec(int group, Model model) {
  const za::Recurrence* r = za::recurrence_for(group, model);
  if (!r) throw std::logic_error("no recurrence");
  return *r;
}

// The start comes first, so element g is generation g and there are generations + 1 entries; each
// step feeds back the last D and H. Group 10 forbidden from (0.5, 0.5) over 3 generations ends at
// (0.15625, 0.6875).
std::vector<genotype_freqs> iterate(int group, Model model, double d, double h, int generations) {
  std::vector<genotype_freqs> out{{d, h}};
  for (int g = 0; g < generations; ++g) out.push_back(rec(group, model).run(out.back().D, out.back().H));
  return out;
}

const char* model_name(Model m) { return m == S ? "sterile" : "forbidden"; }

// Groups 5 and 12 name one routine for both models; every other group has a forbidden and a
// sterile routine of its own.
TEST(RecurrenceTable, NamesTheRunOfEveryGroupAndModel) {
  struct Case {
    int group;
    const char* forbidden;
    const char* sterile;
  };
  const Case cases[] = {
      {4, "simulate_forbidden4", "simulate_sterile4"},    {5, "simulate_group5", "simulate_group5"},
      {6, "simulate_forbidden6", "simulate_sterile6"},    {7, "simulate_forbidden7", "simulate_sterile7"},
      {8, "simulate_forbidden8", "simulate_sterile8"},    {9, "simulate_forbidden9", "simulate_sterile9"},
      {10, "simulate_forbidden10", "simulate_sterile10"}, {11, "simulate_forbidden11", "simulate_sterile11"},
      {12, "simulate_group12", "simulate_group12"},       {13, "simulate_forbidden13", "simulate_sterile13"},
      {14, "simulate_forbidden14", "simulate_sterile14"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(rec(c.group, F).run_name, c.forbidden);
    EXPECT_STREQ(rec(c.group, S).run_name, c.sterile);
  }
  // One routine serves both models of groups 5 and 12.
  EXPECT_EQ(&rec(5, F), &rec(5, S));
  EXPECT_EQ(&rec(12, F), &rec(12, S));
}

// tolerance applies to D and H of every listed generation; 0 demands exact equality, as the guard
// tests below use.
struct Worked {
  int group;
  Model model;
  double d, h;
  std::vector<genotype_freqs> expected;  // generations 1, 2, ...
  double tolerance;
};

// Runs exactly as many generations as are expected, and matches path[g + 1] with expected[g],
// since path[0] is the start.
void check_worked(const Worked& c) {
  const auto path = iterate(c.group, c.model, c.d, c.h, static_cast<int>(c.expected.size()));
  for (std::size_t g = 0; g < c.expected.size(); ++g) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << ' ' << model_name(c.model) << " from (" << c.d
                                    << ", " << c.h << ") generation " << g + 1);
    EXPECT_NEAR(path[g + 1].D, c.expected[g].D, c.tolerance);
    EXPECT_NEAR(path[g + 1].H, c.expected[g].H, c.tolerance);
  }
}

constexpr double six = 5e-7;  // values given to six places
// For results that are short decimals or fractions, allowing only the rounding error of a few
// operations.
constexpr double exact = 1e-15;

// Every case starts at d 0.3, h 0.2, so aa is 0.5; group 5 gives the same generation under both
// models.
TEST(Recurrences4To14, FirstGenerationFromACommonStart) {
  const Worked cases[] = {
      {4, F, 0.3, 0.2, {{0.082857, 0.757143}}, six},  {4, S, 0.3, 0.2, {{0.106061, 0.727273}}, six},
      {5, F, 0.3, 0.2, {{0.080357, 0.557143}}, six},  {5, S, 0.3, 0.2, {{0.080357, 0.557143}}, six},
      {6, F, 0.3, 0.2, {{0, 0.6}}, exact},            {6, S, 0.3, 0.2, {{0, 0.533333}}, six},
      {7, F, 0.3, 0.2, {{0.1575, 0.48}}, exact},      {7, S, 0.3, 0.2, {{0.15625, 0.479167}}, six},
      {8, F, 0.3, 0.2, {{0.082857, 0.557143}}, six},  {8, S, 0.3, 0.2, {{0.076923, 0.527473}}, six},
      {9, F, 0.3, 0.2, {{0.1625, 0.475}}, exact},     {9, S, 0.3, 0.2, {{0.147059, 0.470588}}, six},
      {10, F, 0.3, 0.2, {{0.05, 0.9}}, exact},        {10, S, 0.3, 0.2, {{0.029412, 0.941176}}, six},
  };
  for (const Worked& c : cases) check_worked(c);
}

TEST(Recurrences4To14, WorkedPaths) {
  const double third = 1.0 / 3;
  // Group 12 forbidden allows only AA.aa and Aa.aa. From (0.25, 0.5), with aa 0.25, AA's 0.25 all
  // mates aa, giving all Aa, and Aa's 0.5 mates aa, half of it Aa. aa's 0.25 splits 1:2 over AA
  // and Aa, giving 1/12 + 1/12 of Aa. So Aa is 0.25 + 0.25 + 1/6 = 2/3 and AA is 0, as the first
  // expected generation says.
  const Worked cases[] = {
      {4, F, 0.25, 0.5, {{5.0 / 24, 7.0 / 12}, {0.222588, 0.554825}}, six},
      {4, S, 0.25, 0.5, {{3.0 / 14, 4.0 / 7}, {0.224719, 0.550562}}, six},
      {4, S, 0.5, 0, {{0, 1}, {0.25, 0.5}}, exact},
      {5, F, 0.25, 0.5, {{5.0 / 24, 13.0 / 24}}, exact},
      {6, F, 0.25, 0.5, {{0, 0.625}}, exact},
      {6, S, 0.25, 0.5, {{0, 4.0 / 7}}, exact},
      {6, F, 1, 0, {{0, 1}, {0, 0.5}}, exact},
      {6, S, 1, 0, {{0, 1}, {0, 0.5}}, exact},
      {7, F, 0.5, 0, {{0.25, 0.5}}, exact},
      {7, S, 0.5, 0, {{0.25, 0.5}}, exact},
      {8, F, 0, 1, {{0.25, 0.5}}, exact},
      {8, S, 0, 1, {{0.25, 0.5}}, exact},
      {8, F, 0, 0.5, {{0.0625, 0.375}}, exact},
      {8, S, 0, 0.5, {{0.0625, 0.375}}, exact},
      {9, F, 0.5, 0, {{0.25, 0.5}}, exact},
      {9, S, 0.5, 0, {{0.25, 0.5}}, exact},
      {9, S, 0, 1, {{0.25, 0.5}}, exact},
      {10, F, 0.5, 0.5, {{0.125, 0.75}, {0.1875, 0.625}, {0.15625, 0.6875}}, exact},
      {10, F, 1, 0, {{0, 1}}, exact},
      {10, S, 0.5, 0, {{0, 1}, {0.25, 0.5}, {1.0 / 6, 2.0 / 3}}, exact},
      {11, F, 0, 0.5, {{0, 0.375}, {0, 39.0 / 128}}, exact},
      {11, F, 0.5, 0.5, {{0.625, 0.375}}, exact},
      {11, F, 0.25, 0.5, {{7.0 / 24, 5.0 / 12}}, exact},
      {11, S, 0.25, 0.5, {{0.3, 0.4}}, exact},
      {11, S, 0, 0.5, {{0, third}, {0, 0.25}, {0, 0.2}, {0, 1.0 / 6}}, exact},
      {12, F, 0.25, 0.5, {{0, 2.0 / 3}, {0, 0.5}, {0, 0.5}}, exact},
      {12, S, 0.25, 0.5, {{0, 2.0 / 3}, {0, 0.5}, {0, 0.5}}, exact},
      {13, F, 0.4, 0.2, {{0.25, 0.5}, {0.25, 0.5}, {0.25, 0.5}}, exact},
      {13, S, 1, 0, {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}, exact},
      {13, F, 0, 0, {{0, 0.5}, {0, 0.5}}, exact},
      {13, S, 0, 0, {{0, 0.5}, {0, 0.5}}, exact},
      {14, F, 0, 1, {{0.25, 0.5}}, exact},
      {14, F, 0.25, 0.5, {{7.0 / 24, 5.0 / 8}}, exact},
      {14, S, 0, 0.5, {{0.25, 0.5}, {4.0 / 11, 6.0 / 11}}, exact},
      {14, S, 0, 1, {{0.25, 0.5}, {4.0 / 11, 6.0 / 11}}, exact},
  };
  for (const Worked& c : cases) check_worked(c);
}

// Populations that every generation gives back exactly.
TEST(Recurrences4To14, FixedPopulations) {
  struct Case {
    int group;
    std::vector<Model> models;
    std::vector<genotype_freqs> starts;
  };
  // (1, 0) is all AA and (0, 0) all aa; each start must come back within exact in each of 20
  // generations, and only under the models listed with it.
  const Case cases[] = {
      {4, {S}, {{0, 0}, {1, 0}}},
      {5, {F, S}, {{0.5, 0.5}, {0, 0}}},
      {6, {F, S}, {{0, 0}}},
      {7, {F, S}, {{0.25, 0.5}, {1, 0}, {0, 0}}},
      {8, {F, S}, {{0, 0}}},
      {9, {F, S}, {{0.25, 0.5}, {1, 0}, {0, 0}}},
      {10, {S}, {{0, 0}, {1, 0}}},
      {11, {F}, {{0, 0}, {1, 0}, {0.25, 0}}},
      {11, {S}, {{1, 0}, {0, 0}}},
      {12, {F, S}, {{0, 0}, {0, 0.5}}},
      {13, {F, S}, {{0.25, 0.5}, {0.5, 0.5}}},
      {14, {F, S}, {{1, 0}, {0, 0}}},
  };
  for (const Case& c : cases)
    for (Model m : c.models)
      for (const genotype_freqs& s : c.starts) {
        // path[0] is the start itself, so the check begins at generation 1.
        const auto path = iterate(c.group, m, s.D, s.H, 20);
        for (std::size_t g = 1; g < path.size(); ++g) {
          EXPECT_NEAR(path[g].D, s.D, exact) << c.group << ' ' << model_name(m) << " (" << s.D << ", " << s.H << ")";
          EXPECT_NEAR(path[g].H, s.H, exact) << c.group << ' ' << model_name(m) << " (" << s.D << ", " << s.H << ")";
        }
      }
}

// Starts with d + h exactly 1 send group 5 to (0.5, 0.5) at once.
TEST(Recurrences4To14, Group5FromAPopulationWithoutAa) {
  // EXPECT_EQ, not near: 0.5 must come out exactly in each of five generations, from AA alone,
  // from Aa alone and from an even mix.
  for (const genotype_freqs s : {genotype_freqs{1, 0}, genotype_freqs{0, 1}, genotype_freqs{0.5, 0.5}})
    for (Model m : {F, S}) {
      const auto path = iterate(5, m, s.D, s.H, 5);
      for (std::size_t g = 1; g < path.size(); ++g) {
        EXPECT_EQ(path[g].D, 0.5);
        EXPECT_EQ(path[g].H, 0.5);
      }
    }
}

TEST(Recurrences4To14, LimitsOfLongRuns) {
  struct Case {
    int group;
    Model model;
    genotype_freqs start, limit;
  };
  // Two starts per group and model share a limit, so 2000 generations must bring each to the same
  // point to six places.
  const Case cases[] = {
      {4, F, {0.3, 0.2}, {0.219224, 0.561553}},  {4, F, {0.05, 0.9}, {0.219224, 0.561553}},
      {4, S, {0.3, 0.2}, {0.222521, 0.554958}},  {4, S, {0.7, 0.1}, {0.222521, 0.554958}},
      {10, F, {0.5, 0.5}, {1.0 / 6, 2.0 / 3}},   {10, F, {0, 0}, {1.0 / 6, 2.0 / 3}},
      {10, S, {0.3, 0.2}, {0.202793, 0.594414}}, {10, S, {0.1, 0.8}, {0.202793, 0.594414}},
  };
  for (const Case& c : cases) {
    // iterate keeps every generation, so path.back() is generation 2000.
    const auto path = iterate(c.group, c.model, c.start.D, c.start.H, 2000);
    EXPECT_NEAR(path.back().D, c.limit.D, six) << c.group << ' ' << model_name(c.model);
    EXPECT_NEAR(path.back().H, c.limit.H, six) << c.group << ' ' << model_name(c.model);
  }
}

TEST(Recurrences4To14, Group9ForbiddenKeepsTheAlleleFrequency) {
  // p() of every element, the start included, must stay 0.4 to within 1e-14 over 300 generations.
  for (const genotype_freqs& g : iterate(9, F, 0.3, 0.2, 300)) EXPECT_NEAR(g.p(), 0.4, 1e-14);
}

TEST(Recurrences4To14, Group12ReachesHalfHeterozygotesBySecondGeneration) {
  for (const genotype_freqs s : {genotype_freqs{1, 0}, genotype_freqs{0, 1}, genotype_freqs{0.1, 0.1},
                                 genotype_freqs{1e-9, 0}, genotype_freqs{0.6, 0.4}}) {
    // D must be exactly 0 from generation 1 and H exactly 0.5 from generation 2, even from a start
    // with only 1e-9 of AA.
    const auto path = iterate(12, F, s.D, s.H, 6);
    for (std::size_t g = 1; g < path.size(); ++g) EXPECT_EQ(path[g].D, 0);
    for (std::size_t g = 2; g < path.size(); ++g) EXPECT_EQ(path[g].H, 0.5) << s.D << ", " << s.H;
  }
}

// The tests of group 9 sterile: above 0.9999999 the population is AA alone, and a sum
// d + h of exactly 1e-8 is aa alone.
TEST(Recurrences4To14, Group9SterileShortcuts) {
  // Tolerance 0: the shortcuts return exact corners. 0.99999995 lies above the AA threshold, and
  // the other two starts make d + h of 1e-8.
  const Worked cases[] = {
      {9, S, 0.99999995, 0, {{1, 0}, {1, 0}, {1, 0}}, 0},
      {9, S, 0, 0.00000001, {{0, 0}, {0, 0}, {0, 0}}, 0},
      {9, S, 0.000000005, 0.000000005, {{0, 0}, {0, 0}, {0, 0}}, 0},
  };
  for (const Worked& c : cases) check_worked(c);
  // Just below the threshold the formulas run.
  EXPECT_LT(iterate(9, S, 0.9999999, 0, 1)[1].D, 1);
}

// Checked starts where a divisor is 0. Where no mating of the population is left the
// population stays as it is; in group 9 forbidden Aa alone still mates Aa.Aa.
TEST(Recurrences4To14, StartsWithAZeroDivisor) {
  const double tiny = 1e-17;  // d + h still adds up to 1 with it
  // Tolerance 0 throughout. Group 9 forbidden allows Aa.Aa, whose offspring are 1/4 AA, 1/2 Aa and
  // 1/4 aa, so Aa alone gives (0.25, 0.5). Group 13 forbidden from (tiny, 1) keeps the start, tiny
  // included.
  const Worked cases[] = {
      {7, F, 0, 1, {{0, 1}, {0, 1}}, 0},
      {7, S, 0, 1, {{0, 1}, {0, 1}}, 0},
      {8, F, 1, 0, {{1, 0}, {1, 0}}, 0},
      {8, S, 1, 0, {{1, 0}, {1, 0}}, 0},
      {11, F, 0, 1, {{0, 1}, {0, 1}}, 0},
      {11, S, 0, 1, {{0, 1}, {0, 1}}, 0},
      {13, F, 0, 1, {{0, 1}, {0, 1}}, 0},
      {13, S, 0, 1, {{0, 1}, {0, 1}}, 0},
      {4, F, 1, 0, {{1, 0}, {1, 0}}, 0},
      {4, F, 0, 0, {{0, 0}, {0, 0}}, 0},
      {4, F, 1, tiny, {{1, tiny}}, 0},
      {4, S, 0, 5e-17, {{0, 5e-17}}, 0},
      {10, S, 0, 1e-170, {{0, 1e-170}}, 0},
      {9, F, 0, 1, {{0.25, 0.5}, {0.25, 0.5}}, 0},
      {9, F, tiny, 1, {{0.25, 0.5}}, 0},
      {13, F, tiny, 1, {{tiny, 1}}, 0},
  };
  for (const Worked& c : cases) check_worked(c);
}

// Group 4 forbidden gets a next generation from every start: with d = 0 or h = 0 the
// formulas are the model itself.
TEST(Recurrences4To14, Group4ForbiddenFromTheSidesOfTheTriangle) {
  // From (0, 0.5), Aa's 0.5 splits evenly over Aa and aa, giving 0.0625 AA and 0.25 Aa. aa's 0.5
  // all goes to Aa.aa, another 0.25 Aa.
  const Worked cases[] = {
      {4, F, 0, 0.5, {{0.0625, 0.5}}, exact},   // aa mates Aa only: half the offspring are Aa
      {4, F, 0, 1, {{0.25, 0.5}}, exact},       // Aa alone mates Aa.Aa
      {4, F, 0.3, 0, {{0, 1}, {0.25, 0.5}}, exact},  // AA and aa mate each other only
  };
  for (const Worked& c : cases) check_worked(c);
}

// Edge starts that pass the genotype check stay finite frequencies for a whole
// longest run, in double and in single precision, under every group and model.
TEST(Recurrences4To14, CheckedEdgeStartsStayFinite) {
  // tiny is the smallest subnormal double, and below_one leaves 1.1e-16 for the rest. The starts
  // include corners, edges, subnormals and the group 9 sterile thresholds 0.99999995 and 1e-8.
  const double tiny = std::numeric_limits<double>::denorm_min(), small = 1e-17, below_one = 1 - 1.1e-16;
  const float ftiny = std::numeric_limits<float>::denorm_min();
  const genotype_freqs starts[] = {
      {0, 0},         {1, 0},           {0, 1},          {tiny, 0},       {0, tiny},         {tiny, tiny},
      {small, 1},     {1, small},       {below_one, 0},  {0, below_one},  {tiny, below_one}, {0.5, 0.5},
      {small, small}, {1 - small, small}, {1e-300, 1 - 1e-16}, {0, 5e-17}, {0, 1e-170},      {ftiny, 0},
      {0, ftiny},     {ftiny, ftiny},   {1e-8, 1 - 1e-8}, {1 - 1e-8, 1e-8},      {0.99999995, 0},   {5e-9, 5e-9},
      {0, 1e-8},      {1 - 6e-8, 6e-8}, {1e-20, 0},     {0, 1e-20},
  };
  const int generations = 10001;
  // Groups 4 to group_count run under both models, each start for 10001 generations; any
  // non-finite or out-of-triangle value stops the test at once and names its generation.
  for (int group = 4; group <= za::group_count; ++group) {
    for (Model m : {F, S}) {
      const za::Recurrence& r = rec(group, m);
      for (const genotype_freqs& s : starts) {
        double d = s.D, h = s.H;
        // The float state starts from the same start rounded to float and is advanced
        // independently of the double state.
        float fd = static_cast<float>(s.D), fh = static_cast<float>(s.H);
        for (int g = 0; g < generations; ++g) {
          const genotype_freqs n = r.run(d, h);
          const genotype_freqs f = r.single(fd, fh);
          ASSERT_TRUE(std::isfinite(n.D) && std::isfinite(n.H) && std::isfinite(f.D) && std::isfinite(f.H))
              << r.run_name << " from " << s.D << ", " << s.H << " generation " << g + 1;
          // Near the corners the written order cancels (1 - d·d at d close to 1), and a
          // start rounded to single precision may lie a little outside the triangle.
          for (const auto& [x, slack] : {std::pair{n, 1e-8}, std::pair{f, 1e-5}})
            ASSERT_TRUE(x.D >= -slack && x.H >= -slack && x.D + x.H <= 1 + slack)
                << r.run_name << " from " << s.D << ", " << s.H << " generation " << g + 1 << ": " << x.D << ", "
                << x.H;
          d = n.D;
          h = n.H;
          // single returns doubles; narrowing them back keeps the next generation's input in
          // float.
          fd = static_cast<float>(f.D);
          fh = static_cast<float>(f.H);
        }
      }
    }
  }
}

// A single-precision state: whole-number constants keep an operation in float, 0.5
// lifts it to double.
TEST(Recurrences4To14, SinglePrecisionStateFollowsThePrecisionRule) {
  namespace r = za::recurrence;
  // The expectations spell out each recurrence with the same operations in the same order, so
  // EXPECT_EQ asks for bit-equal results; in forbidden4's H only the final 0.5 + is done in
  // double.
  const float d = 0.1f, h = 0.3f;
  const genotype_freqs g4 = r::forbidden4<float>(d, h);
  EXPECT_EQ(g4.D, static_cast<double>(((d * h) * (2 - d)) / (2 * (1 - d)) + (h * h) / 4));
  EXPECT_EQ(g4.H, 0.5 + static_cast<double>(((d * (1 + h)) * ((1 - d) - h)) / ((2 * (1 - d)) * (d + h))));
  const genotype_freqs g10 = r::forbidden10<float>(d, h);
  EXPECT_EQ(g10.H, static_cast<double>(1 - h / 2));
  EXPECT_NE(g10.H, 1 - static_cast<double>(h) / 2);  // a double computation differs here
  // With d 0.1 and h 0.3, H is (0.1 + 0.15) / 0.4, about 0.625, computed in float and then
  // widened.
  const genotype_freqs g12 = r::group12<float>(d, h);
  EXPECT_EQ(g12.H, static_cast<double>((d + h / 2) / (d + h)));
  // The threshold of group 9 sterile is the double 0.9999999: the float just above it
  // is caught, the float just below is not.
  const float above = std::nextafter(static_cast<float>(0.9999999), 2.0f);
  EXPECT_EQ(r::sterile9<float>(above, 0).D, 1);
  // 0.9999998f lies below the threshold, so the formulas run and D stays under 1.
  EXPECT_LT(r::sterile9<float>(0.9999998f, 0).D, 1);
}

TEST(Recurrences4To14, AgreeWithTheMatingModels) {
  // A fixed seed draws the same 2000 populations for every recurrence on each run.
  std::mt19937 engine(4142026);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int group = 4; group <= za::group_count; ++group) {
    const ClassTable model{za::group_pattern(group)};
    for (Model m : {F, S}) {
      if (group == 5 && m == S) continue;  // runs the forbidden recurrence under both models
      const za::Recurrence& r = rec(group, m);
      for (int trial = 0; trial < 2000; ++trial) {
        // Every genotype present, so every genotype has a partner.
        std::array<double, 3> f{unit(engine) + 0.01, unit(engine) + 0.01, unit(engine) + 0.01};
        // Each raw value is at least 0.01 and below 1.01, so after dividing by the total each
        // frequency is at least 0.01 / 2.03, about 0.005, and the three sum to 1.
        const double total = f[0] + f[1] + f[2];
        for (double& x : f) x /= total;
        // The group's allowed pattern feeds ClassTable, whose forbidden model spreads each
        // genotype's weight over its allowed partners and whose sterile model renormalises by the
        // fertile pairs; 1e-12 allows only rounding.
        const genotype_freqs want = m == S ? model.sterile(f) : model.forbidden(f);
        // run gets D and H only; aa is what the two leave of 1.
        const genotype_freqs got = r.run(f[0], f[1]);
        ASSERT_NEAR(got.D, want.D, 1e-12) << r.run_name << " at " << f[0] << ", " << f[1];
        ASSERT_NEAR(got.H, want.H, 1e-12) << r.run_name << " at " << f[0] << ", " << f[1];
      }
    }
  }
}

}  // namespace
