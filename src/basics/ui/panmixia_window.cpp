/*
 * Runs one generation of random mating on entered genotype frequencies and shows it on the De
 * Finetti triangle. ok reads P(AA) and P(Aa), plots the population point and its Hardy-Weinberg
 * point, and fills ten value labels, five initial and five after panmixia. The triangle and the
 * help topics are set up in activated, which runs each time the window becomes active; event
 * installs that hook once the window sits in an MDI subwindow. clear_screen wipes the picture and
 * hides the values, then draws the bare triangle again.
 */
#include "basics/ui/panmixia_window.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "basics/panmixia_module.h"
#include "common/ui/memory_guard.h"
#include "common/ui/value_labels.h"
#include "common/genotype.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/genotype_input.h"
#include "common/ui/number_text.h"

namespace zelkor::ui {

PanmixiaWindow::PanmixiaWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_panmixia", QStringLiteral("Panmixia - Autosomal"), 10455, 6615}) {
  QGroupBox* fra_main = make_frame(this, "fra_main", {}, {240, 240, 3615, 1395});
  txt_d_ = labelled_box(fra_main, QStringLiteral("P(AA)"), "txt_d",
                        QStringLiteral("Enter the frequency of AA individuals"), 330);
  txt_h_ = labelled_box(fra_main, QStringLiteral("P(Aa)"), "txt_h",
                        QStringLiteral("Enter the frequency of Aa individuals"), 810);
  QPushButton* cmd_ok = make_button(fra_main, "cmd_ok", QStringLiteral("Ok"), {2520, 555, 855, 375});

  fra_values_ = make_frame(this, "fra_values", {}, {240, 1800, 3615, 3495});
  colored_label(fra_values_, QStringLiteral("Initial frequencies"), {240, 240, 3000, 255}, colors::red);
  // ok writes values[i] into lbl_value_[i], so panmixia_values must return its ten numbers in the
  // order of these captions, initial ones first.
  const char* initial[] = {"P(AA) = ", "P(Aa) = ", "P(aa) =", "p = ", "q = "};
  const char* panmixia[] = {"p2 = ", "2pq = ", "q2 =", "p = ", "q = "};
  static const char* names[] = {"lbl_value1", "lbl_value2", "lbl_value3", "lbl_value4", "lbl_value5",
                                "lbl_value6", "lbl_value7", "lbl_value8", "lbl_value9", "lbl_value10"};
  // Rows are 255 apart: the initial group starts at 480 under its heading at 240, the panmixia
  // group at 2100 under its heading at 1800.
  for (int i = 0; i < 5; ++i)
    lbl_value_[i] = value_row(fra_values_, QString::fromLatin1(initial[i]), names[i], 360, 480 + 255 * i);
  colored_label(fra_values_, QStringLiteral("Panmixia frequencies"), {240, 1800, 3000, 255}, colors::blue);
  for (int i = 0; i < 5; ++i)
    lbl_value_[5 + i] =
        value_row(fra_values_, QString::fromLatin1(panmixia[i]), names[5 + i], 360, 2100 + 255 * i);
  // The values stay hidden until the first accepted ok; clear_screen hides them again.
  fra_values_->hide();

  QPushButton* cmd_save = make_button(this, "cmd_save", QStringLiteral("Save File"), {240, 5520, 1095, 495});
  cmd_save->setToolTip(QStringLiteral("Saves the calculated values in an ASCII file"));
  cmd_save->setEnabled(false);  // the window writes no file
  QPushButton* cmd_clear =
      make_button(this, "cmd_clear", QStringLiteral("Clear Screen"), {1500, 5520, 1095, 495});
  cmd_clear->setToolTip(QStringLiteral("Clears the screen"));
  QPushButton* cmd_save_picture =
      make_button(this, "cmd_save_picture", QStringLiteral("Save Picture"), {2760, 5520, 1095, 495});
  cmd_save_picture->setToolTip(QStringLiteral("Saves the picture in a BMP file"));

  pct_triangle_ = make_picture(this, "pct_triangle", {4200, 240, 6015, 6135}, triangle_scale);
  pct_triangle_->setCursor(Qt::CrossCursor);

  // Return in P(AA) only moves the focus to P(Aa); Return there runs ok.
  guarded_connect(ctx_, txt_d_, &QLineEdit::returnPressed, this, [this] { txt_h_->setFocus(); });
  guarded_connect(ctx_, txt_h_, &QLineEdit::returnPressed, this, &PanmixiaWindow::ok);
  guarded_connect(ctx_, cmd_ok, &QPushButton::clicked, this, &PanmixiaWindow::ok);
  guarded_connect(ctx_, cmd_clear, &QPushButton::clicked, this, &PanmixiaWindow::clear_screen);
  guarded_connect(
      ctx_, cmd_save_picture, &QPushButton::clicked, this,
      [this] {
        save_picture_dialog(ctx_.dialogs(), *pct_triangle_,
                            {{}, {}, QStringLiteral("Save (Panmixia)"), QStringLiteral("c:\\zelkor")});
      },
      MemoryUse::File);
  // Only the x of the point reaches the tooltip; y is ignored.
  guarded_connect(ctx_, pct_triangle_, &PictureWidget::mouse_moved, this, [this](double x, double) {
    pct_triangle_->setToolTip(
        QString::fromStdString(graph_tooltip::triangle(static_cast<float>(x), decimal_point())));
  });
}

// The window's activation: each time it becomes the active child window of the frame.
// Without the memory to watch the frame, the next event tries again: the frame shows
// the window only after the events of its taking it in.
bool PanmixiaWindow::event(QEvent* e) {
  // Tried on every event until the parent is an MDI subwindow and the connection succeeds; then
  // watching_frame_ stops further attempts, so the hook is connected once.
  if (!watching_frame_)
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      try {
        guarded_connect(ctx_, frame, &QMdiSubWindow::windowStateChanged, this,
                        [this](Qt::WindowStates before, Qt::WindowStates now) {
                          // Only the change from inactive to active counts, so a state change that
                          // keeps the window active does not call activated again.
                          if (!(before & Qt::WindowActive) && (now & Qt::WindowActive)) activated();
                        });
        watching_frame_ = true;
      } catch (const std::bad_alloc&) {
      }
    }
  return ToolWindow::event(e);
}

void PanmixiaWindow::activated() {
  ctx_.help().assign(this, {{"txt_d", 1},
                            {"txt_h", 10},
                            {"cmd_ok", 5},
                            {"cmd_save_picture", 6},
                            {"cmd_save", 7},
                            {"cmd_clear", 8}});
  draw_triangle(*pct_triangle_);
  txt_d_->setFocus();
}

void PanmixiaWindow::ok() {
  const std::optional<genotype_freqs> g = read_checked_genotypes(ctx_.dialogs(), txt_d_, txt_h_);
  if (!g) return;
  // p is the frequency of A, all of D plus half of H: D = 0.25 and H = 0.5 give p = 0.5.
  const double p = g->H / 2 + g->D;
  // Nothing is drawn and the labels keep their text when read_checked_genotypes returns no value.
  plot_population_point(*pct_triangle_, p, g->H);
  plot_hwe_point(*pct_triangle_, p, g->H);
  fra_values_->show();
  const auto values = panmixia_values(g->D, g->H);
  // Each value is shown with four decimals, so 0.25 reads 0.2500.
  for (int i = 0; i < 10; ++i) lbl_value_[i]->setText(formatted(values[i], "0.0000"));
}

void PanmixiaWindow::clear_screen() {
  pct_triangle_->clear();
  fra_values_->hide();
  // The clear also wipes the triangle, so it is drawn again at once.
  draw_triangle(*pct_triangle_);
  txt_d_->setFocus();
}

}  // namespace zelkor::ui
