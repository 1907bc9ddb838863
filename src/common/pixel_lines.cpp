#include "common/pixel_lines.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "common/segment_cut.h"
#include "common/workers.h"

namespace zelkor {

namespace {

// Rows of pixels of any size: the picture's own, or a worker's mask of 0/1 bytes.
template <class T>
struct Raster {
  T* pixels;
  int width, height;
  std::ptrdiff_t stride;
};

// The pen's square of one path, and the steps of its segments. Corners are the
// top-left pixels of the square.
template <class T>
class PenRun {
 public:
  PenRun(const Raster<T>& raster, T pixel, int thickness) : b_(raster), pixel_(pixel), k_(thickness) {}

  // The run of squares from corner a to corner b: a's and b's own squares and, unless
  // they touch, along the longer axis every pixel between them, taking across it the
  // pixel where the line crosses that pixel's centre line (kept within the segment).
  // Neighbours differ by at most one pixel, so the run is 8-connected. Unclipped runs
  // must keep every square inside.
  template <bool Clipped>
  void run(double ax, double ay, double bx, double by) const {
    const int x0 = pixel_of<Clipped>(ax), y0 = pixel_of<Clipped>(ay);
    const int x1 = pixel_of<Clipped>(bx), y1 = pixel_of<Clipped>(by);
    square<Clipped>(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    square<Clipped>(x1, y1);
    if (std::abs(x1 - x0) <= 1 && std::abs(y1 - y0) <= 1) return;  // most segments of a long path
    if (std::fabs(bx - ax) >= std::fabs(by - ay)) {
      along<Clipped, false>(ax, ay, bx, by);
    } else {
      along<Clipped, true>(ay, ax, by, bx);
    }
  }

 private:
  // Unclipped coordinates are never negative, so truncation is their floor.
  template <bool Clipped>
  static int pixel_of(double v) {
    return static_cast<int>(Clipped ? std::floor(v) : v);
  }

  // `u` is the longer axis, `v` the other; Swapped when u is y.
  template <bool Clipped, bool Swapped>
  void along(double au, double av, double bu, double bv) const {
    const int first = pixel_of<Clipped>(au), last = pixel_of<Clipped>(bu);
    const int step = first <= last ? 1 : -1;
    const double lo = std::min(au, bu), hi = std::max(au, bu);
    const double slope = bu == au ? 0 : (bv - av) / (bu - au);
    for (int u = first;; u += step) {
      const double centre = std::clamp(u + 0.5, lo, hi);
      double v = av + (centre - au) * slope;
      // Before the last step the centre is half a pixel or more short of b along u, so
      // v as rounded stays between the ends' v. The last may be b itself, where rounding
      // could take v a hair past b's, and so a pixel past an end just inside an edge.
      if (u == last) v = std::clamp(v, std::min(av, bv), std::max(av, bv));
      if (Swapped) {
        square<Clipped>(pixel_of<Clipped>(v), u);
      } else {
        square<Clipped>(u, pixel_of<Clipped>(v));
      }
      if (u == last) return;
    }
  }

  template <bool Clipped>
  void square(int x, int y) const {
    assert(Clipped || (x >= 0 && y >= 0 && x + k_ <= b_.width && y + k_ <= b_.height));
    if (!Clipped && k_ == 1) {
      b_.pixels[y * b_.stride + x] = pixel_;
      return;
    }
    const int left = Clipped ? std::max(x, 0) : x, right = Clipped ? std::min(x + k_, b_.width) : x + k_;
    const int top = Clipped ? std::max(y, 0) : y, bottom = Clipped ? std::min(y + k_, b_.height) : y + k_;
    if (left >= right) return;
    for (int row = top; row < bottom; ++row) {
      T* line = b_.pixels + row * b_.stride;
      std::fill(line + left, line + right, pixel_);
    }
  }

  const Raster<T>& b_;
  T pixel_;
  int k_;
};

// The part of the segment from user point (x0, y0) to (x1, y1) that a pen of k shows on a
// width x height raster, cut a pixel beyond, as the pixel corners of its ends; false when
// no part is. It is cut on the user coordinates as they are: the pixel coordinates of ends
// far out are rounded by many pixels, or beyond a double. Out of line, so that the loop
// over the segments inside calls nothing.
[[gnu::noinline]] bool clip(int width, int height, int k, const PixelMapping& map, double x0, double y0, double x1,
                            double y1, double& ax, double& ay, double& bx, double& by) {
  if (!std::isfinite(map.left) || !std::isfinite(map.top) || !std::isfinite(map.x_scale) ||
      !std::isfinite(map.y_scale) || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) ||
      !std::isfinite(y1))
    return false;
  const double corner = (k - 1) / 2.0;
  const Range x{-1.0 - k, width + 1.0}, y{-1.0 - k, height + 1.0};
  // The pixel range in user coordinates. A scale of 0 puts a whole axis on one pixel
  // coordinate, in the range or not.
  auto user = [&](const Range& pixels, double origin, double scale, Range& range) {
    if (scale == 0) {
      range = {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
      return pixels.lo <= -corner && -corner <= pixels.hi;
    }
    const double e0 = origin + (pixels.lo + corner) / scale, e1 = origin + (pixels.hi + corner) / scale;
    range = {std::min(e0, e1), std::max(e0, e1)};
    return true;
  };
  Range user_x, user_y;
  if (!user(x, map.left, map.x_scale, user_x) || !user(y, map.top, map.y_scale, user_y)) return false;
  ax = x0, ay = y0, bx = x1, by = y1;
  if (!cut_segment(user_x, user_y, ax, ay, bx, by)) return false;
  // Kept in the range whatever rounding did.
  auto pixel = [&](double& v, const Range& pixels, double origin, double scale) {
    const double at = (v - origin) * scale - corner;
    v = at > pixels.hi ? pixels.hi : at >= pixels.lo ? at : pixels.lo;  // not a number too
  };
  pixel(ax, x, map.left, map.x_scale), pixel(ay, y, map.top, map.y_scale);
  pixel(bx, x, map.left, map.x_scale), pixel(by, y, map.top, map.y_scale);
  return true;
}

template <class T>
void polyline(const Raster<T>& raster, const PixelMapping& map, const double* xs, const double* ys, std::size_t n,
              T pixel, int thickness) {
  if (n < 2 || raster.width <= 0 || raster.height <= 0) return;
  const int k = std::max(1, thickness);
  const PenRun<T> pen(raster, pixel, k);
  const double corner = (k - 1) / 2.0;  // from the line's centre to its square's corner
  // Corners whose whole square lies inside, and a margin beyond which no square shows.
  const double x_inside = raster.width - k + 1, y_inside = raster.height - k + 1;

  auto pixel_x = [&](double x) { return (x - map.left) * map.x_scale - corner; };
  auto pixel_y = [&](double y) { return (y - map.top) * map.y_scale - corner; };
  auto inside = [&](double x, double y) { return x >= 0 && x < x_inside && y >= 0 && y < y_inside; };
  double ax = pixel_x(xs[0]), ay = pixel_y(ys[0]);
  for (std::size_t i = 1; i < n;) {
    // The runs of segments wholly inside, as most are, in a loop that calls nothing.
    for (; i < n; ++i) {
      const double bx = pixel_x(xs[i]), by = pixel_y(ys[i]);
      if (!inside(ax, ay) || !inside(bx, by)) break;
      pen.template run<false>(ax, ay, bx, by);
      ax = bx, ay = by;
    }
    if (i == n) return;
    double cx0, cy0, cx1, cy1;
    if (clip(raster.width, raster.height, k, map, xs[i - 1], ys[i - 1], xs[i], ys[i], cx0, cy0, cx1, cy1))
      pen.template run<true>(cx0, cy0, cx1, cy1);
    ax = pixel_x(xs[i]), ay = pixel_y(ys[i]);
    ++i;
  }
}

Raster<std::uint32_t> raster_of(const PixelBuffer& b) { return {b.pixels, b.width, b.height, b.stride}; }

// Masks of all workers together stay below this many bytes.
constexpr std::size_t mask_budget = std::size_t{32} << 20;

// The paths shared among `workers` threads; false, with nothing drawn, when the memory to
// share them cannot be had.
bool draw_shared(const PixelBuffer& buffer, const PixelMapping& map, std::size_t paths, std::size_t points,
                 const PathPoints& path, std::uint32_t pixel, int thickness, int workers, std::size_t area) {
  try {
    const std::unique_ptr<std::uint8_t[]> masks(new std::uint8_t[area * workers]);
    const std::unique_ptr<double[]> points_of(new double[2 * points * workers]);  // each worker's xs, ys
    const std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[buffer.width * std::size_t(workers)]);
    constexpr std::size_t chunk = 8;  // neighbouring paths, which often share memory
    std::atomic<std::size_t> next{0};
    const std::function<void(int)> draw_mask = [&](int w) {
      const Raster<std::uint8_t> mask{masks.get() + area * w, buffer.width, buffer.height, buffer.width};
      std::fill(mask.pixels, mask.pixels + area, std::uint8_t{0});
      double* const xs = points_of.get() + 2 * points * w;
      double* const ys = xs + points;
      for (std::size_t first = next.fetch_add(chunk); first < paths; first = next.fetch_add(chunk)) {
        for (std::size_t k = first; k < std::min(paths, first + chunk); ++k) {
          path(k, xs, ys);
          polyline(mask, map, xs, ys, points, std::uint8_t{1}, thickness);
        }
      }
    };
    const std::function<void(int)> set_band = [&](int w) {
      std::uint8_t* const marked = rows.get() + static_cast<std::size_t>(buffer.width) * w;
      for (int row = buffer.height * w / workers; row < buffer.height * (w + 1) / workers; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * buffer.width;
        std::copy(masks.get() + at, masks.get() + at + buffer.width, marked);
        for (int m = 1; m < workers; ++m) {
          const std::uint8_t* other = masks.get() + area * m + at;
          for (int x = 0; x < buffer.width; ++x) marked[x] |= other[x];
        }
        std::uint32_t* out = buffer.pixels + row * buffer.stride;
        for (int x = 0; x < buffer.width; ++x)
          if (marked[x]) out[x] = pixel;
      }
    };
    // Every mask is drawn before any band is set: the first call returns when all are.
    constexpr std::chrono::milliseconds pace{100};  // nothing to look in on
    run_tasks(workers, workers, draw_mask, {}, pace);
    run_tasks(workers, workers, set_band, {}, pace);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

void draw_pixel_polyline(const PixelBuffer& buffer, const PixelMapping& map, const double* xs, const double* ys,
                         std::size_t n, std::uint32_t pixel, int thickness) {
  polyline(raster_of(buffer), map, xs, ys, n, pixel, thickness);
}

// Each worker draws its share of the paths into a mask of its own, so no pixel is
// written by two threads; then each worker sets the pixels of a band of rows that any
// mask marks. The workers allocate nothing: what they use is had here first.
void draw_pixel_polylines(const PixelBuffer& buffer, const PixelMapping& map, std::size_t paths,
                          std::size_t points, const PathPoints& path, std::uint32_t pixel, int thickness,
                          int workers) {
  if (paths == 0 || points < 2 || buffer.width <= 0 || buffer.height <= 0) return;
  const std::size_t area = static_cast<std::size_t>(buffer.width) * buffer.height;
  const int most = static_cast<int>(std::min<std::size_t>(paths, std::max<std::size_t>(1, mask_budget / area)));
  workers = std::clamp(workers, 1, most);
  if (workers > 1 && draw_shared(buffer, map, paths, points, path, pixel, thickness, workers, area)) return;
  // Alone, as without the memory to share the paths: either way a pixel the paths set
  // is set, so one that sharing set already is set again the same.
  std::vector<double> xs(points), ys(points);
  for (std::size_t k = 0; k < paths; ++k) {
    path(k, xs.data(), ys.data());
    draw_pixel_polyline(buffer, map, xs.data(), ys.data(), points, pixel, thickness);
  }
}

}  // namespace zelkor
