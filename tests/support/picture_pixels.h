#pragma once
// Pixel lookups in a picture's image, for the window tests.
#include <QColor>
#include <QImage>

#include "common/ui/picture_widget.h"

namespace zelkor::test {

// Whether a pixel of the colour lies within `radius` pixels of the user point.
inline bool color_near(const ui::PictureWidget* pic, double x, double y, QColor color, int radius = 2) {
  const QPointF at = pic->to_widget(x, y) * pic->image().devicePixelRatio();
  const int cx = static_cast<int>(at.x()), cy = static_cast<int>(at.y());
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy)
      if (pic->image().valid(cx + dx, cy + dy) && pic->image().pixelColor(cx + dx, cy + dy) == color) return true;
  return false;
}

// How many pixels of the image have the colour.
inline int count_color(const ui::PictureWidget* pic, QColor color) {
  const QImage& img = pic->image();
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == color) ++n;
  return n;
}

// Whether nothing has been drawn on the image (every pixel white).
inline bool blank(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}
inline bool blank(const ui::PictureWidget* pic) { return blank(pic->image()); }

inline const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), black(0, 0, 0),
    grey(100, 100, 100), white(255, 255, 255);

}  // namespace zelkor::test
