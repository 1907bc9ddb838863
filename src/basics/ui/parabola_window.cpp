/*
 * Shows how a point of the De Finetti triangle splits into three genotype frequencies. A static
 * triangle and a side diagram are drawn once; a hidden interactive picture lies over the triangle.
 * Interact shows, raises and focuses that picture, each mouse press on it draws the decomposition
 * of the clicked point, and the event filter redraws its triangle whenever it gains the focus.
 * Save picture saves the interactive picture.
 */
#include "basics/ui/parabola_window.h"

#include <QEvent>

#include "basics/parabola.h"
#include "common/genotype.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/help_topics.h"
#include "common/ui/memory_guard.h"

namespace zelkor::ui {

namespace {
// QFont's family constructor takes a whole point size; setPointSizeF allows the fractional sizes
// used below.
QFont arial(double points) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  return font;
}
}  // namespace

ParabolaWindow::ParabolaWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_parabola", QStringLiteral("De Finetti's Parabola"), 12555, 7755, false}) {
  make_label(this, "Label1", QStringLiteral("Click interact and then anywhere inside the triangle"),
             {240, 120, 5955, 255});
  PictureWidget* pct_triangle = make_picture(this, "pct_triangle", {240, 480, 5955, 5835}, triangle_scale);
  pct_triangle->setFont(arial(9.75));
  // It has the same top-left as the static triangle and is taller, so when raised it covers that
  // triangle.
  pct_anim_ = make_picture(this, "pct_anim", {240, 480, 5955, 5955}, {-0.05, -0.05, 1.1, 1.123});
  pct_anim_->setFont(arial(8.25));
  pct_anim_->setCursor(Qt::CrossCursor);
  pct_anim_->setFocusPolicy(Qt::StrongFocus);
  pct_anim_->hide();
  // The filter lets eventFilter see the focus events of this picture.
  pct_anim_->installEventFilter(this);
  PictureWidget* pct_aux1 =
      make_picture(this, "pct_aux1", {6360, 480, 5955, 7035}, {-0.05, -0.05, 1.1, 1.45});
  pct_aux1->setFont(arial(6.75));
  QPushButton* cmd_show = make_button(this, "cmd_show", QStringLiteral("Interact"), {240, 6600, 1215, 495});
  QPushButton* cmd_savepic =
      make_button(this, "cmd_savepic", QStringLiteral("Save picture"), {1560, 6600, 1215, 495});
  cmd_savepic->setToolTip(QStringLiteral("Save the current picture in bitmap format file"));
  // The button keeps its topic number, but the window offers no What's-This help.
  cmd_savepic->setProperty(help_topic_property, 6);

  draw_triangle(*pct_triangle);
  draw_parabola_diagram(*pct_aux1);

  guarded_connect(ctx_, cmd_show, &QPushButton::clicked, this, [this] {
    pct_anim_->show();
    pct_anim_->raise();
    pct_anim_->setFocus();
  });
  guarded_connect(
      ctx_, cmd_savepic, &QPushButton::clicked, this, [this] { save_picture_dialog(ctx_.dialogs(), *pct_anim_); },
      MemoryUse::File);
  guarded_connect(ctx_, pct_anim_, &PictureWidget::mouse_pressed, this, [this](double x, double y, Qt::MouseButton) {
    // The press arrives in picture coordinates as doubles and is narrowed to float; which button
    // was pressed is ignored.
    draw_point_decomposition(*pct_anim_, static_cast<float>(x), static_cast<float>(y), decimal_point());
  });
}

// The picture redraws the triangle over what it shows whenever it receives the focus,
// also when a click gives it the focus just before the press is handled.
bool ParabolaWindow::eventFilter(QObject* watched, QEvent* event) {
  // The redraw runs under the MemoryUse::Drawing guard, and every event is still passed on to
  // ToolWindow::eventFilter.
  if (watched == pct_anim_ && event->type() == QEvent::FocusIn)
    guarded(this, MemoryUse::Drawing, [this] { draw_triangle(*pct_anim_); });
  return ToolWindow::eventFilter(watched, event);
}

}  // namespace zelkor::ui
