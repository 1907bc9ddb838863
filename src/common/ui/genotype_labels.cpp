#include "common/ui/genotype_labels.h"

#include <QLabel>

#include "common/ui/number_text.h"

namespace zelkor::ui {

void show_genotype_freqs(const std::array<QLabel*, 5>& labels, double d, double h) {
  const double values[5] = {d, h, (1 - d) - h, d + h / 2, 1 - (d + h / 2)};
  for (int i = 0; i < 5; ++i) labels[i]->setText(formatted(values[i], "0.0000"));
}

}  // namespace zelkor::ui
