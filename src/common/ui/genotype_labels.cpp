#include "common/ui/genotype_labels.h"

#include <QLabel>

#include "common/ui/number_text.h"

namespace zelkor::ui {

void show_genotype_freqs(const std::array<QLabel*, 5>& labels, double d, double h) {
  const double values[5] = {d, h, (1 - d) - h, d + h / 2, 1 - (d + h / 2)};
  // Every text is made before a label shows one: without the memory for them the five
  // keep the last run together.
  std::array<QString, 5> texts;
  for (int i = 0; i < 5; ++i) texts[i] = formatted(values[i], "0.0000");
  for (int i = 0; i < 5; ++i) labels[i]->setText(texts[i]);
}

}  // namespace zelkor::ui
