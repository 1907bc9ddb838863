/*
 * Builds the assortative-matings window around the mating matrix and the shared run panel, and
 * runs the chosen group. Ok reads the matrix into the module's allowed flags, and modelAssign
 * turns those flags into a mating group or warns when none matches. The genotype boxes are then
 * checked, and assort_model_call runs the group under the sterile or forbidden model, as the menu
 * mode says, drawing through the panel. The whole run sits inside with_memory, so when memory
 * fails the module state, the group, ever_run_ and the panel's picture and bar are restored.
 */
#include "assortative/ui/matrix_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "assortative/assortative.h"
#include "assortative/run_file.h"
#include "assortative/ui/frequencies_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "assortative/ui/portrait_actions.h"
#include "common/genotype.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/genotype_input.h"
#include "common/ui/memory_guard.h"

namespace zelkor::ui {

namespace za = assortative;

namespace {
const QString no_group = QStringLiteral(
    "The selected group of crossings does not represent a assortative matings model. Check Help file for more "
    "information");
}

MatrixWindow::MatrixWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_assort", QStringLiteral("Assortative matings"), 10560, 7455}),
      panel_(std::make_unique<RunPanel>(this)) {
  lbl_guide_ = make_label(this, "lbl_guide", QStringLiteral("Choose the mating types that should be "),
                          {120, 120, 4740, 450});
  pct_matrix_ = new MatingMatrixWidget(this);
  pct_matrix_->setObjectName(QStringLiteral("pct_matrix"));
  place(pct_matrix_, {120, 660, 2535, 2295});
  // Legend: a solid circle beside lbl_assort1 and a hollow one beside lbl_assort2, the two styles
  // the matrix draws.
  auto* solid = new LegendCircle(this, true);
  solid->setObjectName(QStringLiteral("sha_assortcircle0"));
  place(solid, {2880, 1140, 255, 255});
  lbl_assort1_ = make_label(this, "lbl_assort1", QStringLiteral("none"), {3240, 1140, 1620, 300});
  place(new LegendCircle(this, false), {2880, 1620, 255, 255});
  lbl_assort2_ = make_label(this, "lbl_assort2", QStringLiteral("none"), {3240, 1620, 1620, 300});

  RunPanel& p = *panel_;
  guarded_connect(ctx_, p.cmd_ok, &QPushButton::clicked, this, &MatrixWindow::ok);
  guarded_connect(ctx_, p.cmd_equilibrium, &QPushButton::clicked, this, &MatrixWindow::equilibrium_points);
  guarded_connect(ctx_, p.cmd_clear, &QPushButton::clicked, this, &MatrixWindow::clear_screen);
  // The two save actions are guarded under MemoryUse::File, while the other connections pass no
  // memory use.
  guarded_connect(ctx_, p.cmd_savefile, &QPushButton::clicked, this, &MatrixWindow::save_file, MemoryUse::File);
  guarded_connect(
      ctx_, p.cmd_savepic, &QPushButton::clicked, this,
      [this] { save_picture_dialog(ctx_.dialogs(), *panel_->pct_triangle); }, MemoryUse::File);
  // The frequencies window is shown from this window and draws the last run kept in the module.
  guarded_connect(ctx_, p.cmd_cartesian, &QPushButton::clicked, this, [this] { show_frequencies_graph(ctx_, this); });

  ctx_.help().assign(this, {{"pct_matrix", 11}, {"txt_d", 1}, {"txt_h", 10}, {"txt_gentorun", 17},
                            {"chk_points", 18}, {"cmd_ok", 5}, {"cmd_savepic", 6}, {"cmd_savefile", 7},
                            {"cmd_clear", 8}, {"cmd_cartesian", 40}});
  // The allowed flags start empty for each new window; a run fills them from the matrix.
  ctx_.module<za::Assortative>().allowed = {};
}

MatrixWindow::~MatrixWindow() = default;

void MatrixWindow::modelAssign() {
  const std::int16_t group = za::group_of(ctx_.module<za::Assortative>().allowed);
  // group_of gives 0 when the flags match no group; mating_group_ then keeps its previous value.
  if (group == 0) {
    ctx_.dialogs().message(no_group, MessageIcon::Warning);
    return;
  }
  mating_group_ = group;
}

void MatrixWindow::assort_model_call(double& d, double& h) {
  auto& state = ctx_.module<za::Assortative>();
  // The menu's sterile_mode picks Sterile; otherwise the run is Forbidden.
  const za::MatingModel model = ctx_.modes().sterile_mode ? za::MatingModel::Sterile : za::MatingModel::Forbidden;
  // run_group advances d and h in place through the generations and reports progress and
  // frequencies through the panel as its RunView.
  za::run_group(state, d, h, mating_group_, model, state.link_points, *panel_);
  // Counted once the run is kept: a run refused for memory gives the next portrait no
  // window of its own.
  if (auto& count_run = ctx_.module<PortraitActions>().count_run) count_run();
}

// A run without the memory it needs leaves the window and the kept run as they were.
void MatrixWindow::ok() {
  // Everything the run can change is copied first; the second lambda puts it all back if
  // with_memory cannot give the run its memory.
  auto& state = ctx_.module<za::Assortative>();
  const za::AllowedFlags allowed = state.allowed;
  const bool link_points = state.link_points, ever_run = ever_run_;
  const double generations = state.generations;
  const std::int16_t group = mating_group_;
  // Copies the triangle image and the bar position before the run draws over them.
  const RunPanel::Shown shown = panel_->shown();
  with_memory(
      ctx_.dialogs(), MemoryUse::Action, [this] { run_from_boxes(); },
      [&] {
        state.allowed = allowed;
        state.link_points = link_points;
        state.generations = generations;
        mating_group_ = group;
        ever_run_ = ever_run;
        panel_->put_back(shown);
      });
}

void MatrixWindow::run_from_boxes() {
  auto& state = ctx_.module<za::Assortative>();
  // The flags are read again from the circles each time Ok is pressed.
  state.allowed = za::read_mating_matrix(pct_matrix_->circles());
  modelAssign();
  if (mating_group_ == 0) return;
  // ever_run_ is set before the genotype check and cleared if the boxes are refused, so save_file
  // sees true only after a run that passed the check.
  ever_run_ = true;
  state.link_points = panel_->chk_points->isChecked();
  const auto start = read_checked_genotypes(ctx_.dialogs(), panel_->txt_d, panel_->txt_h);
  if (!start) {
    ever_run_ = false;
    return;
  }
  state.generations = panel_->generations();
  draw_triangle(*panel_->pct_triangle);
  double d = start->D, h = start->H;
  assort_model_call(d, h);
  // Both follow-up buttons start disabled in RunPanel and open only once a run gets this far.
  panel_->cmd_cartesian->setEnabled(true);
  panel_->cmd_equilibrium->setEnabled(true);
}

void MatrixWindow::equilibrium_points() {
  const za::MatingModel model = ctx_.modes().sterile_mode ? za::MatingModel::Sterile : za::MatingModel::Forbidden;
  // With no portrait action filled in, the button does nothing.
  if (auto& draw = ctx_.module<PortraitActions>().draw) draw(this, mating_group_, model);
}

void MatrixWindow::clear_screen() {
  // Only the picture and the two genotype boxes are cleared; the result labels, the progress bar
  // and ever_run_ stay as they are.
  panel_->pct_triangle->clear();
  panel_->txt_d->clear();
  panel_->txt_h->clear();
}

void MatrixWindow::save_file() {
  const auto& state = ctx_.module<za::Assortative>();
  // ever_run_ tells the dialog whether a run exists; the writer reads the module state as the last
  // kept run left it.
  save_file_dialog(ctx_.dialogs(), ever_run_, {}, [&state](PrintZoneLayout& out) { za::write_run_file(out, state); });
}

}  // namespace zelkor::ui
