/*
 * Checks the run that follows D over generations as it shrinks by a factor of 1 - r each step. A
 * Bench holds the picture, the state kept between runs, the first nonzero D0 and a seeded random
 * source, and it collects every message. Each run checks its boxes and may clear the graph when
 * the generations or the sign of D0 differ from earlier runs. It then fills magd_d and draws
 * either a line curve or points with an r label. Axes, curve colours and the printed table are
 * checked on their own.
 */
#include "basics/magnitude_d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/recording_picture.h"
#include "support/golden.h"

namespace zelkor::linkage {
namespace {

using Kind = RecordingPicture::Kind;
using Op = RecordingPicture::Op;

struct Bench {
  RecordingPicture pic{magd_scale};
  MagDState state;
  double first_d0 = 0;
  UniformSource random{1};
  std::vector<std::string> said;
  // Runs with the Bench's shared state and records each message the run passes back.
  MagDRun ok(double r, double d0, double g, bool link = true) {
    return run_magnitude_d(pic, state, first_d0, {r, d0, g, link}, random,
                           [this](std::string_view m) { said.emplace_back(m); });
  }
  // Curve drawing is told apart from the black axes and text by its colour.
  std::vector<Op> colored(Kind kind) const {
    std::vector<Op> out;
    for (const Op& op : pic.ops_of(kind))
      if (!(op.color == colors::black)) out.push_back(op);
    return out;
  }
  size_t clears() const { return pic.ops_of(Kind::Clear).size(); }
};

const std::string generations_message =
    "Number of generations is different from previous run. The graph will be cleared before a new run is plot";
const std::string negative_message = "New value of D has is negative. The window will be cleared.";
const std::string positive_message = "New value of D has is positive. The window will be cleared.";

TEST(MagnitudeD, DecaysByOneMinusRAndKeepsTenSpareValues) {
  Bench b;
  ASSERT_TRUE(b.ok(0.5, 0.25, 3).ran);
  // For r = 0.5, D0 = 0.25 and g = 3, each step halves D. D(0) to D(4) fill the first five
  // entries; the vector holds g + 11 = 14 values, the rest 0.
  EXPECT_EQ(b.state.magd_d, (std::vector<double>{0.25, 0.125, 0.0625, 0.03125, 0.015625, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(b.state.magd_prev_generations, 3);
}

TEST(MagnitudeD, LinkedCurveStartsAtTheFirstComputedValue) {
  Bench b;
  b.random.seed(7);
  b.ok(0.5, 0.25, 100);
  const auto lines = b.colored(Kind::Line);
  // With g = 100, segment x runs over i / g, so the first starts at 0 with D(1) = 0.125 and the
  // last ends at 1.
  ASSERT_EQ(lines.size(), 100u);  // i = 1 .. 100
  EXPECT_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].y1, 0.125);
  EXPECT_DOUBLE_EQ(lines[0].x2, 0.01);
  EXPECT_DOUBLE_EQ(lines.back().x2, 1);
  for (const auto& l : lines) EXPECT_EQ(l.color, lines[0].color);
  // The label sits past the curve's end, lowered into the graph.
  const auto texts = b.colored(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "r = 0.5");
  EXPECT_DOUBLE_EQ(texts[0].x1, 1.01);
  EXPECT_EQ(texts[0].y1, 0.245);
  EXPECT_EQ(texts[0].color, lines[0].color);
  EXPECT_EQ(b.pic.fore_color(), colors::black);
}

TEST(MagnitudeD, PointsAndLabelPlaceOnEitherGraph) {
  struct Case {
    const char* name;
    double r, d0;
    double first_y, label_y;  // the first point, and the label (NaN: no label)
  };
  const double none = std::nan("");
  // In these cases a D of 0 or more sits at y = 0.25 - D and a negative D at y = -D, with the
  // label at x = (g + 1) / g = 1.25. For r = 0.1 and D0 = -0.2, the first point is D(1) = -0.18,
  // and the label follows D(5) = -0.2 * 0.9^5.
  const Case cases[] = {
      {"constant", 0, 0.1, 0.15, 0.15},
      {"constant near the axis", 0, 0.005, 0.245, 0.245},
      {"negative", 0.1, -0.2, 0.18, 0.2 * 0.9 * 0.9 * 0.9 * 0.9 * 0.9},
      {"negative near the axis", 0, -0.005, 0.005, 0.001},
      {"zero", 0.2, 0, 0.25, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.random.seed(3);
    b.ok(c.r, c.d0, 4, false);
    std::vector<Op> points = b.pic.ops_of(Kind::Point);
    ASSERT_EQ(points.size(), 5u);  // i = 0 .. g, the value D(i + 1) at i / g
    EXPECT_EQ(points[0].x1, 0);
    EXPECT_DOUBLE_EQ(points[0].y1, c.first_y);
    EXPECT_EQ(points[0].width, 1);
    std::vector<Op> labels;
    for (const Op& t : b.pic.ops_of(Kind::Text))
      if (t.text.rfind("r = ", 0) == 0) labels.push_back(t);
    if (std::isnan(c.label_y)) {
      EXPECT_TRUE(labels.empty());
    } else {
      ASSERT_EQ(labels.size(), 1u);
      EXPECT_DOUBLE_EQ(labels[0].x1, 1.25);
      EXPECT_NEAR(labels[0].y1, c.label_y, 1e-15);
    }
  }
}

std::vector<std::string> texts_of(const RecordingPicture& pic) {
  std::vector<std::string> out;
  for (const auto& t : pic.ops_of(Kind::Text)) out.push_back(t.text);
  return out;
}

TEST(MagnitudeDAxes, PositiveAndNegativeGraphs) {
  RecordingPicture pos(magd_scale), neg(magd_scale);
  draw_d_axes_positive(pos, 100);
  draw_d_axes_negative(neg, 100);
  for (RecordingPicture* pic : {&pos, &neg}) {
    // two axes, eleven generation ticks, six D ticks
    EXPECT_EQ(pic->ops_of(Kind::Line).size(), 19u);
  }
  EXPECT_EQ(texts_of(pos), (std::vector<std::string>{" 100 ", "Generations", "D", ".25", "0"}));
  EXPECT_EQ(texts_of(neg), (std::vector<std::string>{" 100 ", "Generations", "D", "0", "-0.25"}));
  const auto p = pos.ops_of(Kind::Line), n = neg.ops_of(Kind::Line);
  // The positive graph draws its generation axis at y = 0.25, where D is 0, and the negative graph
  // at y = 0; ticks reach 0.002 past it.
  EXPECT_EQ(p[1].y1, 0.25);
  EXPECT_EQ(p[1].x2, 1);
  EXPECT_EQ(n[1].y1, 0);
  EXPECT_DOUBLE_EQ(p[12].y2, 0.252);  // the last generation tick
  EXPECT_DOUBLE_EQ(n[12].y2, -0.002);
  EXPECT_NEAR(p[18].y1, 0.25, 1e-12);  // the last D tick
}

TEST(MagnitudeD, ClearsForOtherGenerationsAndForTheOtherSignOfTheFirstD) {
  Bench b;
  // first_d0 keeps the first nonzero D0, 0.1, so both later negative runs clear with the same
  // message. The 50-generation run is cleared for that alone, as 0.2 has the same sign.
  b.ok(0.1, 0.1, 100);
  EXPECT_EQ(b.first_d0, 0.1);
  b.ok(0.1, -0.1, 100);
  b.ok(0.1, -0.2, 100);
  EXPECT_EQ(b.said, (std::vector<std::string>{negative_message, negative_message}));
  EXPECT_EQ(b.clears(), 2u);
  b.said.clear();
  b.ok(0.1, 0.2, 50);
  EXPECT_EQ(b.said, (std::vector<std::string>{generations_message}));
  EXPECT_EQ(b.first_d0, 0.1);

  Bench n;
  n.ok(0.1, 0, 10);  // D0 = 0 sets no first D
  EXPECT_EQ(n.first_d0, 0);
  // The first nonzero D0 here is -0.1, so only the later positive run clears.
  n.ok(0.1, -0.1, 10);
  n.ok(0.1, 0.1, 10);
  EXPECT_EQ(n.said, (std::vector<std::string>{positive_message}));
}

TEST(MagnitudeD, RefusesBadInputBeforeClearing) {
  struct Case {
    const char* name;
    double r, d0, g;
    MagDBox box;
    const char* message;
  };
  const Case cases[] = {
      {"D too large", 0.1, 0.26, 100, MagDBox::d, "Value should be -0.25 <= D <= 0.25"},
      {"D too small", 0.1, -0.2501, 100, MagDBox::d, "Value should be -0.25 <= D <= 0.25"},
      {"rate too large", 0.51, 0.1, 100, MagDBox::r, "Recombination rate should be smaller than 0.5. Please restart."},
      {"rate negative", -0.1, 0.1, 100, MagDBox::r, "Recombination rate should not be negative. Please restart."},
      {"no generations", 0.1, 0.1, 0, MagDBox::generations,
       "Number of generations should be between 1 and 10000. Please restart."},
      {"half a generation", 0.1, 0.1, 0.5, MagDBox::generations,
       "Number of generations should be between 1 and 10000. Please restart."},
      {"too many generations", 0.1, 0.1, 10001, MagDBox::generations,
       "Number of generations should be between 1 and 10000. Please restart."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // A 30-generation run sets the state first. Each bad box then stops the run before any
    // drawing, leaving 30 generations and 30 + 11 = 41 values.
    b.ok(0.2, 0.1, 30);
    b.said.clear();
    b.pic.forget();
    const MagDRun run = b.ok(c.r, c.d0, c.g);
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(run.rejected, c.box);
    EXPECT_EQ(b.said, std::vector<std::string>{c.message});
    EXPECT_TRUE(b.pic.ops().empty());
    EXPECT_EQ(b.state.magd_prev_generations, 30);
    EXPECT_EQ(b.state.magd_d.size(), 41u);
  }
  // D0 at either end of its range, with 10000 generations, is accepted.
  for (double d0 : {0.25, -0.25}) {
    Bench edge;
    EXPECT_TRUE(edge.ok(0.5, d0, 10000).ran);
  }
}

TEST(MagnitudeD, CurveColorsAreRoundedComponents) {
  // Two sources with one seed give the same draws, so each colour component is one of three
  // successive draws times 255, rounded to nearest.
  UniformSource fixed(11), copy(11);
  const Rgb c = random_curve_color(fixed);
  const float u[] = {copy.next(), copy.next(), copy.next()};
  EXPECT_EQ(c.r, static_cast<int>(std::nearbyint(255.0f * u[0])));
  EXPECT_EQ(c.g, static_cast<int>(std::nearbyint(255.0f * u[1])));
  EXPECT_EQ(c.b, static_cast<int>(std::nearbyint(255.0f * u[2])));
}

TEST(MagnitudeDReport, FollowsTheBoxesAndStopsAtTheArrayEnd) {
  Bench b;
  b.ok(0.5, 0.25, 3);
  PrintZoneLayout out;
  write_magd_report(out, 0.5, 0.25, 5, b.state.magd_d);
  EXPECT_EQ(out.bytes(), test::golden("magd_r05_d025_g3_box5.txt"));

  PrintZoneLayout beyond, none;
  // The table stops at the last of the 14 stored values however many generations are asked for,
  // and a negative count prints only the header.
  write_magd_report(beyond, 0.5, 0.25, 1e9, b.state.magd_d);
  EXPECT_NE(beyond.bytes().find("\r\n 13           0.\r\n\r\n"), std::string::npos);
  EXPECT_EQ(beyond.bytes().find(" 14 "), std::string::npos);
  write_magd_report(none, 0.5, 0.25, -4, b.state.magd_d);
  EXPECT_EQ(none.bytes().substr(none.bytes().size() - 19), "Gen           D\r\n\r\n");
}

}  // namespace
}  // namespace zelkor::linkage
