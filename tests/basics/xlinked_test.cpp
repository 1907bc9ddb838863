/*
 * Unit tests for the X-linked recurrence, run without any window. XlinkedRun passes starting male
 * and female frequencies to run_xlinked_generations, which fills an XlinkedState and draws into
 * two RecordingPictures that log each drawing operation. The tests then check the stored frequency
 * arrays, the logged lines, points and texts picked out by kind, the range check on the two
 * frequencies, the seven summary values, and the written file against a reference copy in the test
 * data directory.
 */
#include "basics/xlinked.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/numbers.h"
#include "common/recording_picture.h"

namespace zelkor {
namespace {

using Kind = RecordingPicture::Kind;

// Reads the named file from the test data directory as raw bytes. A missing file gives an empty
// string, and ByteExactForMaleOneFemaleZero rejects that before comparing.
std::string golden(const char* name) {
  std::ifstream in(std::string(ZELKOR_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The constructor takes the male frequency first, then the female one: XlinkedRun(1, 0) means pm 1
// and pf 0.
struct XlinkedRun {
  XlinkedState state;
  RecordingPicture graph{xlinked_scale}, delta{xdelta_scale};
  XlinkedRun(double pm0, double pf0) { run_xlinked_generations(state, pm0, pf0, graph, delta); }
};

TEST(XlinkedRecurrence, MalesFromMothersFemalesFromBoth) {
  // Males take the mothers' previous frequency, and females take the mean of both parents. From pm
  // 1 and pf 0: pf1 = (1 + 0) / 2 = 0.5, pm1 = pf0 = 0, pf2 = (0 + 0.5) / 2 = 0.25, and pm2 = pf1
  // = 0.5.
  XlinkedRun r(1, 0);
  const auto& pm = r.state.xlinked_pm;
  const auto& pf = r.state.xlinked_pf;
  EXPECT_EQ(pf[1], 0.5);
  EXPECT_EQ(pm[1], 0);
  EXPECT_EQ(pf[2], 0.25);
  EXPECT_EQ(pm[2], 0.5);
  // The difference halves and changes sign; both approach (pm + 2 pf) / 3.
  for (int i = 1; i <= 15; ++i) EXPECT_DOUBLE_EQ(r.state.xlinked_diff[i], r.state.xlinked_diff[i - 1] / 2);
  EXPECT_NEAR(pf[15], 1.0 / 3, 1e-4);
  EXPECT_NEAR(pm[15], 1.0 / 3, 1e-4);
  // Only generations 0 to 15 are filled, so index 16 keeps its initial zero.
  EXPECT_EQ(pm[16], 0);  // never written
}

// Fifteen generations give two graph lines each, female red then male blue, for 30 in all, and one
// delta line each for 15. Line y is 1 minus the frequency, so the female line from 0 to 0.5 runs
// from y 1 to y 0.5.
TEST(XlinkedRecurrence, CurvesPerGeneration) {
  XlinkedRun r(1, 0);
  const auto graph = r.graph.ops_of(Kind::Line);
  const auto delta = r.delta.ops_of(Kind::Line);
  ASSERT_EQ(graph.size(), 30u);
  ASSERT_EQ(delta.size(), 15u);
  EXPECT_EQ(graph[0].color, colors::red);   // females
  EXPECT_EQ(graph[1].color, colors::blue);  // males
  EXPECT_DOUBLE_EQ(graph[0].y1, 1);
  EXPECT_DOUBLE_EQ(graph[0].y2, 0.5);
  EXPECT_DOUBLE_EQ(graph[1].y1, 0);
  EXPECT_DOUBLE_EQ(graph[1].y2, 1);
  EXPECT_EQ(delta[0].color, colors::black);
  EXPECT_DOUBLE_EQ(delta[0].y1, 0);
  // Positions step by 0.1 in single precision, ending at generation 15 near 1.5.
  EXPECT_EQ(graph[2].x1, static_cast<double>(static_cast<float>(0.1)));
  EXPECT_FLOAT_EQ(static_cast<float>(graph.back().x2), 1.5f);
  EXPECT_FLOAT_EQ(r.state.xlinked_x, 1.5f);
}

// With equal starts the sexes never differ, so every curve stays at y = 1 − v. The difference is
// zero, so it stays at y 1 throughout.
TEST(XlinkedRecurrence, EqualStartsGiveFlatCurves) {
  for (double v : {0.0, 0.4}) {
    XlinkedRun r(v, v);
    for (const auto& l : r.graph.ops_of(Kind::Line)) {
      EXPECT_DOUBLE_EQ(l.y1, 1 - v);
      EXPECT_DOUBLE_EQ(l.y2, 1 - v);
    }
    for (const auto& l : r.delta.ops_of(Kind::Line)) {
      EXPECT_DOUBLE_EQ(l.y1, 1);  // the difference stays on the bottom line
      EXPECT_DOUBLE_EQ(l.y2, 1);
    }
  }
}

// Axes drawn for pm 0.8 and pf 0.3. The starting points are red for females at y 1 − 0.3 = 0.7 and
// blue for males at 1 − 0.8 = 0.2. They are drawn with width 2, while the picture's draw width
// reads 1 afterwards. The texts must come in exactly the listed order.
TEST(XlinkedAxes, TicksStartingPointsAndTexts) {
  RecordingPicture graph(xlinked_scale), delta(xdelta_scale);
  draw_xlinked_axes(graph, delta, 0.8, 0.3);
  // Two axes and 15 ticks a side on both pictures; the graph also has the tick at 1.
  EXPECT_EQ(delta.ops_of(Kind::Line).size(), 2u + 30);
  EXPECT_EQ(graph.ops_of(Kind::Line).size(), 2u + 30 + 1);
  const auto delta_lines = delta.ops_of(Kind::Line);
  EXPECT_NEAR(delta_lines.back().x1, 1.5, 1e-9);  // last bottom tick at generation 15
  const auto points = graph.ops_of(Kind::Point);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].color, colors::red);
  EXPECT_DOUBLE_EQ(points[0].y1, 0.7);
  EXPECT_EQ(points[1].color, colors::blue);
  EXPECT_DOUBLE_EQ(points[1].y1, 1 - 0.8);
  EXPECT_EQ(points[0].width, 2);
  EXPECT_EQ(graph.draw_width(), 1);
  EXPECT_TRUE(delta.ops_of(Kind::Point).empty());
  EXPECT_TRUE(delta.ops_of(Kind::Text).empty());
  std::string texts;
  for (const auto& t : graph.ops_of(Kind::Text)) texts += t.text + "|";
  EXPECT_EQ(texts, "15|0|Generations|pf(A)|pm(A)|1|0|");
  const auto t = graph.ops_of(Kind::Text);
  EXPECT_EQ(t[3].color, colors::red);
  EXPECT_EQ(t[4].color, colors::blue);
  EXPECT_EQ(t[5].color, colors::black);
  EXPECT_EQ(graph.fore_color(), colors::black);
}

// Each case gives pm, pf and which check should fail. The values 0 and 1 pass, and both flags can
// be set by one call.
TEST(XlinkedCheck, BothTestsFemaleFirst) {
  struct Case { double pm, pf; bool female, male; };
  const Case cases[] = {
      {0, 0, false, false}, {1, 1, false, false}, {0.5, 1.2, true, false},
      {-0.1, 0.5, false, true}, {2, -1, true, true},
  };
  for (const auto& c : cases) {
    const XlinkedCheck check = check_xlinked_freqs(c.pm, c.pf);
    EXPECT_EQ(check.female_wrong, c.female) << c.pm << " " << c.pf;
    EXPECT_EQ(check.male_wrong, c.male) << c.pm << " " << c.pf;
  }
}

TEST(XlinkedValues, GenerationFifteen) {
  XlinkedRun r(1, 0);
  std::string s;
  for (double v : xlinked_values(r.state)) s += format_number(v, "0.0000") + " ";
  // pm x pf in the third label (the file's column holds pf^2 instead).
  EXPECT_EQ(s, "0.3333 0.6667 0.1111 0.4445 0.4444 0.3333 0.6667 ");
}

// Asserting the reference is non-empty stops an empty output from matching a missing file.
TEST(XlinkedFile, ByteExactForMaleOneFemaleZero) {
  XlinkedRun r(1, 0);
  PrintZoneLayout out;
  write_xlinked_file(r.state, out);
  const std::string expected = golden("xlinked_pm1_pf0.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(out.bytes(), expected);
}

TEST(XlinkedFile, CommaSeparator) {
  XlinkedRun r(1, 0);
  // With a comma separator the generation-0 row reads 1,0000 and 0,0000 for pm 1 and pf 0.
  PrintZoneLayout out(',');
  write_xlinked_file(r.state, out);
  EXPECT_NE(out.bytes().find(" 0            1,0000        0,0000"), std::string::npos);
}

}  // namespace
}  // namespace zelkor
