/*
 * Draws a table of paths on two pictures of the same size and scale, once through polyline or
 * polylines and once segment by segment through line, then compares the two images. Every inked
 * pixel of the bulk picture must be pure red, both pictures must be blank or both inked, and each
 * picture's ink must lie within one pixel of the other's, diagonals included. A last check draws
 * an L-shaped path and compares how thick each leg is across one column and one row.
 */
#include "support/polyline_check.h"

#include <QtTest>
#include <random>
#include <vector>

#include "common/ui/picture_widget.h"
#include "support/pixel_distance.h"

namespace zelkor::test {

namespace {

// One path as parallel coordinate lists of equal length.
struct Path {
  std::vector<double> xs, ys;
};

// The drift window's paths scale on a small picture.
constexpr UserScale scale{-10, -0.05, 130, 1.1};

// A random walk starting at y 0.5 with x evenly spread from 0 to 110; with 2000 points the x step
// is 110/1999. Points must be at least 2, or the step divides by zero.
Path drift_like(std::mt19937& random, int points) {
  std::normal_distribution<double> step(0, 0.02);
  Path p;
  double y = 0.5;
  for (int i = 0; i < points; ++i) {
    p.xs.push_back(i * 110.0 / (points - 1));
    p.ys.push_back(y);
    y = std::clamp(y + step(random), -0.2, 1.2);  // some steps leave the picture
  }
  return p;
}

struct Case {
  const char* name;
  std::vector<Path> paths;
};

// The fixed seed 11 makes the random paths the same on every run.
std::vector<Case> cases() {
  std::mt19937 random(11);
  std::vector<Path> many;
  for (int k = 0; k < 40; ++k) many.push_back(drift_like(random, 2000));  // shared among threads
  return {
      {"every direction", {{{0, 100, 5, 50, 51, 20, 90, 90}, {0, 1, 0.9, 0.1, 1, 0.55, 0.5, 0.02}}}},
      {"a long drift path", {drift_like(random, 3001)}},
      {"across each edge",
       {{{-30, 60, 140, 60, -30}, {0.5, -0.4, 0.5, 1.5, 0.5}}, {{-20, 130, 130, -20}, {-0.3, 1.3, -0.3, 1.3}}}},
      {"along the edges", {{{-10, 119.9, 119.9, -10, -10}, {-0.05, -0.05, 1.049, 1.049, -0.05}}}},
      {"wholly outside", {{{-30, -12, -12, 150}, {0.5, -0.2, 1.2, 1.2}}}},
      {"many paths", many},
  };
}

// Any pixel that is not pure white counts as ink, so a blended or off-colour pixel also fails the
// red check below.
bool inked(const QImage& img, int x, int y) { return img.pixel(x, y) != qRgb(255, 255, 255); }

// Run before each case so no ink or setting from the previous case carries over.
void reset(ui::PictureWidget& pic) {
  pic.set_scale(scale);
  pic.set_fore_color(colors::red);
  pic.clear();
}

}  // namespace

void check_bulk_polylines_against_lines() {
  // Both pictures are shown and exposed before drawing, so their images have the size and device
  // pixel ratio of the screen.
  ui::PictureWidget bulk(nullptr, scale), single(nullptr, scale);
  for (auto* pic : {&bulk, &single}) {
    pic->resize(131, 97);
    pic->show();
    QVERIFY(QTest::qWaitForWindowExposed(pic));
  }
  for (const Case& c : cases()) {
    reset(bulk);
    reset(single);
    // Single-path cases go through polyline; the others go through polylines, whose callback fills
    // the buffers for path k and is given the first path's point count.
    if (c.paths.size() == 1) {
      bulk.polyline(c.paths[0].xs.data(), c.paths[0].ys.data(), c.paths[0].xs.size());
    } else {
      bulk.polylines(c.paths.size(), c.paths[0].xs.size(), [&](std::size_t k, double* xs, double* ys) {
        std::copy(c.paths[k].xs.begin(), c.paths[k].xs.end(), xs);
        std::copy(c.paths[k].ys.begin(), c.paths[k].ys.end(), ys);
      });
    }
    for (const Path& p : c.paths)
      for (std::size_t i = 1; i < p.xs.size(); ++i) single.line(p.xs[i - 1], p.ys[i - 1], p.xs[i], p.ys[i]);

    const QImage& a = bulk.image();
    const QImage& b = single.image();
    QCOMPARE(a.size(), b.size());
    int bulk_ink = 0, single_ink = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        if (inked(a, x, y)) {
          ++bulk_ink;
          QVERIFY2(a.pixel(x, y) == qRgb(255, 0, 0), c.name);
        }
        single_ink += inked(b, x, y);
      }
    // The wholly outside case must leave both pictures blank; a case where only one picture has
    // ink is reported here by name.
    QVERIFY2((bulk_ink == 0) == (single_ink == 0), c.name);
    auto in_a = [&](int x, int y) { return inked(a, x, y); };
    auto in_b = [&](int x, int y) { return inked(b, x, y); };
    // farthest_ink is one-sided, so it runs in both directions. With its default limit of 3, a
    // result of 4 means some ink has none of the other's within 3 pixels.
    QVERIFY2(farthest_ink(a.width(), a.height(), in_a, in_b) <= 1, c.name);
    QVERIFY2(farthest_ink(a.width(), a.height(), in_b, in_a) <= 1, c.name);
  }

  // A horizontal and a vertical path cover as many rows and columns as a single line.
  reset(bulk);
  reset(single);
  // Right along y 0.5 to x 50, then down to y 0.
  const double xs[] = {0, 50, 50}, ys[] = {0.5, 0.5, 0};
  bulk.polyline(xs, ys, 3);
  single.line(0, 0.5, 50, 0.5);
  single.line(50, 0.5, 50, 0);
  // At user point (25, 0.25), the column crosses only the horizontal leg and the row crosses only
  // the vertical leg; the point is scaled to image pixels.
  const QPointF at = bulk.to_widget(25, 0.25) * bulk.image().devicePixelRatio();
  const int column = static_cast<int>(at.x()), row = static_cast<int>(at.y());
  auto rows_inked = [](const QImage& img, int x) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += inked(img, x, y);
    return n;
  };
  auto columns_inked = [](const QImage& img, int y) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x) n += inked(img, x, y);
    return n;
  };
  QCOMPARE(rows_inked(bulk.image(), column), rows_inked(single.image(), column));
  QCOMPARE(columns_inked(bulk.image(), row), columns_inked(single.image(), row));
  // For example, at ratio 2 the horizontal leg must be two pixels high.
  QCOMPARE(rows_inked(bulk.image(), column), static_cast<int>(bulk.image().devicePixelRatio()));
}

}  // namespace zelkor::test
