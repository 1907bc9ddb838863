#include "basics/quantification.h"

#include <gtest/gtest.h>

#include "common/recording_picture.h"

namespace zelkor {
namespace {

using Kind = RecordingPicture::Kind;

TEST(QuantificationCurves, ThreeCurvesFrameAndTicks) {
  RecordingPicture pic(quantification_scale);
  plot_freqs(pic);
  const auto points = pic.ops_of(Kind::Point);
  ASSERT_EQ(points.size(), 3u * 10001);
  EXPECT_EQ(points[0].color, colors::red);
  EXPECT_EQ(points[1].color, colors::green);
  EXPECT_EQ(points[2].color, colors::blue);
  // At p = 0 the population is all aa; the sum of steps ends just below 1, which
  // single precision rounds to 1.
  EXPECT_DOUBLE_EQ(points[0].y1, 1);
  EXPECT_DOUBLE_EQ(points[2].y1, 0);
  EXPECT_GT(points.back().x1, 0.9999);
  for (const auto& p : points) EXPECT_EQ(p.width, 1);
  // Four sides, then three ticks at each of eleven places.
  EXPECT_EQ(pic.ops_of(Kind::Line).size(), 4u + 33);
}

TEST(QuantificationCheck, UpperBoundsOnly) {
  struct Case { double D, H; std::optional<std::string_view> message; };
  const Case cases[] = {
      {0.25, 0.5, std::nullopt},
      {1, 0, std::nullopt},
      {1.2, 0.5, quantification_messages::homozygotes},
      {1.2, 1.5, quantification_messages::homozygotes},  // the first failing test only
      {0.5, 1.1, quantification_messages::heterozygotes},
      {0.7, 0.4, quantification_messages::sum},
      {-0.2, 0.4, std::nullopt},  // negative values pass
      {-5, -5, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(check_quantification(c.D, c.H), c.message) << c.D << " " << c.H;
}

TEST(QuantificationPoint, ThickPointThatStaysThick) {
  RecordingPicture pic(quantification_scale);
  plot_quantified_point(pic, 0.5, 0.5);
  const auto points = pic.ops_of(Kind::Point);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].width, 3);
  EXPECT_EQ(points[0].color, colors::black);
  EXPECT_DOUBLE_EQ(points[0].y1, 0.5);
  EXPECT_EQ(pic.draw_width(), 3);
}

}  // namespace
}  // namespace zelkor
