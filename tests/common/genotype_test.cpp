/*
 * Tests small helpers of the genotype windows without a GUI. They cover the range check on
 * homozygote and heterozygote frequencies, placing a frequency pair in the triangle and drawing
 * the triangle, and the tooltip texts. They also cover help file parsing, the seeded uniform
 * source and twip conversion. Drawing is checked through a RecordingPicture that logs each
 * operation with its coordinates and colour.
 */
#include "common/genotype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/graph_tooltip.h"
#include "common/help_file.h"
#include "common/recording_picture.h"
#include "common/twips.h"
#include "common/uniform_source.h"

namespace zelkor {
namespace {

// D and H are passed to check_genotype_freqs in that order. messages lists the expected warnings
// in order, and code is the final value.
struct CheckCase {
  double D, H;
  std::vector<std::string> messages;
  int code;
};

TEST(CheckGenotypeFreqs, RunsAllTestsAndKeepsTheLastCode) {
  const std::string hom(genotype_messages::homozygotes), het(genotype_messages::heterozygotes),
      sum(genotype_messages::sum);
  // All checks run, and each failure reports its message and sets its code, so the last failure
  // wins. (1.2, 0.3) fails homozygotes (1) and then the sum 1.5 (3), ending at 3. (0.6, 0.5) fails
  // only the sum 1.1.
  const CheckCase cases[] = {
      {0, 0, {}, 0},          {1, 0, {}, 0},           {0.5, 0.5, {}, 0},
      {1.2, 0.3, {hom, sum}, 3}, {-0.1, 0.5, {hom}, 1}, {0.7, -0.2, {het}, 2},
      {2, 2, {hom, het, sum}, 3}, {0.6, 0.5, {sum}, 3},
  };
  for (const auto& c : cases) {
    std::vector<std::string> seen;
    std::int16_t code = 0;
    check_genotype_freqs(c.D, c.H, code, [&](std::string_view m) { seen.emplace_back(m); });
    EXPECT_EQ(seen, c.messages) << c.D << " " << c.H;
    EXPECT_EQ(code, c.code) << c.D << " " << c.H;
  }
}

TEST(CheckGenotypeFreqs, PassingLeavesTheCodeUntouched) {
  // The code starts at 7 and stays 7 when every check passes, so a value set earlier by the caller
  // survives.
  std::int16_t code = 7;
  check_genotype_freqs(0.2, 0.2, code, [](std::string_view) {});
  EXPECT_EQ(code, 7);
}

TEST(TrianglePoint, CornersAndHardyWeinberg) {
  // D and H map to x and y on a triangle whose base is at y 1 and whose apex is at (0.5, 0).
  // (0.25, 0.5) lands at x 0.5, y 0.5.
  auto aa = triangle_point(0, 0), AA = triangle_point(1, 0), Aa = triangle_point(0, 1);
  EXPECT_EQ(aa.x, 0.f); EXPECT_EQ(aa.y, 1.f);
  EXPECT_EQ(AA.x, 1.f); EXPECT_EQ(AA.y, 1.f);
  EXPECT_EQ(Aa.x, 0.5f); EXPECT_EQ(Aa.y, 0.f);
  auto hw = triangle_point(0.25, 0.5);
  EXPECT_EQ(hw.x, 0.5f); EXPECT_EQ(hw.y, 0.5f);
}

TEST(DrawTriangle, ThreeSidesAndExactlyAThousandGreyPoints) {
  RecordingPicture pic(triangle_scale);
  pic.set_fore_color(colors::blue);  // the sides take the picture's fore colour
  draw_triangle(pic);
  auto lines = pic.ops_of(RecordingPicture::Kind::Line);
  ASSERT_EQ(lines.size(), 3u);
  const double sides[3][4] = {{0, 1, 1, 1}, {0, 1, 0.5, 0}, {0.5, 0, 1, 1}};  // base, left, right
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ((std::vector<double>{lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}),
              (std::vector<double>(sides[i], sides[i] + 4)))
        << i;
    EXPECT_EQ(lines[i].color, colors::blue);
  }
  // The grey points run from (0, 1) to just under x 1, with the 500th at (0.5, 0.5).
  auto points = pic.ops_of(RecordingPicture::Kind::Point);
  ASSERT_EQ(points.size(), 1000u);
  EXPECT_EQ(points.front().x1, 0); EXPECT_EQ(points.front().y1, 1);
  EXPECT_NEAR(points.back().x1, 0.999, 1e-6);
  EXPECT_LT(points.back().x1, 1);
  EXPECT_EQ(points[500].x1, 0.5f);
  EXPECT_EQ(points[500].y1, 0.5f);
  for (const auto& p : points) EXPECT_EQ(p.color, colors::dark_grey);
}

TEST(GraphTooltip, ValuesAndBoundaries) {
  // frequency(x, y) shows 1 − y, so y 0.25 gives 0.75. Points with y above 1 or x below 0 are out
  // of bounds. y −0.2 reads 1.2 unless the last argument also rejects values above 1.
  EXPECT_EQ(graph_tooltip::frequency(0.5f, 0.25f), "0.75");
  EXPECT_EQ(graph_tooltip::frequency(0.5f, 1.0f), "0");  // exactly 0 is inside
  EXPECT_EQ(graph_tooltip::frequency(-0.1f, 0.5f), graph_tooltip::out_of_bounds);
  EXPECT_EQ(graph_tooltip::frequency(0.5f, 1.2f), graph_tooltip::out_of_bounds);
  EXPECT_EQ(graph_tooltip::frequency(0.5f, -0.2f), "1.2");
  EXPECT_EQ(graph_tooltip::frequency(0.5f, -0.2f, '.', true), graph_tooltip::out_of_bounds);
  EXPECT_EQ(graph_tooltip::triangle(0.25f, ','), "0,25 0,75");
  EXPECT_EQ(graph_tooltip::delta_q(0.5f, 0.25f, 1.0f), "Delta q = 0.25  q = 0.5");
  EXPECT_EQ(graph_tooltip::mutation_equilibrium(0.5f), "q = 0.5");
  EXPECT_EQ(graph_tooltip::magnitude_d(1.0f, 0.125f), "0.1250");
  EXPECT_EQ(graph_tooltip::magnitude_d(1.0f, 0.3f), graph_tooltip::out_of_bounds);
}

TEST(HelpFile, TopicsWithTheirText) {
  // A numeric [n] line starts a topic, and # lines are skipped. \r\n line ends are accepted. A
  // non-numeric [x] header does not start a topic, so it stays in topic 6's text.
  auto topics = parse_help_file("# comment\n[5]\r\nOk runs.\n\n[6]\nSave\npicture.\n\n[x]\n");
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[5], "Ok runs.");
  EXPECT_EQ(topics[6], "Save\npicture.\n\n[x]");
}

TEST(UniformSource, SeededStreamsRepeatAndStayBelowOne) {
  UniformSource a(42), b(42);
  for (int i = 0; i < 100000; ++i) {
    float x = a.next();
    ASSERT_EQ(x, b.next());
    ASSERT_GE(x, 0.f);
    ASSERT_LT(x, 1.f);
  }
}

TEST(Twips, FifteenAPixel) {
  // 15 twips make a pixel, so 7920 / 15 = 528 and 7335 / 15 = 489.
  EXPECT_EQ(twips_to_px(7920), 528);
  EXPECT_EQ(twips_to_px(7335), 489);
  EXPECT_EQ(twips_to_px(0), 0);
}

}  // namespace
}  // namespace zelkor
