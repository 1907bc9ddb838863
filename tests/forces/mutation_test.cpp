/*
 * Checks the mutation model: mutation_ok validates the input, fills Mutation::mut_p with the
 * frequency of A per generation and draws axes and a red curve into a RecordingPicture, while
 * MutationWindowValues carries the previous count and rates from one Ok to the next. The tests
 * follow the closed form p(t) = p^ + (p0 - p^)(1-u-v)^t, the order in which input checks refuse,
 * when a changed count clears the screen, and how a float count is split into array length and
 * generations run. They also cover the equilibrium bar chart and the text file compared byte for
 * byte with a golden copy.
 */
#include "forces/mutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/recording_picture.h"
#include "support/golden.h"

namespace zelkor::mutation {
namespace {

using Kind = RecordingPicture::Kind;
using forces::MessageKind;
using forces::OkMessage;

// Packs frequency, the two mutation rates and the typed generation count, kept as float, into a
// MutationInput.
MutationInput input(double p, double u, double v, float generations) { return {p, u, v, generations}; }

// Lines of one colour, in drawing order.
std::vector<RecordingPicture::Op> lines_in(const RecordingPicture& pic, Rgb color) {
  std::vector<RecordingPicture::Op> out;
  for (const auto& op : pic.ops_of(Kind::Line))
    if (op.color == color) out.push_back(op);
  return out;
}

TEST(MutationRun, FollowsTheClosedFormTowardsTheEquilibrium) {
  // p(t) = p^ + (p0 - p^) (1 - u - v)^t with p^ = v / (u + v).
  struct Case {
    double p0, u, v;
    int n;
  } cases[] = {
      {1, 0.1, 0.3, 100},    // tends to 0.75
      {0.2, 0.01, 0.002, 37},
      {0.9, 0.6, 0.7, 9},    // u + v above 1: overshoots and alternates
      {0, 0, 1, 3},          // a -> A only: fixed at once
      {1, 1, 0, 3},          // A -> a only: lost at once
      {0.3, 0, 0.05, 200},
  };
  for (const Case& c : cases) {
    Mutation s;
    MutationWindowValues w;
    RecordingPicture pic(mutation_scale);
    const MutationOk ok = mutation_ok(pic, s, w, input(c.p0, c.u, c.v, float(c.n)));
    ASSERT_TRUE(ok.ran);
    // mut_p holds the start value plus one entry per generation.
    ASSERT_EQ(s.mut_p.size(), std::size_t(c.n) + 1);
    const double eq = c.v / (c.u + c.v);
    for (int t = 0; t <= c.n; ++t)
      EXPECT_NEAR(s.mut_p[t], eq + (c.p0 - eq) * std::pow(1 - c.u - c.v, t), 1e-12) << c.p0 << " " << c.u << " t=" << t;
    // The equilibrium chart is ready only when both rates are positive.
    EXPECT_EQ(ok.equilibrium_ready, c.u > 0 && c.v > 0);
  }
}

TEST(MutationRun, WithoutMutationEveryGenerationKeepsTheStart) {
  Mutation s;
  MutationWindowValues w;
  RecordingPicture pic(mutation_scale);
  ASSERT_TRUE(mutation_ok(pic, s, w, input(0.5, 0, 0, 100)).ran);
  // With u = v = 0 the factor 1-u-v is one, so every entry stays exactly 0.5 and each red step is
  // flat at y = 0.5.
  for (double p : s.mut_p) EXPECT_EQ(p, 0.5);
  EXPECT_EQ(final_p(s), 0.5);
  for (const auto& l : lines_in(pic, colors::red)) {
    EXPECT_DOUBLE_EQ(l.y1, 0.5);
    EXPECT_DOUBLE_EQ(l.y2, 0.5);
  }
}

// Checks run on p, then the A -> a rate, then the a -> A rate, each against [0, 1] inclusive, and
// only the first failure is reported, so -0.01 with bad rates still names the p box. Input that
// passes returns none with an empty message.
TEST(MutationCheck, FirstFailingRangeTestNamesItsBox) {
  struct Case {
    double p, u, v;
    MutationBox box;
    const char* message;
  } cases[] = {
      {1.5, 0.1, 0.1, MutationBox::p, "Frequency value incorrect"},
      {-0.01, 2, -1, MutationBox::p, "Frequency value incorrect"},
      {0.5, 2, 0.1, MutationBox::rate_m, "Mutation rate incorrect"},
      {0.5, -1e-9, 2, MutationBox::rate_m, "Mutation rate incorrect"},
      {0.5, 0.1, -0.1, MutationBox::rate_v, "Mutation rate incorrect"},
      {0.5, 1, 1.0000001, MutationBox::rate_v, "Mutation rate incorrect"},
      {0, 0, 0, MutationBox::none, ""},
      {1, 1, 1, MutationBox::none, ""},
  };
  for (const Case& c : cases) {
    std::string message = "unset";
    EXPECT_EQ(check_mutation_input(c.p, c.u, c.v, &message), c.box) << c.p << " " << c.u << " " << c.v;
    EXPECT_EQ(message, c.message);
  }
}

TEST(MutationOk, RefusedInputKeepsTheAxesButLeavesNoRun) {
  Mutation s;
  MutationWindowValues w;
  RecordingPicture pic(mutation_scale);
  ASSERT_TRUE(mutation_ok(pic, s, w, input(1, 0.1, 0.3, 100)).ran);
  const std::vector<double> last = s.mut_p;
  pic.forget();

  const MutationOk bad = mutation_ok(pic, s, w, input(1.5, 0.2, 0.2, 100));
  EXPECT_FALSE(bad.ran);
  // The refusal reports one message and names the single box to empty.
  EXPECT_EQ(bad.messages, (std::vector<OkMessage>{{MessageKind::refusal, "Frequency value incorrect"}}));
  EXPECT_EQ(bad.emptied, std::vector<MutationBox>{MutationBox::p});
  // Both run flags drop, yet the previous curve in mut_p and the stored rate 0.1 survive; the
  // refused 0.2 is not kept.
  EXPECT_FALSE(s.mut_ever_run);
  EXPECT_FALSE(s.mut_input_ok);
  EXPECT_EQ(s.mut_p, last);
  EXPECT_EQ(w.mut_rate_m, 0.1);
  // The picture still gets the 25 black axis lines, but no texts and no curve.
  EXPECT_EQ(pic.ops_of(Kind::Line).size(), 2u + 22u + 1u);  // the axes only
  EXPECT_TRUE(pic.ops_of(Kind::Text).empty());
}

TEST(MutationOk, ChangedCountClearsWithANoticeAndTheFirstOkOfAnOpeningDoesNot) {
  const OkMessage notice{MessageKind::notice,
                         "Number of generations different from previous run. Screen will be cleared before new plot"};
  Mutation s;
  MutationWindowValues w;
  RecordingPicture pic(mutation_scale);
  // The first Ok has no previous count to compare, and a second Ok with the same 100 generations
  // adds another 100 red steps without clearing.
  EXPECT_TRUE(mutation_ok(pic, s, w, input(1, 0.1, 0.3, 100)).messages.empty());
  EXPECT_TRUE(mutation_ok(pic, s, w, input(0.2, 0.1, 0.3, 100)).messages.empty());
  EXPECT_TRUE(pic.ops_of(Kind::Clear).empty());  // same count: curves accumulate
  EXPECT_EQ(lines_in(pic, colors::red).size(), 200u);

  pic.forget();
  // Changing the count to 50 reports the notice, clears the picture before drawing anything else
  // and stores 50 as prev_generations.
  const MutationOk changed = mutation_ok(pic, s, w, input(1, 0.1, 0.3, 50));
  EXPECT_EQ(changed.messages, std::vector<OkMessage>{notice});
  ASSERT_FALSE(pic.ops().empty());
  EXPECT_EQ(pic.ops().front().kind, Kind::Clear);
  EXPECT_EQ(lines_in(pic, colors::red).size(), 50u);
  EXPECT_EQ(w.prev_generations, 50);

  // A refused Ok clears the run flag, so the next Ok starts like the first.
  mutation_ok(pic, s, w, input(0.5, 3, 0, 50));
  // After that refusal, 20 generations against the stored 50 brings no notice.
  EXPECT_TRUE(mutation_ok(pic, s, w, input(0.5, 0.1, 0, 20)).messages.empty());

  // A new opening starts with its values at zero and the run flag cleared.
  MutationWindowValues reopened;
  s.mut_ever_run = false;
  EXPECT_TRUE(mutation_ok(pic, s, reopened, input(0.5, 0.1, 0, 70)).messages.empty());
}

// The count is kept as read: the array runs to n rounded (half to even), the
// generations to the whole part of n.
TEST(MutationOk, GenerationCountIsKeptAsReadAndRefusedOutsideItsRange) {
  // 2.6 rounds to 3, giving four values, yet only 2 generations run; 10.4 keeps 11 values and runs
  // 10. -0.4 is accepted as zero, while -0.6, 32768 and 1e30 are refused.
  struct Case {
    float typed;
    bool ran;
    std::size_t values;  // elements 0 .. N
    std::size_t run;     // generations computed and drawn
  } cases[] = {
      {0, true, 1, 0},         {2.5f, true, 3, 2},       {2.6f, true, 4, 2},      {3.5f, true, 5, 3},
      {10.4f, true, 11, 10},   {10.6f, true, 12, 10},    {0.6f, true, 2, 0},      {32767, true, 32768, 32767},
      {-0.4f, true, 1, 0},     {-0.6f, false, 0, 0},     {-5, false, 0, 0},       {32768, false, 0, 0},
      {1e30f, false, 0, 0},
  };
  for (const Case& c : cases) {
    Mutation s;
    // A previous one-value run with its flag set and prev_generations 7, so a refusal can be seen
    // to leave all three untouched.
    s.mut_p = {0.25};
    s.mut_ever_run = true;
    MutationWindowValues w;
    w.prev_generations = 7;
    RecordingPicture pic(mutation_scale);
    const MutationOk ok = mutation_ok(pic, s, w, input(0.4, 0.1, 0.1, c.typed));
    EXPECT_EQ(ok.ran, c.ran) << c.typed;
    if (c.ran) {
      EXPECT_EQ(s.mut_p.size(), c.values) << c.typed;
      // mut_generations keeps the float exactly as typed.
      EXPECT_EQ(s.mut_generations, c.typed);
      EXPECT_EQ(last_generation(s), c.run) << c.typed;
      EXPECT_EQ(lines_in(pic, colors::red).size(), c.run) << c.typed;
      // Entries past the last generation run stay zero, and final_p reads that last run generation
      // rather than the last array entry.
      for (std::size_t i = c.run + 1; i < c.values; ++i) EXPECT_EQ(s.mut_p[i], 0) << c.typed;
      EXPECT_EQ(final_p(s), s.mut_p[c.run]) << c.typed;
    } else {
      // Nothing of the last run changes and nothing is drawn.
      EXPECT_EQ(ok.messages, (std::vector<OkMessage>{{MessageKind::refusal, "Number of generations incorrect"}}));
      EXPECT_EQ(ok.emptied, std::vector<MutationBox>{MutationBox::generations});
      EXPECT_EQ(s.mut_p, std::vector<double>{0.25});
      EXPECT_TRUE(s.mut_ever_run);
      EXPECT_EQ(w.prev_generations, 7);
      // Unlike a refused frequency, a refused count draws nothing, not even the axes.
      EXPECT_TRUE(pic.ops().empty());
    }
  }
}

TEST(MutationOk, ZeroGenerationsShowsTheStartAndDrawsNoCurve) {
  Mutation s;
  MutationWindowValues w;
  RecordingPicture pic(mutation_scale);
  ASSERT_TRUE(mutation_ok(pic, s, w, input(0.3, 0.1, 0.2, 0)).ran);
  EXPECT_EQ(final_p(s), 0.3);
  // With n = 0 no drawing op may carry an infinite or NaN coordinate, and no red step is drawn.
  for (const auto& op : pic.ops()) {
    EXPECT_TRUE(std::isfinite(op.x1) && std::isfinite(op.x2) && std::isfinite(op.y1) && std::isfinite(op.y2));
  }
  EXPECT_TRUE(lines_in(pic, colors::red).empty());
}

TEST(MutationPicture, AxesTicksTextsAndCurveSteps) {
  Mutation s;
  MutationWindowValues w;
  RecordingPicture pic(mutation_scale);
  ASSERT_TRUE(mutation_ok(pic, s, w, input(1, 0.1, 0.3, 3)).ran);
  const auto black = lines_in(pic, colors::black);
  // Black lines are two axes, then eleven left and bottom tick pairs at 0.1 steps starting from x
  // = -0.01 and y = 1.01, then one last line reaching y = 1.02.
  ASSERT_EQ(black.size(), 25u);
  EXPECT_EQ(black[0].x2, 0);
  EXPECT_EQ(black[0].y2, 1);
  EXPECT_EQ(black[1].x2, 1.001);
  for (int k = 0; k < 11; ++k) {
    const auto& left = black[2 + 2 * k];
    const auto& bottom = black[3 + 2 * k];
    EXPECT_NEAR(left.y1, 0.1 * k, 1e-12);
    EXPECT_EQ(left.x1, -0.01);
    EXPECT_NEAR(bottom.x1, 0.1 * k, 1e-12);
    EXPECT_EQ(bottom.y1, 1.01);
  }
  EXPECT_EQ(black[24].y2, 1.02);

  std::vector<std::string> texts;
  for (const auto& t : pic.ops_of(Kind::Text)) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"p", "Generations", "1", "0"}));

  // x and 1/n are single precision, accumulated.
  const auto red = lines_in(pic, colors::red);
  ASSERT_EQ(red.size(), 3u);
  // For p0 = 1, u = 0.1, v = 0.3: p^ = 0.75 and 1-u-v = 0.6, so p is 1, 0.9, 0.84, 0.804. Curves
  // are drawn at y = 1 - p, and x repeats the float additions of 1/3 so positions compare exactly.
  const float step = 1.0f / 3.0f;
  float x = 0;
  const double p[] = {1, 0.9, 0.84, 0.804};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(red[i].x1, double(x));
    EXPECT_EQ(red[i].x2, double(float(x + step)));
    EXPECT_NEAR(red[i].y1, 1 - p[i], 1e-12);
    EXPECT_NEAR(red[i].y2, 1 - p[i + 1], 1e-12);
    x = x + step;
  }
}

// The larger rate is scaled to length one: for u = 0.1, v = 0.3 the red bar rises 1/3, rounded to
// float, above the axis at h = 1.1 and the blue bar falls 1 below it; two zero rates give zero
// bars.
TEST(MutationEquilibrium, BarsScaleTheLargerRateToOne) {
  struct Case {
    double u, v;
    double e, d;  // red bar up at q = 0, blue bar down at q = 1
    const char* u_text;
    const char* v_text;
  } cases[] = {
      {0.1, 0.3, double(float(0.1 / 0.3)), 1, "1e-1", "3e-1"},
      {0.3, 0.1, 1, double(float(0.1 / 0.3)), "3e-1", "1e-1"},
      {1e-5, 4e-5, 0.25, 1, "1e-5", "4e-5"},
      {0.2, 0.2, 1, 1, "2e-1", "2e-1"},
      {0, 0, 0, 0, "0e+0", "0e+0"},
      {0, 0.5, 0, 1, "0e+0", "5e-1"},
  };
  const double h = 1.1;
  for (const Case& c : cases) {
    RecordingPicture pic(delta_scale);
    draw_mutation_equilibrium(pic, c.u, c.v);
    const auto lines = pic.ops_of(Kind::Line);
    // Four lines: the q axis, the red bar at x = 0, the blue bar at x = 1, and the delta q line
    // joining the two bar ends.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x1, 0);
    EXPECT_EQ(lines[0].x2, 1);
    EXPECT_DOUBLE_EQ(lines[0].y1, h);
    EXPECT_EQ(lines[1].color, colors::red);
    EXPECT_DOUBLE_EQ(lines[1].y2, h - c.e) << c.u << " " << c.v;
    EXPECT_EQ(lines[2].color, colors::blue);
    EXPECT_EQ(lines[2].x1, 1);
    EXPECT_DOUBLE_EQ(lines[2].y2, h + c.d);
    EXPECT_DOUBLE_EQ(lines[3].y1, h - c.e);
    EXPECT_DOUBLE_EQ(lines[3].y2, h + c.d);
    if (c.u + c.v > 0) {
      // The delta q line crosses the axis at the equilibrium q = u / (u + v).
      const double crossing = c.e / (c.e + c.d);
      EXPECT_NEAR(crossing, c.u / (c.u + c.v), 1e-6);
    }
    const auto texts = pic.ops_of(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "q");
    // Rate labels use a one-digit mantissa with an exponent and sit halfway along their bars.
    EXPECT_EQ(texts[1].text, c.u_text);
    EXPECT_DOUBLE_EQ(texts[1].y1, h - c.e / 2);
    EXPECT_EQ(texts[2].text, c.v_text);
    EXPECT_DOUBLE_EQ(texts[2].y1, h + c.d / 2);
  }
}

// 2.4 and 2.6 run generations 1 and 2 as 2 does; the heading keeps the count as read.
TEST(MutationFile, TwoGenerationRunsByteForByte) {
  // The golden file is the run with p = 1, u = 0.1, v = 0.3 over two generations; only its heading
  // line is rewritten for each case.
  const std::string golden = test::golden("mutation_p1_u01_v03_g2.txt");
  const std::string heading = "Number of generations :  2 \r\n";
  const struct {
    float generations;
    const char* count;
  } cases[] = {{2, "2"}, {2.4f, "2.4"}, {2.6f, "2.6"}};
  for (const auto& c : cases) {
    Mutation s;
    MutationWindowValues w;
    RecordingPicture pic(mutation_scale);
    ASSERT_TRUE(mutation_ok(pic, s, w, input(1, 0.1, 0.3, c.generations)).ran);
    PrintZoneLayout out;
    write_mutation_file(out, s, w.mut_rate_m, w.mut_rate_v);
    std::string want = golden;
    // The heading prints the count as typed, 2.4 or 2.6, while the rest must match the
    // two-generation golden byte for byte.
    want.replace(want.find(heading), heading.size(), "Number of generations :  " + std::string(c.count) + " \r\n");
    EXPECT_EQ(out.bytes(), want) << c.count;

    // With a comma separator 0.1 prints as ,1 and generation 2 shows p = 0.84 as 0,84000000.
    PrintZoneLayout comma(',');
    write_mutation_file(comma, s, w.mut_rate_m, w.mut_rate_v);
    EXPECT_NE(comma.bytes().find("Mutation rate (A -> a) =  ,1 \r\n"), std::string::npos);
    EXPECT_NE(comma.bytes().find(" 2            0,84000000    \r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace zelkor::mutation
