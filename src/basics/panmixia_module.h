#pragma once
// Autosomal panmixia: one generation of random mating moves a population onto the
// Hardy-Weinberg parabola at the same allele frequency.
#include <array>

#include "common/picture.h"

namespace zelkor {

// The population as a red point of width 3 at its triangle point (p, 1 - H).
void plot_population_point(Picture& picture, double p, double H);
// The Hardy-Weinberg population of the same p as a blue point of width 3 on the
// parabola, joined to the population's point by a line in the fore colour.
void plot_hwe_point(Picture& picture, double p, double H);

// The ten values of the results frame: D, H, R, p, q of the starting population,
// then p2, 2pq, q2, p, q after panmixia.
std::array<double, 10> panmixia_values(double D, double H);

}  // namespace zelkor
