#pragma once
// The 3 x 3 mating matrix: grid, genotype labels and the nine circles, solid for a
// class that occurs and hollow for a removed one. A click flips the circle under the
// pointer's last position together with its mirror.
#include <QColor>
#include <QWidget>

#include "assortative/mating.h"

namespace zelkor::ui {

class MatingMatrixWidget : public QWidget {
  Q_OBJECT
 public:
  // Fixed matrices (display only) do not react to clicks.
  explicit MatingMatrixWidget(QWidget* parent = nullptr, bool clickable = true);
  const assortative::MatrixCircles& circles() const { return solid_; }
  void set_circles(const assortative::MatrixCircles& solid);
  bool is_solid(int cell) const { return solid_[cell - 1]; }
  // The click at a point of the user scale (0..100 across, 0..90.533 down).
  void click_at(double x, double y);
  QPointF to_user(QPointF widget_pos) const;
  QPointF to_widget(double x, double y) const;

 signals:
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  assortative::MatrixCircles solid_;
  QPointF last_;  // the pointer's last position, in user units
  bool clickable_;
};

// A legend circle, solid or hollow.
class LegendCircle : public QWidget {
 public:
  LegendCircle(QWidget* parent, bool solid, QColor color = Qt::black)
      : QWidget(parent), solid_(solid), color_(color) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool solid_;
  QColor color_;
};

}  // namespace zelkor::ui
