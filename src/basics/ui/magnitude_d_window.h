#pragma once
// frm_magD: the decay of D under recombination, curves of several rates compared.
#include "common/ui/tool_window.h"

class QCheckBox;
class QLineEdit;

namespace zelkor::ui {

class PictureWidget;

class MagnitudeDWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit MagnitudeDWindow(AppContext& ctx);

  void ok();
  void save_file();

 private:
  QLineEdit* r_;
  QLineEdit* d_;
  QLineEdit* generations_;
  QCheckBox* points_;
  PictureWidget* picture_;
  bool ever_run_ = false;
  double first_d0_ = 0;  // the first nonzero D0 run in this window
};

}  // namespace zelkor::ui
