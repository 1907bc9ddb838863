#include "basics/panmixia_module.h"

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "common/recording_picture.h"

namespace zelkor {
namespace {

using Kind = RecordingPicture::Kind;

struct RunCase {
  double D, H;
  float red_x, red_y, blue_y;
};

// Each run draws the population (red), its Hardy-Weinberg image (blue) and the line between.
TEST(PanmixiaModule, PointsAndJoiningLine) {
  const RunCase cases[] = {
      {0, 0, 0, 1, 1},          // all aa: both points on the aa corner
      {0.25, 0.5, 0.5, 0.5, 0.5},  // already in proportions
      {0.5, 0, 0.5, 1, 0.5},    // no heterozygotes: a vertical line up to the parabola
  };
  for (const auto& c : cases) {
    RecordingPicture pic;
    const double p = c.D + c.H / 2;
    plot_population_point(pic, p, c.H);
    plot_hwe_point(pic, p, c.H);
    const auto& ops = pic.ops();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, Kind::Point);
    EXPECT_EQ(ops[0].color, colors::red);
    EXPECT_EQ(ops[0].width, 3);
    EXPECT_FLOAT_EQ(ops[0].x1, c.red_x);
    EXPECT_FLOAT_EQ(ops[0].y1, c.red_y);
    EXPECT_EQ(ops[1].kind, Kind::Point);
    EXPECT_EQ(ops[1].color, colors::blue);
    EXPECT_EQ(ops[1].width, 3);
    EXPECT_FLOAT_EQ(ops[1].x1, c.red_x);
    EXPECT_FLOAT_EQ(ops[1].y1, c.blue_y);
    EXPECT_EQ(ops[2].kind, Kind::Line);
    EXPECT_EQ(ops[2].color, colors::black);
    EXPECT_EQ(ops[2].width, 1);
    EXPECT_FLOAT_EQ(ops[2].y1, c.red_y);
    EXPECT_FLOAT_EQ(ops[2].y2, c.blue_y);
    EXPECT_EQ(pic.draw_width(), 1);
  }
}

TEST(PanmixiaModule, ValuesOfTheResultsFrame) {
  auto text = [](const std::array<double, 10>& v) {
    std::string s;
    for (double x : v) s += format_number(x, "0.0000") + " ";
    return s;
  };
  EXPECT_EQ(text(panmixia_values(0, 0)),
            "0.0000 0.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 0.0000 1.0000 ");
  EXPECT_EQ(text(panmixia_values(0.5, 0.2)),
            "0.5000 0.2000 0.3000 0.6000 0.4000 0.3600 0.4800 0.1600 0.6000 0.4000 ");
}

}  // namespace
}  // namespace zelkor
