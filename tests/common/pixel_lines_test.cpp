#include "common/pixel_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "common/workers.h"
#include "support/exact_cut.h"
#include "support/pixel_distance.h"
#include "support/random_paths.h"

namespace zelkor {
namespace {

constexpr std::uint32_t paper = 0xffffffff, ink = 0xffff0000, guard = 0xff00ff00;

// A buffer inside a guard border of 8 pixels, which drawing must never touch.
struct Canvas {
  static constexpr int border = 8;
  int width, height;
  std::vector<std::uint32_t> all;

  Canvas(int w, int h)
      : width(w), height(h), all(static_cast<std::size_t>(w + 2 * border) * (h + 2 * border), guard) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = paper;
  }
  std::ptrdiff_t stride() const { return width + 2 * border; }
  std::uint32_t& at(int x, int y) { return all[(y + border) * stride() + x + border]; }
  std::uint32_t at(int x, int y) const { return all[(y + border) * stride() + x + border]; }
  bool inked(int x, int y) const { return at(x, y) == ink; }
  PixelBuffer buffer() { return {&at(0, 0), width, height, stride()}; }
  int count() const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += inked(x, y);
    return n;
  }
  bool guard_intact() const {
    int guards = 0;
    for (std::uint32_t p : all) guards += p == guard;
    return guards == static_cast<int>(all.size()) - width * height;
  }
  void draw(const std::vector<double>& xs, const std::vector<double>& ys, int thickness = 1,
            const PixelMapping& map = {}) {
    draw_pixel_polyline(buffer(), map, xs.data(), ys.data(), xs.size(), ink, thickness);
  }
};

// Every inked pixel reaches every other through inked neighbours, diagonals included.
bool connected(const Canvas& c) {
  std::vector<char> seen(static_cast<std::size_t>(c.width) * c.height, 0);
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < c.height && todo.empty(); ++y)
    for (int x = 0; x < c.width && todo.empty(); ++x)
      if (c.inked(x, y)) todo.push_back({x, y}), seen[y * c.width + x] = 1;
  int reached = static_cast<int>(todo.size());
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int u = x + dx, v = y + dy;
        if (u < 0 || v < 0 || u >= c.width || v >= c.height || seen[v * c.width + u] || !c.inked(u, v)) continue;
        seen[v * c.width + u] = 1;
        ++reached;
        todo.push_back({u, v});
      }
  }
  return reached == c.count();
}

struct Segment {
  double x1, y1, x2, y2;
};

TEST(PixelLines, ASegmentIsOneConnectedPixelRunWithBothEnds) {
  const Segment segments[] = {
      {2.3, 3.7, 39.1, 9.2},  {39.1, 9.2, 2.3, 3.7},  {5.5, 1.2, 9.9, 38.6}, {9.9, 38.6, 5.5, 1.2},
      {1.5, 1.5, 38.5, 38.5}, {38.2, 1.1, 1.7, 37.9}, {0, 20, 39.99, 20},    {20.5, 0, 20.5, 39.99},
      {7.2, 7.9, 7.8, 7.1},   {12.25, 3.5, 12.25, 3.5}, {3.9, 30.2, 31.1, 29.8},
  };
  for (const auto& s : segments) {
    Canvas c(40, 40);
    c.draw({s.x1, s.x2}, {s.y1, s.y2});
    const int x1 = static_cast<int>(std::floor(s.x1)), y1 = static_cast<int>(std::floor(s.y1));
    const int x2 = static_cast<int>(std::floor(s.x2)), y2 = static_cast<int>(std::floor(s.y2));
    EXPECT_TRUE(c.inked(x1, y1) && c.inked(x2, y2)) << s.x1 << "," << s.y1;
    EXPECT_TRUE(connected(c)) << s.x1 << "," << s.y1;
    // one pixel across the longer axis, at every step along it
    const bool x_major = std::fabs(s.x2 - s.x1) >= std::fabs(s.y2 - s.y1);
    for (int u = std::min(x_major ? x1 : y1, x_major ? x2 : y2) + 1; u < std::max(x_major ? x1 : y1, x_major ? x2 : y2);
         ++u) {
      int across = 0;
      for (int v = 0; v < 40; ++v) across += x_major ? c.inked(u, v) : c.inked(v, u);
      EXPECT_EQ(across, 1) << s.x1 << "," << s.y1 << " at " << u;
    }
    // and no pixel farther than one from the mathematical line
    const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        if (!c.inked(x, y) || len == 0) continue;
        const double off = std::fabs((s.x2 - s.x1) * (s.y1 - y - 0.5) - (s.x1 - x - 0.5) * (s.y2 - s.y1)) / len;
        EXPECT_LT(off, 1.0) << s.x1 << "," << s.y1 << " pixel " << x << "," << y;
      }
  }
}

TEST(PixelLines, APathJoinsItsSegmentsAndThePenSetsItsSquare) {
  Canvas zigzag(60, 40);
  zigzag.draw({1, 10.5, 12, 30.7, 31, 58.2, 2}, {1, 38.5, 2.2, 20.5, 39, 0.5, 20});
  EXPECT_TRUE(connected(zigzag));

  struct Pen {
    int thickness;
    double at;  // a horizontal line's y and a vertical line's x
    int first;  // the first row and column it covers
  };
  for (const auto& p : {Pen{1, 10.7, 10}, Pen{2, 10.0, 9}, Pen{2, 10.49, 9}, Pen{2, 10.51, 10}, Pen{3, 10.5, 9}}) {
    Canvas c(30, 30);
    c.draw({3.2, 25.6}, {p.at, p.at}, p.thickness);
    c.draw({p.at, p.at}, {3.2, 25.6}, p.thickness);
    for (int v = 0; v < 30; ++v) {
      const bool across = v >= p.first && v < p.first + p.thickness;
      EXPECT_EQ(c.inked(15, v), across) << p.thickness << " " << p.at << " row " << v;
      EXPECT_EQ(c.inked(v, 15), across) << p.thickness << " " << p.at << " column " << v;
    }
  }
}

TEST(PixelLines, UserScaleMapsToPixels) {
  Canvas c(100, 50);
  const PixelMapping drift_like{-10, -0.05, 100 / 130.0, 50 / 1.1};
  c.draw({0, 110}, {1, 1}, 1, drift_like);
  const int row = static_cast<int>(std::floor((1 + 0.05) * 50 / 1.1));
  for (int x = static_cast<int>(10 * 100 / 130.0); x < static_cast<int>(120 * 100 / 130.0); ++x)
    EXPECT_TRUE(c.inked(x, row)) << x;
  EXPECT_EQ(c.count(), static_cast<int>(120 * 100 / 130.0) - static_cast<int>(10 * 100 / 130.0) + 1);
}

// Segments partly or wholly outside: only the part inside is drawn, where an unclipped
// drawing on a larger buffer puts it (within a pixel at the cut), and nothing outside.
TEST(PixelLines, ClipsAtTheEdgesOfTheBuffer) {
  constexpr double big = 1e12, nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> xs, ys;
    int inked_at_least;
  };
  const std::vector<Case> cases = {
      {"across", {-20, 70}, {10.5, 10.5}, 50},
      {"in from each side", {-5, 25, 55, 25, -5}, {20, -7, 20, 47, 20}, 40},
      {"through the corners", {-10, 60, 60, -10}, {-10, 50, -10, 50}, 60},
      {"along the last row and column", {0, 49.9, 49.9}, {39.9, 39.9, 0}, 89},
      {"far away and back", {25, big, 25, -big}, {20, 20.5, 20, 19.5}, 49},
      {"wholly outside", {-30, -2, -2, 80}, {-5, -1, 60, 60}, 0},
      {"not finite ends the path there", {5, 45, nan, 45, 5}, {5, 5, 20, 35, 35}, 80},
  };
  for (int thickness : {1, 2, 3}) {
    for (const auto& c : cases) {
      Canvas small(50, 40), large(150, 120);
      small.draw(c.xs, c.ys, thickness);
      large.draw(c.xs, c.ys, thickness, {-50, -40, 1, 1});
      EXPECT_TRUE(small.guard_intact()) << c.name << " " << thickness;
      EXPECT_GE(small.count(), c.inked_at_least) << c.name << " " << thickness;
      if (c.inked_at_least == 0) {
        EXPECT_EQ(small.count(), 0) << c.name << " " << thickness;
      }
      auto in_small = [&](int x, int y) { return small.inked(x, y); };
      auto in_large = [&](int x, int y) { return large.inked(x + 50, y + 40); };
      EXPECT_LE(test::farthest_ink(50, 40, in_small, in_large), 1) << c.name << " " << thickness;
      EXPECT_LE(test::farthest_ink(50, 40, in_large, in_small), 1) << c.name << " " << thickness;
    }
  }
  Canvas broken(50, 40);
  broken.draw({5, 45, nan, 45, 5}, {5, 5, 20, 35, 35});
  for (int y = 6; y < 35; ++y) EXPECT_FALSE(broken.inked(45, y)) << y;  // no segment to or from the gap
}

std::string shown(const Segment& s, int thickness) {
  std::ostringstream out;
  out << std::setprecision(17) << "(" << s.x1 << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ") pen "
      << thickness;
  return out.str();
}

// The segment drawn in a width x height picture touches nothing outside it, and lies
// within a pixel of the same segment cut exactly beforehand where the writer cuts it: a
// pixel beyond where the pen's square still shows.
testing::AssertionResult drawn_where_it_crosses(int width, int height, const Segment& s, int thickness) {
  Canvas picture(width, height), as_cut(width, height);
  picture.draw({s.x1, s.x2}, {s.y1, s.y2}, thickness);
  if (!picture.guard_intact()) return testing::AssertionFailure() << "outside the picture: " << shown(s, thickness);
  const double reach = (thickness - 1) / 2.0;  // from the line to the square's edge
  const double lo = -1 - thickness + reach;
  if (const auto cut = test::cut_exactly(s.x1, s.y1, s.x2, s.y2, lo, width + 1 + reach, lo, height + 1 + reach))
    as_cut.draw({cut->ax.convert_to<double>(), cut->bx.convert_to<double>()},
                {cut->ay.convert_to<double>(), cut->by.convert_to<double>()}, thickness);
  // Over the picture and a ring a pixel wide around it, where either may have ink: a
  // line that runs a hair from a pixel's edge is in one pixel or the next as rounded, so
  // along the picture's edge it may be in the picture or just outside.
  auto ring = [&](int x, int y) { return x == 0 || y == 0 || x == width + 1 || y == height + 1; };
  auto ink = [&](const Canvas& c) { return [&](int x, int y) { return !ring(x, y) && c.inked(x - 1, y - 1); }; };
  auto ink_or_ring = [&](const Canvas& c) { return [&](int x, int y) { return ring(x, y) || c.inked(x - 1, y - 1); }; };
  const int off = std::max(test::farthest_ink(width + 2, height + 2, ink(picture), ink_or_ring(as_cut)),
                           test::farthest_ink(width + 2, height + 2, ink(as_cut), ink_or_ring(picture)));
  if (off > 1) return testing::AssertionFailure() << off << " pixels off the cut segment: " << shown(s, thickness);
  return testing::AssertionSuccess();
}

// An end a hair inside an edge, where the pixels between the ends once rounded past
// it, and ends far outside, whose crossing was once lost: drawn where the line crosses.
TEST(PixelLines, DrawsWhereTheLineCrossesAndNothingOutside) {
  constexpr double most = std::numeric_limits<double>::max();
  struct Case {
    const char* name;
    int width, height;
    Segment s;
    int inked;  // with a pen of 1
  };
  const Case cases[] = {
      {"end a hair inside the bottom", 219, 87,
       {112.20540472309598, 30.122222588542797, 7.7563398440481537, 86.999999999999986}, 106},
      {"end a hair inside the right", 63, 166,
       {11.915112551599593, 139.60882205264969, 62.999999999999993, 44.632573256264735}, 96},
      {"across from 1e20", 100, 40, {-1e20, 10, 1e20, 10}, 100},
      {"across from 1e308", 100, 40, {-1e308, 10, 1e308, 10}, 100},
      {"down from the largest double", 100, 40, {20.5, -most, 20.5, most}, 40},
      {"corner to corner from 1e308", 100, 40, {-1e308, -1e308, 1e308, 1e308}, 40},
      {"steep from far to far", 100, 40, {-3e19, -1e21, 3e19, 1e21}, 40},
      {"from far to inside", 100, 40, {7.3e300, -1.9e299, 50.5, 20.5}, 50},
  };
  for (const auto& c : cases) {
    for (int thickness = 1; thickness <= 4; ++thickness)
      EXPECT_TRUE(drawn_where_it_crosses(c.width, c.height, c.s, thickness)) << c.name;
    Canvas picture(c.width, c.height);
    picture.draw({c.s.x1, c.s.x2}, {c.s.y1, c.s.y2});
    EXPECT_EQ(picture.count(), c.inked) << c.name;
  }

  // Mapped from user coordinates past a double's range, and turned over.
  Canvas stretched(100, 40), turned(100, 40);
  stretched.draw({-1e308, 1e308}, {10, 10}, 1, {0, 0, 4, 1});
  turned.draw({-1e300, 1e300}, {-1e300, 1e300}, 1, {0, 40, 1, -1});
  for (int x = 0; x < 100; ++x) EXPECT_TRUE(stretched.inked(x, 10)) << x;
  EXPECT_EQ(stretched.count(), 100);
  for (int x = 0; x < 40; ++x) EXPECT_TRUE(turned.inked(x, 39 - x)) << x;
  EXPECT_EQ(turned.count(), 40);
}

// A coordinate across a picture `extent` pixels wide, for a pen of `thickness`: inside,
// at or a hair either side of where the pen's square meets an edge, or near or far outside.
double random_coordinate(std::mt19937_64& random, int extent, int thickness) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double reach = (thickness - 1) / 2.0;
  const double sign = pick(2) ? 1 : -1;
  switch (pick(5)) {
    case 0:
      return real(0, extent);
    case 1: {
      const double edges[] = {0, 1.0 * extent, reach, extent - reach, -reach, extent + reach};
      const double edge = edges[pick(6)];
      const double hairs[] = {edge, std::nextafter(edge, -inf), std::nextafter(edge, inf), edge + real(-1e-9, 1e-9)};
      return hairs[pick(4)];
    }
    case 2:
      return real(-3.0 * extent - 5, 4.0 * extent + 5);
    case 3:
      return sign * std::pow(10.0, real(1, 308));
    default: {
      const double far[] = {1e20, 1e308, std::numeric_limits<double>::max()};
      return sign * far[pick(3)];
    }
  }
}

// Random segments, ends near and far outside every edge, and segments from inside to a
// hair inside a far edge, as seen to round past it.
TEST(PixelLines, RandomSegmentsDrawWhereTheyCrossAndNothingOutside) {
  struct Size {
    int width, height;
  };
  std::mt19937_64 random(14);
  for (const Size size : {Size{219, 87}, Size{63, 166}, Size{1, 1}, Size{2, 3}, Size{40, 40}, Size{300, 7}}) {
    for (int thickness = 1; thickness <= 4; ++thickness) {
      const double reach = (thickness - 1) / 2.0;
      auto inside = [&](int extent) {  // where the pen's square is whole, in pictures as wide as the pen
        return reach + (extent - 2 * reach) * std::uniform_real_distribution<double>(0, 1)(random);
      };
      int failures[2] = {};  // of each kind, a few shown
      for (int i = 0; i < 600; ++i) {
        const int kind = i % 2;
        if (failures[kind] == 3) continue;
        Segment s{};
        if (kind == 0) {
          s = {random_coordinate(random, size.width, thickness), random_coordinate(random, size.height, thickness),
               random_coordinate(random, size.width, thickness), random_coordinate(random, size.height, thickness)};
        } else {
          const bool right = i % 4 == 1;
          s = {inside(size.width), inside(size.height), inside(size.width), inside(size.height)};
          (right ? s.x2 : s.y2) = std::nextafter((right ? size.width : size.height) - reach, 0.0);
        }
        const auto result = drawn_where_it_crosses(size.width, size.height, s, thickness);
        failures[kind] += !result;
        EXPECT_TRUE(result) << size.width << " x " << size.height;
      }
    }
  }
}

// Shared among threads, the paths set exactly the pixels that one thread sets, in the
// pixel value, and leave every other pixel as it was.
TEST(PixelLines, WorkersDrawWhatOneThreadDraws) {
  constexpr std::size_t paths = 200, points = 60;
  const test::RandomPaths random_paths(paths, points);
  const PathPoints path = random_paths.points();
  for (int thickness : {1, 2}) {
    Canvas one(97, 61);
    one.at(3, 3) = 0xff123456;  // an earlier drawing
    const PixelMapping map{0, 0, 97, 61};
    draw_pixel_polylines(one.buffer(), map, paths, points, path, ink, thickness, 1);
    // 8 workers also when the system starts none, one or three of their threads (-1: all)
    for (const auto& [workers, first_refused] : {std::pair{2, -1}, {3, -1}, {8, -1}, {8, 0}, {8, 1}, {8, 3}}) {
      std::optional<RefuseThreadStarts> refuse;
      if (first_refused >= 0) refuse.emplace(first_refused);
      Canvas shared(97, 61);
      shared.at(3, 3) = 0xff123456;
      draw_pixel_polylines(shared.buffer(), map, paths, points, path, ink, thickness, workers);
      EXPECT_EQ(shared.all, one.all) << thickness << " " << workers << " " << first_refused;
    }
    Canvas by_hand(97, 61);
    by_hand.at(3, 3) = 0xff123456;
    std::vector<double> xs(points), ys(points);
    for (std::size_t k = 0; k < paths; ++k) {
      path(k, xs.data(), ys.data());
      by_hand.draw(xs, ys, thickness, map);
    }
    EXPECT_EQ(by_hand.all, one.all) << thickness;
  }
}

}  // namespace
}  // namespace zelkor
