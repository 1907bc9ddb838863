#pragma once
// frm_flow: allele A in two populations exchanging migrants, against generations.
#include <cstdint>

#include "common/ui/tool_window.h"

class QLabel;
class QLineEdit;

namespace zelkor::ui {

class PictureWidget;

class FlowWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit FlowWindow(AppContext& ctx);

  void ok();
  void save_file();

 private:
  void show_flow_values();

  QLineEdit* p1_;
  QLineEdit* p2_;
  QLineEdit* m1_;
  QLineEdit* m2_;
  QLineEdit* generations_;
  QLabel* values_[2][4];  // population, then p, P(AA), P(Aa), P(aa)
  PictureWidget* picture_;
  std::int16_t prev_generations_ = 0;
};

}  // namespace zelkor::ui
