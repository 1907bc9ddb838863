/*
 * Tests the per-generation genotype recurrences of the assortative module. The checks cover how
 * recurrence_for picks a function by group and mating model, iterated paths against a closed form
 * and worked values, the group 3 guards and zero divisors, and the single-precision rule. A last
 * check compares the recurrences with an independent model built from the mating pattern and
 * Mendelian offspring. The helper step takes the double function from the table, and iterate
 * chains it from a start (D, H), one generation per call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "assortative/mating.h"
#include "assortative/recurrence_table.h"
#include "assortative/recurrences.h"

namespace za = zelkor::assortative;
using zelkor::genotype_freqs;
using Model = za::MatingModel;

namespace {

using Step = genotype_freqs (*)(double, double);

// The table entry is dereferenced without a null check, so callers pass only groups the table
// covers; recurrence_for returns nullptr for groups such as 0 or 15.
Step step(int group, Model model) { return za::recurrence_for(group, model)->run; }

// The result holds generations + 1 states: index 0 is the start and index g is the state after g
// calls of f. For example, iterate(f, 0.25, 0.5, 2) has three entries.
std::vector<genotype_freqs> iterate(Step f, double d, double h, int generations) {
  std::vector<genotype_freqs> out{{d, h}};
  for (int g = 0; g < generations; ++g) out.push_back(f(out.back().D, out.back().H));
  return out;
}

// Group 2 maps to one run, simulate_group2, under both models, while groups 1 and 3 have separate
// forbidden and sterile functions.
TEST(RecurrenceTable, ChoosesByGroupAndModel) {
  struct Case {
    int group;
    Model model;
    const char* name;
  };
  const Case cases[] = {{1, Model::Forbidden, "simulate_forbidden1"}, {1, Model::Sterile, "simulate_sterile1"},
                        {2, Model::Forbidden, "simulate_group2"},     {2, Model::Sterile, "simulate_group2"},
                        {3, Model::Forbidden, "simulate_forbidden3"}, {3, Model::Sterile, "simulate_sterile3"}};
  for (const Case& c : cases) {
    const za::Recurrence* r = za::recurrence_for(c.group, c.model);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_STREQ(r->run_name, c.name);
  }
  EXPECT_EQ(za::recurrence_for(0, Model::Forbidden), nullptr);
  EXPECT_EQ(za::recurrence_for(15, Model::Sterile), nullptr);
}

// The closed form from (0.25, 0.5) is H_g = 1/(g+2) and D_g = 0.5 - 1/(2(g+2)). At g = 0 this
// gives (0.25, 0.5). At g = 200 it gives H = 1/202 ≈ 0.004950 and D = 0.5 - 1/404 ≈ 0.497525,
// which the last two checks pin down.
TEST(Group1Forbidden, HeterozygotesFallAsOneOverGPlusTwo) {
  const auto path = iterate(step(1, Model::Forbidden), 0.25, 0.5, 200);
  for (int g = 0; g <= 200; ++g) {
    EXPECT_NEAR(path[g].D, 0.5 - 1.0 / (2 * (g + 2)), 1e-12) << g;
    EXPECT_NEAR(path[g].H, 1.0 / (g + 2), 1e-12) << g;
    EXPECT_NEAR(path[g].p(), 0.5, 1e-12) << g;
  }
  EXPECT_NEAR(path[200].D, 0.497525, 5e-7);
  EXPECT_NEAR(path[200].H, 0.004950, 5e-7);
}

// One start with its expected generations 1..n. A tolerance of 0 demands exact equality.
struct Worked {
  int group;
  Model model;
  double d, h;
  std::vector<genotype_freqs> expected;  // generations 1, 2, ...
  double tolerance;
};

TEST(Recurrences, WorkedValues) {
  const double third = 1.0 / 3;
  // Group 1 forbidden from (0.25, 0.5) gives (1/3, 1/3), the closed form at g = 1. For group 1
  // sterile from (0.3, 0), the disallowed pair weight is 2·0.3·0.7 = 0.42, so AA becomes 0.09/0.58
  // ≈ 0.155172. Group 2 halves H and adds H/4 to D: 0.5 → 0.25 → 0.125 and 0.25 → 0.375 → 0.4375.
  // (0, 0) and (1, 0) must stay fixed exactly.
  const Worked cases[] = {
      {1, Model::Forbidden, 0.25, 0.5, {{third, third}}, 1e-15},
      {1, Model::Forbidden, 0, 0, {{0, 0}, {0, 0}}, 0},
      {1, Model::Forbidden, 1, 0, {{1, 0}, {1, 0}}, 0},
      {1, Model::Forbidden, 0.3, 0, {{0.3, 0}}, 1e-15},
      {1, Model::Sterile, 0.25, 0.5, {{0.4, 0.4}}, 1e-15},
      {1, Model::Sterile, 0.3, 0, {{0.155172, 0}}, 5e-7},
      {2, Model::Forbidden, 0.25, 0.5, {{0.375, 0.25}, {0.4375, 0.125}}, 0},
      {2, Model::Sterile, 0.25, 0.5, {{0.375, 0.25}, {0.4375, 0.125}}, 0},
      {3, Model::Forbidden, 0.25, 0.5, {{0.208333, 0.583333}, {0.222588, 0.554825}, {0.218134, 0.563731}}, 5e-7},
      {3, Model::Sterile, 0.25, 0.5, {{0.2, 0.6}, {0.214286, 0.571429}, {0.210526, 0.578947}}, 5e-7},
  };
  // Each case runs exactly as many generations as it lists and compares path[g + 1] with
  // expected[g], so the start itself is not compared.
  for (const Worked& c : cases) {
    const auto path = iterate(step(c.group, c.model), c.d, c.h, static_cast<int>(c.expected.size()));
    for (std::size_t g = 0; g < c.expected.size(); ++g) {
      SCOPED_TRACE(testing::Message() << "group " << c.group << (c.model == Model::Sterile ? " sterile" : " forbidden")
                                      << " from (" << c.d << ", " << c.h << ") generation " << g + 1);
      EXPECT_NEAR(path[g + 1].D, c.expected[g].D, c.tolerance);
      EXPECT_NEAR(path[g + 1].H, c.expected[g].H, c.tolerance);
    }
  }
}

// The start is part of the path, so H must be exactly 0 at the start and in all 50 generations.
TEST(Recurrences, Group1SterileKeepsAPopulationWithoutHeterozygotesWithoutThem) {
  for (const auto& g : iterate(step(1, Model::Sterile), 0.3, 0, 50)) EXPECT_EQ(g.H, 0);
}

// Exact equality is possible because halving a double is exact. The allele frequency p() must stay
// at 0.5 within 1e-15 under both models.
TEST(Recurrences, Group2HalvesHeterozygotesAndKeepsP) {
  for (Model m : {Model::Forbidden, Model::Sterile}) {
    const auto path = iterate(step(2, m), 0.25, 0.5, 30);
    for (std::size_t g = 1; g < path.size(); ++g) {
      EXPECT_EQ(path[g].H, path[g - 1].H / 2);
      EXPECT_NEAR(path[g].p(), 0.5, 1e-15);
    }
  }
}

// Under both models, edge starts reach (0, 0.5) or (0.5, 0.5) in one generation. The exception is
// (0.3, 0), which passes through (0, 1) first. H is compared exactly and D within 1e-15.
TEST(Recurrences, Group3GuardsSendEdgeStartsToTheirFixedPoints) {
  struct Case {
    double d, h;
    std::vector<genotype_freqs> expected;  // generations 1, 2, 3
  };
  const Case cases[] = {
      {0, 1, {{0, 0.5}, {0, 0.5}, {0, 0.5}}},     {0, 0, {{0, 0.5}, {0, 0.5}, {0, 0.5}}},
      {0, 0.3, {{0, 0.5}, {0, 0.5}, {0, 0.5}}},   {1, 0, {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}},
      {0.5, 0.5, {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}}, {0.3, 0, {{0, 1}, {0, 0.5}, {0, 0.5}}},
      {1e-17, 1, {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}},  // d + h is 1 in double precision
  };
  for (Model m : {Model::Forbidden, Model::Sterile}) {
    for (const Case& c : cases) {
      const auto path = iterate(step(3, m), c.d, c.h, 3);
      for (int g = 0; g < 3; ++g) {
        EXPECT_NEAR(path[g + 1].D, c.expected[g].D, 1e-15) << c.d << ", " << c.h << " gen " << g + 1;
        EXPECT_EQ(path[g + 1].H, c.expected[g].H) << c.d << ", " << c.h << " gen " << g + 1;
      }
    }
  }
}

// Starts that no checked box gives, where a divisor is 0 past the guards: the
// population stays as it is instead of becoming NaN.
TEST(Recurrences, ZeroDivisorLeavesThePopulationUnchanged) {
  namespace rec = za::recurrence;
  const genotype_freqs a = rec::forbidden3<double>(1, 1);  // (1 - d) = 0, d + h = 2
  EXPECT_EQ(a.D, 1);
  EXPECT_EQ(a.H, 1);
  const genotype_freqs b = rec::forbidden3<double>(0.5, -0.5);  // d + h = 0 with d != 0
  EXPECT_EQ(b.D, 0.5);
  EXPECT_EQ(b.H, -0.5);
  // The float instantiation must take the same guard as the double one for the same zero divisor.
  const genotype_freqs c = rec::forbidden3<float>(1.0f, 1.0f);
  EXPECT_EQ(c.D, 1);
  EXPECT_EQ(c.H, 1);
}

// Edge starts that pass the genotype check never lead to NaN or infinity, in double
// or in single precision, over many generations.
TEST(Recurrences, CheckedEdgeStartsStayFinite) {
  // tiny is the smallest positive subnormal double and below_one the largest double under 1. Cast
  // to float, tiny becomes 0 and below_one becomes 1, so the float runs start from different edge
  // values than the double runs.
  const double tiny = 4.9e-324, small = 1e-17, below_one = 1 - 1.1e-16;
  const genotype_freqs starts[] = {{0, 0},        {1, 0},          {0, 1},           {tiny, 0},   {0, tiny},
                                   {tiny, tiny},  {small, 1},      {1, small},       {below_one, 0},
                                   {0, below_one}, {tiny, below_one}, {0.5, 0.5},    {small, small},
                                   {1 - small, small}, {1e-300, 1 - 1e-16}};
  // Every group and model pair from 1 to 3 must have a table entry, because r is used without a
  // check.
  for (int group = 1; group <= 3; ++group) {
    for (Model m : {Model::Forbidden, Model::Sterile}) {
      const za::Recurrence* r = za::recurrence_for(group, m);
      for (const genotype_freqs& s : starts) {
        double d = s.D, h = s.H;
        float fd = static_cast<float>(s.D), fh = static_cast<float>(s.H);
        // The double state feeds run's output back in, and the float state casts single's output
        // back to float each generation. Both must stay finite for 500 generations.
        for (int g = 0; g < 500; ++g) {
          const genotype_freqs n = r->run(d, h);
          const genotype_freqs f = r->single(fd, fh);
          ASSERT_TRUE(std::isfinite(n.D) && std::isfinite(n.H) && std::isfinite(f.D) && std::isfinite(f.H))
              << r->run_name << " from " << s.D << ", " << s.H << " generation " << g + 1;
          d = n.D;
          h = n.H;
          fd = static_cast<float>(f.D);
          fh = static_cast<float>(f.H);
        }
      }
    }
  }
}

// Single precision: whole-number constants keep an operation in float, 0.5 makes it
// double, as the portraits' state needs.
TEST(Recurrences, SinglePrecisionStateFollowsThePrecisionRule) {
  namespace rec = za::recurrence;
  // The expected values are computed in float for d + h/4 and h/2 and only then widened, so exact
  // equality checks that group2 does the same.
  const float d = 0.1f, h = 0.3f;
  const genotype_freqs g2 = rec::group2<float>(d, h);
  EXPECT_EQ(g2.D, static_cast<double>(d + h / 4));
  EXPECT_EQ(g2.H, static_cast<double>(h / 2));
  // The sterile-3 divisor uses only the whole-number constants 2 and 1, so it stays float. In the
  // H check, 0.5 promotes only the final addition to double.
  const float s = 2 * ((d * h) + (d + h) * ((1 - d) - h));
  const genotype_freqs g3 = rec::sterile3<float>(d, h);
  EXPECT_EQ(g3.D, static_cast<double>((d * h) / s));
  EXPECT_EQ(g3.H, 0.5 + static_cast<double>((d * ((1 - d) - h)) / s));
}

// An independent model of each group, written from the two mating models: genotypes
// AA, Aa, aa carry 1, 1/2, 0 of allele A, and offspring follow Mendel.
struct Definitions {
  // Each ordered pair (i, j), with 0 = AA, 1 = Aa and 2 = aa, maps through cls to one of six
  // flags. The table is symmetric, so i × j and j × i share a flag.
  za::AllowedFlags allowed;

  bool occurs(int i, int j) const {
    static const int cls[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
    return allowed[cls[i][j]];
  }
  // a[i] is the chance that a gamete of genotype i carries A. AA offspring take the product of the
  // two chances, aa offspring the product of the complements, and Aa the rest. For example, Aa ×
  // Aa gives (0.25, 0.5, 0.25).
  static std::array<double, 3> offspring(int i, int j) {
    const double a[3] = {1, 0.5, 0};
    const double AA = a[i] * a[j], aa = (1 - a[i]) * (1 - a[j]);
    return {AA, 1 - AA - aa, aa};
  }
  // Each genotype i spreads its whole frequency over its allowed partners in proportion to their
  // frequency, giving weight f[i]·f[j]/total. Offspring therefore always sum to 1. total is 0 if
  // no allowed partner is present, which is why the agreement test keeps every genotype present.
  genotype_freqs forbidden(double d, double h) const {
    const double f[3] = {d, h, 1 - d - h};
    std::array<double, 3> next{};
    for (int i = 0; i < 3; ++i) {
      double total = 0;
      for (int j = 0; j < 3; ++j)
        if (occurs(i, j)) total += f[j];
      for (int j = 0; j < 3; ++j) {
        if (!occurs(i, j)) continue;
        const auto kids = offspring(i, j);
        for (int k = 0; k < 3; ++k) next[k] += f[i] * f[j] / total * kids[k];
      }
    }
    return {next[0], next[1]};
  }
  // Disallowed pairs still form but leave no offspring, so the allowed products f[i]·f[j] are
  // renormalised by their sum s. For group 1 from (0.3, 0, 0.7), s = 0.58.
  genotype_freqs sterile(double d, double h) const {
    const double f[3] = {d, h, 1 - d - h};
    std::array<double, 3> next{};
    double s = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        if (!occurs(i, j)) continue;
        s += f[i] * f[j];
        const auto kids = offspring(i, j);
        for (int k = 0; k < 3; ++k) next[k] += f[i] * f[j] * kids[k];
      }
    return {next[0] / s, next[1] / s};
  }
};

// Each case gets 2000 random starts. The fixed seed makes any failing start reproducible.
TEST(Recurrences, AgreeWithTheMatingModelDefinitions) {
  struct Case {
    int group;
    Model model;
  };
  // Group 2 under the sterile model runs the forbidden recurrence, so it is left out.
  const Case cases[] = {{1, Model::Forbidden}, {1, Model::Sterile}, {2, Model::Forbidden},
                        {3, Model::Forbidden}, {3, Model::Sterile}};
  std::mt19937 engine(20261215);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const Case& c : cases) {
    // group_pattern supplies the allowed flags of the group, so the model is independent of the
    // recurrence table.
    const Definitions model{za::group_pattern(c.group)};
    const Step f = step(c.group, c.model);
    for (int trial = 0; trial < 2000; ++trial) {
      // Every genotype present, so every genotype has a partner.
      const double a = unit(engine), b = unit(engine), c3 = unit(engine);
      // Adding 0.01 to each of the three draws and 0.03 to the sum keeps every genotype at least
      // 0.01/3.03 above 0, and keeps d + h < 1.
      const double sum = a + b + c3 + 0.03;
      const double d = (a + 0.01) / sum, h = (b + 0.01) / sum;
      const genotype_freqs want = c.model == Model::Sterile ? model.sterile(d, h) : model.forbidden(d, h);
      const genotype_freqs got = f(d, h);
      ASSERT_NEAR(got.D, want.D, 1e-12) << "group " << c.group << " at " << d << ", " << h;
      ASSERT_NEAR(got.H, want.H, 1e-12) << "group " << c.group << " at " << d << ", " << h;
    }
  }
}

}  // namespace
