#pragma once
// The five result captions of a run: P(AA), P(Aa), P(aa), p and q with "0.0000".
#include <array>

class QLabel;

namespace zelkor::ui {

// labels: P(AA), P(Aa), P(aa), p, q. Sets all five or, without the memory for their
// texts, none.
void show_genotype_freqs(const std::array<QLabel*, 5>& labels, double d, double h);

}  // namespace zelkor::ui
