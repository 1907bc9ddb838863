#pragma once
// frm_drift: random drift in replicate populations, with soft selection and mutation
// when the drift menu items turn them on.
#include "common/ui/tool_window.h"
#include "forces/gene_drift.h"

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace zelkor::ui {

class PictureWidget;

class DriftWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DriftWindow(AppContext& ctx);

  // Shows the fitness frame in the selection modes and the mutation frame in the
  // mutation modes, both hidden otherwise.
  void follow_modes() override;

  void ok();
  void clear_fields();
  void clear_screen();
  void save_file(drift::DriftFile kind);
  void save_selected_generation();

 private:
  QLineEdit* box_of(drift::Box box) const;
  bool read_run(drift::RunSpec& setup);
  // The run's paths, histogram and counts.
  void show_run(const drift::GeneDrift& state);
  void clear_results();
  void write_file(drift::DriftFile kind, int generation);

  QLineEdit* txt_population_;
  QLineEdit* txt_size_;
  QLineEdit* txt_frequency_;
  QLineEdit* txt_generation_;
  QLineEdit* txt_w_[3];
  QLineEdit* txt_m_;
  QLineEdit* txt_v_;
  QWidget* fra_sel_;
  QWidget* fra_mut_;
  QPushButton* cmd_ok_;
  PictureWidget* pct_drift_;
  PictureWidget* pct_aux2_;
  QLabel* lbl_fixed_;
  QLabel* lbl_lost_;
  QProgressBar* pgb_drift_;
  QMenu* mnu_popup_;
};

}  // namespace zelkor::ui
