/*
 * Builds the classic one-group assortative windows: a mating matrix whose circles show which
 * classes the group keeps, two legends, and a RunPanel whose buttons run, draw the portrait,
 * clear, save and open the Frequencies graph. OK reads and checks the genotype boxes, redraws the
 * triangle and runs the group's recurrence under the forbidden model into the Assortative state
 * that every assortative window shares. When a run lacks memory, ok puts back the generation
 * count, the window flags and what the panel showed. Only the window built with saves_file writes
 * the run file, and only that window gets a status bar.
 */
#include "assortative/ui/fixed_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "assortative/assortative.h"
#include "assortative/run_file.h"
#include "assortative/run_frame.h"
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
constexpr int client_width = 10560, client_height = 7455, status_height = 330;

// Solid for the classes the group keeps, hollow for its removed ones.
za::MatrixCircles circles_of(int group) {
  za::MatrixCircles solid{};
  const za::AllowedFlags& pattern = za::group_pattern(group);
  // Cells are numbered from 1 and the array from 0; each cell takes the allowed flag of its mating
  // class, so all cells of one class are drawn alike.
  for (int cell = 1; cell <= za::cell_count; ++cell) solid[cell - 1] = pattern[za::class_of_cell(cell)];
  return solid;
}

int height_of(const FixedAssortativeWindow::Model& model) {
  // The extra strip holds the status bar that DisassortativeWindow places at y = client_height.
  return model.saves_file ? client_height + status_height : client_height;
}

const char* const positive_link_tip = "Selecting here will make the population points to be linked";
const char* const positive_equilibrium_tip = "Generates the equilibrium points of the selected model";
}  // namespace

FixedAssortativeWindow::FixedAssortativeWindow(AppContext& ctx, const Model& model)
    : ToolWindow(ctx, {model.name, QStringLiteral("Assortative matings"), client_width, height_of(model)}),
      model_(model),
      panel_(std::make_unique<RunPanel>(this)) {
  pct_matrix_ = new MatingMatrixWidget(this, false);
  pct_matrix_->setObjectName(QStringLiteral("pct_matrix"));
  pct_matrix_->set_circles(circles_of(model.group));
  place(pct_matrix_, {120, 660, 2535, 2295});
  auto* solid = new LegendCircle(this, true);
  solid->setObjectName(QStringLiteral("sha_assortcircle0"));
  place(solid, {2880, 1140, 255, 255});
  make_label(this, "lbl_assort1", QString::fromLatin1(model.solid_legend), {3240, 1140, 1620, 300});
  place(new LegendCircle(this, false), {2880, 1620, 255, 255});
  make_label(this, "lbl_assort2", QString::fromLatin1(model.hollow_legend), {3240, 1620, 1620, 300});

  RunPanel& p = *panel_;
  p.chk_points->setToolTip(QString::fromLatin1(model.link_tip));
  p.cmd_equilibrium->setToolTip(QString::fromLatin1(model.equilibrium_tip));
  p.cmd_equilibrium->setEnabled(true);  // a portrait needs no run
  guarded_connect(ctx_, p.cmd_ok, &QPushButton::clicked, this, &FixedAssortativeWindow::ok);
  guarded_connect(ctx_, p.cmd_equilibrium, &QPushButton::clicked, this, &FixedAssortativeWindow::equilibrium_points);
  // Clear wipes only the triangle picture; the kept run and the flags stay.
  guarded_connect(ctx_, p.cmd_clear, &QPushButton::clicked, this, [this] { panel_->pct_triangle->clear(); });
  // The positive windows write no file: their button shows that it has no action.
  p.cmd_savefile->setEnabled(model.saves_file);
  guarded_connect(ctx_, p.cmd_savefile, &QPushButton::clicked, this, &FixedAssortativeWindow::save_file,
                  MemoryUse::File);
  guarded_connect(
      ctx_, p.cmd_savepic, &QPushButton::clicked, this,
      [this] { save_picture_dialog(ctx_.dialogs(), *panel_->pct_triangle); }, MemoryUse::File);
  guarded_connect(ctx_, p.cmd_cartesian, &QPushButton::clicked, this, [this] { show_frequencies_graph(ctx_, this); });

  // Each control name is tied to a help topic number for context help.
  ctx_.help().assign(this, {{"txt_d", 1}, {"txt_h", 10}, {"cmd_ok", 5}, {"cmd_savepic", 6}, {"cmd_savefile", 7},
                            {"cmd_clear", 8}, {"pct_matrix", 11}, {"chk_points", 18}, {"txt_gentorun", 17},
                            {"cmd_cartesian", 40}});
}

FixedAssortativeWindow::~FixedAssortativeWindow() = default;

// n becomes the generation count that run_group reads; run_group's result is not checked, and d
// and h come back at generation n + 1.
void FixedAssortativeWindow::run_model(double& d, double& h, double& n) {
  auto& state = ctx_.module<za::Assortative>();
  state.generations = n;
  za::run_group(state, d, h, model_.group, za::MatingModel::Forbidden, window_link_points_, *panel_);
}

// A run without the memory it needs leaves the window and the kept run as they were.
void FixedAssortativeWindow::ok() {
  auto& state = ctx_.module<za::Assortative>();
  // These values are captured before the run so that the memory fallback can restore them exactly.
  const double generations = state.generations;
  const bool ever_run = ever_run_, link_points = window_link_points_;
  const RunPanel::Shown shown = panel_->shown();
  with_memory(
      ctx_.dialogs(), MemoryUse::Action, [this] { run_from_boxes(); },
      [&] {
        state.generations = generations;
        ever_run_ = ever_run;
        window_link_points_ = link_points;
        panel_->put_back(shown);
      });
}

void FixedAssortativeWindow::run_from_boxes() {
  // ever_run_ is raised before the boxes are checked and dropped again on a rejected start, so
  // save_file is given false even if an earlier run exists.
  if (model_.saves_file) ever_run_ = true;
  window_link_points_ = panel_->chk_points->isChecked();
  const auto start = read_checked_genotypes(ctx_.dialogs(), panel_->txt_d, panel_->txt_h);
  if (!start) {
    ever_run_ = false;
    return;
  }
  auto& state = ctx_.module<za::Assortative>();
  // The count comes from the panel and the triangle is redrawn empty before the path is plotted on
  // it.
  state.generations = panel_->generations();
  draw_triangle(*panel_->pct_triangle);
  double d = start->D, h = start->H;
  // The end values stay local; the boxes are not updated with generation n + 1.
  run_model(d, h, state.generations);
  // Both buttons are enabled only once a run has finished.
  panel_->cmd_cartesian->setEnabled(true);
  panel_->cmd_equilibrium->setEnabled(true);
}

// Does nothing when no draw function is set in PortraitActions.
void FixedAssortativeWindow::equilibrium_points() {
  // The portrait of the window's group and the forbidden model goes into the
  // equilibrium window of the matrix window's last run.
  if (auto& draw = ctx_.module<PortraitActions>().draw) draw(this, model_.group, za::MatingModel::Forbidden);
}

void FixedAssortativeWindow::save_file() {
  const auto& state = ctx_.module<za::Assortative>();
  // The writer reads the shared state when the file is written, so it holds the last run of
  // whichever assortative window ran most recently.
  save_file_dialog(ctx_.dialogs(), ever_run_, {}, [&state](PrintZoneLayout& out) { za::write_run_file(out, state); });
}

// Group 1, no run file.
PositiveDominanceWindow::PositiveDominanceWindow(AppContext& ctx)
    : FixedAssortativeWindow(ctx, {"frm_assortP", 1, "occurring", "not occurring", positive_link_tip,
                                   positive_equilibrium_tip, false}) {}

// Group 2, no run file.
PositiveNoDominanceWindow::PositiveNoDominanceWindow(AppContext& ctx)
    : FixedAssortativeWindow(ctx, {"frm_assortN", 2, "occuring", "not occurring", positive_link_tip,
                                   positive_equilibrium_tip, false}) {}

// Group 12, the one window with saves_file set.
DisassortativeWindow::DisassortativeWindow(AppContext& ctx)
    : FixedAssortativeWindow(ctx, {"frm_assortD", 12, "occurring", "not occurring",
                                   "Selecting here will make the points to be linked",
                                   "Generates the equilibrium points of the selected group of crossings", true}) {
  // Sits under the client area, in the status_height strip that height_of added.
  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("StatusBar1"));
  status_->setSizeGripEnabled(false);
  status_->addWidget(new QLabel(QStringLiteral("Assortative Matings"), status_), 1);
  place(status_, {0, client_height, client_width, status_height});
}

}  // namespace zelkor::ui
