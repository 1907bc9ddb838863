#pragma once
// frm_linkage1: linkage disequilibrium of two loci from four gamete counts, and
// frm_linkhisto, its histogram of observed against expected gamete frequencies.
#include <array>

#include "basics/linkage.h"
#include "common/ui/tool_window.h"

class QLineEdit;
class QPushButton;

namespace zelkor::ui {

class PictureWidget;

class LinkageHistogramWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit LinkageHistogramWindow(AppContext& ctx);
  PictureWidget* picture() const { return picture_; }

 private:
  PictureWidget* picture_;
};

class LinkageWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit LinkageWindow(AppContext& ctx);

  void ok();
  void histogram();
  void save_file();

 private:
  std::array<QLineEdit*, 4> counts_{}, expected_{}, expected_n_{}, difference_{};
  QLineEdit* d_ = nullptr;
  QLineEdit* chi_ = nullptr;
  QPushButton* histo_ = nullptr;
  linkage::State state_;
  linkage::BoxNumbers shown_;  // the last valid run: its counts and what the result boxes show, as numbers
  bool ever_run_ = false;
};

}  // namespace zelkor::ui
