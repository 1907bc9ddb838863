#include "forces/generation_axes.h"

#include "common/numbers.h"
#include "forces/ok_outcome.h"

namespace zelkor::forces {

std::optional<std::int16_t> generation_count(double typed) {
  const std::optional<std::int16_t> count = rounded_int16(typed);
  if (!count || *count < 0 || *count > max_generations) return std::nullopt;
  return count;
}

void plot_against_generations(Picture& pic, std::initializer_list<Series> series, float n) {
  if (!(n > 0) || series.size() == 0) return;
  const std::size_t count = series.begin()->values->size();
  const float step = 1.0f / n;
  float x = 0;
  for (std::size_t i = 1; i < count; ++i) {
    const float next = x + step;
    for (const Series& s : series) {
      const std::vector<double>& v = *s.values;
      pic.line(x, 1 - v[i - 1], next, 1 - v[i], s.color);
    }
    x = next;
  }
}

}  // namespace zelkor::forces
