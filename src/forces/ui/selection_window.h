#pragma once
// frm_selection_general: random mating followed by viability selection, in the
// general or the frequency-dependent mode, with the path in a De Finetti triangle,
// the last generation's values and the Frequencies and Delta q graphs.
#include <QPointer>
#include <array>

#include "common/ui/tool_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zelkor::ui {

class PictureWidget;

class SelectionWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit SelectionWindow(AppContext& ctx);

  // Puts the window into the model of freq_dependent, as opening it afresh would: a
  // window in the other model starts clean and that model's graph windows close.
  void follow_modes() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ok();
  // Every control as the window's opening in that model shows it.
  void start_afresh(bool freq_dependent);

  QLineEdit* txt_w_[3];
  QGroupBox* fra_t_;
  QLineEdit* txt_t_;
  QLineEdit* txt_d_;
  QLineEdit* txt_h_;
  QLineEdit* txt_gentorun_;
  QPushButton* cmd_cartesian_;
  QPushButton* cmd_delta_;
  PictureWidget* pct_triangle_;
  QTabWidget* sst_selection_;
  std::array<QLabel*, 5> pre_;   // lbl_pred .. lbl_preq
  std::array<QLabel*, 5> post_;  // lbl_postd .. lbl_postq
  bool freq_dependent_shown_ = false;
};

// frm_cart_selection, "Frequencies": the last run's frequencies after selection.
class CartSelectionWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit CartSelectionWindow(AppContext& ctx);
  PictureWidget* picture() const { return pct_cartesian_; }

 private:
  PictureWidget* pct_cartesian_;
};

// frm_deltaq, "Delta q": the change of q per generation against q.
class DeltaQWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DeltaQWindow(AppContext& ctx);
  PictureWidget* picture() const { return pct_delta_; }

 private:
  PictureWidget* pct_delta_;
};

// Module state: the two graph windows while they are open.
struct SelectionGraphs {
  QPointer<CartSelectionWindow> cartesian;
  QPointer<DeltaQWindow> delta;
};

}  // namespace zelkor::ui
