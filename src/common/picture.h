#pragma once
// The drawing surface every graph of the workbench draws on.
//
// Coordinates are in the picture's user scale: (left, top) is the top-left corner and
// y grows downwards. What is drawn persists until clear(); changing the scale keeps
// the pixels already drawn. Calls without a colour use the fore colour.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

namespace colors {
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb green{0, 255, 0};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb light_grey{200, 200, 200};
inline constexpr Rgb dark_grey{100, 100, 100};
}  // namespace colors

// Writes the points of path k into xs and ys. A picture may call it on several threads
// at once, for different paths, so it may only read what the paths share, and must not
// throw.
using PathPoints = std::function<void(std::size_t path, double* xs, double* ys)>;

struct UserScale {
  double left = 0, top = 0, width = 1, height = 1;
  friend bool operator==(const UserScale&, const UserScale&) = default;
};

class Picture {
 public:
  virtual ~Picture() = default;

  virtual void set_scale(const UserScale& scale) = 0;
  virtual UserScale scale() const = 0;

  virtual void set_fore_color(Rgb color) = 0;
  virtual Rgb fore_color() const = 0;
  // Pen width in pixels for points, lines and circles (a point of width 3 is 3 pixels wide).
  virtual void set_draw_width(int pixels) = 0;
  virtual int draw_width() const = 0;

  void point(double x, double y) { do_point(x, y, fore_color()); }
  void point(double x, double y, Rgb color) { do_point(x, y, color); }
  void line(double x1, double y1, double x2, double y2) { do_line(x1, y1, x2, y2, fore_color()); }
  void line(double x1, double y1, double x2, double y2, Rgb color) { do_line(x1, y1, x2, y2, color); }
  // A rectangle with corners (x1, y1) and (x2, y2), outlined or filled with the colour.
  void box(double x1, double y1, double x2, double y2, Rgb color) { do_box(x1, y1, x2, y2, color, false); }
  void filled_box(double x1, double y1, double x2, double y2, Rgb color) { do_box(x1, y1, x2, y2, color, true); }
  // A circle whose radius is in user units of the horizontal scale.
  void circle(double x, double y, double radius) { do_circle(x, y, radius, fore_color()); }
  void circle(double x, double y, double radius, Rgb color) { do_circle(x, y, radius, color); }
  // Lines joining n points in turn, in the fore colour: one call for a long path.
  void polyline(const double* xs, const double* ys, std::size_t n) { do_polyline(xs, ys, n, fore_color()); }
  // Many paths of `points` points each, in the fore colour, as if drawn one polyline
  // after the other: one call for a whole family of long paths.
  void polylines(std::size_t paths, std::size_t points, const PathPoints& path) {
    do_polylines(paths, points, path, fore_color());
  }
  // Text in the fore colour with its top-left corner at (x, y).
  void text(double x, double y, std::string_view s) { do_text(x, y, s); }

  virtual void clear() = 0;
  virtual void set_visible(bool visible) = 0;
  virtual bool is_visible() const = 0;
  // Writes the persistent image, at its pixel size, as a Windows bitmap.
  virtual bool save_bmp(const std::string& path) const = 0;

 protected:
  virtual void do_point(double x, double y, Rgb color) = 0;
  virtual void do_line(double x1, double y1, double x2, double y2, Rgb color) = 0;
  virtual void do_box(double x1, double y1, double x2, double y2, Rgb color, bool filled) = 0;
  virtual void do_circle(double x, double y, double radius, Rgb color) = 0;
  virtual void do_text(double x, double y, std::string_view s) = 0;
  virtual void do_polyline(const double* xs, const double* ys, std::size_t n, Rgb color) {
    for (std::size_t i = 1; i < n; ++i) do_line(xs[i - 1], ys[i - 1], xs[i], ys[i], color);
  }
  virtual void do_polylines(std::size_t paths, std::size_t points, const PathPoints& path, Rgb color) {
    std::vector<double> xs(points), ys(points);
    for (std::size_t k = 0; k < paths; ++k) {
      path(k, xs.data(), ys.data());
      do_polyline(xs.data(), ys.data(), points, color);
    }
  }
};

}  // namespace zelkor
