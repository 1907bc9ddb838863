/*
 * Paints the 3 x 3 mating matrix and turns pointer input into flips of its circles. Positions are
 * kept in a user scale that maps to twips by the across and down factors and to pixels through
 * twips_per_pixel, with to_user and to_widget going each way. Move and press events record the
 * pointer's last position in user units. A left release on a clickable matrix hands that position
 * to click_at, which asks cell_at for the cell, flips it together with its mirror, repaints and
 * emits changed.
 */
#include "assortative/ui/mating_matrix_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/twips.h"

namespace zelkor::ui {

namespace {
namespace za = assortative;
// Twips per user unit across and down: the picture is 2535 x 2295 twips.
constexpr double across = 25.35;
// 2295 twips over 25.34987 gives the 90.533 user units down, as 2535 over 25.35 gives 100 across.
constexpr double down = 25.34987;
constexpr int grid_x[] = {480, 1080, 1680, 2280};
constexpr int grid_y[] = {360, 960, 1560, 2160};
// Made once: a paint makes no text of its own, so nothing of ours can fail inside it.
const QString genotypes[] = {QStringLiteral("AA"), QStringLiteral("Aa"), QStringLiteral("aa")};

double px(double twips) { return twips / twips_per_pixel; }
}  // namespace

MatingMatrixWidget::MatingMatrixWidget(QWidget* parent, bool clickable) : QWidget(parent), clickable_(clickable) {
  // Every circle starts solid, so a new matrix shows every class as occurring.
  solid_.fill(true);
  // Without tracking, Qt sends move events only while a button is held, and last_ would miss plain
  // hovering.
  setMouseTracking(true);
}

void MatingMatrixWidget::set_circles(const za::MatrixCircles& solid) {
  solid_ = solid;
  update();
}

QPointF MatingMatrixWidget::to_user(QPointF pos) const {
  return {pos.x() * twips_per_pixel / across, pos.y() * twips_per_pixel / down};
}

QPointF MatingMatrixWidget::to_widget(double x, double y) const { return {px(x * across), px(y * down)}; }

void MatingMatrixWidget::click_at(double x, double y) {
  const int cell = za::cell_at(x, y);
  // cell_at gives 0 for a point outside every cell; cells count from 1, hence the - 1 when
  // indexing.
  if (cell == 0) return;
  const bool now = !solid_[cell - 1];
  solid_[cell - 1] = now;
  // The mirror takes the same new value rather than its own flip, so the pair stays equal; a cell
  // that is its own mirror gets the same value twice.
  solid_[za::mirror_cell(cell) - 1] = now;
  update();
  emit changed();
}

void MatingMatrixWidget::mouseMoveEvent(QMouseEvent* event) { last_ = to_user(event->position()); }

// A press is where the pointer last was, also when no move came before it.
void MatingMatrixWidget::mousePressEvent(QMouseEvent* event) { last_ = to_user(event->position()); }

void MatingMatrixWidget::mouseReleaseEvent(QMouseEvent* event) {
  // The flip uses last_, the position recorded by the move or press, not the release position.
  if (event->button() != Qt::LeftButton || !clickable_) return;
  click_at(last_.x(), last_.y());
}

void MatingMatrixWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(Qt::black);
  for (int x : grid_x) p.drawLine(QPointF(px(x), px(grid_y[0])), QPointF(px(x), px(grid_y[3])));
  for (int y : grid_y) p.drawLine(QPointF(px(grid_x[0]), px(y)), QPointF(px(grid_x[3]), px(y)));
  for (int k = 0; k < 3; ++k) {
    // Column label k spans grid column k in the top strip, and row label k spans grid row k in the
    // left strip, each 600 twips long.
    const QRectF column(px(grid_x[k]), 0, px(600), px(grid_y[0]));
    const QRectF row(0, px(grid_y[k]), px(grid_x[0]), px(600));
    p.drawText(column, Qt::AlignCenter, genotypes[k]);
    p.drawText(row, Qt::AlignCenter, genotypes[k]);
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  // Each circle's box comes from the bounds tables in user units, converted to pixels; a solid
  // class is filled black and a removed one is drawn as an outline only.
  for (int cell = 1; cell <= za::cell_count; ++cell) {
    const za::Bounds cx = za::circle_columns[za::column_of_cell(cell)];
    const za::Bounds cy = za::circle_rows[za::row_of_cell(cell)];
    const QRectF r(to_widget(cx.low, cy.low), to_widget(cx.high, cy.high));
    p.setBrush(solid_[cell - 1] ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    p.drawEllipse(r);
  }
}

void LegendCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(color_);
  p.setBrush(solid_ ? QBrush(color_) : QBrush(Qt::NoBrush));
  // Inset by half a pixel so that the one-pixel pen is not clipped at the widget's edges.
  p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace zelkor::ui
