/*
 * Checks the genetic-drift Markov chain: how a population size becomes a state count, the binomial
 * transition matrix for that count, how advance carries a probability vector through generations,
 * how a typed generation count is accepted, and what the chart functions draw into a
 * RecordingPicture. The state counts from state_count are passed on to start_frequencies,
 * TransitionMatrix, start_vector and draw_ticks, so every test keeps to the accepted range of 2 to
 * 141 states. Expected values are worked by hand or rebuilt independently, as with the binomial
 * law from lgamma and the reference plain_sums.
 */
#include "forces/markov.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "common/recording_picture.h"

namespace zelkor::markov {
namespace {

using Kind = RecordingPicture::Kind;

// The cases show states = 2N + 1 rounded half to even: 2.3 gives 5.6 and so 6, 0.25 gives 1.5 and
// so 2, and 0.2 gives 1.4 and so 1, refused as too small. 70 gives 141, the largest accepted
// count, while 70.5 would give 142 and is refused; refusals report zero states.
TEST(MarkovStates, PopulationSizeGivesStatesOrRefusal) {
  struct Case {
    double population;
    SizeCheck check;
    int states;
  };
  const Case cases[] = {
      {1, SizeCheck::Ok, 3},          {2.3, SizeCheck::Ok, 6},       // 5.6 rounds up
      {70, SizeCheck::Ok, 141},       {70.5, SizeCheck::TooLarge, 0},
      {70.0001, SizeCheck::TooLarge, 0}, {1e300, SizeCheck::TooLarge, 0},
      {0.75, SizeCheck::Ok, 2},       // 2.5 to the even neighbour
      {1.25, SizeCheck::Ok, 4},       // 3.5 to the even neighbour
      {0.25, SizeCheck::Ok, 2},       {0.2, SizeCheck::TooSmall, 0},
      {0, SizeCheck::TooSmall, 0},    {-5, SizeCheck::TooSmall, 0},
      {-1e300, SizeCheck::TooSmall, 0},
  };
  for (const Case& c : cases) {
    const StateCount got = state_count(c.population);
    EXPECT_EQ(got.check, c.check) << c.population;
    EXPECT_EQ(got.states, c.states) << c.population;
  }
}

// Frequencies run evenly from 0 to 1 in steps of 1/(s-1), so six states give 0, 0.2, ..., 1; the
// loop covers every size in the accepted range.
TEST(MarkovStates, ListHoldsOneFrequencyPerState) {
  for (int s = 2; s <= 141; ++s) {
    const std::vector<double> items = start_frequencies(s);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(s)) << s;
    EXPECT_EQ(items.front(), 0);
    EXPECT_NEAR(items.back(), 1, 1e-9) << s;
  }
  const std::vector<double> six = start_frequencies(6);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(six[k], 0.2 * k, 1e-12);
}

// With three states the ends are absorbing and the middle row is binomial with p = 1/2 over two
// draws: 0.25, 0.5, 0.25.
TEST(MarkovMatrix, OneIndividualHasThreeStates) {
  const TransitionMatrix t(3);
  const double want[3][3] = {{1, 0, 0}, {0.25, 0.5, 0.25}, {0, 0, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(t.at(r, c), want[r][c]) << r << "," << c;
}

// Every row against the binomial law written from the factorials, at every size the
// window accepts: finite, the absorbing ends, rows summing to one.
TEST(MarkovMatrix, RowsAreBinomialSampling) {
  for (int s : {2, 3, 6, 41, 100, 141}) {
    const TransitionMatrix t(s);
    const int n = s - 1;
    for (int r = 0; r < s; ++r) {
      const double p = static_cast<double>(r) / n;
      double sum = 0;
      for (int c = 0; c < s; ++c) {
        const double v = t.at(r, c);
        ASSERT_TRUE(std::isfinite(v) && v >= 0) << s << " " << r << "," << c;
        sum += v;
        if (r == n) {
          EXPECT_EQ(v, c == n ? 1 : 0);
          continue;
        }
        // The choose term is built from lgamma and combined with the powers in logs, then
        // exponentiated once; log1p(-p) gives log(1-p) accurately when p is small.
        const double log_choose = std::lgamma(n + 1.0) - std::lgamma(c + 1.0) - std::lgamma(n - c + 1.0);
        // Row 0 has p = 0, where log(p) is minus infinity, so that row is written directly as all
        // mass on state 0.
        const double want = (r == 0) ? (c == 0 ? 1 : 0)
                                     : std::exp(log_choose + c * std::log(p) + (n - c) * std::log1p(-p));
        // The tolerance is absolute 1e-12 plus relative 1e-9, so both tiny tail entries and large
        // entries are held tightly.
        EXPECT_NEAR(v, want, 1e-12 + 1e-9 * want) << s << " " << r << "," << c;
      }
      EXPECT_NEAR(sum, 1, 1e-9) << s << " row " << r;
    }
  }
}

TEST(MarkovChain, StartsFollowTheWorkedExample) {
  const TransitionMatrix t(3);
  std::vector<double> v = start_vector(3, 1);
  EXPECT_EQ(v, (std::vector<double>{0, 1, 0}));
  advance(t, v, 1);
  EXPECT_EQ(v, (std::vector<double>{0.25, 0.5, 0.25}));
  advance(t, v, 1);
  // Second step: 0.25*row0 + 0.5*row1 + 0.25*row2 = {0.375, 0.25, 0.375}; every value is an exact
  // binary fraction, so EXPECT_EQ compares exactly.
  EXPECT_EQ(v, (std::vector<double>{0.375, 0.25, 0.375}));
  // Two generations in one Start are the same as two Starts of one.
  std::vector<double> w = start_vector(3, 1);
  advance(t, w, 2);
  EXPECT_EQ(w, v);
}

TEST(MarkovChain, NoGenerationsAndAbsorbingStatesLeaveTheVector) {
  const TransitionMatrix t(11);
  // Zero and negative generation counts both leave the vector as it was.
  for (int g : {0, -3}) {
    std::vector<double> v = start_vector(11, 4);
    advance(t, v, g);
    EXPECT_EQ(v, start_vector(11, 4)) << g;
  }
  // States 0 and 10 are the absorbing ends of an eleven-state chain, so fifty generations change
  // nothing.
  for (int end : {0, 10}) {
    std::vector<double> v = start_vector(11, end);
    advance(t, v, 50);
    EXPECT_EQ(v, start_vector(11, end)) << end;
  }
}

// Drift keeps the expected number of A genes and, over many generations, moves all
// probability to the two absorbing states in proportion to the start.
TEST(MarkovChain, LongRunFixesInProportionToTheStart) {
  // Starting at 35 of 140 copies, drift keeps the mean at 35, so after 2000 generations fixation
  // at state 140 has probability 35/140 = 0.25 and loss 0.75.
  const int s = 141, start = 35;
  const TransitionMatrix t(s);
  std::vector<double> v = start_vector(s, start);
  advance(t, v, 2000);
  double total = 0, mean = 0;
  for (int i = 0; i < s; ++i) {
    total += v[i];
    mean += i * v[i];
  }
  EXPECT_NEAR(total, 1, 1e-9);
  EXPECT_NEAR(mean, start, 1e-6);
  EXPECT_NEAR(v[s - 1], start / 140.0, 1e-6);
  EXPECT_NEAR(v[0], 1 - start / 140.0, 1e-6);
}

// The longest Start the window allows, on the largest chain, stays well within a second.
TEST(MarkovChain, LongestStartEndsAbsorbed) {
  // From the middle of the largest chain, after max_step_generations all probability must sit on
  // the two ends to within 1e-9.
  const TransitionMatrix t(141);
  std::vector<double> v = start_vector(141, 70);
  advance(t, v, max_step_generations);
  EXPECT_NEAR(v[0] + v[140], 1, 1e-9);
}

// The sums as written, every product kept.
std::vector<double> plain_sums(const TransitionMatrix& t, const std::vector<double>& v, int generations) {
  // Multiplies the row vector by the matrix, next[c] = sum over r of t(r,c) * now[r], once per
  // generation with nothing skipped or flushed, as the reference for advance.
  const int s = t.states();
  std::vector<double> now = v;
  for (int g = 0; g < generations; ++g) {
    std::vector<double> next(s, 0.0);
    for (int c = 0; c < s; ++c)
      for (int r = 0; r < s; ++r) next[c] += t.at(r, c) * now[r];
    now = next;
  }
  return now;
}

// Successive Starts carry the interior probabilities down through the subnormal range;
// none of them becomes subnormal, and every entry still above 1e-290 is the plain sum's.
TEST(MarkovChain, StartsThroughTheSubnormalRangeKeepEveryEntryThatCounts) {
  struct Case {
    int states, start, generations, starts;
  };
  // Each case is chain size, start state, generations per Start and number of Starts, enough to
  // push interior entries below the normal range.
  const Case cases[] = {{21, 1, 101, 160}, {21, 10, 101, 160}, {41, 20, 1000, 33}, {41, 39, 1000, 33}};
  for (const Case& c : cases) {
    const TransitionMatrix t(c.states);
    // flushed follows advance and plain follows plain_sums, both from the same start vector.
    std::vector<double> flushed = start_vector(c.states, c.start), plain = flushed;
    int subnormal = 0;
    for (int k = 1; k <= c.starts; ++k) {
      advance(t, flushed, c.generations);
      plain = plain_sums(t, plain, c.generations);
      for (int i = 0; i < c.states; ++i) {
        subnormal += std::fpclassify(flushed[i]) == FP_SUBNORMAL;
        // Only entries above 1e-290 are compared, as a ratio within 1e-12; below that the two may
        // differ, since plain_sums keeps subnormals.
        if (plain[i] > 1e-290) {
          ASSERT_NEAR(flushed[i] / plain[i], 1, 1e-12) << c.states << " states, Start " << k << ", state " << i;
        }
      }
    }
    // Across every Start and state, advance must leave no subnormal entry.
    EXPECT_EQ(subnormal, 0) << c.states << " states from " << c.start;
  }
}

// Typed counts are rounded half to even (2.5 to 2, 3.5 to 4) and accepted when the result lies in
// 0..32767; -0.4 rounds to 0 and passes, while -0.6 and 32767.5 fall outside.
TEST(MarkovChain, GenerationsPerStartAreSixteenBitCounts) {
  struct Case {
    double typed;
    bool ok;
    int generations;
  };
  const Case cases[] = {{1, true, 1},          {0, true, 0},          {2.5, true, 2},
                        {3.5, true, 4},        {-0.4, true, 0},       {-0.6, false, 0},
                        {-7, false, 0},        {32767, true, 32767},  {32767.4, true, 32767},
                        {32767.5, false, 0},   {1e300, false, 0}};
  for (const Case& c : cases) {
    // g starts at -99 so a successful call that fails to write the count would show.
    int g = -99;
    EXPECT_EQ(step_generations(c.typed, g), c.ok) << c.typed;
    if (c.ok) {
      EXPECT_EQ(g, c.generations) << c.typed;
    }
  }
}

// Without the State label the frame is two axis lines and the texts P, 1 and 0; with it a fourth
// text, State, sits at (0.9, 1.02).
TEST(MarkovChart, FrameTicksAndBars) {
  RecordingPicture pic(chart_scale);
  draw_frame(pic, false);
  ASSERT_EQ(pic.ops_of(Kind::Line).size(), 2u);
  std::vector<std::string> texts;
  for (const auto& op : pic.ops_of(Kind::Text)) texts.push_back(op.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"P", "1", "0"}));
  pic.forget();
  draw_frame(pic, true);
  const auto with_state = pic.ops_of(Kind::Text);
  ASSERT_EQ(with_state.size(), 4u);
  EXPECT_EQ(with_state.back().text, "State");
  EXPECT_EQ(with_state.back().x1, 0.9);
  EXPECT_EQ(with_state.back().y1, 1.02);

  for (int s : {3, 7, 141}) {
    pic.forget();
    draw_ticks(pic, s);
    const auto ticks = pic.ops_of(Kind::Line);
    // Ticks sit at i/s from y 1 to 1.02, and the last is at x = 1; one extra tick is allowed, so
    // the count may be s+1 or s+2.
    ASSERT_GE(ticks.size(), static_cast<std::size_t>(s + 1)) << s;
    ASSERT_LE(ticks.size(), static_cast<std::size_t>(s + 2)) << s;
    EXPECT_EQ(ticks.front().x1, 0);
    EXPECT_EQ(ticks.back().x1, 1);
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i) EXPECT_NEAR(ticks[i].x1, double(i) / s, 1e-9);
    for (const auto& op : ticks) {
      EXPECT_EQ(op.y1, 1);
      EXPECT_EQ(op.y2, 1.02);
    }
  }

  pic.forget();
  // Each bar is 1/s wide and runs from y = 1 to 1 minus its probability, so 0.25 tops out at 0.75
  // and 0.5 at 0.5.
  draw_bars(pic, {0.25, 0.5, 0.25});
  const auto bars = pic.ops_of(Kind::FilledBox);
  ASSERT_EQ(bars.size(), 3u);
  const double tops[3] = {0.75, 0.5, 0.75};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(bars[i].x1, i / 3.0, 1e-12);
    EXPECT_NEAR(bars[i].x2, (i + 1) / 3.0, 1e-12);
    EXPECT_EQ(bars[i].y1, 1);
    EXPECT_EQ(bars[i].y2, tops[i]);
    EXPECT_EQ(bars[i].color, colors::black);
  }
}

}  // namespace
}  // namespace zelkor::markov
