#pragma once
// Shared by the mutation and gene-flow graphs: the generation count of an Ok and the
// curve of a frequency against generations.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/picture.h"

namespace zelkor::forces {

// The count as the runs use it: rounded to the nearest whole number, a half to the
// even one; nullopt when it is negative or above max_generations.
std::optional<std::int16_t> generation_count(double typed);

// How many generations the loop "1, 2, 3, ... while the counter is not above n" runs:
// the whole part of n, none below 1. With a count kept as read, the arrays run to n
// rounded, so a count rounded up leaves their last element uncomputed.
std::size_t generations_run(float n);

struct Series {
  const std::vector<double>* values;  // generations 0 .. N
  Rgb color;
};

// For each generation i = 1, 2, ... while i is not above n, a line of each series from
// generation i - 1 to i, in turn; the frequency v at y = 1 - v, x stepping by 1/n in
// single precision from 0. Nothing is drawn for n = 0.
void plot_against_generations(Picture& pic, std::initializer_list<Series> series, float n);

}  // namespace zelkor::forces
