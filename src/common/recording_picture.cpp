#include "common/recording_picture.h"

namespace zelkor {

std::vector<RecordingPicture::Op> RecordingPicture::ops_of(Kind kind) const {
  std::vector<Op> out;
  for (const Op& op : ops_)
    if (op.kind == kind) out.push_back(op);
  return out;
}

void RecordingPicture::do_point(double x, double y, Rgb color) {
  ops_.push_back({Kind::Point, x, y, x, y, color, width_, {}});
}

void RecordingPicture::do_line(double x1, double y1, double x2, double y2, Rgb color) {
  ops_.push_back({Kind::Line, x1, y1, x2, y2, color, width_, {}});
}

void RecordingPicture::do_box(double x1, double y1, double x2, double y2, Rgb color, bool filled) {
  ops_.push_back({filled ? Kind::FilledBox : Kind::Box, x1, y1, x2, y2, color, width_, {}});
}

void RecordingPicture::do_circle(double x, double y, double radius, Rgb color) {
  ops_.push_back({Kind::Circle, x, y, radius, 0, color, width_, {}});
}

void RecordingPicture::do_text(double x, double y, std::string_view s) {
  ops_.push_back({Kind::Text, x, y, x, y, fore_, width_, std::string(s)});
}

}  // namespace zelkor
