#pragma once
// The three classical assortative windows: one mating group each, run under the
// forbidden model, with the mating matrix shown but not clickable. They share the
// run state of every assortative window, so a run here is what "Save file" and the
// Frequencies graph of any of them show next.
#include <memory>

#include "assortative/mating.h"
#include "assortative/ui/run_panel.h"
#include "common/ui/tool_window.h"

class QStatusBar;

namespace zelkor::ui {

class MatingMatrixWidget;

class FixedAssortativeWindow : public ToolWindow {
  Q_OBJECT
 public:
  struct Model {
    const char* name;  // frm_...
    int group;
    const char* solid_legend;
    const char* hollow_legend;
    const char* link_tip;
    const char* equilibrium_tip;
    bool saves_file;  // only the negative window writes the run file
  };

  FixedAssortativeWindow(AppContext& ctx, const Model& model);
  ~FixedAssortativeWindow() override;

  int group() const { return model_.group; }
  bool ever_run() const { return ever_run_; }
  bool window_link_points() const { return window_link_points_; }
  MatingMatrixWidget* matrix() const { return pct_matrix_; }
  RunPanel& panel() { return *panel_; }

 protected:
  // The run frame on this window's controls with the group's forbidden recurrence;
  // d and h are left at generation n + 1.
  void run_model(double& d, double& h, double& n);

 private:
  void ok();
  void run_from_boxes();
  void equilibrium_points();
  void save_file();

  Model model_;
  std::unique_ptr<RunPanel> panel_;
  MatingMatrixWidget* pct_matrix_;
  bool ever_run_ = false;
  bool window_link_points_ = false;
};

// "Positive w/ dominance": AA.aa and Aa.aa do not form.
class PositiveDominanceWindow : public FixedAssortativeWindow {
  Q_OBJECT
 public:
  explicit PositiveDominanceWindow(AppContext& ctx);
  void positiveDominance(double& d, double& h, double& n) { run_model(d, h, n); }
};

// "Positive w/o dominance": every genotype mates with its own kind only.
class PositiveNoDominanceWindow : public FixedAssortativeWindow {
  Q_OBJECT
 public:
  explicit PositiveNoDominanceWindow(AppContext& ctx);
  void positiveNoDominance(double& d, double& h, double& n) { run_model(d, h, n); }
};

// "Negative (Dissassortative matings)": only unlike genotypes mate.
class DisassortativeWindow : public FixedAssortativeWindow {
  Q_OBJECT
 public:
  explicit DisassortativeWindow(AppContext& ctx);
  void disAssortative(double& d, double& h, double& n) { run_model(d, h, n); }
  QStatusBar* status_bar() const { return status_; }

 private:
  QStatusBar* status_;
};

}  // namespace zelkor::ui
