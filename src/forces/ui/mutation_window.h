#pragma once
// frm_mutation: p under two-way mutation against generations; frm_mutequi: the
// change of q per generation against q for the rates of the last run.
#include <QPointer>

#include "common/ui/tool_window.h"
#include "forces/mutation.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelkor::ui {

class PictureWidget;

class MutationEquilibriumWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit MutationEquilibriumWindow(AppContext& ctx);
  PictureWidget* picture() const { return picture_; }

 private:
  PictureWidget* picture_;
};

class MutationWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit MutationWindow(AppContext& ctx);

  void ok();
  void save_file();
  // Shows frm_mutequi (created at first use) and draws the last run's rates on it.
  MutationEquilibriumWindow* equilibrium();

 private:
  void show_mutation_values();

  QLineEdit* p_;
  QLineEdit* rate_m_;
  QLineEdit* rate_v_;
  QLineEdit* generations_;
  QPushButton* equilibrium_;
  QGroupBox* freqs_;
  QLabel* lbl_p_;
  QLabel* lbl_q_;
  PictureWidget* picture_;
  mutation::MutationWindowValues values_;
};

}  // namespace zelkor::ui
