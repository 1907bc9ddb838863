#pragma once
// "Assortative matings" with the mating matrix: the user removes mating classes,
// the window recognises the mating group and runs it under the menu's model.
#include <cstdint>
#include <memory>

#include "assortative/ui/run_panel.h"
#include "common/ui/tool_window.h"

class QLabel;

namespace zelkor::ui {

class MatingMatrixWidget;

class MatrixWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit MatrixWindow(AppContext& ctx);
  ~MatrixWindow() override;

  // Sets mating_group from the allowed-class flags, or warns and keeps it.
  void modelAssign();
  // Runs the group under the current model and advances equi_count; d and h are left
  // at the last generation.
  void assort_model_call(double& d, double& h);

  std::int16_t mating_group() const { return mating_group_; }
  bool ever_run() const { return ever_run_; }
  MatingMatrixWidget* matrix() const { return pct_matrix_; }
  RunPanel& panel() { return *panel_; }

 private:
  void ok();
  void run_from_boxes();
  void equilibrium_points();
  void clear_screen();
  void save_file();

  std::unique_ptr<RunPanel> panel_;
  MatingMatrixWidget* pct_matrix_;
  QLabel* lbl_guide_;
  QLabel* lbl_assort1_;
  QLabel* lbl_assort2_;
  std::int16_t mating_group_ = 0;
  bool ever_run_ = false;
};

}  // namespace zelkor::ui
