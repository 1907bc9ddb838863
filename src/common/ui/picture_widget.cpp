#include "common/ui/picture_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "common/ui/memory_guard.h"
#include "common/workers.h"

namespace zelkor::ui {

namespace {
QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }
}  // namespace

PictureWidget::PictureWidget(QWidget* parent, UserScale scale) : QWidget(parent), scale_(scale) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::set_back_color(Rgb color) {
  back_ = color;
  clear();
}

void PictureWidget::ensure_image() {
  const qreal dpr = devicePixelRatioF();
  const QSize want = (QSizeF(size()) * dpr).toSize();
  if (image_.size() == want && image_.devicePixelRatio() == dpr) return;
  QImage grown(want.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  if (grown.isNull()) throw std::bad_alloc();  // Qt gives an empty image for want of memory
  grown.fill(qcolor(back_));
  grown.setDevicePixelRatio(dpr);
  if (!image_.isNull()) {
    QPainter p(&grown);
    p.drawImage(0, 0, image_);  // keep what was drawn, at its logical place
  }
  image_ = grown;
}

void PictureWidget::clear() {
  ensure_image();
  image_.fill(qcolor(back_));
  update();
}

bool PictureWidget::save_bmp(const std::string& path) const {
  QImage copy = image_;
  copy.setDevicePixelRatio(1);
  return copy.save(QString::fromStdString(path), "BMP");
}

// Logical coordinates in the image: painters opened on it scale them to its pixels.
QPointF PictureWidget::to_image(double x, double y) const {
  const QSizeF size = image_.deviceIndependentSize();
  return {(x - scale_.left) / scale_.width * size.width(), (y - scale_.top) / scale_.height * size.height()};
}

QPointF PictureWidget::to_widget(double x, double y) const {
  return {(x - scale_.left) / scale_.width * width(), (y - scale_.top) / scale_.height * height()};
}

QPointF PictureWidget::to_user(QPointF pos) const {
  return {scale_.left + pos.x() / width() * scale_.width, scale_.top + pos.y() / height() * scale_.height};
}

// Pen widths are logical pixels: a painter on the image scales them by its device pixel
// ratio, so a width-3 point is 3 logical pixels wide on any screen.
void PictureWidget::do_point(double x, double y, Rgb color) {
  ensure_image();
  const QPointF at = to_image(x, y);
  const qreal dpr = image_.devicePixelRatio();
  if (width_ <= 1 && dpr == 1) {
    const int px = static_cast<int>(std::floor(at.x())), py = static_cast<int>(std::floor(at.y()));
    if (image_.valid(px, py)) image_.setPixel(px, py, qcolor(color).rgb());
  } else {
    const double w = std::max(1, width_);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(at.x() - w / 2.0, at.y() - w / 2.0, w, w), qcolor(color));
  }
  update();
}

QPen PictureWidget::pen(Rgb color) const { return QPen(qcolor(color), std::max(1, width_)); }

void PictureWidget::do_line(double x1, double y1, double x2, double y2, Rgb color) {
  ensure_image();
  QPainter p(&image_);
  p.setPen(pen(color));
  p.drawLine(to_image(x1, y1), to_image(x2, y2));
  update();
}

void PictureWidget::do_box(double x1, double y1, double x2, double y2, Rgb color, bool filled) {
  ensure_image();
  QPainter p(&image_);
  QRectF r = QRectF(to_image(x1, y1), to_image(x2, y2)).normalized();
  if (filled) {
    p.fillRect(r, qcolor(color));
  } else {
    p.setPen(pen(color));
    p.drawRect(r);
  }
  update();
}

// Long paths go straight into the image's pixels: a painter's setup per segment would
// cost more than the few pixels each segment of a long path sets. The pen is as wide as
// a painter's pen on the image: the width in logical pixels times the pixel ratio.
PictureWidget::Pixels PictureWidget::pixels() {
  ensure_image();
  return {{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(), image_.bytesPerLine() / 4},
          {scale_.left, scale_.top, image_.width() / scale_.width, image_.height() / scale_.height},
          static_cast<int>(std::lround(std::max(1, width_) * image_.devicePixelRatio()))};
}

void PictureWidget::do_polyline(const double* xs, const double* ys, std::size_t n, Rgb color) {
  if (n < 2) return;
  const Pixels px = pixels();
  draw_pixel_polyline(px.buffer, px.map, xs, ys, n, qcolor(color).rgb(), px.thickness);
  update();
}

// A family of paths is shared among the processors once it is long enough to repay
// starting their threads.
void PictureWidget::do_polylines(std::size_t paths, std::size_t points, const PathPoints& path, Rgb color) {
  if (paths == 0 || points < 2) return;
  const Pixels px = pixels();
  const int workers = paths * points < (std::size_t{1} << 16) ? 1 : machine_workers();
  draw_pixel_polylines(px.buffer, px.map, paths, points, path, qcolor(color).rgb(), px.thickness, workers);
  update();
}

void PictureWidget::do_circle(double x, double y, double radius, Rgb color) {
  ensure_image();
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(pen(color));
  const double rx = radius / scale_.width * image_.deviceIndependentSize().width();
  p.drawEllipse(to_image(x, y), rx, rx);
  update();
}

void PictureWidget::do_text(double x, double y, std::string_view s) {
  ensure_image();
  QPainter p(&image_);
  p.setPen(qcolor(fore_));
  p.setFont(font());
  const QPointF at = to_image(x, y);
  p.drawText(QPointF(at.x(), at.y() + p.fontMetrics().ascent()),
             QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())));
  update();
}

// A picture that cannot have its image at the new size shows the one it has on its
// background; the shortage is told once, after the paint, until a paint succeeds again.
void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  try {
    ensure_image();
    shortage_told_ = false;
  } catch (const std::bad_alloc&) {
    p.fillRect(rect(), qcolor(back_));
    tell_shortage_later();
  }
  p.drawImage(QPointF(0, 0), image_);
}

// The next paint or drawing asks again.
void PictureWidget::resizeEvent(QResizeEvent*) {
  try {
    ensure_image();
  } catch (const std::bad_alloc&) {
  }
}

void PictureWidget::tell_shortage_later() noexcept {
  if (shortage_told_) return;
  shortage_told_ = true;
  // Never a modal box inside a paint event: it comes when the events are next handled.
  try {
    QMetaObject::invokeMethod(
        this, [this] { tell_memory_shortage(this, MemoryUse::Picture); }, Qt::QueuedConnection);
  } catch (const std::bad_alloc&) {
    shortage_told_ = false;
  }
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF u = to_user(event->position());
  emit mouse_moved(u.x(), u.y());
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  const QPointF u = to_user(event->position());
  emit mouse_pressed(u.x(), u.y(), event->button());
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return;
  pressed_ = false;
  if (rect().contains(event->position().toPoint())) {
    const QPointF u = to_user(event->position());
    emit clicked(u.x(), u.y());
  }
}

}  // namespace zelkor::ui
