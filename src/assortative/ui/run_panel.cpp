/*
 * Builds the controls shared by the assortative windows and implements the run frame's view on
 * them. Each widget is created with the given window as its parent and placed at a twip position,
 * and the panel keeps raw pointers to them. During a run the frame calls start_progress with the
 * maximum, then set_progress, set_busy and show_genotype_freqs, and draws into triangle(). shown
 * and put_back let a window undo a run that ran out of memory.
 */
#include "assortative/ui/run_panel.h"

#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/ui/controls.h"
#include "common/ui/genotype_labels.h"
#include "common/ui/memory_guard.h"
#include "common/ui/number_text.h"
#include "common/genotype.h"

namespace zelkor::ui {

GenerationsUpDown::GenerationsUpDown(QWidget* parent, QLineEdit* buddy)
    : QWidget(parent), buddy_(buddy), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName(QStringLiteral("upd_up"));
  down_->setObjectName(QStringLiteral("upd_down"));
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setFocusPolicy(Qt::NoFocus);  // the box keeps the tab order
  down_->setFocusPolicy(Qt::NoFocus);
  guarded_connect(up_, &QToolButton::clicked, this, [this] { step_by(1); });
  guarded_connect(down_, &QToolButton::clicked, this, [this] { step_by(-1); });
}

// Steps from the number now in the box: from 95, one step up gives 105; from 9995 the clamp gives
// 10000; going down stops at 0.
void GenerationsUpDown::step_by(int steps) {
  const double now = read_number(buddy_);
  const double next = std::clamp(now + steps * step, double(lowest), double(highest));
  buddy_->setText(plain(next));
}

namespace {
// The height is split between the arrows, and with an odd height the lower one gets the extra
// pixel: 21 gives 10 and 11.
void resize_arrows(GenerationsUpDown* upd) {
  const int h = upd->height() / 2;
  upd->up()->setGeometry(0, 0, upd->width(), h);
  upd->down()->setGeometry(0, h, upd->width(), upd->height() - h);
}

}  // namespace

RunPanel::RunPanel(QWidget* w) : window_(w) {
  txt_d = make_box(w, "txt_d", {840, 3060, 1200, 315});
  make_caption_beside(w, nullptr, QStringLiteral("P(AA)"), {120, 3105, 700, 300}, txt_d);
  txt_d->setToolTip(QStringLiteral("Enter value of P(AA)"));
  txt_h = make_box(w, "txt_h", {840, 3480, 1200, 315});
  make_caption_beside(w, nullptr, QStringLiteral("P(Aa)"), {120, 3525, 700, 300}, txt_h);
  txt_h->setToolTip(QStringLiteral("Enter value of P(Aa)"));

  // Starts at 100 and is read-only, so it changes only through the up-down arrows.
  txt_gentorun = make_box(w, "txt_gentorun", {3840, 3060, 720, 315}, QStringLiteral("100"));
  make_caption_beside(w, nullptr, QStringLiteral("Generations to run"), {2280, 3105, 1560, 300}, txt_gentorun);
  txt_gentorun->setReadOnly(true);
  txt_gentorun->setToolTip(QStringLiteral("Generations to run"));
  upd_gen_assort = new GenerationsUpDown(w, txt_gentorun);
  upd_gen_assort->setObjectName(QStringLiteral("upd_gen_assort"));
  place(upd_gen_assort, {4560, 3060, 255, 315});
  // resize_arrows reads the control's size, so it follows place().
  resize_arrows(upd_gen_assort);

  chk_points = make_check(w, "chk_points", QStringLiteral("Link points"), {2280, 3480, 2000, 315});
  chk_points->setToolTip(QStringLiteral("Selecting here will make the points to be linked"));

  cmd_ok = make_button(w, "cmd_ok", QStringLiteral("Ok"), {120, 4020, 1500, 375});
  cmd_ok->setToolTip(QStringLiteral("Click here to run"));
  cmd_savepic = make_button(w, "cmd_savepic", QStringLiteral("Save picture"), {1740, 4020, 1500, 375});
  cmd_savepic->setToolTip(QStringLiteral("Save the current picture in bitmap format file"));
  cmd_savefile = make_button(w, "cmd_savefile", QStringLiteral("Save file"), {3360, 4020, 1500, 375});
  cmd_savefile->setToolTip(QStringLiteral("Save a text file with the calculated values for all generations"));
  cmd_clear = make_button(w, "cmd_clear", QStringLiteral("Clear Screen"), {120, 4500, 1500, 375});
  cmd_clear->setToolTip(QStringLiteral("Clears the screen"));
  cmd_cartesian = make_button(w, "cmd_cartesian", QStringLiteral("Generate Cart. Graph"), {1740, 4500, 3120, 375});
  cmd_cartesian->setToolTip(
      QStringLiteral("Generates a Cartesian graph with the allele and genotype frequencies"));
  // The Cartesian graph and Equilibrium points buttons start disabled; the window enables them
  // after a run.
  cmd_cartesian->setEnabled(false);
  cmd_equilibrium = make_button(w, "cmd_equilibrium", QStringLiteral("Equilibrium points"), {1740, 4980, 3120, 375});
  cmd_equilibrium->setToolTip(QStringLiteral("Generate the equilibrium points for the selected model"));
  cmd_equilibrium->setEnabled(false);

  pct_triangle = make_picture(w, "pct_triangle", {5040, 600, 5400, 5400}, triangle_scale);

  sst_assortative = new QTabWidget(w);
  sst_assortative->setObjectName(QStringLiteral("sst_assortative"));
  sst_assortative->setToolTip(QStringLiteral("Allele and genotype frequencies"));
  place(sst_assortative, {120, 5460, 4740, 1500});
  auto* page = new QWidget;
  sst_assortative->addTab(page, QStringLiteral("Frequencies"));
  // One result row: a caption before the value label, an optional caption after it, and the
  // label's box in twips.
  struct Row {
    const char* before;
    const char* after;
    Twips at;  // of the value label, in the tab page
  };
  const Row rows[5] = {{"P(AA) = ", "(d)", {720, 60, 900, 300}},
                       {"P(Aa) = ", "(h)", {720, 420, 900, 300}},
                       {"P(aa) =", "(r)", {720, 780, 900, 300}},
                       {"p = ", nullptr, {3000, 60, 900, 300}},
                       {"q = ", nullptr, {3000, 420, 900, 300}}};
  for (int i = 0; i < 5; ++i) {
    const Twips& at = rows[i].at;
    // The caption takes the 660 twips to the left of its label; for the first row that is 60 to
    // 720.
    make_caption(page, "", QString::fromLatin1(rows[i].before), {at.left - 660, at.top, 660, at.height});
    // The labels are named lbl_value1 to lbl_value5 in row order, so values[i] holds row i.
    const QByteArray name = "lbl_value" + QByteArray::number(i + 1);
    values[i] = make_label(page, name.constData(), QString(), at);
    set_sunken(values[i]);
    // p and q have no trailing caption; for the others it starts 60 twips past the label, at 720 +
    // 900 + 60 = 1680.
    if (rows[i].after)
      make_caption(page, "", QString::fromLatin1(rows[i].after), {at.left + at.width + 60, at.top, 400, at.height});
  }

  pgb_status = make_progress(w, "pgb_status", {120, 7080, 4740, 255});
  // The bar counts in progress_steps positions, not in generations.
  pgb_status->setRange(0, progress_steps);
  pgb_status->setValue(0);
}

double RunPanel::generations() const { return read_number(txt_gentorun); }

RunPanel::Shown RunPanel::shown() const { return {pct_triangle->image(), pgb_status->value()}; }

void RunPanel::put_back(const Shown& shown) {
  pct_triangle->put_back(shown.triangle);
  pgb_status->setValue(shown.bar);
  // This also drops the wait cursor that the failed run may have left.
  set_busy(false);
}

// Maps a value to a bar position against the maximum given at start: with maximum 100 and value
// 37, a share of 0.37 gives position 74 of 200. A maximum that is zero, negative or NaN fills the
// bar, and values outside the range clamp to its ends.
int RunPanel::bar_position(float value) const {
  if (!(maximum_ > 0)) return progress_steps;
  const double share = std::clamp(static_cast<double>(value) / maximum_, 0.0, 1.0);
  return static_cast<int>(std::lround(share * progress_steps));
}

void RunPanel::start_progress(float value, float maximum) {
  maximum_ = maximum;
  pgb_status->setValue(bar_position(value));
}

void RunPanel::set_progress(float value) {
  const int at = bar_position(value);
  // Only a change of position touches the bar, so the number of updates depends on the bar's
  // positions, not on the number of generations.
  if (at != pgb_status->value()) pgb_status->setValue(at);
}

void RunPanel::set_busy(bool busy) {
  if (busy) window_->setCursor(Qt::WaitCursor);
  else window_->unsetCursor();
}

// Fills the five result labels from d and h through the shared helper.
void RunPanel::show_genotype_freqs(double d, double h) { ui::show_genotype_freqs(values, d, h); }

Picture& RunPanel::triangle() { return *pct_triangle; }

}  // namespace zelkor::ui
