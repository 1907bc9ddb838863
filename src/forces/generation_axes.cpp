/*
 * Turns a typed generation count into a checked 16-bit count and draws frequency series against
 * generations, stepping only as far as generations_run(n), the whole part of n, as the runs do.
 */
#include "forces/generation_axes.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "forces/ok_outcome.h"

namespace zelkor::forces {

std::optional<std::int16_t> generation_count(double typed) {
  const std::optional<std::int16_t> count = rounded_int16(typed);
  if (!count || *count < 0 || *count > max_generations) return std::nullopt;
  return count;
}

std::size_t generations_run(float n) { return n >= 1 ? static_cast<std::size_t>(std::floor(n)) : 0; }

void plot_against_generations(Picture& pic, std::initializer_list<Series> series, float n) {
  if (!(n > 0) || series.size() == 0 || series.begin()->values->empty()) return;
  // Only the first series' length bounds the steps, so every other series must be at least as
  // long.
  const std::size_t last = std::min(generations_run(n), series.begin()->values->size() - 1);
  const float step = 1.0f / n;
  float x = 0;
  for (std::size_t i = 1; i <= last; ++i) {
    const float next = x + step;
    for (const Series& s : series) {
      const std::vector<double>& v = *s.values;
      pic.line(x, 1 - v[i - 1], next, 1 - v[i], s.color);
    }
    x = next;
  }
}

}  // namespace zelkor::forces
