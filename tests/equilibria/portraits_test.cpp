// Equilibrium portraits: the path frame under single precision, each driver's starts,
// circles and lines as drawn, and path points against values worked out by hand or in
// closed form.
#include "equilibria/portraits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assortative/assortative.h"
#include "common/genotype.h"
#include "common/recording_picture.h"
#include "equilibria/assort_equilibrium.h"

namespace ze = zelkor::equilibria;
namespace za = zelkor::assortative;
using zelkor::RecordingPicture;
using zelkor::Rgb;
using Kind = RecordingPicture::Kind;
namespace colors = zelkor::colors;

namespace {

// The portrait holds references to equi, assort and picture, so it is declared after them and
// built last. picture records each drawing operation in triangle_scale coordinates instead of
// drawing it. link_points starts on, so every path carries its red links; one test turns it off.
struct Bench {
  ze::AssortEquilibrium equi;
  za::Assortative assort;
  RecordingPicture picture{zelkor::triangle_scale};
  ze::Portrait portrait{equi, assort, picture};
  Bench() { assort.link_points = true; }
};

// A triangle point: x is D + H/2 and y is 1 - H, the same mapping group9_forbidden_marks applies
// to its starts.
struct Pt {
  double x, y;
};

// A circle or line that is not part of a path.
struct Drawn {
  Kind kind;
  Rgb color;
  double x1, y1, x2, y2;  // circle: centre, radius
};
// Circle helpers. 0.01 is the radius most marks use; other marks pass their own.
Drawn R(double x, double y, double r = 0.01) { return {Kind::Circle, colors::red, x, y, r, 0}; }
Drawn B(double x, double y, double r = 0.01) { return {Kind::Circle, colors::blue, x, y, r, 0}; }
Drawn G(double x, double y, double r = 0.01) { return {Kind::Circle, colors::green, x, y, r, 0}; }
// A line mark from (x1, y1) to (x2, y2).
Drawn line(Rgb c, double x1, double y1, double x2, double y2) { return {Kind::Line, c, x1, y1, x2, y2}; }

// One path as split finds it.
struct Path {
  std::vector<Pt> points;  // red points of width 3
  int links = 0;           // red lines of width 1
};

// Splits what was drawn into the fixed marks and the paths: red width-3 points and the
// red lines between them make a path; anything else ends it.
struct Portrayed {
  std::vector<Drawn> marks;
  std::vector<Path> paths;
};
// Walks the operations in order. A red width-3 point, a red width-1 line, another such point and
// then a circle give one path of two points and one link, and the circle becomes a mark. A red
// width-1 line outside a path, such as one before the first point, is a mark; so is a red point of
// any other width.
Portrayed split(const RecordingPicture& picture) {
  Portrayed out;
  bool in_path = false;
  for (const auto& op : picture.ops()) {
    const bool path_point = op.kind == Kind::Point && op.color == colors::red && op.width == 3;
    const bool path_link = op.kind == Kind::Line && op.color == colors::red && op.width == 1;
    // A link only continues a path that is already open; a point opens one.
    if (path_point || (path_link && in_path)) {
      if (!in_path) out.paths.emplace_back();
      in_path = true;
      if (path_point)
        out.paths.back().points.push_back({op.x1, op.y1});
      else
        ++out.paths.back().links;
      continue;
    }
    // Any other operation closes the current path, so the next point starts a new one.
    in_path = false;
    out.marks.push_back({op.kind, op.color, op.x1, op.y1, op.x2, op.y2});
  }
  return out;
}

// A fresh Bench every time, so no state from an earlier driver reaches this one.
Portrayed portray(ze::Driver driver) {
  Bench bench;
  driver(bench.portrait);
  return split(bench.picture);
}

// A readable form for failure traces.
std::string describe(const Drawn& m) {
  return (m.kind == Kind::Circle ? "circle " : "line ") + std::to_string(m.color.r) + "," + std::to_string(m.color.g) +
         "," + std::to_string(m.color.b) + " (" + std::to_string(m.x1) + ", " + std::to_string(m.y1) + ", " +
         std::to_string(m.x2) + ", " + std::to_string(m.y2) + ")";
}

// The counts must match before any pair is compared; ASSERT stops here, so the loop never reads
// past the shorter list.
void expect_marks(const std::vector<Drawn>& got, const std::vector<Drawn>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i) + ": want " + describe(want[i]) + ", got " + describe(got[i]));
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].color, want[i].color);
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-6);
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-6);
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-6);
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-6);
  }
}

// A driver calls its path procedure once per start, and each call draws the same marks, so the
// expected marks are that list once per start.
std::vector<Drawn> repeated(const std::vector<Drawn>& each, std::size_t times) {
  std::vector<Drawn> out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), each.begin(), each.end());
  return out;
}

// Takes a by value, so the caller's vector is left alone and the result is built in the copy.
template <class T>
std::vector<T> concat(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Rgb grey = colors::dark_grey;

// The separatrix of group 5, point by point.
std::vector<Drawn> group5_polyline() {
  // 22 values of h give 21 segments, from (1, 1) to (0.5025, 0.01), each point at (x, 1 - h) and
  // all of them grey.
  const double h[] = {0,    0.01, 0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45,
                      0.50, 0.55, 0.60, 0.65, 0.70, 0.75, 0.80, 0.85, 0.90, 0.95, 0.99};
  const double x[] = {1,     0.88, 0.79,  0.745, 0.72,  0.695, 0.67,  0.655, 0.64,  0.635, 0.62,
                      0.605, 0.59, 0.585, 0.57,  0.565, 0.55,  0.545, 0.53,  0.525, 0.51,  0.5025};
  std::vector<Drawn> out;
  for (int i = 1; i < 22; ++i) out.push_back(line(grey, x[i - 1], 1 - h[i - 1], x[i], 1 - h[i]));
  return out;
}

// Group 9 forbidden worked from its matings, in double precision: AA and aa mate
// AA and aa, each with those partners in proportion to their shares, and Aa mates Aa.
// The population a start ends at, once nothing moves any more.
zelkor::genotype_freqs group9_forbidden_end(double d, double h) {
  // Iterates the mating rules for 10000 generations in double precision; r is aa and homozygous is
  // AA + aa. From d = 0.3, h = 0.2: r = 0.5, AA_AA = 0.09 / 0.8 = 0.1125 and each cross term is
  // 0.15 / 0.8 = 0.1875, so d' = 0.1125 + 0.05 = 0.1625 and h' = 0.375 + 0.1 = 0.475, while p = d
  // + h/2 stays at 0.4.
  for (int g = 0; g < 10000; ++g) {
    const double r = 1 - d - h, homozygous = d + r;
    const double AA_AA = d * d / homozygous, AA_aa = d * r / homozygous, aa_AA = r * d / homozygous;
    const double Aa_Aa = h;
    d = AA_AA + Aa_Aa / 4;
    h = AA_aa + aa_AA + Aa_Aa / 2;
  }
  return {d, h};
}

// Each start's stable circle, where its path ends, then its red circle.
std::vector<Drawn> group9_forbidden_marks() {
  // The starts are (D, H) pairs; each maps to (D + H/2, 1 - H), so (0.3, 0.2) gives forbidden9's
  // first start, (0.4, 0.8). The blue circle comes before the red one, and
  // Group9ForbiddenPathsEndOnTheirStableCircles relies on that when it reads marks at even
  // indexes.
  const double starts[][2] = {{0.3, 0.2}, {0.4, 0.2},  {0.5, 0.2},  {0.5, 0.5}, {0, 0.5},
                              {0.1, 0.7}, {0.25, 0.1}, {0.75, 0.1}, {0.2, 0.7}};
  std::vector<Drawn> out;
  for (const auto& [d, h] : starts) {
    const auto end = group9_forbidden_end(d, h);
    out.push_back(B(end.D + end.H / 2, 1 - end.H));
    out.push_back(R(d + h / 2, 1 - h));
  }
  return out;
}

}  // namespace

// ---- The path frame ----

TEST(PortraitFrame, StartsAreCarriedAsSinglePrecisionValues) {
  Bench b;
  // 0.1f as a double is 0.100000001490116..., not 0.1, so the stored start shows whether the
  // driver's float went in unchanged.
  float d = 0.1f, h = 0.4f;
  ze::trace_forbidden1(b.portrait, d, h, 200);
  EXPECT_EQ(b.equi.equi_d[0], 0.100000001490116119384765625);
  EXPECT_EQ(b.equi.equi_h[0], static_cast<double>(0.4f));
  EXPECT_NE(b.equi.equi_d[0], 0.1);
}

TEST(PortraitFrame, PathOfTwoHundredGenerationsFillsElementsToTwoHundredAndOne) {
  Bench b;
  // -7 marks elements that nothing wrote. With n = 200 the path computes generations 0 to 201, and
  // index 202 stays untouched.
  b.equi.equi_d.assign(ze::equi_size, -7);
  b.equi.equi_h.assign(ze::equi_size, -7);
  float d = 0.1f, h = 0.4f;
  ze::trace_group2(b.portrait, d, h, 200);
  EXPECT_NE(b.equi.equi_h[201], -7);
  EXPECT_EQ(b.equi.equi_d[202], -7);
  EXPECT_EQ(b.equi.equi_h[202], -7);
  // The driver's variables are left at the last generation computed.
  EXPECT_EQ(d, static_cast<float>(b.equi.equi_d[201]));
  EXPECT_EQ(h, static_cast<float>(b.equi.equi_h[201]));

  // Points are drawn for generations 0 to 200, yet there are 201 links: the last link runs to
  // generation 201, the end point checked below.
  const Portrayed drawn = split(b.picture);
  ASSERT_EQ(drawn.paths.size(), 1u);
  EXPECT_EQ(drawn.paths[0].points.size(), 201u);  // generations 0 to 200
  EXPECT_EQ(drawn.paths[0].links, 201);           // the last one reaches generation 201
  const auto lines = b.picture.ops_of(Kind::Line);
  const auto last = zelkor::triangle_point(b.equi.equi_d[201], b.equi.equi_h[201]);
  EXPECT_FLOAT_EQ(lines.back().x2, last.x);
  EXPECT_FLOAT_EQ(lines.back().y2, last.y);
}

TEST(PortraitFrame, CirclesComeAfterThePathIsComputedAndBeforeItIsPlotted) {
  Bench b;
  float d = 0.25f, h = 0.5f;
  // The first operation is a circle and ten operations come before the first point; no circle
  // follows it, so every circle is drawn before plotting begins.
  ze::trace_group2(b.portrait, d, h, 200);
  const auto& ops = b.picture.ops();
  ASSERT_EQ(ops.front().kind, Kind::Circle);
  std::size_t first_point = 0;
  while (ops[first_point].kind != Kind::Point) ++first_point;
  EXPECT_EQ(first_point, 10u);
  for (std::size_t i = first_point; i < ops.size(); ++i) EXPECT_NE(ops[i].kind, Kind::Circle);
}

TEST(PortraitFrame, PointsAreLinkedOnlyWhileLinkPointsIsOn) {
  Bench b;
  // With linking off the path keeps its points but has no red lines.
  b.assort.link_points = false;
  float d = 0.25f, h = 0.5f;
  ze::trace_group2(b.portrait, d, h, 200);
  EXPECT_EQ(split(b.picture).paths.at(0).links, 0);
}

TEST(PortraitFrame, GenerationsBeyondTheArraysAreCutAtTheirEnd) {
  Bench b;
  float d = 0.1f, h = 0.4f;
  // 5000 generations ask for more than the arrays hold; they keep equi_size elements, and the
  // drawn path ends at equi_size - 1 points.
  ze::trace_group2(b.portrait, d, h, 5000);
  EXPECT_EQ(b.equi.equi_d.size(), ze::equi_size);
  EXPECT_EQ(split(b.picture).paths.at(0).points.size(), ze::equi_size - 1);
}

// Group 3's h' adds 0.5 in double precision: the array keeps that double, the state
// carries it rounded to single precision.
TEST(PortraitFrame, HalfConstantLiftsOneOperationToDoublePrecision) {
  Bench b;
  float d = 0.4f, h = 0.2f;
  ze::trace_forbidden3(b.portrait, d, h, 200);
  const double h1 = b.equi.equi_h[1];
  // Worked by hand: d' = 0.08·1.4 / (1.2·0.8) = 0.11667, h' = 0.5 + 0.48·0.4 / (1.2·0.6) = 0.76667.
  EXPECT_NEAR(b.equi.equi_d[1], 0.116666667, 1e-6);
  EXPECT_NEAR(h1, 0.766666667, 1e-6);
  // Looks for an h value that rounding to float would change, which only the double addition of
  // 0.5 can produce.
  bool some_double = false;
  for (int g = 1; g <= 201; ++g)
    some_double = some_double || b.equi.equi_h[g] != static_cast<double>(static_cast<float>(b.equi.equi_h[g]));
  EXPECT_TRUE(some_double);
  // d' itself is single precision throughout.
  for (int g = 1; g <= 201; ++g)
    EXPECT_EQ(b.equi.equi_d[g], static_cast<double>(static_cast<float>(b.equi.equi_d[g]))) << g;
}

// ---- Starts and fixed marks of every driver ----

struct DriverCase {
  // One driver's expectations: the marks drawn are before, then each_call once per start, then
  // after.
  const char* name;
  ze::Driver driver;
  std::vector<Pt> starts;        // triangle points of the starts, in call order
  std::vector<Drawn> each_call;  // what each path procedure draws
  std::vector<Drawn> before = {}, after = {};
  // The number of generations each path is traced for.
  int n = 200;
};

std::vector<DriverCase> driver_cases() {
  // Five starts shared by several groups, each with a blue circle straight above it on y = 1,
  // where H is 0.
  const std::vector<Pt> side = {{0.3, 0.6}, {0.5, 0.5}, {0.7, 0.6}, {0.15, 0.7}, {0.85, 0.7}};
  const std::vector<Drawn> side_marks = {R(0.3, 0.6), B(0.3, 1),    R(0.5, 0.5), B(0.5, 1),    R(0.7, 0.6),
                                         B(0.7, 1),   R(0.15, 0.7), B(0.15, 1),  R(0.85, 0.7), B(0.85, 1)};
  // Starts shared by several groups, with their red circles in eight_red; seven drops (0.5, 0.5).
  const std::vector<Pt> eight = {{0.4, 0.8},  {0.5, 0.8}, {0.6, 0.8},  {0.75, 0.5},
                                 {0.25, 0.5}, {0.5, 0.5}, {0.45, 0.3}, {0.55, 0.3}};
  const std::vector<Drawn> eight_red = {R(0.4, 0.8),  R(0.5, 0.8), R(0.6, 0.8),  R(0.75, 0.5),
                                        R(0.25, 0.5), R(0.5, 0.5), R(0.45, 0.3), R(0.55, 0.3)};
  const std::vector<Pt> seven = {{0.4, 0.8},  {0.5, 0.8},  {0.6, 0.8}, {0.75, 0.5},
                                 {0.25, 0.5}, {0.45, 0.3}, {0.55, 0.3}};
  const std::vector<Drawn> seven_red = {R(0.4, 0.8),  R(0.5, 0.8),  R(0.6, 0.8), R(0.75, 0.5),
                                        R(0.25, 0.5), R(0.45, 0.3), R(0.55, 0.3)};
  const std::vector<Pt> group6 = {{0.4, 0.8},  {0.55, 0.9}, {0.7, 0.8}, {0.75, 0.5},
                                  {0.25, 0.5}, {0.5, 0.5},  {0.55, 0.3}};
  const std::vector<Pt> group8 = {{0.15, 0.9}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.5, 0.2}};
  const std::vector<Drawn> group8_marks = {R(0.15, 0.9), R(0.6, 0.8), R(0.75, 0.5), R(0.25, 0.5), R(0.5, 0.2), B(0, 1)};
  // Two starts near x = 0.5 placed ahead of the eight, ten in all.
  const std::vector<Pt> group11 = concat<Pt>({{0.488, 0.67}, {0.508, 0.67}}, eight);
  std::vector<Pt> group11s = group11;
  // sterile11 replaces the fourth start, (0.5, 0.8), with (0.5, 0.9).
  group11s[3] = {0.5, 0.9};
  // A grey line straight down the middle, from (0.5, 1) to (0.5, 0).
  const Drawn divide = line(grey, 0.5, 1, 0.5, 0);
  const std::vector<Pt> group13 = {{0.15, 0.9}, {0.5, 0.8},  {0.85, 0.9}, {0.45, 0.3},
                                   {0.55, 0.3}, {0.35, 0.3}, {0.7, 0.4}};
  const std::vector<Drawn> group13_red = {R(0.15, 0.9), R(0.5, 0.8),  R(0.85, 0.9), R(0.45, 0.3),
                                          R(0.55, 0.3), R(0.35, 0.3), R(0.7, 0.4)};
  const Drawn group13_line = line(colors::blue, 0.25, 0.5, 0.75, 0.5);
  // Each entry gives the name, the driver, the starts in call order and the marks of each call,
  // then optional marks before and after. forbidden5 draws the group 5 polyline once after all its
  // calls, while sterile5 draws it in every call.
  return {
      {"forbidden1", ze::equilibrium_forbidden1, side, side_marks},
      {"sterile1",
       ze::equilibrium_sterile1,
       {{0.31035, 0.3793},
        {0.3103, 0.3794},
        {0.3, 0.6},
        {0.5, 0.8},
        {0.75, 0.5},
        {0.525, 0.95},
        {0.31, 0.98},
        {0.25, 0.5},
        {0.5, 0.5},
        {0.375, 0.25},
        {0.35, 1},
        {0.6, 1}},
       {R(0.3, 0.6), R(0.5, 0.8), R(0.75, 0.5), R(0.525, 0.95), R(0.31, 0.98), R(0.25, 0.5), R(0.5, 0.5),
        R(0.375, 0.25), R(0.35, 1), R(0.6, 1), B(0, 1), B(1, 1), G(0.5, 1)}},
      {"forbidden2",
       ze::equilibrium_forbidden2,
       {{0.3, 0.6},
        {0.5, 0.5},
        {0.3, 0.6},
        {0.5, 0.5},
        {0.7, 0.6},
        {0.15, 0.7},
        {0.85, 0.7},
        {0.7, 0.6},
        {0.15, 0.7},
        {0.85, 0.7}},
       side_marks},
      {"sterile2", ze::equilibrium_sterile2, side, side_marks},
      {"forbidden3",
       ze::equilibrium_forbidden3,
       {{0.4955, 0.4384},
        {0.5055, 0.4384},
        {0.5, 0.2},
        {0.5, 0.8},
        {0.85, 0.9},
        {0.45, 0.3},
        {0.15, 0.9},
        {0.55, 0.3},
        {0.2, 1},
        {0.8, 1}},
       {R(0.5, 0.8), R(0.85, 0.9), R(0.45, 0.3), R(0.15, 0.9), R(0.55, 0.3), R(0.2, 1), R(0.8, 1), B(0.25, 0.5),
        B(0.75, 0.5), G(0.5, 0.4384)}},
      {"sterile3", ze::equilibrium_sterile3, eight, concat(eight_red, {B(0.25, 0.5), B(0.75, 0.5)})},
      {"group4",
       ze::equilibrium_group4,
       {{0.5, 0.8}, {0.5, 0.2}, {0.75, 0.9}, {0.25, 0.9}, {0.35, 0.3}, {0.65, 0.3}},
       {R(0.5, 0.8), R(0.5, 0.2), R(0.75, 0.9), R(0.25, 0.9), R(0.35, 0.3), R(0.65, 0.3), B(0.5, 0.445)}},
      {"forbidden5",
       ze::equilibrium_forbidden5,
       {{0.4, 0.8}, {0.5, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.5, 0.5}, {0.85, 0.9}, {0.45, 0.3}},
       {R(0.4, 0.8), R(0.5, 0.8), R(0.6, 0.8), R(0.75, 0.5), R(0.25, 0.5), R(0.5, 0.5), R(0.85, 0.9), R(0.45, 0.3),
        B(0, 1), B(0.75, 0.5)},
       {},
       group5_polyline()},
      {"sterile5",
       ze::equilibrium_sterile5,
       {{0.4, 0.8}, {0.5, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.85, 0.9}},
       concat(concat({R(0.4, 0.8), R(0.5, 0.8), R(0.6, 0.8), R(0.75, 0.5), R(0.25, 0.5), R(0.5, 0.5), R(0.85, 0.9)},
                     group5_polyline()),
              {B(0, 1), B(0.75, 0.5)})},
      {"forbidden6",
       ze::equilibrium_forbidden6,
       group6,
       {R(0.4, 0.8), R(0.55, 0.9), R(0.7, 0.8), R(0.75, 0.5), R(0.25, 0.5), R(0.5, 0.5), R(0.55, 0.3), B(0, 1)}},
      {"sterile6",
       ze::equilibrium_sterile6,
       group6,
       {R(0.4, 0.8), R(0.55, 0.9), R(0.7, 0.8), R(0.75, 0.5), R(0.25, 0.5), R(0.5, 0.5), R(0.55, 0.3), B(0, 1)}},
      {"forbidden7", ze::equilibrium_forbidden7, seven, concat(seven_red, {B(0, 1), B(1, 1), G(0.5, 0.5, 0.015)})},
      {"sterile7",
       ze::equilibrium_sterile7,
       {{0.4, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.45, 0.3}, {0.55, 0.3}},
       {R(0.4, 0.8), R(0.6, 0.8), R(0.75, 0.5), R(0.25, 0.5), R(0.45, 0.3), R(0.55, 0.3), B(0, 1), B(1, 1),
        G(0.5, 0.5, 0.015)}},
      {"forbidden8", ze::equilibrium_forbidden8, group8, group8_marks},
      {"sterile8", ze::equilibrium_sterile8, group8, group8_marks},
      {"forbidden9",
       ze::equilibrium_forbidden9,
       {{0.4, 0.8}, {0.5, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5}, {0.45, 0.3}, {0.3, 0.9}, {0.8, 0.9}, {0.55, 0.3}},
       group9_forbidden_marks()},
      {"sterile9", ze::equilibrium_sterile9, seven, concat(seven_red, {B(0, 1), B(1, 1), G(0.5, 0.5)})},
      {"forbidden10",
       ze::equilibrium_forbidden10,
       {{0.25, 0.9}, {0.75, 0.9}, {0.75, 0.5}, {0.25, 0.5}, {0.5, 0.8}},
       {R(0.25, 0.9), R(0.75, 0.9), R(0.75, 0.5), R(0.25, 0.5), R(0.5, 0.8), B(0.5, 0.333, 0.015)}},
      {"sterile10",
       ze::equilibrium_sterile10,
       {{0.25, 0.9}, {0.5, 0.8}, {0.75, 0.9}, {0.7, 0.4}, {0.3, 0.4}, {0.45, 0.3}, {0.55, 0.3}},
       {R(0.25, 0.9), R(0.5, 0.8), R(0.75, 0.9), R(0.7, 0.4), R(0.3, 0.4), R(0.45, 0.3), R(0.55, 0.3),
        B(0.5, 0.405586)}},
      {"forbidden11",
       ze::equilibrium_forbidden11,
       group11,
       concat(eight_red, {B(0, 1), B(1, 1), G(0.5, 0.67, 0.015)}),
       {},
       {divide}},
      {"sterile11",
       ze::equilibrium_sterile11,
       group11s,
       {divide, R(0.5, 0.9), R(0.6, 0.8), R(0.75, 0.5), R(0.25, 0.5), R(0.5, 0.5), R(0.45, 0.3), R(0.55, 0.3), B(0, 1),
        B(1, 1), G(0.5, 0.67, 0.015)},
       {},
       {divide}},
      {"group12",
       ze::equilibrium_group12,
       {{0.4, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.5, 0.5}, {0.55, 0.3}, {0.85, 0.9}},
       {R(0.4, 0.8), R(0.6, 0.8), R(0.75, 0.5), R(0.5, 0.5), R(0.55, 0.3), R(0.85, 0.9), B(0.25, 0.5)}},
      {"sterile13", ze::equilibrium_sterile13, group13, group13_red, {}, {group13_line}},
      {"forbidden14",
       ze::equilibrium_forbidden14,
       {{0.15, 0.9}, {0.6, 0.8}, {0.65, 0.3}, {0.25, 0.5}},
       {R(0.15, 0.9), R(0.6, 0.8), R(0.65, 0.3), R(0.25, 0.5), B(1, 1)}},
      {"sterile14", ze::equilibrium_sterile14, eight, concat(eight_red, {B(1, 1)})},
  };
}

TEST(PortraitDrivers, StartsCirclesAndLinesOfEveryDriver) {
  // Every path has n + 1 points and n + 1 links, the same counts PortraitFrame found, and it
  // begins at its start within 1e-6. For forbidden1, five starts times ten marks a call give 50
  // marks.
  for (const DriverCase& c : driver_cases()) {
    SCOPED_TRACE(c.name);
    const Portrayed drawn = portray(c.driver);
    ASSERT_EQ(drawn.paths.size(), c.starts.size());
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
      SCOPED_TRACE("path " + std::to_string(i + 1));
      ASSERT_EQ(drawn.paths[i].points.size(), static_cast<std::size_t>(c.n + 1));
      EXPECT_EQ(drawn.paths[i].links, c.n + 1);
      EXPECT_NEAR(drawn.paths[i].points[0].x, c.starts[i].x, 1e-6);
      EXPECT_NEAR(drawn.paths[i].points[0].y, c.starts[i].y, 1e-6);
    }
    expect_marks(drawn.marks, concat(concat(c.before, repeated(c.each_call, c.starts.size())), c.after));
  }
}

// Group 13 forbidden marks the end of each call's own path beside every start.
TEST(PortraitDrivers, Group13ForbiddenMarksTheEndOfEachPathSevenTimes) {
  const Portrayed drawn = portray(ze::equilibrium_forbidden13);
  const std::vector<Pt> starts = {{0.15, 0.9}, {0.5, 0.8},  {0.85, 0.9}, {0.45, 0.3},
                                  {0.55, 0.3}, {0.35, 0.3}, {0.7, 0.4}};
  // The x where each call's path ends, given to five decimals, hence the 1e-5 tolerance on x1
  // below.
  const double ends[] = {0.30556, 0.5, 0.69444, 0.41667, 0.58333, 0.25, 0.75};
  const std::size_t lengths[] = {21, 11, 11, 11, 11, 11, 11};
  const Drawn blue_line = line(colors::blue, 0.25, 0.5, 0.75, 0.5);
  // The expected order is one blue line, then for each call another blue line and, for every
  // start, its red circle followed by a blue circle of radius 0.012 at that call's end: 1 + 7 × 15
  // = 106 marks.
  std::vector<Drawn> want = {blue_line};
  for (double x_end : ends) {
    want.push_back(blue_line);
    for (const Pt& s : starts) {
      want.push_back(R(s.x, s.y));
      want.push_back(B(x_end, 0.5, 0.012));
    }
  }
  ASSERT_EQ(drawn.marks.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    EXPECT_EQ(drawn.marks[i].kind, want[i].kind);
    EXPECT_EQ(drawn.marks[i].color, want[i].color);
    EXPECT_NEAR(drawn.marks[i].x1, want[i].x1, 1e-5);
    EXPECT_NEAR(drawn.marks[i].y1, want[i].y1, 1e-6);
    EXPECT_NEAR(drawn.marks[i].x2, want[i].x2, 1e-6);
  }
  // Unlike the other drivers, the first path has 21 points and each of the rest has 11.
  ASSERT_EQ(drawn.paths.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(drawn.paths[i].points.size(), lengths[i]) << i;
    EXPECT_NEAR(drawn.paths[i].points[0].x, starts[i].x, 1e-6);
    EXPECT_NEAR(drawn.paths[i].points[0].y, starts[i].y, 1e-6);
  }
}

TEST(PortraitDrivers, EveryGroupAndModelHasItsDriver) {
  using M = za::MatingModel;
  // Groups 1 to 14 have a driver for both models, while 0 and 15 have none; groups 4 and 12 use
  // one driver for both models.
  EXPECT_EQ(ze::driver_for(0, M::Forbidden), nullptr);
  EXPECT_EQ(ze::driver_for(15, M::Sterile), nullptr);
  EXPECT_EQ(ze::driver_for(1, M::Forbidden), ze::equilibrium_forbidden1);
  EXPECT_EQ(ze::driver_for(2, M::Sterile), ze::equilibrium_sterile2);
  EXPECT_EQ(ze::driver_for(4, M::Forbidden), ze::equilibrium_group4);
  EXPECT_EQ(ze::driver_for(4, M::Sterile), ze::equilibrium_group4);
  EXPECT_EQ(ze::driver_for(12, M::Forbidden), ze::equilibrium_group12);
  EXPECT_EQ(ze::driver_for(12, M::Sterile), ze::equilibrium_group12);
  EXPECT_EQ(ze::driver_for(13, M::Forbidden), ze::equilibrium_forbidden13);
  EXPECT_EQ(ze::driver_for(14, M::Sterile), ze::equilibrium_sterile14);
  for (int g = 1; g <= 14; ++g) {
    EXPECT_NE(ze::driver_for(g, M::Forbidden), nullptr) << g;
    EXPECT_NE(ze::driver_for(g, M::Sterile), nullptr) << g;
  }
}

// ---- Side effects of the group 1 and 2 portraits ----

// The model name belongs to the run whose rows the file holds; group 1 forbidden's
// paths (its own portrait and the side paths of group 2 forbidden) leave it too.
TEST(PortraitDrivers, NoPortraitNamesAModelForTheSavedFile) {
  for (int group = 1; group <= 14; ++group)
    for (za::MatingModel model : {za::MatingModel::Forbidden, za::MatingModel::Sterile}) {
      SCOPED_TRACE("group " + std::to_string(group));
      Bench b;
      // group_chosen is set to a marker first, and every driver for every group and model must
      // leave it unchanged.
      b.assort.group_chosen = "earlier";
      ze::driver_for(group, model)(b.portrait);
      EXPECT_EQ(b.assort.group_chosen, "earlier");
    }
}

TEST(PortraitDrivers, Group2ForbiddenTurnsThePictureGreyBetweenItsSixthAndSeventhPath) {
  Bench b;
  // This is the fore colour after the whole driver: grey after forbidden2, still black after
  // sterile2.
  ze::equilibrium_forbidden2(b.portrait);
  EXPECT_EQ(b.picture.fore_color(), grey);
  Bench other;
  ze::equilibrium_sterile2(other.portrait);
  EXPECT_EQ(other.picture.fore_color(), colors::black);
}

// From (0, 0.3) group 1 forbidden and group 2 part after one generation.
TEST(PortraitDrivers, Group2ForbiddenAndSterileDifferOnTheSidePaths) {
  Bench b;
  // Group 1 forbidden from D = 0, H = 0.3: p = 0.15 and 1/H grows by 1/(2p) = 3.333 a generation,
  // from 3.333 to 10 at generation 2, so H = 0.1 and D = p - H/2 = 0.1. Group 2 halves H each
  // generation, to 0.15 and then 0.075, while D gains half of it, to 0.075 and then 0.1125.
  float d = 0, h = 0.3f;
  ze::trace_forbidden1(b.portrait, d, h, 200);
  EXPECT_EQ(b.equi.equi_d[2], static_cast<double>(0.1f));
  EXPECT_EQ(b.equi.equi_h[2], static_cast<double>(0.1f));
  d = 0;
  h = 0.3f;
  ze::trace_group2(b.portrait, d, h, 200);
  // 0.075 + 0.0375 summed in single precision lands one step above the nearest value.
  EXPECT_EQ(b.equi.equi_d[2], static_cast<double>(std::nextafter(0.1125f, 1.0f)));
  EXPECT_EQ(b.equi.equi_h[2], static_cast<double>(0.075f));
}

// ---- Path points ----

struct PathPoint {
  // One expected point: which path of which driver, which generation, where it lies and how close
  // it must be.
  const char* name;
  ze::Driver driver;
  int path;        // 1-based, in call order
  int generation;  // 0 to n
  Pt at;           // triangle point
  double tolerance;
};

std::vector<PathPoint> path_points() {
  // Group 1 forbidden keeps p and 1/H grows by 1/(2p) a generation.
  const auto g1f = [](double d0, double h0, int g) {
    const double p = d0 + h0 / 2;
    return Pt{p, 1 - 1 / (1 / h0 + g / (2 * p))};
  };
  return {
      {"forbidden1", ze::equilibrium_forbidden1, 1, 50, g1f(0.1, 0.4, 50), 1e-5},
      {"forbidden1", ze::equilibrium_forbidden1, 1, 200, {0.3, 0.9970}, 1e-4},
      {"forbidden1", ze::equilibrium_forbidden1, 2, 200, {0.5, 0.9950}, 1e-4},
      {"forbidden1", ze::equilibrium_forbidden1, 3, 200, {0.7, 0.9931}, 1e-4},
      {"forbidden1", ze::equilibrium_forbidden1, 4, 200, {0.15, 0.9985}, 1e-4},
      {"forbidden1", ze::equilibrium_forbidden1, 5, 7, g1f(0.7, 0.3, 7), 1e-5},
      {"forbidden1", ze::equilibrium_forbidden1, 5, 200, {0.85, 0.9917}, 1e-4},
      {"sterile1", ze::equilibrium_sterile1, 1, 200, {1, 1}, 0.02},
      {"sterile1", ze::equilibrium_sterile1, 2, 200, {0, 1}, 1e-6},
      {"sterile1", ze::equilibrium_sterile1, 3, 200, {0, 1}, 1e-6},
      {"sterile1", ze::equilibrium_sterile1, 4, 200, {1, 1}, 0.02},
      {"sterile1", ze::equilibrium_sterile1, 12, 200, {1, 1}, 1e-6},
      // Group 2: P(Aa) halves, p stays.
      {"sterile2", ze::equilibrium_sterile2, 1, 1, {0.3, 0.8}, 1e-6},
      {"sterile2", ze::equilibrium_sterile2, 1, 3, {0.3, 0.95}, 1e-6},
      {"sterile2", ze::equilibrium_sterile2, 3, 200, {0.7, 1}, 1e-6},
      {"forbidden2", ze::equilibrium_forbidden2, 5, 200, {0.7, 1}, 1e-6},
      {"forbidden3", ze::equilibrium_forbidden3, 1, 200, {0.25, 0.5}, 1e-4},
      {"forbidden3", ze::equilibrium_forbidden3, 2, 200, {0.75, 0.5}, 1e-4},
      {"forbidden3", ze::equilibrium_forbidden3, 3, 200, {0.5, 0.4384}, 1e-4},
      {"forbidden3", ze::equilibrium_forbidden3, 4, 200, {0.5, 0.4384}, 1e-4},
      {"forbidden3", ze::equilibrium_forbidden3, 5, 200, {0.75, 0.5}, 1e-4},
      {"forbidden3", ze::equilibrium_forbidden3, 7, 200, {0.25, 0.5}, 1e-4},
      {"forbidden3", ze::equilibrium_forbidden3, 9, 1, {0.5, 0}, 1e-9},
      {"forbidden3", ze::equilibrium_forbidden3, 9, 2, {0.25, 0.5}, 1e-9},
      {"forbidden3", ze::equilibrium_forbidden3, 10, 200, {0.25, 0.5}, 1e-9},
      {"sterile3", ze::equilibrium_sterile3, 4, 1, {0.75, 0.5}, 1e-9},
      {"sterile3", ze::equilibrium_sterile3, 5, 1, {0.25, 0.5}, 1e-9},
      {"sterile3", ze::equilibrium_sterile3, 2, 200, {0.5, 0.4226}, 1e-4},
      {"sterile3", ze::equilibrium_sterile3, 1, 200, {0.4468, 0.4259}, 1e-4},
      {"sterile3", ze::equilibrium_sterile3, 8, 200, {0.5714, 0.4286}, 1e-4},
      {"group4", ze::equilibrium_group4, 1, 200, {0.5, 0.445}, 1e-3},
      {"group4", ze::equilibrium_group4, 5, 200, {0.5, 0.445}, 1e-3},
      {"forbidden5", ze::equilibrium_forbidden5, 4, 1, {0.75, 0.5}, 1e-9},
      {"forbidden5", ze::equilibrium_forbidden5, 7, 200, {0.75, 0.5}, 1e-3},
      {"forbidden5", ze::equilibrium_forbidden5, 1, 200, {0.005, 0.99}, 1e-3},
      {"forbidden6", ze::equilibrium_forbidden6, 3, 200, {0.005, 0.99}, 1e-3},
      {"sterile6", ze::equilibrium_sterile6, 3, 200, {0.0025, 0.995}, 1e-3},
      {"forbidden7", ze::equilibrium_forbidden7, 2, 200, {0.5, 0.5}, 1e-4},
      {"forbidden7", ze::equilibrium_forbidden7, 1, 200, {0.005, 0.99}, 2e-3},
      {"forbidden7", ze::equilibrium_forbidden7, 3, 200, {0.995, 0.99}, 2e-3},
      {"sterile7", ze::equilibrium_sterile7, 1, 200, {0.0025, 0.995}, 2e-3},
      // Group 8 is still far from its corner: the ends spread along a short stretch.
      {"forbidden8", ze::equilibrium_forbidden8, 1, 200, {0.120, 0.789}, 1.5e-3},
      {"forbidden8", ze::equilibrium_forbidden8, 3, 200, {0.163, 0.727}, 1.5e-3},
      {"sterile8", ze::equilibrium_sterile8, 1, 200, {0.105, 0.812}, 1.5e-3},
      {"sterile8", ze::equilibrium_sterile8, 3, 200, {0.128, 0.776}, 1.5e-3},
      {"forbidden9", ze::equilibrium_forbidden9, 1, 200, {0.4, 0.537}, 1e-3},
      {"forbidden9", ze::equilibrium_forbidden9, 2, 200, {0.5, 0.5}, 1e-4},
      {"forbidden9", ze::equilibrium_forbidden9, 4, 200, {0.75, 0.683}, 1e-3},
      {"forbidden9", ze::equilibrium_forbidden9, 7, 200, {0.3, 0.627}, 1e-3},
      {"forbidden9", ze::equilibrium_forbidden9, 8, 200, {0.8, 0.742}, 1e-3},
      {"sterile9", ze::equilibrium_sterile9, 3, 200, {1, 1}, 1e-6},
      {"sterile9", ze::equilibrium_sterile9, 1, 200, {0, 1}, 1e-6},
      {"sterile9", ze::equilibrium_sterile9, 2, 200, {0.5, 0.5}, 1e-3},
      {"forbidden10", ze::equilibrium_forbidden10, 1, 200, {0.5, 1.0 / 3}, 1e-6},
      {"sterile10", ze::equilibrium_sterile10, 4, 200, {0.5, 0.4056}, 1e-4},
      {"forbidden11", ze::equilibrium_forbidden11, 1, 200, {0.005, 0.99}, 2e-3},
      {"forbidden11", ze::equilibrium_forbidden11, 2, 200, {0.995, 0.99}, 2e-3},
      {"sterile11", ze::equilibrium_sterile11, 1, 200, {0.0025, 0.995}, 2e-3},
      {"group12", ze::equilibrium_group12, 1, 2, {0.25, 0.5}, 1e-9},
      {"group12", ze::equilibrium_group12, 6, 200, {0.25, 0.5}, 1e-9},
      {"forbidden13", ze::equilibrium_forbidden13, 1, 20, {0.30556, 0.5}, 1e-5},
      {"sterile13", ze::equilibrium_sterile13, 3, 1, {0.69444, 0.5}, 1e-5},
      {"sterile13", ze::equilibrium_sterile13, 3, 200, {0.69444, 0.5}, 1e-5},
      {"forbidden14", ze::equilibrium_forbidden14, 1, 200, {0.955, 0.914}, 2e-3},
      {"sterile14", ze::equilibrium_sterile14, 5, 200, {0.968, 0.938}, 2e-3},
  };
}

TEST(PortraitPaths, PointsAgainstValuesWorkedOutIndependently) {
  // Each row portrays its driver afresh. path is 1-based, and both index checks are ASSERTs, so a
  // short result stops the row before it indexes.
  for (const PathPoint& c : path_points()) {
    SCOPED_TRACE(std::string(c.name) + " path " + std::to_string(c.path) + " generation " +
                 std::to_string(c.generation));
    const Portrayed drawn = portray(c.driver);
    ASSERT_LE(static_cast<std::size_t>(c.path), drawn.paths.size());
    const Path& path = drawn.paths[c.path - 1];
    ASSERT_LT(static_cast<std::size_t>(c.generation), path.points.size());
    EXPECT_NEAR(path.points[c.generation].x, c.at.x, c.tolerance);
    EXPECT_NEAR(path.points[c.generation].y, c.at.y, c.tolerance);
  }
}

// Group 9 forbidden keeps p, so its paths run straight up or down.
TEST(PortraitPaths, Group9ForbiddenPathsKeepTheirX) {
  // Group 9's rule keeps p, as the worked step in group9_forbidden_end shows, so every point keeps
  // its start's x.
  const Portrayed drawn = portray(ze::equilibrium_forbidden9);
  for (const Path& path : drawn.paths)
    for (const Pt& at : path.points) EXPECT_NEAR(at.x, path.points[0].x, 1e-6);
}

// Each path of group 9 forbidden stops on the stable circle drawn for its start.
TEST(PortraitPaths, Group9ForbiddenPathsEndOnTheirStableCircles) {
  // marks[2 * i] is start i's blue circle, because forbidden9 has no before marks and its first
  // call's marks alternate blue and red. The path end is generation 200 in the driver's own
  // arithmetic, while the circle comes from 10000 double-precision generations; they must agree to
  // 1e-6.
  const Portrayed drawn = portray(ze::equilibrium_forbidden9);
  ASSERT_EQ(drawn.paths.size(), 9u);
  for (std::size_t i = 0; i < drawn.paths.size(); ++i) {
    SCOPED_TRACE("path " + std::to_string(i + 1));
    const Drawn& stable = drawn.marks[2 * i];
    const Pt& end = drawn.paths[i].points.back();
    EXPECT_EQ(stable.color, colors::blue);
    EXPECT_NEAR(end.x, stable.x1, 1e-6);
    EXPECT_NEAR(end.y, stable.y1, 1e-6);
  }
}

// No path of any portrait carries a value that is not a number into the arrays.
TEST(PortraitPaths, EveryStoredGenerationIsAFrequency) {
  // Across every driver case, each stored point must be finite and lie inside the unit square,
  // with 1e-6 allowed for rounding.
  for (const DriverCase& c : driver_cases()) {
    SCOPED_TRACE(c.name);
    const Portrayed drawn = portray(c.driver);
    for (const Path& path : drawn.paths)
      for (const Pt& at : path.points) {
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_GE(at.x, -1e-6);
        EXPECT_LE(at.x, 1 + 1e-6);
        EXPECT_GE(at.y, -1e-6);
        EXPECT_LE(at.y, 1 + 1e-6);
      }
  }
}
