/*
 * Tests run_group, which iterates a group's recurrence into the shared Assortative state, reports
 * progress and the final frequencies to a RunView, and draws the path on the view's triangle. It
 * also covers write_run_file output and the cartesian plot of a stored run. RecordingView captures
 * every view call, so the tests can check progress values, busy toggles and drawn operations.
 * Trial bundles the state, the view and the caller's d and h, which run_group overwrites with the
 * last generation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "assortative/cartesian.h"
#include "assortative/run_file.h"
#include "assortative/run_frame.h"
#include "common/recording_picture.h"

namespace za = zelkor::assortative;
using zelkor::RecordingPicture;
using Kind = RecordingPicture::Kind;

namespace {

// Fields start at -1 to mean "never called". highest keeps the largest progress value seen, so
// overfilling the progress bar shows even if a later call lowers it.
struct RecordingView : za::RunView {
  float value = -1, maximum = -1, highest = -1;
  int steps = 0;
  std::vector<bool> busy;
  double shown_d = -1, shown_h = -1;
  RecordingPicture picture;

  void start_progress(float v, float m) override {
    value = v;
    maximum = m;
  }
  void set_progress(float v) override {
    value = v;
    highest = std::max(highest, v);
    ++steps;
  }
  void set_busy(bool b) override { busy.push_back(b); }
  void show_genotype_freqs(double d, double h) override {
    shown_d = d;
    shown_h = h;
  }
  zelkor::Picture& triangle() override { return picture; }
};

struct Trial {
  za::Assortative state;
  RecordingView view;
  double d, h;
};

// ASSERT_TRUE in a void helper only returns from the helper, so callers go on to check whatever
// state was left.
void run(Trial& r, int group, za::MatingModel model, double n, bool link) {
  r.state.generations = n;
  ASSERT_TRUE(za::run_group(r.state, r.d, r.h, group, model, link, r.view));
}

// Zero generations still computes generation 1, so the arrays hold 2 entries. The progress maximum
// is generations + 1.1, here 1.1. The linked point of generation 1 sits at x = d + h/2 = 1/3 + 1/6
// and y = 1 - h = 2/3.
TEST(RunFrame, ZeroGenerationsComputesOne) {
  for (bool link : {false, true}) {
    Trial r{{}, {}, 0.25, 0.5};
    run(r, 1, za::MatingModel::Forbidden, 0, link);
    ASSERT_EQ(r.state.freq_d.size(), 2u);
    EXPECT_EQ(r.state.freq_d[0], 0.25);
    EXPECT_DOUBLE_EQ(r.state.freq_d[1], 1.0 / 3);
    EXPECT_EQ(r.d, r.state.freq_d[1]);  // the caller's variables hold generation 1
    EXPECT_EQ(r.view.shown_d, r.state.freq_d[1]);
    EXPECT_EQ(r.view.shown_h, r.state.freq_h[1]);
    EXPECT_FLOAT_EQ(r.view.maximum, 1.1f);
    EXPECT_EQ(r.view.value, r.view.maximum);  // full at the end
    EXPECT_EQ(r.view.picture.ops_of(Kind::Point).size(), 1u);
    const auto lines = r.view.picture.ops_of(Kind::Line);
    ASSERT_EQ(lines.size(), link ? 1u : 0u);
    if (link) {
      EXPECT_FLOAT_EQ(static_cast<float>(lines[0].x2), static_cast<float>(1.0 / 3 + 1.0 / 6));
      EXPECT_FLOAT_EQ(static_cast<float>(lines[0].y2), static_cast<float>(1 - 1.0 / 3));
    }
  }
}

// 10000 generations store 10002 entries (the start plus 10001). They make 10001 progress steps,
// points and lines, and set busy on once and off once.
TEST(RunFrame, TenThousandGenerationsNeverOverfillTheProgress) {
  Trial r{{}, {}, 0.25, 0.5};
  run(r, 3, za::MatingModel::Sterile, 10000, true);
  EXPECT_EQ(r.state.freq_d.size(), 10002u);
  EXPECT_EQ(r.view.steps, 10001);
  EXPECT_FLOAT_EQ(r.view.maximum, 10001.1f);
  EXPECT_LE(r.view.highest, r.view.maximum);
  EXPECT_FLOAT_EQ(r.view.value, 10001.1f);
  EXPECT_EQ(r.view.busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(r.view.picture.ops_of(Kind::Point).size(), 10001u);
  EXPECT_EQ(r.view.picture.ops_of(Kind::Line).size(), 10001u);
}

// Two generations compute three, giving states at 0.25, 0.375, 0.4375 and 0.46875. Points are
// drawn at states 0..2 and lines lead to states 1..3, alternating in ops. The draw width must be
// back to 1 afterwards.
TEST(RunFrame, PathIsRedPointsOfWidthThreeJoinedByThinLines) {
  Trial r{{}, {}, 0.25, 0.5};
  run(r, 2, za::MatingModel::Forbidden, 2, true);
  const auto& ops = r.view.picture.ops();
  ASSERT_EQ(ops.size(), 6u);
  const double d[] = {0.25, 0.375, 0.4375, 0.46875}, h[] = {0.5, 0.25, 0.125, 0.0625};
  for (int i = 0; i < 3; ++i) {
    const auto& point = ops[2 * i];
    const auto& line = ops[2 * i + 1];
    EXPECT_EQ(point.kind, Kind::Point);
    EXPECT_EQ(point.width, 3);
    EXPECT_EQ(point.color, zelkor::colors::red);
    EXPECT_EQ(point.x1, d[i] + h[i] / 2);
    EXPECT_EQ(point.y1, 1 - h[i]);
    EXPECT_EQ(line.kind, Kind::Line);
    EXPECT_EQ(line.width, 1);
    EXPECT_EQ(line.color, zelkor::colors::red);
    EXPECT_EQ(line.x2, d[i + 1] + h[i + 1] / 2);
    EXPECT_EQ(line.y2, 1 - h[i + 1]);
  }
  EXPECT_EQ(r.view.picture.draw_width(), 1);
}

// Each run overwrites group_chosen with the model and the forbidden crossings. Group 2 under the
// sterile model is named "sterile" even though it shares the forbidden recurrence.
TEST(RunFrame, EveryRunNamesItsModelForTheFile) {
  Trial r{{}, {}, 0.25, 0.5};
  run(r, 1, za::MatingModel::Forbidden, 10, false);
  EXPECT_EQ(r.state.group_chosen, "forbidden AA.aa Aa.aa");
  run(r, 3, za::MatingModel::Sterile, 10, false);
  EXPECT_EQ(r.state.group_chosen, "sterile AA.AA Aa.Aa aa.aa");
  run(r, 2, za::MatingModel::Sterile, 10, false);
  EXPECT_EQ(r.state.group_chosen, "sterile AA.Aa AA.aa Aa.aa");
}

// A group with no recurrence must return false and leave the state, the picture and the caller's d
// untouched.
TEST(RunFrame, GroupWithoutRecurrenceRunsNothing) {
  za::Assortative state;
  state.generations = 10;
  RecordingView view;
  double d = 0.25, h = 0.5;
  EXPECT_FALSE(za::run_group(state, d, h, 0, za::MatingModel::Forbidden, true, view));
  EXPECT_TRUE(state.freq_d.empty());
  EXPECT_TRUE(view.picture.ops().empty());
  EXPECT_EQ(d, 0.25);
}

// read_file returns an empty string if the file can't be opened, hence the non-empty check before
// the golden comparison.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lines end in CRLF, and the generation count is padded with a space on each side. At generation
// 0, r = 1 - 0.25 - 0.5 = 0.25.
TEST(RunFile, Group1ForbiddenOverHundredGenerationsIsByteExact) {
  Trial r{{}, {}, 0.25, 0.5};
  run(r, 1, za::MatingModel::Forbidden, 100, false);
  zelkor::PrintZoneLayout out;
  za::write_run_file(out, r.state);
  const std::string golden = read_file(ZELKOR_TEST_DATA "/group1_forbidden_100.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(out.bytes(), golden);
  // The lines the example spells out.
  const std::string head =
      "Group chosen : forbidden AA.aa Aa.aa\r\n"
      "Number of generations :  100 \r\n";
  EXPECT_EQ(out.bytes().substr(0, head.size()), head);
  EXPECT_NE(out.bytes().find("\r\n\r\n\r\ngen.          p             d             h             r\r\n"
                             " 0            0.5000        0.2500        0.5000        0.2500\r\n"),
            std::string::npos);
}

// PrintZoneLayout(',') writes a comma decimal separator. Only generation 0 is written here,
// although run_group stored generation 1 too.
TEST(RunFile, ZeroGenerationsWriteOneDataLineWithTheSystemSeparator) {
  Trial r{{}, {}, 0.25, 0.5};
  run(r, 2, za::MatingModel::Forbidden, 0, false);
  zelkor::PrintZoneLayout out(',');
  za::write_run_file(out, r.state);
  EXPECT_EQ(out.bytes(),
            "Group chosen : forbidden AA.Aa AA.aa Aa.aa\r\n"
            "Number of generations :  0 \r\n"
            "\r\n\r\n"
            "gen.          p             d             h             r\r\n"
            " 0            0,5000        0,2500        0,5000        0,2500\r\n");
}

// The first four lines are one segment per quantity, running from x = 1 (generation 1) back to x =
// 0. Each y is 1 minus the value: for d, 0.625 and 0.75; for h, 0.75 and 0.5; for r, 1 - 0.375 and
// 0.75. The axes and 22 ticks follow.
TEST(Cartesian, OneGenerationDrawsOneSegmentPerQuantityBackToZero) {
  Trial r{{}, {}, 0.25, 0.5};
  run(r, 2, za::MatingModel::Forbidden, 1, false);
  RecordingPicture picture;
  za::plot_cartesian(picture, r.state);
  const auto lines = picture.ops_of(Kind::Line);
  ASSERT_EQ(lines.size(), 4u + 2u + 22u);
  const zelkor::Rgb colors[] = {zelkor::colors::black, zelkor::colors::red, zelkor::colors::green,
                                zelkor::colors::blue};
  // Generation 1 is (0.375, 0.25), generation 0 (0.25, 0.5).
  const double y1[] = {0.5, 1 - 0.375, 0.75, 1 - 0.375}, y0[] = {0.5, 0.75, 0.5, 0.75};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[k].color, colors[k]) << k;
    EXPECT_EQ(lines[k].x1, 1) << k;
    EXPECT_EQ(lines[k].x2, 0) << k;
    EXPECT_DOUBLE_EQ(lines[k].y1, y1[k]) << k;
    EXPECT_DOUBLE_EQ(lines[k].y2, y0[k]) << k;
  }
}

// The generation count label " 100 " sits at (0.95, 1.01), followed by the "0" and "1" labels.
TEST(Cartesian, AxesTicksAndLabels) {
  RecordingPicture picture;
  za::cartesian_axes(picture, 100);
  const auto lines = picture.ops_of(Kind::Line);
  ASSERT_EQ(lines.size(), 2u + 22u);  // eleven ticks on each axis
  EXPECT_EQ(lines[0].x1, 0);
  EXPECT_EQ(lines[0].y2, 1);
  EXPECT_EQ(lines[1].x2, 1);
  EXPECT_NEAR(lines.back().x1, 1, 1e-12);
  const auto texts = picture.ops_of(Kind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, " 100 ");
  EXPECT_EQ(texts[0].x1, 0.95);
  EXPECT_EQ(texts[0].y1, 1.01);
  EXPECT_EQ(texts[1].text, "0");
  EXPECT_EQ(texts[2].text, "1");
  EXPECT_EQ(texts[2].y1, -0.03);
}

// With 0 generations only the axes are drawn, every coordinate must be finite, and the count label
// reads " 0 ".
TEST(Cartesian, ZeroGenerationsDrawOnlyTheAxes) {
  Trial r{{}, {}, 0.25, 0.5};
  run(r, 1, za::MatingModel::Forbidden, 0, false);
  RecordingPicture picture;
  za::plot_cartesian(picture, r.state);
  EXPECT_EQ(picture.ops_of(Kind::Line).size(), 2u + 22u);
  for (const auto& op : picture.ops()) {
    EXPECT_TRUE(std::isfinite(op.x1) && std::isfinite(op.y1) && std::isfinite(op.x2) && std::isfinite(op.y2));
  }
  EXPECT_EQ(picture.ops_of(Kind::Text)[0].text, " 0 ");
}

}  // namespace
