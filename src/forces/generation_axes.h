#pragma once
// Shared by the mutation and gene-flow graphs: the generation count of an Ok and the
// curve of a frequency against generations.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/picture.h"

namespace zelkor::forces {

// The count as the runs use it: rounded to the nearest whole number, a half to the
// even one; nullopt when it is negative or above max_generations.
std::optional<std::int16_t> generation_count(double typed);

struct Series {
  const std::vector<double>* values;  // generations 0 .. N
  Rgb color;
};

// For each generation i, a line of each series from generation i - 1 to i, in turn;
// the frequency v at y = 1 - v, x stepping by 1/n in single precision from 0. Nothing
// is drawn for n = 0.
void plot_against_generations(Picture& pic, std::initializer_list<Series> series, float n);

}  // namespace zelkor::forces
