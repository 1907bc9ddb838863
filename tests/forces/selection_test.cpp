/*
 * Checks the selection model. run_selection fills per-generation genotype tables from a typed
 * start: sel_pre_d and sel_pre_h before selection, sel_post_d and sel_post_h after it. The tests
 * compare these tables with the allele-frequency recurrence, with the frequency-dependent fitness
 * rule and with the refused cases. Small helpers build SelectionInput, and run_ok turns a refusal
 * into a test failure. The drawing functions are checked through RecordingPicture, which keeps
 * every point, line, circle and text as an op, so the tests read colours, widths and coordinates
 * by index or by kind.
 */
#include "forces/selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/recording_picture.h"

namespace zelkor::selection {
namespace {

using Kind = RecordingPicture::Kind;

// d0 is the start share of the homozygote weighted by w1 and h0 that of the heterozygote, so the
// start allele frequency is d0 + h0/2. generations is a float, and SelectionGenerations pins down
// how it is rounded.
SelectionInput general(double d0, double h0, float w1, float w2, float w3, float n) {
  SelectionInput in;
  in.d0 = d0;
  in.h0 = h0;
  in.w1 = w1;
  in.w2 = w2;
  in.w3 = w3;
  in.generations = n;
  return in;
}

// The zero fitness boxes do not make the mean fitness 0 here, because in this mode the run derives
// W1 to W3 from t and the current frequencies, as FrequencyDependentFitness checks.
SelectionInput frequency_dependent(double d0, double h0, double t, float n) {
  SelectionInput in = general(d0, h0, 0, 0, 0, n);
  in.t = t;
  in.freq_dependent = true;
  return in;
}

// A refused run fails the calling test, but the Selection is still returned, so later checks may
// read tables that are only partly filled. RunFailure tests true when the run was refused.
Selection run_ok(const SelectionInput& in) {
  Selection s;
  const RunFailure failure = run_selection(in, s);
  EXPECT_FALSE(failure) << failure.message();
  return s;
}

TEST(SelectionRun, EqualFitnessKeepsTheHardyWeinbergPopulation) {
  const Selection s = run_ok(general(0.25, 0.5, 1, 1, 1, 100));
  // Generations 0 through 100 give 101 entries. With every fitness at 1 the mean fitness is
  // exactly 1, so exact equality holds.
  ASSERT_EQ(s.sel_post_d.size(), 101u);
  for (std::size_t a = 0; a <= 100; ++a) {
    EXPECT_EQ(s.sel_pre_d[a], 0.25) << a;
    EXPECT_EQ(s.sel_pre_h[a], 0.5) << a;
    EXPECT_EQ(s.sel_post_d[a], 0.25) << a;
    EXPECT_EQ(s.sel_post_h[a], 0.5) << a;
  }
  // r is d, p is d + h/2 = 0.25 + 0.25, and q is 1 - p.
  const Values post = post_values(s, shown_generation(s));
  EXPECT_EQ(post.r, 0.25);
  EXPECT_EQ(post.p, 0.5);
  EXPECT_EQ(post.q, 0.5);
}

// Against the textbook recurrence of the allele frequency under viability selection,
// p' = p (p W1 + q W2) / (p^2 W1 + 2pq W2 + q^2 W3), from a Hardy-Weinberg start.
TEST(SelectionRun, AlleleFrequencyFollowsTheClassicalRecurrence) {
  struct Case {
    float w1, w2, w3;
  };
  const Case cases[] = {{1, 1, 0.5f}, {0.9f, 1, 0.8f}, {1, 0.8f, 1}, {1, 0.9f, 0.8f}, {0.2f, 1, 0}};
  for (const Case& c : cases) {
    const double p0 = 0.3;
    // For p0 = 0.3 the start is d0 = 0.09 and h0 = 0.42, on the Hardy-Weinberg parabola, so
    // generation 0 already follows the recurrence.
    const Selection s = run_ok(general(p0 * p0, 2 * p0 * (1 - p0), c.w1, c.w2, c.w3, 50));
    double p = p0;
    for (std::size_t a = 0; a <= 50; ++a) {
      const double q = 1 - p;
      const double mean = p * p * c.w1 + 2 * p * q * c.w2 + q * q * c.w3;
      const double next = p * (p * c.w1 + q * c.w2) / mean;
      EXPECT_NEAR(s.sel_pre_d[a] + s.sel_pre_h[a] / 2, p, 1e-12) << c.w1 << " " << a;
      EXPECT_NEAR(s.sel_post_d[a] + s.sel_post_h[a] / 2, next, 1e-12) << c.w1 << " " << a;
      // This holds only if random mating puts every generation back on the parabola before
      // selection.
      EXPECT_NEAR(s.sel_post_d[a], p * p * c.w1 / mean, 1e-12);
      p = next;
    }
  }
}

TEST(SelectionRun, StartIsNotOnTheParabola) {
  // Generation 0 is selected as typed; random mating puts generation 1 on the parabola.
  const Selection s = run_ok(general(0.5, 0, 1, 1, 0.5f, 1));
  // The mean fitness is 0.5·1 + 0.5·0.5 = 0.75, so post d = 2/3 and h stays 0. The new p is 2/3
  // and q is 1/3, and mating then gives d = 4/9 and h = 4/9.
  EXPECT_EQ(s.sel_pre_d[0], 0.5);
  EXPECT_EQ(s.sel_pre_h[0], 0);
  EXPECT_DOUBLE_EQ(s.sel_post_d[0], 0.5 / 0.75);
  EXPECT_DOUBLE_EQ(s.sel_pre_d[1], (0.5 / 0.75) * (0.5 / 0.75));
  EXPECT_DOUBLE_EQ(s.sel_pre_h[1], 2 * (0.5 / 0.75) * (0.25 / 0.75));
}

TEST(SelectionRun, FrequencyDependentFitness) {
  // n = 0 still computes generation 0. At p = q = 0.5 with t = 0.5, the fitness values are 0.875,
  // 0.75 and 0.875. The mean is 0.8125, so post h = 0.375/0.8125 ≈ 0.4615.
  Selection zero = run_ok(frequency_dependent(0.25, 0.5, 0.5, 0));
  EXPECT_EQ(zero.sel_w1, 0.875f);
  EXPECT_EQ(zero.sel_w2, 0.75f);
  EXPECT_EQ(zero.sel_w3, 0.875f);
  EXPECT_EQ(zero.sel_t, 0.5);
  // The rare genotype is favoured: from 0.25/0.5 the heterozygotes gain.
  EXPECT_DOUBLE_EQ(zero.sel_post_h[0], 0.75 * 0.5 / (0.75 * 0.5 + 0.875 * 0.5));

  const Selection s = run_ok(frequency_dependent(0.6, 0.1, 0.5, 30));
  // sel_w1 to sel_w3 hold the float fitness of the last computed generation, derived from its
  // pre-selection frequencies. The mean below uses those stored floats, so it matches their
  // rounding.
  const double d = s.sel_pre_d[30], h = s.sel_pre_h[30];
  const double p = h / 2 + d, q = 1 - d - h / 2;
  EXPECT_EQ(s.sel_w1, static_cast<float>(1 - 0.5 * p * p));
  EXPECT_EQ(s.sel_w2, static_cast<float>(1 - 2 * p * q * 0.5));
  EXPECT_EQ(s.sel_w3, static_cast<float>(1 - 0.5 * q * q));
  const double mean = s.sel_w2 * h + s.sel_w1 * d + s.sel_w3 * (1 - d - h);
  EXPECT_DOUBLE_EQ(s.sel_post_h[30], s.sel_w2 * h / mean);
}

TEST(SelectionRun, GeneralModeKeepsTheLastT) {
  Selection s;
  s.sel_t = 0.7;
  // General mode leaves sel_t untouched, while sel_w1 takes the typed w1.
  ASSERT_FALSE(run_selection(general(0.25, 0.5, 1, 1, 1, 3), s));
  EXPECT_EQ(s.sel_t, 0.7);
  EXPECT_EQ(s.sel_w1, 1.0f);
}

TEST(SelectionRun, UndefinedPathsAreRefused) {
  struct Case {
    SelectionInput in;
    RunFailure::Kind kind;
    int generation;
  };
  // In the third case, generation 0 has mean W2 = 1. Mating then gives d = 0.25 and h = 0.5, with
  // a mean of -0.75 + 0.5 + 0.25 = 0, so the failure falls in generation 1.
  const Case cases[] = {
      {general(0.25, 0.5, 0, 0, 0, 10), RunFailure::ZeroMeanFitness, 0},      // empty fitness boxes
      {general(1, 0, 0, 1, 1, 10), RunFailure::ZeroMeanFitness, 0},           // AA only, W1 = 0
      {general(0, 1, -3, 1, 1, 10), RunFailure::ZeroMeanFitness, 1},          // after random mating
      {frequency_dependent(1, 0, 1, 10), RunFailure::ZeroMeanFitness, 0},     // W1 = 1 - t D0 = 0
      {frequency_dependent(0.25, 0.5, 1e300, 10), RunFailure::OutOfRange, 0}, // fitness beyond single
  };
  for (const Case& c : cases) {
    Selection s;
    const RunFailure f = run_selection(c.in, s);
    EXPECT_EQ(f.kind, c.kind) << c.in.w1 << " " << c.in.t;
    EXPECT_EQ(f.generation, c.generation) << c.in.w1 << " " << c.in.t;
  }
  EXPECT_EQ(RunFailure({RunFailure::ZeroMeanFitness, 3}).message(),
            "The mean fitness is 0 in generation 3: the frequencies after selection are undefined. "
            "Please check the fitness values.");
}

// Negative fitness values are used as read; a path that runs away is refused before
// it overflows, and none that is kept holds a value that is not finite.
TEST(SelectionRun, NegativeFitnessNeverYieldsNonFiniteValues) {
  for (float w1 : {-3.f, -1.f, -0.5f, 0.f, 2.f}) {
    for (float w2 : {-2.f, -1.f, 0.5f, 3.f}) {
      for (float w3 : {-2.f, -1.f, 1.f}) {
        Selection s;
        // Refused runs are skipped. Every kept run must hold only finite values in all four
        // tables.
        if (run_selection(general(0.25, 0.5, w1, w2, w3, 200), s)) continue;
        for (const auto* v : {&s.sel_pre_d, &s.sel_pre_h, &s.sel_post_d, &s.sel_post_h})
          for (double x : *v) ASSERT_TRUE(std::isfinite(x)) << w1 << " " << w2 << " " << w3;
      }
    }
  }
}

TEST(SelectionGenerations, CountsAsReadAndTheShownGeneration) {
  struct Case {
    float n;
    std::size_t size, shown;
  };
  // Arrays hold 0..N, N = n rounded half to even; the loop runs while a <= n, so the
  // labels show the last generation it computed.
  const Case cases[] = {{0, 1, 0}, {100, 101, 100}, {2.4f, 3, 2}, {2.5f, 3, 2}, {2.6f, 4, 2}, {3.5f, 5, 3},
                        {0.6f, 2, 0}};
  for (const Case& c : cases) {
    // n = 2.6 gives four entries, but the loop stops after a = 2, so shown_generation is 2. n =
    // 0.6 gives two entries, and only generation 0 is computed.
    const Selection s = run_ok(general(0.25, 0.5, 1, 0.9f, 0.8f, c.n));
    EXPECT_EQ(s.sel_post_d.size(), c.size) << c.n;
    EXPECT_EQ(shown_generation(s), c.shown) << c.n;
    EXPECT_GT(s.sel_post_d[c.shown], 0) << c.n;  // computed, not left at 0
  }
  // Accepted counts run from 0 to 10000 inclusive. Negatives, 10000.5 and 1e30 are refused.
  const std::pair<float, bool> bounds[] = {{-0.1f, false}, {0, true}, {10000, true}, {10000.5f, false}, {1e30f, false}};
  for (auto [n, ok] : bounds) EXPECT_EQ(generations_in_range(n), ok) << n;
}

TEST(SelectionDrawing, PathOfARun) {
  const Selection s = run_ok(general(0.5, 0, 1, 1, 0.5f, 2));
  RecordingPicture pic;
  draw_selection_run(pic, s);
  const auto& ops = pic.ops();
  // Generation 0 draws two points and one step, followed by three triangle sides, 1000 parabola
  // points and four ops per later generation: 3 + 3 + 1000 + 8.
  ASSERT_EQ(ops.size(), 3u + 3u + 1000u + 2 * 4u);
  auto is_at = [](const RecordingPicture::Op& op, double x, double y) {
    return std::abs(op.x1 - x) < 1e-6 && std::abs(op.y1 - y) < 1e-6;
  };
  // Points sit at x = d + h/2 and y = 1 - h, so the start d = 0.5, h = 0 lies at (0.5, 1).
  auto x_of = [](const std::vector<double>& d, const std::vector<double>& h, std::size_t i) { return d[i] + h[i] / 2; };
  auto y_of = [](const std::vector<double>& h, std::size_t i) { return 1 - h[i]; };
  // Generation 0: red after selection, blue before, the grey step between, before the triangle.
  EXPECT_EQ(ops[0].kind, Kind::Point);
  EXPECT_EQ(ops[0].color, colors::red);
  EXPECT_EQ(ops[0].width, 2);
  EXPECT_TRUE(is_at(ops[0], x_of(s.sel_post_d, s.sel_post_h, 0), y_of(s.sel_post_h, 0)));
  EXPECT_EQ(ops[1].color, colors::blue);
  EXPECT_TRUE(is_at(ops[1], 0.5, 1));
  EXPECT_EQ(ops[2].kind, Kind::Line);
  EXPECT_EQ(ops[2].color, colors::light_grey);
  EXPECT_EQ(ops[2].width, 1);
  EXPECT_EQ(ops[3].kind, Kind::Line);  // the triangle's sides
  EXPECT_EQ(ops[1005].color, colors::dark_grey);  // its last parabola point
  // Each generation: selection step, mating step, then its two points.
  for (std::size_t a = 1; a <= 2; ++a) {
    // The triangle and parabola fill ops 3 to 1005, so each later generation's four ops begin at
    // 1006.
    const std::size_t at = 1006 + 4 * (a - 1);
    const double post_x = x_of(s.sel_post_d, s.sel_post_h, a), post_y = y_of(s.sel_post_h, a);
    const double pre_x = x_of(s.sel_pre_d, s.sel_pre_h, a), pre_y = y_of(s.sel_pre_h, a);
    EXPECT_TRUE(is_at(ops[at], post_x, post_y));
    EXPECT_NEAR(ops[at].x2, pre_x, 1e-6);
    // The mating step runs from generation a-1's after-selection point to generation a's
    // pre-selection height.
    EXPECT_TRUE(is_at(ops[at + 1], x_of(s.sel_post_d, s.sel_post_h, a - 1), y_of(s.sel_post_h, a - 1)));
    EXPECT_NEAR(ops[at + 1].y2, pre_y, 1e-6);
    EXPECT_EQ(ops[at + 1].color, colors::light_grey);
    EXPECT_EQ(ops[at + 2].color, colors::red);
    EXPECT_EQ(ops[at + 2].width, 2);
    EXPECT_TRUE(is_at(ops[at + 3], pre_x, pre_y));
    EXPECT_EQ(ops[at + 3].color, colors::blue);
  }
  // The points are drawn at width 2, and the picture must be back at width 1 afterwards.
  EXPECT_EQ(pic.draw_width(), 1);
}

TEST(SelectionDrawing, FrequenciesGraph) {
  struct Case {
    float n;
    char point;
    std::size_t segments;
    std::string label;
  };
  // The point character sets the label's decimal separator, and 0.4 shows without a leading zero.
  // For n = 2.5, generations 0 to 2 are computed, giving two segments per curve.
  const Case cases[] = {{2, '.', 2, " 2 "}, {2.5f, ',', 2, " 2,5 "}, {0, '.', 0, " 0 "}, {0.4f, '.', 0, " .4 "}};
  for (const Case& c : cases) {
    const Selection s = run_ok(general(0.25, 0.5, 1, 0.9f, 0.8f, c.n));
    RecordingPicture pic(cartesian_scale);
    plot_selection_cartesian(pic, s, c.point);
    const auto lines = pic.ops_of(Kind::Line);
    // Each of the four curves has one segment per computed generation, plus 24 lines that do not
    // depend on n.
    ASSERT_EQ(lines.size(), 4 * c.segments + 2 + 22) << c.n;
    for (const auto& op : lines) ASSERT_TRUE(std::isfinite(op.x1) && std::isfinite(op.x2)) << c.n;
    const auto texts = pic.ops_of(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, c.label);
    EXPECT_EQ(texts[0].x1, 0.95);
    if (c.segments == 0) continue;
    // The x step is 1/n with the float n, not the rounded count. For n = 2.5 the step is 0.4, and
    // the last segment starts at 0.8.
    const float w = 1 / c.n;
    const Rgb colours[4] = {colors::black, colors::red, colors::green, colors::blue};
    // The curves, in order, are d + h/2 in black, d in red, h in green and the other homozygote in
    // blue, each drawn at height 1 - value.
    const double v1[4] = {s.sel_post_d[1] + s.sel_post_h[1] / 2, s.sel_post_d[1], s.sel_post_h[1],
                          1 - s.sel_post_d[1] - s.sel_post_h[1]};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(lines[k].color, colours[k]);
      EXPECT_FLOAT_EQ(static_cast<float>(lines[k].x1), w);
      EXPECT_EQ(lines[k].x2, 0);
      EXPECT_DOUBLE_EQ(lines[k].y1, 1 - v1[k]);
    }
    EXPECT_FLOAT_EQ(static_cast<float>(lines[4 * c.segments - 1].x1), w * c.segments);
  }
}

TEST(SelectionDeltaQ, FormulaIsTheChangeOfQ) {
  struct Case {
    float w1, w2, w3;
  };
  const Case cases[] = {{0.9f, 1, 0.8f}, {1, 0.8f, 1}, {1, 0.9f, 0.8f}, {1, 1, 0}, {0.25f, 1, 0.5f}};
  for (const Case& c : cases) {
    for (double q : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0}) {
      const double p = 1 - q;
      const double mean = p * p * c.w1 + 2 * p * q * c.w2 + q * q * c.w3;
      const double after = (q * q * c.w3 + p * q * c.w2) / mean;
      double got = 0;
      // delta_q returns false exactly when the mean fitness is 0; otherwise it writes q' - q into
      // got.
      ASSERT_EQ(delta_q(q, c.w1, c.w2, c.w3, got), mean != 0) << c.w1 << " " << c.w2 << " " << c.w3 << " q " << q;
      if (mean == 0) continue;
      EXPECT_NEAR(got, after - q, 1e-7) << c.w1 << " " << c.w2 << " " << c.w3 << " q " << q;
    }
  }
  double v = 0;
  EXPECT_FALSE(delta_q(0, 0, 1, 1, v));  // the mean fitness is W1 = 0 at q = 0
  // At q = 0.5 the mean is 0.5 + 0.25 = 0.75, so W1 = 0 is usable there.
  EXPECT_TRUE(delta_q(0.5, 0, 1, 1, v));
}

TEST(SelectionDeltaQ, EquilibriumMarks) {
  struct Mark {
    double q;
    Rgb color;
  };
  struct Case {
    float w1, w2, w3;
    std::vector<Mark> marks;
  };
  // For 0.9, 1, 0.8 the interior equilibrium is (W2 - W1)/(2W2 - W1 - W3) = 0.1/0.3 = 1/3.
  const Case cases[] = {
      {0.9f, 1, 0.8f, {{0, colors::red}, {1, colors::red}, {1.0 / 3, colors::blue}}},  // overdominance
      {1, 0.8f, 1, {{0, colors::blue}, {1, colors::blue}}},                               // underdominance
      {1, 0.9f, 0.8f, {}},
      {1, 1, 0.8f, {}},  // the tests are strict
      {1, 1, 1, {}},
  };
  for (const Case& c : cases) {
    RecordingPicture pic(delta_scale);
    plot_delta_q(pic, c.w1, c.w2, c.w3);
    const auto circles = pic.ops_of(Kind::Circle);
    ASSERT_EQ(circles.size(), c.marks.size()) << c.w1 << " " << c.w2 << " " << c.w3;
    for (std::size_t i = 0; i < circles.size(); ++i) {
      EXPECT_NEAR(circles[i].x1, c.marks[i].q, 1e-6);
      // Marks sit on the zero axis at height 0.35, with a radius of 0.01.
      EXPECT_DOUBLE_EQ(circles[i].y1, 0.35);
      EXPECT_EQ(circles[i].x2, 0.01);  // the radius
      EXPECT_EQ(circles[i].color, c.marks[i].color);
    }
  }
}

TEST(SelectionDeltaQ, CurveAxisAndExtremes) {
  // A recessive lethal: delta q = -q^2 / (1 + q), lowest at the last q of the 1/2000
  // steps, which the accumulated sum puts just below 1.
  RecordingPicture pic(delta_scale);
  plot_delta_q(pic, 1, 1, 0, ',');
  const auto points = pic.ops_of(Kind::Point);
  ASSERT_EQ(points.size(), 10001u);
  EXPECT_EQ(points.front().y1, 0.35);
  // At q = 0.5, delta q is -0.25/1.5. It is drawn at 0.35 minus delta, so negative changes lie
  // lower.
  EXPECT_NEAR(points[5000].y1, 0.35 + 0.25 / 1.5, 1e-9);
  const auto lines = pic.ops_of(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].y1, 0.35);
  EXPECT_EQ(lines[0].x2, 1);
  const auto texts = pic.ops_of(Kind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "q");
  EXPECT_EQ(texts[1].text, "0,");
  EXPECT_NEAR(texts[1].y1, 0.34, 1e-12);
  EXPECT_EQ(texts[2].text, "-0,5");
  EXPECT_NEAR(texts[2].y1, 0.35 + 0.5 - 0.01, 1e-9);

  // W1 = 0 leaves q = 0 undefined: that point is left out, nothing else.
  pic.forget();
  plot_delta_q(pic, 0, 1, 1);
  const auto undefined_start = pic.ops_of(Kind::Point);
  ASSERT_EQ(undefined_start.size(), 10000u);
  for (const auto& op : undefined_start) ASSERT_TRUE(std::isfinite(op.y1));
}

}  // namespace
}  // namespace zelkor::selection
