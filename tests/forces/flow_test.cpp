/*
 * Tests the two-population migration run started by flow_ok. Each test builds a fresh Flow state,
 * a previous generation count and a RecordingPicture on flow_scale, then calls flow_ok with a
 * FlowInput. It then inspects three things: the returned FlowOk (ran, messages, emptied boxes),
 * the stored trajectories flow_p1 and flow_p2, and the recorded drawing operations. The previous
 * count is passed by reference and shared between calls, and it decides whether a screen clear and
 * a notice come before the next plot. flow_values is checked on its own against Hardy-Weinberg
 * proportions, and write_flow_file is compared byte for byte with a golden file under both decimal
 * points.
 */
#include "forces/flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/recording_picture.h"
#include "support/golden.h"

namespace zelkor::flow {
namespace {

using Kind = RecordingPicture::Kind;
using forces::MessageKind;
using forces::OkMessage;

// Packs the boxes in the order p1, p2, m1, m2, generations. The count stays a float because
// flow_ok range-checks it, so values such as -1, 32768 or 1e20 can be typed in.
FlowInput input(double p1, double p2, double m1, double m2, float generations) {
  return {p1, p2, m1, m2, generations};
}

// Keeps only the Line operations of one colour, in drawing order, so that one population's curve
// can be counted and indexed apart from the black axes and the other curve.
std::vector<RecordingPicture::Op> lines_in(const RecordingPicture& pic, Rgb color) {
  std::vector<RecordingPicture::Op> out;
  for (const auto& op : pic.ops_of(Kind::Line))
    if (op.color == color) out.push_back(op);
  return out;
}

TEST(FlowRun, KeepsTheWeightedMeanAndShrinksTheDifference) {
  // Written from the migration model: m1 p1 + m2 p2 stays, p1 - p2 shrinks by
  // (1 - m1 - m2) a generation.
  struct Case {
    double p1, p2, m1, m2;
    int n;
  } cases[] = {
      {1, 0, 0.1, 0.1, 100}, {0.9, 0.2, 0.3, 0.05, 40}, {0.1, 0.7, 0.8, 0.9, 15},
      {0.4, 0.6, 0, 0.5, 10}, {0.4, 0.6, 1, 0, 10},      {0.25, 0.75, 0, 0, 30},
  };
  // The cases cover a small and a large total rate, a total above 1 (0.8 + 0.9 gives a factor of
  // -0.7, so the difference changes sign each generation), a single zero rate, a total of exactly
  // 1 (the difference is gone after one generation) and no migration at all.
  for (const Case& c : cases) {
    Flow s;
    std::int16_t prev = 0;
    RecordingPicture pic(flow_scale);
    ASSERT_TRUE(flow_ok(pic, s, prev, input(c.p1, c.p2, c.m1, c.m2, float(c.n))).ran);
    // The trajectory holds generation 0 plus one entry per generation, so a run of n generations
    // stores n + 1 values.
    ASSERT_EQ(s.flow_p1.size(), std::size_t(c.n) + 1);
    const double mass = c.m1 + c.m2;
    for (int t = 0; t <= c.n; ++t) {
      const double diff = (c.p1 - c.p2) * std::pow(1 - mass, t);
      const double p1 = s.flow_p1[t], p2 = s.flow_p2[t];
      EXPECT_NEAR(p1 - p2, diff, 1e-12) << "t=" << t;
      // With both rates at zero the weighted mean is 0 on both sides and proves nothing, so the
      // frequencies must instead stay exactly at their start values.
      if (mass > 0) {
        EXPECT_NEAR(c.m1 * p1 + c.m2 * p2, c.m1 * c.p1 + c.m2 * c.p2, 1e-12) << "t=" << t;
      } else {
        EXPECT_EQ(p1, c.p1);
        EXPECT_EQ(p2, c.p2);
      }
    }
  }
}

TEST(FlowRun, SymmetricExchangeMeetsHalfWayWithHardyWeinbergValues) {
  Flow s;
  std::int16_t prev = 0;
  RecordingPicture pic(flow_scale);
  // The weighted mean here is 0.1 / 0.2 = 0.5, and the difference after 100 generations is
  // 0.8^100, about 2e-10, which fits inside the 1e-9 tolerance around one half.
  ASSERT_TRUE(flow_ok(pic, s, prev, input(1, 0, 0.1, 0.1, 100)).ran);
  for (double p : {s.flow_p1.back(), s.flow_p2.back()}) {
    const FlowValues v = flow_values(p);
    EXPECT_NEAR(v.p, 0.5, 1e-9);
    EXPECT_NEAR(v.p_squared, 0.25, 1e-9);
    EXPECT_NEAR(v.two_pq, 0.5, 1e-9);
    EXPECT_NEAR(v.q_squared, 0.25, 1e-9);
  }
  struct Case {
    double p, p2, two_pq, q2;
  } values[] = {{0, 0, 0, 1}, {1, 1, 0, 0}, {0.3, 0.09, 0.42, 0.49}, {0.8, 0.64, 0.32, 0.04}};
  // Each case is traced by hand: for p = 0.3, q = 0.7, so p² = 0.09, 2pq = 0.42 and q² = 0.49, and
  // these sum to 1.
  for (const Case& c : values) {
    const FlowValues v = flow_values(c.p);
    EXPECT_NEAR(v.p_squared, c.p2, 1e-15);
    EXPECT_NEAR(v.two_pq, c.two_pq, 1e-15);
    EXPECT_NEAR(v.q_squared, c.q2, 1e-15);
    EXPECT_NEAR(v.p_squared + v.two_pq + v.q_squared, 1, 1e-15);
  }
}

TEST(FlowCheck, EveryFailingTestIsReportedInOrder) {
  const char* freq = "Gene frequency value incorrect";
  const char* rate = "Coefficient of replacement incorrect";
  struct Case {
    FlowInput in;
    std::vector<FlowBox> boxes;
    std::vector<const char*> texts;
  } cases[] = {
      {input(1.2, 0.5, 0.1, -1, 10), {FlowBox::p1, FlowBox::m2}, {freq, rate}},
      {input(-1, 2, 3, -4, 10), {FlowBox::p1, FlowBox::p2, FlowBox::m1, FlowBox::m2}, {freq, freq, rate, rate}},
      {input(0.5, 1.01, 0.1, 0.1, 10), {FlowBox::p2}, {freq}},
      {input(0.5, 0.5, 1.5, 0.1, 10), {FlowBox::m1}, {rate}},
      {input(0, 1, 0, 1, 10), {}, {}},
  };
  for (const Case& c : cases) {
    Flow s;
    std::int16_t prev = 0;
    RecordingPicture pic(flow_scale);
    const FlowOk ok = flow_ok(pic, s, prev, c.in);
    EXPECT_EQ(ok.emptied, c.boxes);
    std::vector<OkMessage> expected;
    for (const char* t : c.texts) expected.push_back({MessageKind::refusal, t});
    EXPECT_EQ(ok.messages, expected);
    EXPECT_EQ(ok.ran, c.boxes.empty());
    // A refused Ok must draw nothing and leave every state flag and trajectory as it was before
    // the call.
    if (!ok.ran) {
      EXPECT_TRUE(pic.ops().empty());  // nothing drawn or computed
      EXPECT_FALSE(s.flow_ever_run);
      EXPECT_FALSE(s.flow_input_ok);
      EXPECT_TRUE(s.flow_p1.empty());
    }
  }
}

TEST(FlowOk, CountChangeClearsWithANoticeExceptAfterARefusal) {
  const OkMessage notice{MessageKind::notice,
                         "Number of generations is different from previous run. Screen will be cleared before new plot."};
  Flow s;
  std::int16_t prev = 0;  // a new opening
  RecordingPicture pic(flow_scale);
  // Starting from a previous count of 0, the first run gives no notice. A second run with the same
  // count draws over the first without clearing, so the red lines add up to 2 × 100 segments.
  EXPECT_TRUE(flow_ok(pic, s, prev, input(1, 0, 0.1, 0.1, 100)).messages.empty());
  EXPECT_TRUE(flow_ok(pic, s, prev, input(0.5, 0.2, 0.1, 0.1, 100)).messages.empty());
  EXPECT_TRUE(pic.ops_of(Kind::Clear).empty());
  EXPECT_EQ(lines_in(pic, colors::red).size(), 200u);

  pic.forget();
  // Changing the count from 100 to 10 gives the notice, makes Clear the first recorded operation
  // and stores the new count in prev.
  EXPECT_EQ(flow_ok(pic, s, prev, input(1, 0, 0.1, 0.1, 10)).messages, std::vector<OkMessage>{notice});
  ASSERT_FALSE(pic.ops().empty());
  EXPECT_EQ(pic.ops().front().kind, Kind::Clear);
  EXPECT_EQ(prev, 10);

  // A refused Ok with another count neither clears nor moves the count...
  pic.forget();
  EXPECT_FALSE(flow_ok(pic, s, prev, input(2, 0, 0.1, 0.1, 30)).ran);
  EXPECT_EQ(prev, 10);
  // ... and the Ok after it takes its count from the box, without a notice.
  EXPECT_TRUE(flow_ok(pic, s, prev, input(1, 0, 0.1, 0.1, 30)).messages.empty());
  EXPECT_TRUE(pic.ops_of(Kind::Clear).empty());
  EXPECT_EQ(prev, 30);
}

TEST(FlowOk, GenerationCountOutsideItsRangeChangesNothing) {
  // Each value lies outside what an int16_t count can hold (-1, one past 32767, and a huge value).
  // All three must be refused and must leave the earlier trajectory, the run flag and prev = 40
  // untouched.
  for (float typed : {-1.0f, 32768.0f, 1e20f}) {
    Flow s;
    s.flow_p1 = {0.5};
    s.flow_p2 = {0.25};
    s.flow_ever_run = true;
    std::int16_t prev = 40;
    RecordingPicture pic(flow_scale);
    const FlowOk ok = flow_ok(pic, s, prev, input(0.5, 0.5, 0.1, 0.1, typed));
    EXPECT_FALSE(ok.ran);
    EXPECT_EQ(ok.messages, (std::vector<OkMessage>{{MessageKind::refusal, "Number of generations incorrect"}}));
    EXPECT_EQ(ok.emptied, std::vector<FlowBox>{FlowBox::generations});
    EXPECT_TRUE(s.flow_ever_run);
    EXPECT_EQ(s.flow_p1, std::vector<double>{0.5});
    EXPECT_EQ(prev, 40);
    EXPECT_TRUE(pic.ops().empty());
  }
}

TEST(FlowPicture, AxesStartPointsCurvesAndTexts) {
  Flow s;
  std::int16_t prev = 0;
  RecordingPicture pic(flow_scale);
  // Without migration the frequencies stay flat at 0.75 and 0.25. With 4 generations across an x
  // range of 1, each segment spans 1/4.
  ASSERT_TRUE(flow_ok(pic, s, prev, input(0.75, 0.25, 0, 0, 4)).ran);
  const auto black = lines_in(pic, colors::black);
  // 24 black lines: the two axes first, then 11 pairs of tick marks, one pair for each tenth from
  // 0 to 1.
  ASSERT_EQ(black.size(), 24u);
  EXPECT_EQ(black[1].x1, 0);
  EXPECT_EQ(black[1].y1, 1);
  EXPECT_EQ(black[1].x2, 1);
  for (int k = 0; k < 11; ++k) {
    EXPECT_NEAR(black[2 + 2 * k].y1, 0.1 * k, 1e-12);
    EXPECT_NEAR(black[3 + 2 * k].x1, 0.1 * (k + 1), 1e-12);  // 0.1 .. 1.1
  }
  const auto points = pic.ops_of(Kind::Point);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].color, colors::red);
  EXPECT_DOUBLE_EQ(points[0].y1, 0.25);
  EXPECT_EQ(points[1].color, colors::blue);
  EXPECT_DOUBLE_EQ(points[1].y1, 0.75);
  // The start points are drawn at width 2, and the picture's width is back at 1 afterwards, so the
  // curves that follow are thin.
  EXPECT_EQ(points[0].width, 2);
  EXPECT_EQ(pic.draw_width(), 1);

  // Red and blue in turn, flat without migration, x by 1/4.
  std::vector<Rgb> order;
  for (const auto& l : pic.ops_of(Kind::Line))
    if (!(l.color == colors::black)) order.push_back(l.color);
  ASSERT_EQ(order.size(), 8u);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 ? colors::blue : colors::red);
  const auto red = lines_in(pic, colors::red);
  EXPECT_EQ(red[3].x1, 0.75);
  EXPECT_EQ(red[3].x2, 1);
  // Red's fourth segment runs from 3/4 to 1. Every red segment ends at the same height as its
  // start point, 0.25.
  for (const auto& l : red) EXPECT_DOUBLE_EQ(l.y2, 0.25);

  std::vector<std::string> texts;
  for (const auto& t : pic.ops_of(Kind::Text)) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"p", "Generations"}));
}

TEST(FlowOk, ZeroGenerationsDrawsTheStartOnly) {
  Flow s;
  std::int16_t prev = 0;
  RecordingPicture pic(flow_scale);
  // A count of 0 is accepted: each trajectory holds only its start value, no curve segment is
  // drawn, and only the two start points appear.
  ASSERT_TRUE(flow_ok(pic, s, prev, input(0.6, 0.1, 0.2, 0.2, 0)).ran);
  EXPECT_EQ(s.flow_p1, std::vector<double>{0.6});
  EXPECT_EQ(s.flow_p2, std::vector<double>{0.1});
  EXPECT_TRUE(lines_in(pic, colors::red).empty());
  EXPECT_EQ(pic.ops_of(Kind::Point).size(), 2u);
}

TEST(FlowFile, TenGenerationRunByteForByte) {
  Flow s;
  std::int16_t prev = 0;
  RecordingPicture pic(flow_scale);
  // Worked check: m1 p1 + m2 p2 stays at 0.1, and p1 - p2 = 0.7^10 ≈ 0.0282475. This gives p2 =
  // (0.1 - 0.0028248) / 0.3 ≈ 0.323917 and p1 ≈ 0.352165, the values searched for below.
  ASSERT_TRUE(flow_ok(pic, s, prev, input(1, 0, 0.1, 0.2, 10)).ran);
  PrintZoneLayout out;
  write_flow_file(out, s);
  EXPECT_EQ(out.bytes(), test::golden("flow_p1_1_p2_0_m01_m02_g10.txt"));

  PrintZoneLayout comma(',');
  write_flow_file(comma, s);
  // With ',' as the decimal point, 0.1 is written as ",1" with no leading zero, and every line
  // ends in CR LF.
  EXPECT_NE(comma.bytes().find("(Pop 1 -> Pop 2) = ,1 \r\n"), std::string::npos);
  EXPECT_NE(comma.bytes().find(" 10           0,352165      0,323917\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zelkor::flow
