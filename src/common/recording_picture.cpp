/*
 * Each do_ hook and clear becomes one Op appended to ops_ through record, which also stamps the
 * draw width current at that moment.
 */
#include "common/recording_picture.h"

namespace zelkor {

// Copies in recording order, so the result outlives forget and later records.
std::vector<RecordingPicture::Op> RecordingPicture::ops_of(Kind kind) const {
  std::vector<Op> out;
  for (const Op& op : ops_)
    if (op.kind == kind) out.push_back(op);
  return out;
}

RecordingPicture::Op& RecordingPicture::record(Kind kind, double x1, double y1, double x2, double y2, Rgb color) {
  // The returned reference holds only until the next record, since emplace_back may move the
  // elements.
  Op& op = ops_.emplace_back();
  op.kind = kind;
  op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
  op.color = color;
  op.width = width_;
  return op;
}

// Clear and text ops take the foreground color rather than one passed in.
void RecordingPicture::clear() { record(Kind::Clear, 0, 0, 0, 0, fore_); }

void RecordingPicture::do_point(double x, double y, Rgb color) { record(Kind::Point, x, y, x, y, color); }

void RecordingPicture::do_line(double x1, double y1, double x2, double y2, Rgb color) {
  record(Kind::Line, x1, y1, x2, y2, color);
}

void RecordingPicture::do_box(double x1, double y1, double x2, double y2, Rgb color, bool filled) {
  record(filled ? Kind::FilledBox : Kind::Box, x1, y1, x2, y2, color);
}

void RecordingPicture::do_circle(double x, double y, double radius, Rgb color) {
  record(Kind::Circle, x, y, radius, 0, color);
}

void RecordingPicture::do_text(double x, double y, std::string_view s) { record(Kind::Text, x, y, x, y, fore_).text = s; }

// One item for the whole path, its ends first and last.
void RecordingPicture::do_polyline(const double* xs, const double* ys, std::size_t n, Rgb color) {
  // An empty path records nothing, since its ends would read past the arrays.
  if (n == 0) return;
  Op& op = record(Kind::Polyline, xs[0], ys[0], xs[n - 1], ys[n - 1], color);
  op.xs.assign(xs, xs + n);
  op.ys.assign(ys, ys + n);
}

}  // namespace zelkor
