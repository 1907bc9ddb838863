/*
 * Tests the parabola diagram and the point decomposition by drawing into a RecordingPicture, which
 * keeps every drawing operation in order, and then checking the kinds, colours, coordinates and
 * texts of what was recorded. draw_parabola_diagram is checked on its own taller scale.
 * draw_point_decomposition is checked on anim_scale for clicks inside and outside the accepted
 * region. decompose_point is called directly for the two bottom corners. Text checks depend on the
 * drawing order p, h, d, r.
 */
#include "basics/parabola.h"

#include <gtest/gtest.h>

#include "common/recording_picture.h"

namespace zelkor {
namespace {

using Kind = RecordingPicture::Kind;

const UserScale anim_scale{-0.05, -0.05, 1.1, 1.123};

TEST(ParabolaDiagram, LinesColoursAndTexts) {
  RecordingPicture pic({-0.05, -0.05, 1.1, 1.45});
  draw_parabola_diagram(pic);
  const auto lines = pic.ops_of(Kind::Line);
  // The expected count is written as a sum of groups, 18 lines in all; the fourth to sixth
  // recorded lines are the red, green and blue ones checked below.
  ASSERT_EQ(lines.size(), 3u + 3 + 2 + 1 + 5 + 1 + 3);
  EXPECT_EQ(lines[3].color, colors::red);
  EXPECT_EQ(lines[4].color, colors::green);
  EXPECT_EQ(lines[5].color, colors::blue);
  EXPECT_DOUBLE_EQ(lines[4].x1, 0.18);
  EXPECT_DOUBLE_EQ(lines[5].x1, 0.82);
  std::string texts;
  for (const auto& t : pic.ops_of(Kind::Text)) texts += t.text + "|";
  // Joining the texts with "|" lets one comparison check both their content and the order they
  // were drawn in.
  EXPECT_EQ(texts, "d|h / 2|h / 2|r|p|q|");
}

struct Click {
  float x, y;
  bool accepted;
  const char* p_text;
  const char* h_text;
  const char* d_text;
  const char* r_text;
};

TEST(ParabolaDecomposition, ClicksInsideAndOutside) {
  // The expected values fit H = 1 - y, D = x - H/2 and R = 1 - x - H/2. For (0.1, 0.3): H = 0.7
  // and D = 0.1 - 0.35 < 0, so the click is refused. For (0.5, 1.02): H = -0.02 and D = R = 0.51,
  // and the click is still accepted.
  const Click clicks[] = {
      {0.5f, 0.f, true, "0.5", "1.", "0.", "0."},          // the apex: all Aa
      {0.5f, 0.5f, true, "0.5", "0.5", "0.25", "0.25"},    // on the parabola
      {0.1f, 0.3f, false, "", "", "", ""},                 // left of the triangle (D < 0)
      {0.9f, 0.3f, false, "", "", "", ""},                 // right of it (R < 0)
      {0.5f, 1.02f, true, "0.5", "-0.02", "0.51", "0.51"},  // just below the base: H is not tested
  };
  // Each click gets a fresh picture, so the counts below cover only that click's redraw.
  for (const auto& c : clicks) {
    RecordingPicture pic(anim_scale);
    draw_point_decomposition(pic, c.x, c.y);
    const auto& ops = pic.ops();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, Kind::Clear);
    // The cleared triangle: three sides and the parabola.
    EXPECT_EQ(pic.ops_of(Kind::Point).size(), c.accepted ? 1001u : 1000u) << c.x << " " << c.y;
    const auto texts = pic.ops_of(Kind::Text);
    if (!c.accepted) {
      EXPECT_TRUE(texts.empty());
      EXPECT_EQ(pic.ops_of(Kind::Line).size(), 3u);
      continue;
    }
    // An accepted click writes four values in the order p, h, d, r.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, c.p_text);
    EXPECT_EQ(texts[1].text, c.h_text);
    EXPECT_EQ(texts[2].text, c.d_text);
    EXPECT_EQ(texts[3].text, c.r_text);
    // Besides the triangle's three sides, an accepted click adds seven construction lines.
    EXPECT_EQ(pic.ops_of(Kind::Line).size(), 3u + 5 + 2);
  }
}

TEST(ParabolaDecomposition, ApexConstruction) {
  RecordingPicture pic(anim_scale);
  draw_point_decomposition(pic, 0.5f, 0.f);
  const auto lines = pic.ops_of(Kind::Line);
  // After the triangle's sides: the height line spans the whole triangle.
  EXPECT_DOUBLE_EQ(lines[3].y1, 0);
  EXPECT_DOUBLE_EQ(lines[3].y2, 1);
  const auto texts = pic.ops_of(Kind::Text);
  EXPECT_DOUBLE_EQ(texts[0].x1, 0);  // p at (D/2, 1.01)
  EXPECT_DOUBLE_EQ(texts[0].y1, 1.01);
  // The h text is placed just right of the apex, at 0.55. It is compared in single precision
  // because the click coordinates are floats.
  EXPECT_FLOAT_EQ(static_cast<float>(texts[1].x1), 0.55f);
  const auto points = pic.ops_of(Kind::Point);
  // The clicked point is drawn last, after the parabola's 1000 points.
  EXPECT_DOUBLE_EQ(points.back().x1, 0.5);
  EXPECT_DOUBLE_EQ(points.back().y1, 0);
}

TEST(ParabolaDecomposition, BoundsAreInclusive) {
  // With y = 1, H is 0, so these are the aa and AA corners. Both are accepted, which shows that D
  // = 0 and R = 0 pass.
  const PointDecomposition aa = decompose_point(0, 1), AA = decompose_point(1, 1);
  EXPECT_TRUE(aa.accepted());
  EXPECT_EQ(aa.D, 0.f);
  EXPECT_EQ(aa.R, 1.f);
  EXPECT_TRUE(AA.accepted());
  EXPECT_EQ(AA.D, 1.f);
  EXPECT_EQ(AA.R, 0.f);
}

TEST(ParabolaDecomposition, CommaSeparator) {
  RecordingPicture pic(anim_scale);
  // The last argument sets the decimal separator, so d = 0.25 is written as "0,25".
  draw_point_decomposition(pic, 0.5f, 0.5f, ',');
  EXPECT_EQ(pic.ops_of(Kind::Text)[2].text, "0,25");
}

}  // namespace
}  // namespace zelkor
