#pragma once
// frm_panmixia: one generation of random mating at an autosomal locus, drawn in the
// De Finetti triangle.
#include "common/ui/tool_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelkor::ui {

class PictureWidget;

class PanmixiaWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit PanmixiaWindow(AppContext& ctx);

 protected:
  bool event(QEvent* event) override;

 private:
  void activated();
  void ok();
  void clear_screen();

  QLineEdit* txt_d_;
  QLineEdit* txt_h_;
  QGroupBox* fra_values_;
  QLabel* lbl_value_[10];
  PictureWidget* pct_triangle_;
  bool watching_frame_ = false;
};

}  // namespace zelkor::ui
