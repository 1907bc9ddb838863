/*
 * Writes the kept run as a text table: the chosen group and the generation count, then one row per
 * generation with its index, p = d + h/2, d, h and r = 1 - d - h, each to four decimals with the
 * layout's decimal point.
 */
#include "assortative/run_file.h"

#include "common/numbers.h"

namespace zelkor::assortative {

void write_run_file(PrintZoneLayout& out, const Assortative& state) {
  out.text("Group chosen : ", Sep::Joined).text(state.group_chosen);
  out.text("Number of generations : ", Sep::Joined).number(state.generations);
  out.end_line();
  out.end_line();
  out.text("gen.", Sep::Zone).text("p", Sep::Zone).text("d", Sep::Zone).text("h", Sep::Zone).text("r");
  const char point = out.decimal_point();
  auto cell = [point](double v) { return format_number(v, "0.0000", point); };
  const std::size_t have = std::min(state.freq_d.size(), state.freq_h.size());
  // Rows stop at generation n, or earlier where either array runs out.
  for (std::size_t i = 0; i <= static_cast<std::size_t>(state.generations) && i < have; ++i) {
    const double d = state.freq_d[i], h = state.freq_h[i];
    out.number(static_cast<long long>(i), Sep::Zone);
    out.text(cell(h / 2 + d), Sep::Zone);
    out.text(cell(d), Sep::Zone);
    out.text(cell(h), Sep::Zone);
    out.text(cell((1 - d) - h));
  }
}

}  // namespace zelkor::assortative
