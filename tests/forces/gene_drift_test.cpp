/*
 * Tests the genetic drift simulator. It covers input checks and their messages, fitness
 * normalisation, the binomial sampler and the zygote law, and the statistics of runs under pure
 * drift and soft or hard selection with optional mutation. It also covers absorption and
 * memory-reuse edge cases, sameness across worker counts, progress callbacks, drawing of paths and
 * histogram, and the text files. Every run goes through the local run(), which dispatches on a
 * variant and fills GeneDrift tables read by population and generation through p_at, d_at and
 * r_at. Statistical tests use fixed seeds of UniformSource with bounds of about four standard
 * errors or chi-square limits.
 */
#include "forces/gene_drift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/numbers.h"
#include "common/recording_picture.h"
#include "common/uniform_source.h"
#include "common/workers.h"

namespace zelkor::drift {
namespace {

using Kind = RecordingPicture::Kind;

enum class Variant { Drift, SoftSelection, HardSelection };

// Carries the variant together with the RunSpec fields, so one value names both the parameters and
// the runner to call. It is passed to the runners as its RunSpec base.
struct DriftCase : RunSpec {
  Variant variant = Variant::Drift;
};

// Sets only the four basic parameters; fitness, mutation, rates and workers keep RunSpec's
// defaults unless a test assigns them.
DriftCase setup_of(Variant variant, int pops, int gens, int n, double p0) {
  DriftCase s;
  s.variant = variant;
  s.populations = pops;
  s.generations = gens;
  s.individuals = n;
  s.p0 = p0;
  return s;
}

// Dispatches to the runner of the case's variant. An empty Progress is the default, so most tests
// get no callbacks.
void run(GeneDrift& state, const DriftCase& setup, UniformSource& random, const Progress& on_generation = {}) {
  switch (setup.variant) {
    case Variant::Drift: return run_drift(state, setup, random, on_generation);
    case Variant::SoftSelection: return run_drift_soft_selection(state, setup, random, on_generation);
    case Variant::HardSelection: return run_drift_hard_selection(state, setup, random, on_generation);
  }
}

// ---------------------------------------------------------------- input checks

TEST(CheckDriftInput, EachFailingTestNamesItsBoxInOrder) {
  const std::string pops = "The number of populations cannot be over 1000 (or under 1). Please restart.";
  const std::string gens = "The number of generations cannot be over 3000 (or under 1). Please restart.";
  const std::string size = "The number of individuals cannot be over 10000 (or under 1). Please restart.";
  const std::string freq = "Invalid initial frequency. Please restart.";
  struct Case {
    DriftInput in;
    std::vector<InputFailure> expected;
  };
  // Each range is inclusive: populations 1 to 1000, generations 1 to 3000, individuals 1 to 10000
  // and p0 from 0 to 1. When several boxes fail, they come back in that box order.
  const Case cases[] = {
      {{1, 1, 1, 0}, {}},
      {{1000, 3000, 10000, 1}, {}},
      {{100, 50, 5000, 0.5}, {}},
      {{0, 10, 10, 0.5}, {{Box::Population, pops}}},
      {{1001, 10, 10, 0.5}, {{Box::Population, pops}}},
      {{40000, 10, 10, 0.5}, {{Box::Population, pops}}},  // beyond a 16-bit count
      {{-3, 10, 10, 0.5}, {{Box::Population, pops}}},
      {{10, 0, 10, 0.5}, {{Box::Generation, gens}}},
      {{10, 3001, 10, 0.5}, {{Box::Generation, gens}}},
      {{10, 10, 0, 0.5}, {{Box::Size, size}}},
      {{10, 10, 10001, 0.5}, {{Box::Size, size}}},
      {{10, 10, 10, -0.0001}, {{Box::Frequency, freq}}},
      {{10, 10, 10, 1.0001}, {{Box::Frequency, freq}}},
      {{0, 0, 0, 2}, {{Box::Population, pops}, {Box::Generation, gens}, {Box::Size, size}, {Box::Frequency, freq}}},
      {{5, 4000, 10, 7}, {{Box::Generation, gens}, {Box::Frequency, freq}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_drift_input(c.in), c.expected)
        << c.in.populations << " " << c.in.generations << " " << c.in.individuals << " " << c.in.p0;
  }
}

TEST(CheckDriftInput, FitnessAndMutationRates) {
  const std::string bad_w = "Invalid fitness coefficient. Please restart.";
  const std::string zero_w = "The largest fitness coefficient must be over 0. Please restart.";
  const std::string bad_rate = "Invalid mutation rate. Please restart.";
  // The zero-fitness message is given only when no coefficient is negative and all three are 0.
  // One positive value such as 0.001 is enough to pass, and negative values are reported per box
  // with the invalid text instead.
  EXPECT_TRUE(check_fitness(1, 1, 1).empty());
  EXPECT_TRUE(check_fitness(0, 0, 0.001).empty());
  EXPECT_EQ(check_fitness(-1, 1, -0.5), (std::vector<InputFailure>{{Box::W1, bad_w}, {Box::W3, bad_w}}));
  EXPECT_EQ(check_fitness(1, -2, 1), (std::vector<InputFailure>{{Box::W2, bad_w}}));
  EXPECT_EQ(check_fitness(0, 0, 0), (std::vector<InputFailure>{{Box::W1, zero_w}}));

  // Mutation rates are accepted on the closed range [0, 1] and reported per box, M before V.
  EXPECT_TRUE(check_mutation_rates(0, 0).empty());
  EXPECT_TRUE(check_mutation_rates(1, 1).empty());
  EXPECT_EQ(check_mutation_rates(-0.1, 1.5), (std::vector<InputFailure>{{Box::M, bad_rate}, {Box::V, bad_rate}}));
  EXPECT_EQ(check_mutation_rates(0.5, 1.01), (std::vector<InputFailure>{{Box::V, bad_rate}}));
}

TEST(Normalise, DividesByTheLargest) {
  struct Case {
    Fitness in, out;
  };
  // Every coefficient is divided by the largest, so that one becomes exactly 1. For example, {1,
  // 1, 4} becomes {0.25, 0.25, 1}, and zeros stay zero.
  const Case cases[] = {
      {{1, 0.5, 0.8}, {1, 0.5, 0.8}},
      {{2, 1, 1}, {1, 0.5, 0.5}},
      {{1, 2, 2}, {0.5, 1, 1}},
      {{1, 1, 4}, {0.25, 0.25, 1}},
      {{0, 0, 3}, {0, 0, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(normalise(c.in), c.out) << c.in.w1 << " " << c.in.w2 << " " << c.in.w3;
}

// ---------------------------------------------------------------- the sampler

TEST(Binomial, DegenerateParameters) {
  UniformSource random(1);
  // With n = 0 or p = 0 the draw must be 0, and with p = 1 it must be n. A p just below 1 must
  // still stay within 0 to n.
  EXPECT_EQ(binomial(random, 0, 0.5), 0);
  EXPECT_EQ(binomial(random, 20, 0), 0);
  EXPECT_EQ(binomial(random, 20, 1), 20);
  for (int i = 0; i < 1000; ++i) {
    const int k = binomial(random, 7, 0.999999);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 7);
  }
}

// Chi-square of 100000 draws against the binomial pmf, tails pooled into cells of
// expected count >= 5; both the inversion (small mean) and the BTRD regime.
TEST(Binomial, DrawsFollowTheBinomialLaw) {
  struct Case {
    int n;
    double p;
  };
  // {20, 0.02} has a mean of 0.4, while the larger n·p cases have means in the hundreds or
  // thousands, so both sampling paths are exercised.
  const Case cases[] = {{20, 0.02}, {50, 0.5}, {200, 0.3}, {1000, 0.9}, {20000, 0.25}, {10000, 0.667}};
  const int draws = 100000;
  UniformSource random(31);
  for (const auto& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[binomial(random, c.n, c.p)];
    std::vector<double> pmf(c.n + 1);
    for (int k = 0; k <= c.n; ++k)
      pmf[k] = std::exp(std::lgamma(c.n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(c.n - k + 1.0) +
                        k * std::log(c.p) + (c.n - k) * std::log1p(-c.p));
    std::vector<double> above(c.n + 2, 0.0);  // P(X > k - 1)
    // above[k] sums the pmf from k to n, so above[k + 1] is the expected share still to come after
    // cell k.
    for (int k = c.n; k >= 0; --k) above[k] = above[k + 1] + pmf[k];
    double chi2 = 0, expected = 0, observed = 0;
    int cells = 0;
    for (int k = 0; k <= c.n; ++k) {
      expected += pmf[k] * draws;
      observed += seen.count(k) ? seen[k] : 0;
      // A cell is closed once its pooled expected count reaches 5 and the tail after it also holds
      // at least 5. Cells at k = n are always closed. Low-probability counts at both ends are thus
      // merged into their neighbours instead of forming tiny cells.
      if ((expected >= 5 && above[k + 1] * draws >= 5) || k == c.n) {
        chi2 += (observed - expected) * (observed - expected) / expected;
        ++cells;
        expected = observed = 0;
      }
    }
    // Wilson-Hilferty: exceeded with probability about 1e-6
    const double df = cells - 1, z = 4.75;
    // Wilson-Hilferty approximates the chi-square quantile as df·(1 - 2/(9df) + z·sqrt(2/(9df)))³,
    // with z = 4.75 on the normal scale.
    const double limit = df * std::pow(1 - 2 / (9 * df) + z * std::sqrt(2 / (9 * df)), 3);
    EXPECT_LT(chi2, limit) << c.n << " " << c.p << " over " << cells << " cells";
  }
}

// At N = 10000 (the BTRD regime of both draws) the genotype counts have the means,
// variances and covariance of the multinomial.
TEST(DriftRun, LargePopulationMomentsMatchTheMultinomial) {
  const int n = 10000, pops = 1000, runs = 5;
  // With q = 0.3 as p0, the genotype law is 0.09, 0.42 and 0.49. d is compared with the first
  // share and r with the last.
  const double q = 0.3, law[3] = {q * q, 2 * q * (1 - q), (1 - q) * (1 - q)};
  UniformSource random(41);
  GeneDrift state;
  std::vector<double> big, small;
  for (int round = 0; round < runs; ++round) {
    run(state, setup_of(Variant::Drift, pops, 1, n, q), random);
    for (int j = 0; j < pops; ++j) {
      // d and r are stored as fractions, so the counts are recovered by multiplying by n and
      // rounding.
      big.push_back(std::round(state.d_at(j, 1) * n));
      small.push_back(std::round(state.r_at(j, 1) * n));
    }
  }
  const double m = static_cast<double>(big.size());
  auto mean = [&](const std::vector<double>& x) {
    double s = 0;
    for (double v : x) s += v;
    return s / m;
  };
  const double mb = mean(big), ms = mean(small);
  double vb = 0, vs = 0, cov = 0;
  for (std::size_t i = 0; i < big.size(); ++i) {
    vb += (big[i] - mb) * (big[i] - mb);
    vs += (small[i] - ms) * (small[i] - ms);
    cov += (big[i] - mb) * (small[i] - ms);
  }
  vb /= m - 1;
  vs /= m - 1;
  cov /= m - 1;
  // Multinomial moments: each count has variance n·π(1 - π), and the two homozygote counts have
  // covariance -n·π₀·π₂.
  const double var_b = n * law[0] * (1 - law[0]), var_s = n * law[2] * (1 - law[2]), cov_bs = -n * law[0] * law[2];
  EXPECT_NEAR(mb, n * law[0], 4 * std::sqrt(var_b / m));
  EXPECT_NEAR(ms, n * law[2], 4 * std::sqrt(var_s / m));
  // The tolerance on a sample variance uses its normal-theory standard error, var·sqrt(2/(m - 1)),
  // over m = 5000 samples.
  EXPECT_NEAR(vb, var_b, 4 * var_b * std::sqrt(2 / (m - 1)));
  EXPECT_NEAR(vs, var_s, 4 * var_s * std::sqrt(2 / (m - 1)));
  EXPECT_NEAR(cov, cov_bs, 4 * std::sqrt((var_b * var_s + cov_bs * cov_bs) / (m - 1)));
}

TEST(ZygoteLaw, WeightsGenotypesByFitness) {
  struct Case {
    double q;
    Fitness w;
    std::array<double, 3> law;
  };
  const Case cases[] = {
      {0.5, {1, 1, 1}, {0.25, 0.5, 0.25}},
      {0.5, {1, 0, 0}, {1, 0, 0}},
      {0.5, {1, 0.5, 0.25}, {0.25 / 0.5625, 0.25 / 0.5625, 0.0625 / 0.5625}},
      // single-precision q of 0 or 1, where the only fit genotype cannot form in
      // single precision: it still gets every accepted zygote
      {1e-200, {1, 0, 0}, {1, 0, 0}},
      {1e-200, {0, 1, 0}, {0, 1, 0}},
      {1 - 1e-9, {0, 0, 1}, {0, 0, 1}},
      {1 - 1e-9, {0, 1, 1}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    const auto law = zygote_law(c.q, c.w);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(law[k], c.law[k], 1e-7) << c.q << " genotype " << k;
  }
}

// Genotype counts of one generation against the multinomial of N zygotes, by a
// chi-square test over every (AA, aa) outcome.
TEST(DriftRun, OneGenerationFollowsTheMultinomialLaw) {
  struct Case {
    const char* name;
    Variant variant;
    double p0;
    Fitness w;
  };
  const Case cases[] = {
      {"pure drift", Variant::Drift, 0.3, {1, 1, 1}},
      {"soft, equal fitness", Variant::SoftSelection, 0.3, {1, 1, 1}},
      {"soft selection", Variant::SoftSelection, 0.4, {1, 0.5, 0.8}},
      {"soft, heterozygote best", Variant::SoftSelection, 0.5, {0.2, 1, 0.3}},
      {"hard, all accepted", Variant::HardSelection, 0.6, {1, 1, 1}},
  };
  // With 3 individuals, an outcome is the pair (AA count, aa count) with a sum of at most 3. That
  // gives 10 cells and 9 degrees of freedom, over 20000 samples.
  const int n = 3, pops = 1000, runs = 20;
  for (const auto& c : cases) {
    const double pi = c.p0;
    // Expected zygote shares: Hardy-Weinberg weights times fitness, normalised, which is the law
    // zygote_law is tested against above.
    double weight[3] = {pi * pi * c.w.w1, 2 * pi * (1 - pi) * c.w.w2, (1 - pi) * (1 - pi) * c.w.w3};
    const double total = weight[0] + weight[1] + weight[2];
    for (double& x : weight) x /= total;

    std::map<std::pair<int, int>, int> seen;
    UniformSource random(17);
    GeneDrift state;
    DriftCase setup = setup_of(c.variant, pops, 1, n, c.p0);
    setup.w = c.w;
    for (int round = 0; round < runs; ++round) {
      run(state, setup, random);
      for (int j = 0; j < pops; ++j) {
        const int big = static_cast<int>(std::lround(state.d_at(j, 1) * n));
        const int small = static_cast<int>(std::lround(state.r_at(j, 1) * n));
        // p is the homozygote count plus half the heterozygotes, over n. For example, 1 AA, 1 Aa
        // and 1 aa give (1 + 0.5) / 3 = 0.5.
        ASSERT_NEAR(state.p_at(j, 1), (big + (n - big - small) / 2.0) / n, 1e-12);
        ++seen[{big, small}];
      }
    }
    double chi2 = 0;
    int cells = 0;
    for (int big = 0; big <= n; ++big) {
      for (int small = 0; big + small <= n; ++small) {
        const int het = n - big - small;
        const double prob = std::tgamma(n + 1) / (std::tgamma(big + 1) * std::tgamma(het + 1) * std::tgamma(small + 1)) *
                            std::pow(weight[0], big) * std::pow(weight[1], het) * std::pow(weight[2], small);
        const double expected = prob * pops * runs;
        const double diff = seen[{big, small}] - expected;
        chi2 += diff * diff / expected;
        ++cells;
      }
    }
    ASSERT_EQ(cells, 10);
    // 9 degrees of freedom: exceeded with probability 1e-6
    EXPECT_LT(chi2, 44.8) << c.name;
  }
}

// Wright-Fisher theory: E[p_t] = p0 and E[p_t (1 - p_t)] = p0 q0 (1 - 1/2N)^t.
TEST(DriftRun, MeanStaysAndHeterozygosityDecays) {
  const int pops = 1000, n = 25, gens = 40;
  const double p0 = 0.3;
  UniformSource random(2024);
  GeneDrift state;
  run(state, setup_of(Variant::Drift, pops, gens, n, p0), random);
  for (int g : {1, 5, 20, 40}) {
    double sum = 0, sum_h = 0, sum_h2 = 0;
    for (int j = 0; j < pops; ++j) {
      const double p = state.p_at(j, g), h = p * (1 - p);
      sum += p;
      sum_h += h;
      sum_h2 += h * h;
    }
    // With n = 25, each generation keeps a factor 1 - 1/50 of the heterozygosity. The variance of
    // p grows as p0·q0·(1 - decay).
    const double decay = std::pow(1 - 1.0 / (2 * n), g);
    const double var_p = p0 * (1 - p0) * (1 - decay);
    EXPECT_NEAR(sum / pops, p0, 4 * std::sqrt(var_p / pops)) << "generation " << g;
    const double mean_h = sum_h / pops, sd_h = std::sqrt(sum_h2 / pops - mean_h * mean_h);
    // The standard error uses the sample spread of h. The added 1e-9 keeps the bound above zero if
    // every population has the same h.
    EXPECT_NEAR(mean_h, p0 * (1 - p0) * decay, 4 * sd_h / std::sqrt(pops) + 1e-9) << "generation " << g;
  }
}

TEST(DriftRun, FixationProbabilityIsTheInitialFrequency) {
  const int pops = 1000;
  for (double p0 : {0.2, 0.5}) {
    UniformSource random(99);
    GeneDrift state;
    run(state, setup_of(Variant::Drift, pops, 600, 10, p0), random);
    // With 10 individuals, every one of the 1000 populations must be lost or fixed by generation
    // 600, so the fraction fixed estimates the fixation probability.
    EXPECT_EQ(state.drift_lost + state.drift_fixed, pops) << p0;  // absorbed long before 600 generations
    EXPECT_NEAR(static_cast<double>(state.drift_fixed) / pops, p0, 4 * std::sqrt(p0 * (1 - p0) / pops)) << p0;
  }
}

// ---------------------------------------------------------------- run edge cases

TEST(DriftRun, MonomorphicStartsStayAndAreCounted) {
  struct Case {
    Variant variant;
    double p0;
    float d, r;
    int lost, fixed;
  };
  const Case cases[] = {
      {Variant::Drift, 0, 0, 1, 40, 0},
      {Variant::Drift, 1, 1, 0, 0, 40},
      {Variant::SoftSelection, 0, 0, 1, 40, 0},
      {Variant::SoftSelection, 1, 1, 0, 0, 40},
  };
  for (const auto& c : cases) {
    UniformSource random(3);
    GeneDrift state;
    DriftCase setup = setup_of(c.variant, 40, 25, 7, c.p0);
    setup.w = {1, 0.5, 0.2};
    run(state, setup, random);
    for (int j = 0; j < 40; ++j) {
      for (int g = 0; g <= 25; ++g) ASSERT_EQ(state.p_at(j, g), c.p0);
      for (int g = 1; g <= 25; ++g) {
        ASSERT_EQ(state.d_at(j, g), c.d);
        ASSERT_EQ(state.r_at(j, g), c.r);
      }
    }
    EXPECT_EQ(state.drift_lost, c.lost);
    EXPECT_EQ(state.drift_fixed, c.fixed);
  }
}

TEST(DriftRun, LostAndFixedStayAbsorbed) {
  UniformSource random(5);
  GeneDrift state;
  run(state, setup_of(Variant::Drift, 200, 150, 4, 0.5), random);
  int absorbed = 0;
  for (int j = 0; j < 200; ++j) {
    for (int g = 1; g < 150; ++g) {
      const double p = state.p_at(j, g);
      if (p == 0 || p == 1) {
        // Once a path reaches 0 or 1 it must stay there to the end. Each such population must
        // appear exactly once in lost plus fixed.
        ++absorbed;
        for (int later = g + 1; later <= 150; ++later) ASSERT_EQ(state.p_at(j, later), p) << j << " " << g;
        break;
      }
    }
  }
  EXPECT_GT(absorbed, 150);
  EXPECT_EQ(state.drift_lost + state.drift_fixed, absorbed);
}

TEST(DriftRun, CountersAccumulateOverRuns) {
  UniformSource random(8);
  GeneDrift state;
  // The counters are not reset between runs: ten runs of 100 lost populations give 1000, and the
  // next run only adds 300 fixed.
  for (int round = 0; round < 10; ++round) run(state, setup_of(Variant::Drift, 100, 5, 50, 0), random);
  EXPECT_EQ(state.drift_lost, 1000);
  run(state, setup_of(Variant::Drift, 300, 5, 50, 1), random);
  EXPECT_EQ(state.drift_lost, 1000);
  EXPECT_EQ(state.drift_fixed, 300);
}

TEST(DriftRun, MutationStepGivesHardyWeinbergProportions) {
  UniformSource random(11);
  GeneDrift state;
  DriftCase setup = setup_of(Variant::Drift, 50, 30, 5, 0.5);
  setup.mutation = true;  // m = v = 0: p follows drift, genotypes are recomputed
  run(state, setup, random);
  int absorbed = 0;
  for (int j = 0; j < 50; ++j)
    for (int g = 1; g <= 30; ++g) {
      const double p = state.p_at(j, g);
      // After the mutation step the genotype shares are recomputed from p as exactly float(p²) and
      // float((1 - p)²), with no sampling noise.
      ASSERT_EQ(state.d_at(j, g), static_cast<float>(p * p));
      ASSERT_EQ(state.r_at(j, g), static_cast<float>((1 - p) * (1 - p)));
      absorbed += p == 0 || p == 1;
    }
  EXPECT_GT(absorbed, 0);
}

TEST(DriftRun, MutationRescuesLostAndFixedPopulations) {
  struct Case {
    Variant variant;
    double p0, m, v, first;
  };
  const Case cases[] = {
      {Variant::Drift, 0, 0.02, 0.01, 0.01},
      {Variant::Drift, 1, 0.02, 0.01, 0.98},
      {Variant::SoftSelection, 0, 0.3, 0.25, 0.25},
      {Variant::SoftSelection, 1, 0.3, 0.25, 0.7},
  };
  for (const auto& c : cases) {
    UniformSource random(12);
    GeneDrift state;
    DriftCase setup = setup_of(c.variant, 100, 60, 3, c.p0);
    setup.w = {1, 0.9, 0.8};
    setup.mutation = true;
    setup.m = c.m;
    setup.v = c.v;
    run(state, setup, random);
    for (int j = 0; j < 100; ++j) ASSERT_EQ(state.p_at(j, 1), c.first);
    EXPECT_EQ(state.drift_lost, 0);
    EXPECT_EQ(state.drift_fixed, 0);
  }
}

TEST(DriftRun, SoftSelectionAgainstHomozygotesAaKeepsNone) {
  UniformSource random(13);
  GeneDrift state;
  DriftCase setup = setup_of(Variant::SoftSelection, 100, 40, 10, 0.5);
  // Normalised {1, 1, 0} gives the r genotype zero fitness. Whenever the parents' frequency is
  // strictly between 0 and 1, soft selection must keep no r zygote at all.
  setup.w = normalise({1, 1, 0});
  run(state, setup, random);
  int checked = 0;
  for (int j = 0; j < 100; ++j)
    for (int g = 1; g <= 40; ++g) {
      const double q = state.p_at(j, g - 1);
      if (q > 0 && q < 1) {
        ASSERT_EQ(state.r_at(j, g), 0.0f) << j << " " << g;
        ++checked;
      }
    }
  EXPECT_GT(checked, 100);
}

// A frequency whose only fit genotype cannot form in single precision must not hang.
TEST(DriftRun, SoftSelectionOnARareFitGenotypeEnds) {
  UniformSource random(14);
  GeneDrift state;
  DriftCase setup = setup_of(Variant::SoftSelection, 5, 2, 100, 0);
  setup.w = {1, 0, 0};
  setup.mutation = true;
  // Mutation lifts p from 0 to 1e-200 in generation 1. Generation 2 must then end at p = 1,
  // because every accepted zygote is of the only fit genotype.
  setup.v = 1e-200;
  run(state, setup, random);
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(state.p_at(j, 1), 1e-200);
    EXPECT_EQ(state.p_at(j, 2), 1.0);
  }
}

TEST(DriftRun, HardSelectionTargetRunsOutWithoutDividingByZero) {
  UniformSource random(15);
  GeneDrift state;
  DriftCase setup = setup_of(Variant::HardSelection, 100, 3, 50, 0.01);
  setup.w = {1, 0, 0};
  setup.mutation = true;  // hard selection has no mutation step
  setup.v = 0.5;
  run(state, setup, random);
  for (int j = 0; j < 100; ++j)
    for (int g = 1; g <= 3; ++g) ASSERT_TRUE(std::isfinite(state.p_at(j, g)));
  // the target of 100 gametes is gone within the first generation
  for (int j = 50; j < 100; ++j) {
    // The upper half of the populations has nothing left in generation 1, so p, d and r are all 0
    // there, and by generation 3 every population is at 0.
    EXPECT_EQ(state.p_at(j, 1), 0);
    EXPECT_EQ(state.d_at(j, 1), 0);
    EXPECT_EQ(state.r_at(j, 1), 0);
  }
  for (int j = 0; j < 100; ++j) EXPECT_EQ(state.p_at(j, 3), 0);
  EXPECT_EQ(state.drift_lost, 0);  // no count after hard selection
  EXPECT_EQ(state.drift_fixed, 0);
}

TEST(DriftRun, HardSelectionAcceptingAllKeepsEveryPopulation) {
  UniformSource random(16);
  GeneDrift state;
  DriftCase setup = setup_of(Variant::HardSelection, 50, 20, 8, 0.5);
  run(state, setup, random);
  for (int j = 0; j < 50; ++j)
    for (int g = 1; g <= 20; ++g) {
      // With all coefficients at 1, hard selection accepts every zygote. d and r times 8 stay
      // whole counts whose sum is at most 8.
      const double big = state.d_at(j, g) * 8.0, small = state.r_at(j, g) * 8.0;
      ASSERT_NEAR(big, std::round(big), 1e-5);
      ASSERT_NEAR(small, std::round(small), 1e-5);
      ASSERT_LE(std::round(big) + std::round(small), 8);
    }
}

TEST(DriftRun, TablesAreSizedToTheRun) {
  UniformSource random(1);
  GeneDrift state;
  run(state, setup_of(Variant::Drift, 7, 9, 3, 0.5), random);
  // Tables hold populations × (generations + 1) cells: 7 × 10 = 70 here, and 2 × 5 = 10 after the
  // smaller run shrinks them.
  EXPECT_EQ(state.drift_p.size(), 70u);
  EXPECT_EQ(state.drift_d.size(), 70u);
  EXPECT_EQ(state.drift_r.size(), 70u);
  run(state, setup_of(Variant::Drift, 2, 4, 3, 0.5), random);
  EXPECT_EQ(state.drift_p.size(), 10u);
  EXPECT_EQ(state.drift_populations, 2);
  EXPECT_EQ(state.drift_generations, 4);
}

// Blocks of populations draw from their own streams: the tables and what the source
// gives next are the same whatever the number of workers.
TEST(DriftRun, SameSeedSameTablesWhateverTheWorkers) {
  struct Case {
    const char* name;
    Variant variant;
    bool mutation;
  };
  const Case cases[] = {
      {"pure drift", Variant::Drift, false},
      {"drift and mutation", Variant::Drift, true},
      {"soft selection", Variant::SoftSelection, false},
      {"soft selection and mutation", Variant::SoftSelection, true},
      {"hard selection", Variant::HardSelection, false},
  };
  for (const auto& c : cases) {
    DriftCase setup = setup_of(c.variant, 101, 40, 30, 0.3);
    setup.w = {1, 0.8, 0.6};
    setup.mutation = c.mutation;
    setup.m = 0.01;
    setup.v = 0.02;
    std::vector<GeneDrift> runs;
    std::vector<float> next;
    // 8 workers also when the system starts none, one or three of their threads (-1: all)
    for (const auto& [workers, first_refused] : {std::pair{1, -1}, {3, -1}, {8, -1}, {8, 0}, {8, 1}, {8, 3}}) {
      // The optional is destroyed at the end of each pass, so a refusal of thread starts covers
      // only that pass's run.
      std::optional<RefuseThreadStarts> refuse;
      if (first_refused >= 0) refuse.emplace(first_refused);
      setup.workers = workers;
      UniformSource random(77);
      run(runs.emplace_back(), setup, random);
      // The next value drawn records where the run left the source, which must also match across
      // worker counts.
      next.push_back(random.next());
    }
    for (std::size_t k = 1; k < runs.size(); ++k) {
      EXPECT_EQ(runs[k].drift_p, runs[0].drift_p) << c.name;
      EXPECT_EQ(runs[k].drift_d, runs[0].drift_d) << c.name;
      EXPECT_EQ(runs[k].drift_r, runs[0].drift_r) << c.name;
      EXPECT_EQ(runs[k].drift_lost, runs[0].drift_lost) << c.name;
      EXPECT_EQ(runs[k].drift_fixed, runs[0].drift_fixed) << c.name;
      EXPECT_EQ(next[k], next[0]) << c.name;
    }
    if (c.variant == Variant::HardSelection) continue;  // its target is soon spent
    // the blocks do not repeat one another's draws
    int differ = 0;
    // More than 50 of the 85 populations from 16 on must differ in generation 1 from population j
    // % 16.
    for (int j = 16; j < 101; ++j) differ += runs[0].p_at(j, 1) != runs[0].p_at(j % 16, 1);
    EXPECT_GT(differ, 50) << c.name;
  }
}

// Growing the tables leaves their memory as it was, so a run must write every cell: over
// tables left holding NaN, as large as the run's and larger, a seed gives the tables of a
// fresh state. 101 populations end in a short block; 2600 generations put p past 2 MiB.
TEST(DriftRun, EveryCellIsWrittenWhateverTheMemoryHeld) {
  const std::pair<Variant, bool> cases[] = {{Variant::Drift, false},
                                            {Variant::Drift, true},
                                            {Variant::SoftSelection, false},
                                            {Variant::SoftSelection, true},
                                            {Variant::HardSelection, false}};
  for (const auto& [variant, mutation] : cases) {
    DriftCase setup = setup_of(variant, 101, 2600, 10, 0.4);
    setup.w = {1, 0.8, 0.6};
    setup.mutation = mutation;
    setup.m = 0.01;
    setup.v = 0.02;
    setup.workers = 3;
    GeneDrift fresh;
    UniformSource random(9);
    run(fresh, setup, random);
    for (std::size_t extra : {0, 1000}) {
      GeneDrift used;
      const std::size_t cells = fresh.drift_p.size() + extra;
      // NaN never compares equal, so any cell the run fails to overwrite makes the table
      // comparison below fail.
      used.drift_p.assign(cells, std::numeric_limits<double>::quiet_NaN());
      used.drift_d.assign(cells, std::numeric_limits<float>::quiet_NaN());
      used.drift_r.assign(cells, std::numeric_limits<float>::quiet_NaN());
      UniformSource again(9);
      run(used, setup, again);
      const std::string name = std::to_string(static_cast<int>(variant)) + (mutation ? " mutation " : " ") +
                               std::to_string(extra);
      EXPECT_EQ(used.drift_p, fresh.drift_p) << name;
      EXPECT_EQ(used.drift_d, fresh.drift_d) << name;
      EXPECT_EQ(used.drift_r, fresh.drift_r) << name;
    }
  }
}

// The progress comes on the calling thread, never goes back and ends at the last generation.
TEST(DriftRun, ProgressEndsAtTheLastGeneration) {
  for (Variant variant : {Variant::Drift, Variant::HardSelection}) {
    UniformSource random(6);
    GeneDrift state;
    DriftCase setup = setup_of(variant, 300, 200, 20, 0.5);
    setup.workers = 4;
    std::vector<int> seen;
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    run(state, setup, random, [&](int g) {
      elsewhere |= std::this_thread::get_id() != caller;
      seen.push_back(g);
    });
    EXPECT_FALSE(elsewhere);
    ASSERT_FALSE(seen.empty());
    // Sorted with no two adjacent values equal means the generations shown rise strictly.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_GE(seen.front(), 1);
    EXPECT_EQ(seen.back(), 200);
  }
}

// A progress that fails (the window short of memory to show it) is shown no more; the
// run is made all the same.
TEST(DriftRun, AFailingProgressLeavesTheRunWhole) {
  for (Variant variant : {Variant::Drift, Variant::HardSelection}) {
    DriftCase setup = setup_of(variant, 300, 200, 20, 0.5);
    setup.workers = 4;
    GeneDrift quiet;
    UniformSource random(6);
    run(quiet, setup, random);
    GeneDrift state;
    UniformSource again(6);
    int calls = 0;
    // The callback throws on its first call, and it must not be called again. The exception must
    // not escape, and the tables and counters must match a run with no progress at all.
    EXPECT_NO_THROW(run(state, setup, again, [&](int) {
      ++calls;
      throw std::bad_alloc();
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(state.drift_p, quiet.drift_p);
    EXPECT_EQ(state.drift_d, quiet.drift_d);
    EXPECT_EQ(state.drift_r, quiet.drift_r);
    EXPECT_EQ(state.drift_lost, quiet.drift_lost);
    EXPECT_EQ(state.drift_fixed, quiet.drift_fixed);
  }
}

// Hard selection is one block, drawn on the calling thread: it still shows generations
// drawn before its last (at least once in the tenth of a second or more it takes).
TEST(DriftRun, HardSelectionShowsItsProgressWhileItRuns) {
  UniformSource random(6);
  GeneDrift state;
  DriftCase setup = setup_of(Variant::HardSelection, 200, 1000, 100, 0.5);
  std::vector<int> seen;
  run(state, setup, random, [&](int g) { seen.push_back(g); });
  // At least two calls, the first below 1000, show that progress came before the last generation.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_LT(seen.front(), 1000);
}

// ---------------------------------------------------------------- drawing

TEST(DriftDrawing, ScaleWidthAndStep) {
  struct Case {
    int gens;
    double width;
    float step;
  };
  // Up to 100 generations the width is 120 and the step is 100 / generations. For example, 50
  // gives a step of 2 and 1 gives a step of 100. Beyond 100 the width is generations + 20 with a
  // step of 1.
  const Case cases[] = {{50, 120, 2}, {100, 120, 1}, {250, 270, 1}, {1, 120, 100}, {3000, 3020, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(paths_scale_width(c.gens), c.width) << c.gens;
    EXPECT_EQ(generation_step(c.gens), c.step) << c.gens;
  }
  EXPECT_EQ(generation_step(99), 100.0f / 99.0f);
}

TEST(DriftDrawing, AxesGridAndHistogramFrame) {
  // The last grid x is the width less 20: 100 for 120 and 250 for 270.
  for (auto [width, last_x] : {std::pair{120.0, 100.0}, std::pair{270.0, 250.0}}) {
    RecordingPicture paths(paths_scale(width)), histogram(histogram_scale());
    draw_drift_axes(paths, histogram, width);
    std::vector<double> vertical, horizontal, ticks;
    for (const auto& op : paths.ops_of(Kind::Line)) {
      // Vertical grey lines span y from 0 to 1, one every 10 up to the last x. Horizontal grey
      // lines span x from 0 to the last x. Black marks starting at x = -1 are the ticks.
      if (op.color == colors::light_grey && op.x1 == op.x2) {
        EXPECT_EQ(op.y1, 0);
        EXPECT_EQ(op.y2, 1);
        vertical.push_back(op.x1);
      } else if (op.color == colors::light_grey) {
        EXPECT_EQ(op.x1, 0);
        EXPECT_EQ(op.x2, last_x);
        horizontal.push_back(op.y1);
      } else if (op.x1 == -1) {
        EXPECT_EQ(op.color, colors::black);
        ticks.push_back(op.y1);
      }
    }
    ASSERT_EQ(vertical.size(), static_cast<std::size_t>(last_x / 10));
    EXPECT_EQ(vertical.front(), 10);
    EXPECT_EQ(vertical.back(), last_x);
    ASSERT_EQ(horizontal.size(), 9u);
    ASSERT_EQ(ticks.size(), 10u);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(horizontal[i], (i + 1) / 10.0, 1e-12);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(ticks[i], i / 10.0, 1e-12);
    const auto lines = paths.ops_of(Kind::Line);
    EXPECT_EQ(lines[0].x1, 0);  // the vertical axis
    EXPECT_EQ(lines[0].y2, 1);
    EXPECT_EQ(lines[1].x2, last_x);  // the horizontal axis
    EXPECT_EQ(lines[1].color, colors::black);

    const auto frame = histogram.ops_of(Kind::Line);
    // The histogram frame is a 10 × 10 square drawn as four black edges, followed by 18 grey
    // lines.
    ASSERT_EQ(frame.size(), 4u + 18u);
    const double outline[4][4] = {{0, 0, 0, 10}, {0, 10, 10, 10}, {10, 10, 10, 0}, {10, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(frame[i].color, colors::black);
      EXPECT_EQ((std::array{frame[i].x1, frame[i].y1, frame[i].x2, frame[i].y2}),
                (std::array{outline[i][0], outline[i][1], outline[i][2], outline[i][3]}));
    }
    for (std::size_t i = 4; i < frame.size(); ++i) EXPECT_EQ(frame[i].color, colors::light_grey);
  }
}

// Builds a state whose p table holds the given paths, with d and r at zero. Every path must have
// the same length, and the first path's length minus one sets the number of generations.
GeneDrift crafted(const std::vector<std::vector<double>>& paths) {
  GeneDrift s;
  s.drift_populations = static_cast<int>(paths.size());
  s.drift_generations = static_cast<int>(paths[0].size()) - 1;
  s.drift_p.assign(paths.size() * paths[0].size(), 0);
  s.drift_d.assign(s.drift_p.size(), 0);
  s.drift_r.assign(s.drift_p.size(), 0);
  for (int j = 0; j < s.drift_populations; ++j)
    for (int g = 0; g <= s.drift_generations; ++g) s.drift_p[s.cell(j, g)] = paths[j][g];
  return s;
}

TEST(DriftDrawing, PathsJoinGenerationsStepByStep) {
  const GeneDrift s = crafted({{0.5, 0.25, 0.0, 0.0}, {0.5, 0.75, 1.0, 1.0}});
  RecordingPicture paths(paths_scale(120));
  plot_drift_paths(paths, s, 2.5f);
  EXPECT_TRUE(paths.ops_of(Kind::Line).empty());
  const auto lines = paths.ops_of(Kind::Polyline);  // one path a population
  ASSERT_EQ(lines.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    const auto& op = lines[j];
    EXPECT_EQ(op.color, colors::black);
    ASSERT_EQ(op.xs.size(), 4u);
    ASSERT_EQ(op.ys.size(), 4u);
    for (int g = 0; g <= 3; ++g) {
      // x advances by the step per generation, and y is 1 - p, so p = 1 is drawn at the top.
      EXPECT_EQ(op.xs[g], 2.5 * g);
      EXPECT_EQ(op.ys[g], 1 - s.p_at(j, g));
    }
  }
}

TEST(DriftDrawing, FinalClassesAreClosedAbove) {
  const GeneDrift s = crafted({{0.5, 0}, {0.5, 0.1}, {0.5, 0.05}, {0.5, 0.2}, {0.5, 0.2000001},
                                {0.5, 0.95}, {0.5, 1}, {0.5, 0.3}, {0.5, 0.7}});
  // Class k holds (0.1k, 0.1(k + 1)], and 0 goes to class 0. So 0, 0.05 and 0.1 fall in class 0,
  // 0.2 in class 1, and 0.2000001 and 0.3 in class 2.
  EXPECT_EQ(final_classes(s), (std::array<int, 10>{3, 1, 2, 0, 0, 0, 1, 0, 0, 2}));
}

TEST(DriftDrawing, HistogramBarsStandOnTheBottom) {
  struct Case {
    double p0;
    int full;
  };
  for (const auto& c : {Case{0, 0}, Case{1, 9}}) {
    UniformSource random(4);
    GeneDrift state;
    run(state, setup_of(Variant::Drift, 30, 5, 10, c.p0), random);
    RecordingPicture histogram(histogram_scale());
    // When every population ends in one class, that bar reaches from the bottom at 10 up to 0, and
    // the others stay flat at 10.
    plot_final_histogram(histogram, state);
    const auto boxes = histogram.ops_of(Kind::FilledBox);
    ASSERT_EQ(boxes.size(), 10u);
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(boxes[k].color, colors::blue);
      EXPECT_EQ(boxes[k].x1, k);
      EXPECT_EQ(boxes[k].x2, k + 1);
      EXPECT_EQ(boxes[k].y1, 10);
      EXPECT_EQ(boxes[k].y2, k == c.full ? 0 : 10) << k;
    }
  }
  const GeneDrift quarter = crafted({{0.5, 0.45}, {0.5, 0.5}, {0.5, 0.55}, {0.5, 0.9}});
  RecordingPicture histogram(histogram_scale());
  plot_final_histogram(histogram, quarter);
  const auto boxes = histogram.ops_of(Kind::FilledBox);
  // Finals 0.45, 0.5, 0.55 and 0.9 put half the populations in class 4 and a quarter each in
  // classes 5 and 8. The top is 10 minus 10 times the share: 5, then 7.5 twice.
  EXPECT_FLOAT_EQ(boxes[4].y2, 5);
  EXPECT_FLOAT_EQ(boxes[5].y2, 7.5);
  EXPECT_FLOAT_EQ(boxes[8].y2, 7.5);
}

// ---------------------------------------------------------------- files

std::string file_of(const GeneDrift& s, DriftFile kind, int generation, char point = '.', int workers = 0) {
  std::string bytes;
  // Gathers every piece the writer hands over into one string. workers = 0 is passed on as given.
  write_drift_file(
      s, kind, generation, point, [&](std::string_view b) { bytes.append(b); }, workers);
  return bytes;
}

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      // A final piece with no CR LF gets a visible marker, so that a missing terminator shows up
      // in comparisons instead of passing unseen.
      lines.push_back(bytes.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

GeneDrift small_seeded_run() {
  UniformSource random(20260615);
  GeneDrift state;
  run(state, setup_of(Variant::Drift, 3, 10, 7, 0.5), random);
  return state;
}

void expect_golden(const std::string& bytes, const std::string& name) {
  // A missing golden file reads as empty. On any mismatch the produced bytes are saved to the test
  // temp directory for inspection.
  std::ifstream in(std::string(ZELKOR_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  if (golden.str() != bytes) {
    std::ofstream(::testing::TempDir() + name, std::ios::binary) << bytes;
    ADD_FAILURE() << name << " differs; this run's file is in " << ::testing::TempDir() + name;
  }
}

TEST(DriftFiles, SmallSeededRunIsByteExact) {
  const GeneDrift s = small_seeded_run();
  expect_golden(file_of(s, DriftFile::FinalValues, 0), "drift_final.txt");
  expect_golden(file_of(s, DriftFile::AllValues, 0), "drift_all.txt");
  expect_golden(file_of(s, DriftFile::SelectedGeneration, 4), "drift_generation4.txt");
}

// A file of many blocks of populations is the same whichever thread formats a block.
TEST(DriftFiles, WorkersWriteTheSameBytes) {
  UniformSource random(8);
  GeneDrift s;
  run(s, setup_of(Variant::Drift, 40, 2000, 50, 0.3), random);
  for (DriftFile kind : {DriftFile::AllValues, DriftFile::FinalValues, DriftFile::SelectedGeneration}) {
    const std::string one = file_of(s, kind, 17, ',', 1);
    EXPECT_EQ(file_of(s, kind, 17, ',', 3), one);
    EXPECT_EQ(file_of(s, kind, 17, ',', 8), one);
    for (int first_refused : {0, 1, 3}) {  // the system starts fewer threads
      RefuseThreadStarts refuse(first_refused);
      EXPECT_EQ(file_of(s, kind, 17, ',', 8), one) << first_refused;
    }
  }
  // The AllValues file holds 7 heading lines, then 2000 rows and a blank line for each of the 40
  // populations.
  EXPECT_EQ(lines_of(file_of(s, DriftFile::AllValues, 0, '.', 8)).size(), 7u + 40 * 2001);
}

TEST(DriftFiles, LinesAndColumns) {
  const GeneDrift s = small_seeded_run();
  const auto final_lines = lines_of(file_of(s, DriftFile::FinalValues, 0));
  // 7 heading lines, then one row and one blank line for each of the 3 populations.
  ASSERT_EQ(final_lines.size(), 13u);
  EXPECT_EQ(final_lines[0], "Drift");
  EXPECT_EQ(final_lines[1], "Number of populations :  3 ");
  EXPECT_EQ(final_lines[2], "Number of generations :  10 ");
  EXPECT_EQ(final_lines[3], "Initial frequency of p :     .5 ");
  EXPECT_EQ(final_lines[4], "");
  EXPECT_EQ(final_lines[5], "");
  EXPECT_EQ(final_lines[6], "pop.          gen.          p             d             h             r");
  for (int j = 0; j < 3; ++j) {
    const std::string& row = final_lines[7 + 2 * j];
    ASSERT_EQ(row.size(), 84u);
    // Columns are 14 characters wide, and each row is 6 × 14 = 84. For population 1, " 1" plus 12
    // spaces plus " 10" plus 11 spaces fills the first 28 characters.
    EXPECT_EQ(row.substr(0, 28), " " + std::to_string(j + 1) + std::string(12, ' ') + " 10" + std::string(11, ' '));
    EXPECT_EQ(row.substr(28, 8), format_number(s.p_at(j, 10), "0.000000"));
    EXPECT_EQ(final_lines[8 + 2 * j], "");
  }

  const auto all = lines_of(file_of(s, DriftFile::AllValues, 0));
  ASSERT_EQ(all.size(), 40u);
  for (int j = 0; j < 3; ++j) {
    for (int g = 1; g <= 10; ++g) {
      const std::string& row = all[7 + j * 11 + g - 1];
      // The generation field is 4 characters wide, starting at 14. Generation 4 is written " 4  "
      // and generation 10 " 10 ".
      EXPECT_EQ(row.substr(14, 4), " " + std::to_string(g) + (g < 10 ? "  " : " "));
      EXPECT_EQ(row.substr(56, 6), format_number(s.h_at(j, g), "0.0000"));
    }
    EXPECT_EQ(all[7 + j * 11 + 10], "");
  }

  // the chosen generation in the rows, the last generation in the heading
  const auto chosen = lines_of(file_of(s, DriftFile::SelectedGeneration, 4, ','));
  ASSERT_EQ(chosen.size(), 13u);
  EXPECT_EQ(chosen[2], "Number of generations :  10 ");
  // The chosen decimal point also applies to the heading, where 0.5 is written with no leading
  // zero as ",5".
  EXPECT_EQ(chosen[3], "Initial frequency of p :     ,5 ");
  EXPECT_EQ(chosen[7].substr(14, 3), " 4 ");
  EXPECT_EQ(chosen[7].substr(28, 8), format_number(s.p_at(0, 4), "0.000000", ','));
}

}  // namespace
}  // namespace zelkor::drift
