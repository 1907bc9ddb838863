#pragma once
// frm_parabola: how a point of the De Finetti triangle encodes the three genotype
// frequencies, with a fixed explanatory diagram.
#include "common/ui/tool_window.h"

namespace zelkor::ui {

class PictureWidget;

class ParabolaWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit ParabolaWindow(AppContext& ctx);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PictureWidget* pct_anim_;
};

}  // namespace zelkor::ui
