/*
 * Builds the X-linked panmixia window and drives its run. Ok reads the two starting frequencies,
 * draws the axes, checks the input and, when both values pass, runs the generations into the
 * context's XlinkedState module and shows the generation-15 values. That module outlasts the
 * window, so the value labels and the saved file read the same arrays. Clear Screen wipes both
 * pictures and hides the values.
 */
#include "basics/ui/xlinked_window.h"

#include "common/ui/memory_guard.h"
#include "common/ui/value_labels.h"
#include "basics/xlinked.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/number_text.h"

namespace zelkor::ui {

XlinkedWindow::XlinkedWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_xlinked", QStringLiteral("Panmixia - X-linked"), 11955, 6915}) {
  QGroupBox* fra_main = make_frame(this, "fra_main", {}, {240, 120, 3495, 1395});
  txt_pf_ = labelled_box(fra_main, QStringLiteral("pf(A)"), "txt_pf",
                         QStringLiteral("Enter the allele A frequency among females"), 330);
  txt_pm_ = labelled_box(fra_main, QStringLiteral("pm(A)"), "txt_pm",
                         QStringLiteral("Enter the allele A frequency among males"), 810);
  QPushButton* cmd_ok = make_button(fra_main, "cmd_ok", QStringLiteral("Ok"), {2400, 555, 855, 375});

  fra_values_ = make_frame(this, "fra_values", {}, {240, 1800, 3495, 2235});
  // The seven names follow the order of xlinked_values, so lbl_value_[i] shows values[i].
  static const char* names[] = {"lbl_value1", "lbl_value2", "lbl_value3", "lbl_value4",
                                "lbl_value5", "lbl_value6", "lbl_value7"};
  // Rows one pixel apart, so the sunken values do not touch; value_row lifts its labels
  // by 15 twips.
  constexpr int row = 225, pitch = 240;
  colored_label(fra_values_, QStringLiteral("Male frequencies"), {240, 90, 3000, row}, colors::blue);
  lbl_value_[0] = value_row(fra_values_, QStringLiteral("p = "), names[0], 360, 330, row);
  lbl_value_[1] = value_row(fra_values_, QStringLiteral("q = "), names[1], 360, 330 + pitch, row);
  // Worked layout: the male rows sit at 330 and 570, and the female heading at 315 + 480 = 795.
  // Its five rows start at 1035 and step by 240, so the last is at 1995.
  colored_label(fra_values_, QStringLiteral("Female frequencies"), {240, 315 + 2 * pitch, 3000, row},
                colors::red);
  const char* female[] = {"p2   = ", "2pq = ", "q2   =", "p = ", "q = "};
  for (int i = 0; i < 5; ++i)
    lbl_value_[2 + i] = value_row(fra_values_, QString::fromLatin1(female[i]), names[2 + i], 360,
                                  330 + 2 * pitch + row + i * pitch, row);
  // Stays hidden until an Ok passes.
  fra_values_->hide();

  pct_xlinked_ = make_picture(this, "pct_xlinked", {4080, 240, 7635, 6195}, xlinked_scale);
  pct_xlinked_->setCursor(Qt::CrossCursor);
  pct_xdelta_ = make_picture(this, "pct_xdelta", {240, 4200, 2295, 2295}, xdelta_scale);
  use_title_text_background(pct_xdelta_);
  make_label(this, "Label_delta", QStringLiteral("Delta p"), {240, 6540, 2295, 255})
      ->setAlignment(Qt::AlignHCenter);

  QPushButton* cmd_save = make_button(this, "cmd_save", QStringLiteral("Save File"), {2640, 4200, 1095, 495});
  cmd_save->setToolTip(QStringLiteral("Saves calculated values in an ASCII file"));
  QPushButton* cmd_save_picture =
      make_button(this, "cmd_save_picture", QStringLiteral("Save Picture"), {2640, 4800, 1095, 495});
  cmd_save_picture->setToolTip(QStringLiteral("Saves the graph in a BMP file"));
  QPushButton* cmd_clear =
      make_button(this, "cmd_clear", QStringLiteral("Clear Screen"), {2640, 5400, 1095, 495});
  cmd_clear->setToolTip(QStringLiteral("Clears screen"));

  ctx_.help().assign(this, {{"txt_pm", 15},
                            {"txt_pf", 16},
                            {"cmd_ok", 5},
                            {"cmd_save_picture", 6},
                            {"cmd_save", 7},
                            {"cmd_clear", 8}});
  // The flags are cleared on each load but the arrays are not, so a reopened window starts with no
  // run recorded even though the old numbers remain in the module.
  XlinkedState& state = ctx_.module<XlinkedState>();
  state.xlinked_ever_run = false;
  state.xlinked_input_error = false;

  guarded_connect(ctx_, cmd_ok, &QPushButton::clicked, this, &XlinkedWindow::ok);
  guarded_connect(ctx_, cmd_save, &QPushButton::clicked, this, &XlinkedWindow::save_file, MemoryUse::File);
  guarded_connect(
      ctx_, cmd_save_picture, &QPushButton::clicked, this,
      [this] { save_picture_dialog(ctx_.dialogs(), *pct_xlinked_); }, MemoryUse::File);
  // Leaves the module state and its run flag untouched.
  guarded_connect(ctx_, cmd_clear, &QPushButton::clicked, this, [this] {
    pct_xlinked_->clear();
    pct_xdelta_->clear();
    fra_values_->hide();
  });
  // The hovered position is narrowed to float and turned into the tooltip text using the window's
  // decimal point.
  guarded_connect(ctx_, pct_xlinked_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    pct_xlinked_->setToolTip(QString::fromStdString(
        graph_tooltip::frequency(static_cast<float>(x), static_cast<float>(y), decimal_point(), true)));
  });
}

void XlinkedWindow::ok() {
  XlinkedState& state = ctx_.module<XlinkedState>();
  // Each Ok, even a rejected one, puts the graph position back at generation 0.
  state.xlinked_x = 0;
  state.xlinked_input_error = false;
  // The typed values stay local until they pass, so a rejected Ok leaves the saved run whole.
  const double pm0 = read_number(txt_pm_), pf0 = read_number(txt_pf_);
  if (txt_pm_->text().isEmpty()) txt_pm_->setText(QStringLiteral("0"));
  if (txt_pf_->text().isEmpty()) txt_pf_->setText(QStringLiteral("0"));
  // Axes and both starting points are drawn before the check, so an out-of-range start is still
  // plotted before its warning appears.
  draw_xlinked_axes(*pct_xlinked_, *pct_xdelta_, pm0, pf0);

  const XlinkedCheck check = check_xlinked_freqs(pm0, pf0);
  auto reject = [&](QLineEdit* box, std::string_view text) {
    ctx_.dialogs().message(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                           MessageIcon::Warning);
    box->clear();
    box->setFocus();
    state.xlinked_input_error = true;
  };
  // Both checks can fire on one Ok. With pf = 1.2 and pm = -0.1 the female warning comes first,
  // then the male one, and focus ends in the male box.
  if (check.female_wrong) reject(txt_pf_, xlinked_messages::female);
  if (check.male_wrong) reject(txt_pm_, xlinked_messages::male);
  // A rejected Ok leaves xlinked_ever_run as it was.
  if (state.xlinked_input_error) return;

  run_xlinked_generations(state, pm0, pf0, *pct_xlinked_, *pct_xdelta_);
  fra_values_->show();
  show_xlinked_values();
  state.xlinked_ever_run = true;
}

void XlinkedWindow::show_xlinked_values() {
  const auto values = xlinked_values(ctx_.module<XlinkedState>());
  for (int i = 0; i < 7; ++i) lbl_value_[i]->setText(formatted(values[i], "0.0000"));
}

void XlinkedWindow::save_file() {
  const XlinkedState& state = ctx_.module<XlinkedState>();
  // Passes the run flag and a writer that fills the layout from the module state at the moment the
  // writer runs.
  save_file_dialog(ctx_.dialogs(), state.xlinked_ever_run, {},
                   [&](PrintZoneLayout& out) { write_xlinked_file(state, out); });
}

}  // namespace zelkor::ui
