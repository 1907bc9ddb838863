#pragma once
// frm_quanti2: genotype frequencies of one locus against its allele frequencies,
// kept up to date while typing, and the population plotted over the HWE curves.
#include "common/ui/tool_window.h"

class QLineEdit;

namespace zelkor::ui {

class PictureWidget;

class QuantificationWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit QuantificationWindow(AppContext& ctx);

  // The Hardy-Weinberg curves and the frame of the graph.
  void plot_freqs();

 private:
  void genotypes_changed();
  void p_changed();
  void q_changed();
  void ok();
  // A derived box shows a number's plain text.
  void show_derived(QLineEdit* box, double value);

  QLineEdit* txt_d_;
  QLineEdit* txt_h_;
  QLineEdit* txt_r_;
  QLineEdit* txt_p_;
  QLineEdit* txt_q_;
  PictureWidget* pct_freqs_;
  double D_ = 0, H_ = 0, p_ = 0;
};

}  // namespace zelkor::ui
