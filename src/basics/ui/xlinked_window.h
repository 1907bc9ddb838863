#pragma once
// frm_xlinked: the frequencies of A among males and females of an X-linked locus
// over 15 generations of random mating.
#include "common/ui/tool_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace zelkor::ui {

class PictureWidget;

class XlinkedWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit XlinkedWindow(AppContext& ctx);

 private:
  void ok();
  void show_xlinked_values();
  void save_file();

  QLineEdit* txt_pf_;
  QLineEdit* txt_pm_;
  QGroupBox* fra_values_;
  QLabel* lbl_value_[7];
  PictureWidget* pct_xlinked_;
  PictureWidget* pct_xdelta_;
};

}  // namespace zelkor::ui
