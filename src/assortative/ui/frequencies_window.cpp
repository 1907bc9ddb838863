/*
 * Plots the last assortative run as curves over generations, with coloured legends for p, P(AA),
 * P(Aa) and P(aa). There is one window per context: show_frequencies_graph opens or reuses it and
 * redraws it from the current Assortative state on each call.
 */
#include "assortative/ui/frequencies_window.h"


#include "assortative/assortative.h"
#include "assortative/cartesian.h"
#include "common/ui/child_windows.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/memory_guard.h"

namespace zelkor::ui {

namespace {
// The label is a child of the picture, and its text colour is set through the palette's WindowText
// role.
QLabel* legend(QWidget* picture, const char* text, QColor color, const Twips& at) {
  QLabel* l = make_label(picture, "", QString::fromLatin1(text), at);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}
}  // namespace

FrequenciesWindow::FrequenciesWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_assort_cartesian", QStringLiteral("Frequencies"), 6195, 4935, false}) {
  pct_cartesian_ = make_picture(this, "pct_cartesian", {120, 120, 5955, 4155}, assortative::cartesian_scale);
  pct_cartesian_->setCursor(Qt::CrossCursor);
  legend(pct_cartesian_, "p", Qt::black, {60, 300, 600, 240});
  legend(pct_cartesian_, "P(AA)", QColor(255, 0, 0), {60, 540, 600, 240});
  legend(pct_cartesian_, "P(Aa)", QColor(0, 255, 0), {60, 780, 600, 240});
  legend(pct_cartesian_, "P(aa)", QColor(0, 0, 192), {60, 1020, 600, 240});
  legend(pct_cartesian_, "Generations", Qt::black, {4080, 3840, 960, 240});
  // The tooltip is rebuilt on every mouse move from the graph coordinates, narrowed to float, with
  // the window's decimal point.
  guarded_connect(ctx_, pct_cartesian_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    pct_cartesian_->setToolTip(QString::fromStdString(
        graph_tooltip::frequency(static_cast<float>(x), static_cast<float>(y), decimal_point())));
  });
  close_ = make_button(this, "Command1", QStringLiteral("Close"), {4800, 4410, 1275, 375});
  guarded_connect(ctx_, close_, &QPushButton::clicked, this, [this] { close_child_window(this); });
}

// Clearing first keeps curves of an earlier run from staying under the new ones.
void FrequenciesWindow::draw_last_run() {
  pct_cartesian_->clear();
  assortative::plot_cartesian(*pct_cartesian_, ctx_.module<assortative::Assortative>());
}

// Redraws even a window that is already open, so it always shows the latest run.
FrequenciesWindow& show_frequencies_graph(AppContext& ctx, QWidget* from) {
  FrequenciesWindow& window = child_window_in(ctx.module<FrequenciesWindows>().window, ctx, from);
  window.draw_last_run();
  return window;
}

}  // namespace zelkor::ui
