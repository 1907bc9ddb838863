/*
 * RecordingPicture keeps scale, foreground color, draw width and visibility as plain fields and
 * turns each drawing hook into an Op kept in order in ops_. Callers read them back through ops or
 * ops_of, and forget starts a fresh record.
 */
#pragma once
// A picture that remembers what was drawn on it, so model code can be checked
// without pixels.
#include <vector>

#include "common/picture.h"

namespace zelkor {

class RecordingPicture : public Picture {
 public:
  enum class Kind { Point, Line, Box, FilledBox, Circle, Text, Clear, Polyline };
  struct Op {
    Kind kind = Kind::Point;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle: centre and (radius, 0); polyline: its ends
    Rgb color;
    // The draw width when the op was recorded.
    int width = 1;
    // Set only for Text ops.
    std::string text;
    std::vector<double> xs, ys;  // a polyline's points
  };

  explicit RecordingPicture(UserScale scale = {}) : scale_(scale) {}

  void set_scale(const UserScale& scale) override { scale_ = scale; }
  UserScale scale() const override { return scale_; }
  void set_fore_color(Rgb color) override { fore_ = color; }
  Rgb fore_color() const override { return fore_; }
  void set_draw_width(int pixels) override { width_ = pixels; }
  int draw_width() const override { return width_; }
  // Records a Clear op; the ops before it stay.
  void clear() override;
  void set_visible(bool visible) override { visible_ = visible; }
  bool is_visible() const override { return visible_; }
  // Always fails: no pixels are kept to save.
  bool save_bmp(const std::string&) const override { return false; }

  const std::vector<Op>& ops() const { return ops_; }
  std::vector<Op> ops_of(Kind kind) const;
  // Drops the ops but keeps scale, color, width and visibility.
  void forget() { ops_.clear(); }

 protected:
  void do_point(double x, double y, Rgb color) override;
  void do_line(double x1, double y1, double x2, double y2, Rgb color) override;
  void do_box(double x1, double y1, double x2, double y2, Rgb color, bool filled) override;
  void do_circle(double x, double y, double radius, Rgb color) override;
  void do_text(double x, double y, std::string_view s) override;
  void do_polyline(const double* xs, const double* ys, std::size_t n, Rgb color) override;

 private:
  Op& record(Kind kind, double x1, double y1, double x2, double y2, Rgb color);

  UserScale scale_;
  Rgb fore_ = colors::black;
  int width_ = 1;
  bool visible_ = true;
  std::vector<Op> ops_;
};

}  // namespace zelkor
