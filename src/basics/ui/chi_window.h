#pragma once
// frm_chi: genotype counts tested against Hardy-Weinberg proportions.
#include <array>

#include "basics/chi_square.h"
#include "common/ui/tool_window.h"

class QLineEdit;

namespace zelkor::ui {

class ChiWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit ChiWindow(AppContext& ctx);

  void ok();
  void clear();
  void save_values();

 private:
  void show_row(const std::array<QLineEdit*, 3>& boxes, const std::array<ShownNumber, 3>& values,
                std::array<double, 3>& kept);

  std::array<QLineEdit*, 3> counts_{}, observed_{}, expected_{}, expected_n_{}, partial_{};
  QLineEdit* total_n_ = nullptr;
  QLineEdit* total_ = nullptr;
  // The numbers the result boxes show (0 for an empty box), for the report.
  chi_square::BoxNumbers shown_;
  bool ever_run_ = false;
};

}  // namespace zelkor::ui
