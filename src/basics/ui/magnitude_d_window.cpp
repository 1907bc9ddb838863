/*
 * Plots how the disequilibrium coefficient D decays over generations for an entered recombination
 * rate r and starting value D0, and saves the values of a run. The constructor lays out the
 * inputs, the picture and the buttons and wires them. ok gathers the boxes into one input record
 * and hands it to linkage::run_magnitude_d, which draws on the picture and returns a rejected box
 * and whether it ran. save_file writes a report only once some run has set ever_run_, reading the
 * boxes again at save time together with the shared MagDState that ok passes to every run.
 */
#include "basics/ui/magnitude_d_window.h"

#include <QCheckBox>
#include <QLineEdit>

#include "basics/magnitude_d.h"
#include "common/ui/memory_guard.h"
#include "common/ui/up_down.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/number_text.h"
#include "common/ui/picture_widget.h"

namespace zelkor::ui {

MagnitudeDWindow::MagnitudeDWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_magD", QStringLiteral("Magnitude of D"), 10215, 6975}) {
  QGroupBox* frame = make_frame(this, "Frame1", QStringLiteral("Disequilibrium coefficient"), {240, 240, 2535, 4455});
  make_label(frame, "Label1", QStringLiteral("Enter value of r:"), {240, 360, 2055, 285});
  r_ = make_box(frame, "txt_r", {240, 660, 2055, 315});
  r_->setToolTip(QStringLiteral("Eneter the recombination rate"));
  make_label(frame, "Label2", QStringLiteral("Enter value of D0:"), {240, 1140, 2055, 285});
  d_ = make_box(frame, "txt_d", {240, 1440, 2055, 315});
  d_->setToolTip(QStringLiteral("Enter the value D (Disequilibrium coefficient) at generation 0"));
  make_label(frame, "Label3", QStringLiteral("Generations to run"), {240, 1920, 2055, 285});
  generations_ = make_box(frame, "txt_gentorun", {240, 2220, 1800, 315}, QStringLiteral("100"));
  generations_->setAlignment(Qt::AlignRight);
  generations_->setToolTip(QStringLiteral("number of generations to run"));
  new UpDown(frame, "upd_gen_D", generations_, {2040, 2220, 255, 315}, 10, 0, linkage::magd_max_generations);
  points_ = make_check(frame, "chk_points", QStringLiteral("Link points"), {240, 2760, 2055, 315});
  points_->setChecked(true);
  QPushButton* ok_button = make_button(frame, "cmd_ok", QStringLiteral("Ok"), {240, 3480, 2055, 495});
  ok_button->setToolTip(QStringLiteral("Click here to start"));

  QPushButton* clear = make_button(this, "cmd_clear", QStringLiteral("Clear Screen"), {240, 4920, 2535, 435});
  clear->setToolTip(QStringLiteral("Clears the screen"));
  QPushButton* savepic = make_button(this, "cmd_savepic", QStringLiteral("Save picture"), {240, 5520, 2535, 435});
  savepic->setToolTip(QStringLiteral("Saves the picture in a BMP file"));
  QPushButton* savefile = make_button(this, "cmd_savefile", QStringLiteral("Save file"), {240, 6120, 2535, 435});
  savefile->setToolTip(QStringLiteral("Saves the calculated values"));

  picture_ = make_picture(this, "pct_D", {3120, 360, 6855, 6255}, linkage::magd_scale);
  picture_->setCursor(Qt::CrossCursor);
  picture_->setFont(QFont(QStringLiteral("Arial"), 9));

  // Help topics are assigned by object name, so these names must match the names given to the
  // controls above.
  ctx_.help().assign(this, {{"txt_r", 23}, {"txt_d", 24}, {"txt_gentorun", 17}, {"cmd_ok", 5}, {"cmd_savepic", 6},
                            {"cmd_savefile", 7}, {"cmd_clear", 8}});
  guarded_connect(ctx_, ok_button, &QPushButton::clicked, this, &MagnitudeDWindow::ok);
  guarded_connect(ctx_, clear, &QPushButton::clicked, picture_, &PictureWidget::clear);
  // Only the two save actions are connected with MemoryUse::File; the other connections use the
  // default.
  guarded_connect(
      ctx_, savepic, &QPushButton::clicked, this, [this] { save_picture_dialog(ctx_.dialogs(), *picture_); },
      MemoryUse::File);
  guarded_connect(ctx_, savefile, &QPushButton::clicked, this, &MagnitudeDWindow::save_file, MemoryUse::File);
  // The tooltip is rebuilt on every mouse move from the point under the cursor, in the window's
  // decimal-point style.
  guarded_connect(ctx_, picture_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    picture_->setToolTip(QString::fromStdString(
        graph_tooltip::magnitude_d(static_cast<float>(x), static_cast<float>(y), decimal_point())));
  });
}

void MagnitudeDWindow::ok() {
  linkage::MagDInput in;
  in.r = read_number(r_);
  in.d0 = read_number(d_);
  in.generations = read_number(generations_);
  in.link_points = points_->isChecked();
  in.decimal_point = decimal_point();
  // Every window shares the module's MagDState, while first_d0_ belongs to this window alone;
  // messages from the run reach the user through the callback, with the text taken as UTF-8.
  const linkage::MagDRun run =
      linkage::run_magnitude_d(*picture_, ctx_.module<linkage::MagDState>(), first_d0_, in, ctx_.random(),
                               [this](std::string_view m) {
                                 ctx_.dialogs().message(QString::fromUtf8(m.data(), qsizetype(m.size())));
                               });
  // Only the box the run names as rejected is emptied, so the user retypes just that value and the
  // others keep their text.
  switch (run.rejected) {
    case linkage::MagDBox::r: r_->clear(); break;
    case linkage::MagDBox::d: d_->clear(); break;
    case linkage::MagDBox::generations: generations_->clear(); break;
    case linkage::MagDBox::none: break;
  }
  // A call that did not run leaves ever_run_ unchanged, so an earlier good run still allows
  // saving.
  if (run.ran) ever_run_ = true;
}

void MagnitudeDWindow::save_file() {
  save_file_dialog(ctx_.dialogs(), ever_run_, {QStringLiteral("No data to save"), MessageIcon::None},
                   [this](PrintZoneLayout& out) {
                     // The report reads r, D0 and the generation count from the boxes as they are
                     // when saving, which differ from the last run's values if the boxes were
                     // edited since.
                     linkage::write_magd_report(out, read_number(r_), read_number(d_), read_number(generations_),
                                                ctx_.module<linkage::MagDState>().magd_d);
                   });
}

}  // namespace zelkor::ui
