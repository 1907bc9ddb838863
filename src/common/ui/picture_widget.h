#pragma once
// The Qt form of the drawing surface: a widget that keeps a persistent QImage and
// paints it. The image has the widget's size in device pixels, so HiDPI screens show
// crisp lines; a saved bitmap has those pixels.
#include <QImage>
#include <QPen>
#include <QWidget>

#include "common/picture.h"
#include "common/pixel_lines.h"

namespace zelkor::ui {

class PictureWidget : public QWidget, public Picture {
  Q_OBJECT
 public:
  explicit PictureWidget(QWidget* parent = nullptr, UserScale scale = {});

  void set_scale(const UserScale& scale) override { scale_ = scale; }
  UserScale scale() const override { return scale_; }
  void set_fore_color(Rgb color) override { fore_ = color; }
  Rgb fore_color() const override { return fore_; }
  void set_back_color(Rgb color);
  void set_draw_width(int pixels) override { width_ = pixels; }
  int draw_width() const override { return width_; }
  void clear() override;
  void set_visible(bool visible) override { setVisible(visible); }
  // The picture's own visibility flag, whether or not its window is on screen.
  bool is_visible() const override { return !isHidden(); }
  bool save_bmp(const std::string& path) const override;

  const QImage& image() const { return image_; }
  // Puts back an image taken earlier: a drawing that could not be finished leaves the
  // picture as it was. Takes no memory.
  void put_back(const QImage& drawn) {
    image_ = drawn;
    update();
  }
  // User coordinates of a widget position, and the widget position of a user point.
  QPointF to_user(QPointF widget_pos) const;
  QPointF to_widget(double x, double y) const;

 signals:
  void mouse_moved(double x, double y);
  void mouse_pressed(double x, double y, Qt::MouseButton button);
  void clicked(double x, double y);

 protected:
  void do_point(double x, double y, Rgb color) override;
  void do_line(double x1, double y1, double x2, double y2, Rgb color) override;
  void do_box(double x1, double y1, double x2, double y2, Rgb color, bool filled) override;
  void do_circle(double x, double y, double radius, Rgb color) override;
  void do_text(double x, double y, std::string_view s) override;
  void do_polyline(const double* xs, const double* ys, std::size_t n, Rgb color) override;
  void do_polylines(std::size_t paths, std::size_t points, const PathPoints& path, Rgb color) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The image's pixels as the line writer sees them, with the pen's width in pixels.
  struct Pixels {
    PixelBuffer buffer;
    PixelMapping map;
    int thickness;
  };
  Pixels pixels();
  QPointF to_image(double x, double y) const;
  QPen pen(Rgb color) const;
  // Makes the image the widget's size in device pixels; std::bad_alloc without it.
  void ensure_image();
  // Posts the shortage notice of a paint that failed, once until a paint succeeds.
  void tell_shortage_later() noexcept;

  UserScale scale_;
  Rgb fore_ = colors::black;
  Rgb back_ = colors::white;
  int width_ = 1;
  QImage image_;
  bool pressed_ = false;
  bool shortage_told_ = false;
};

}  // namespace zelkor::ui
