/*
 * Validates the drift window's input, normalises fitness, draws the path and final-frequency
 * histogram pictures from a run's tables, and writes the tables as text. Each input check collects
 * all its failures instead of stopping at the first. The path functions all derive their geometry
 * from paths_scale_width, so the scale, grid and generation step agree. write_drift_file sends a
 * header and then blocks of populations that are formatted on worker threads and passed to the
 * sink in order.
 */
#include "forces/gene_drift.h"

#include <algorithm>
#include <cmath>

#include "common/pieces_in_order.h"
#include "common/print_zone.h"

namespace zelkor::drift {

namespace {

// For example, ("populations", 1000) gives "The number of populations cannot be over 1000 (or
// under 1). Please restart."
std::string count_refusal(const char* what, int limit) {
  return "The number of " + std::string(what) + " cannot be over " + std::to_string(limit) +
         " (or under 1). Please restart.";
}

}  // namespace

std::vector<InputFailure> check_drift_input(const DriftInput& in) {
  std::vector<InputFailure> failures;
  if (in.populations <= 0 || in.populations > max_populations)
    failures.push_back({Box::Population, count_refusal("populations", max_populations)});
  if (in.generations <= 0 || in.generations > max_generations)
    failures.push_back({Box::Generation, count_refusal("generations", max_generations)});
  if (in.individuals <= 0 || in.individuals > max_individuals)
    failures.push_back({Box::Size, count_refusal("individuals", max_individuals)});
  // The test is written negated, so a NaN frequency fails as well.
  if (!(in.p0 >= 0 && in.p0 <= 1)) failures.push_back({Box::Frequency, "Invalid initial frequency. Please restart."});
  return failures;
}

std::vector<InputFailure> check_fitness(double w1, double w2, double w3) {
  std::vector<InputFailure> failures;
  const std::pair<double, Box> values[] = {{w1, Box::W1}, {w2, Box::W2}, {w3, Box::W3}};
  for (const auto& [w, box] : values)
    if (!(w >= 0)) failures.push_back({box, "Invalid fitness coefficient. Please restart."});
  // The all-zero test runs only once every value has passed as non-negative, and it is reported on
  // the W1 box.
  if (failures.empty() && std::max({w1, w2, w3}) <= 0)
    failures.push_back({Box::W1, "The largest fitness coefficient must be over 0. Please restart."});
  return failures;
}

std::vector<InputFailure> check_mutation_rates(double m, double v) {
  std::vector<InputFailure> failures;
  if (!(m >= 0 && m <= 1)) failures.push_back({Box::M, "Invalid mutation rate. Please restart."});
  if (!(v >= 0 && v <= 1)) failures.push_back({Box::V, "Invalid mutation rate. Please restart."});
  return failures;
}

// Ties go to the earlier value. check_fitness guarantees the largest is above 0, so the division
// is defined; for example, {2, 1, 0} becomes {1, 0.5, 0}.
Fitness normalise(const Fitness& w) {
  double largest;
  if (w.w1 >= w.w2 && w.w1 >= w.w3) largest = w.w1;
  else if (w.w2 >= w.w1 && w.w2 >= w.w3) largest = w.w2;
  else largest = w.w3;
  return {w.w1 / largest, w.w2 / largest, w.w3 / largest};
}

// Runs under 100 generations all get width 120; for example, 300 generations give 320.
double paths_scale_width(int generations) { return generations < 100 ? 120.0 : generations + 20.0; }

// This is (W - 20) / generations: 50 generations give 100/50 = 2 units a generation, and 300 give
// 1, so short runs are stretched across 100 units.
float generation_step(int generations) {
  return static_cast<float>(paths_scale_width(generations) - 20) / static_cast<float>(generations);
}

UserScale paths_scale(double width) { return {-10, -0.05, width, 1.1}; }

UserScale histogram_scale() { return {-1.5, -1.5, 13, 13}; }

void draw_drift_axes(Picture& paths, Picture& histogram, double width) {
  const double right = width - 20;
  paths.line(0, 0, 0, 1);
  paths.line(0, 1, right, 1);
  // Light grey grid lines every 10 units across and every tenth up, inside the axes drawn in
  // black.
  for (double x = 10; x <= right; x += 10) paths.line(x, 0, x, 1, colors::light_grey);
  for (double y = 0.1; y <= 0.9; y += 0.1) paths.line(0, y, right, y, colors::light_grey);
  for (double y = 0; y <= 0.9; y += 0.1) paths.line(-1, y, 0, y);

  // The histogram is a 10 by 10 frame with a grey line at each unit, one column per frequency
  // class.
  histogram.line(0, 0, 0, 10);
  histogram.line(0, 10, 10, 10);
  histogram.line(10, 10, 10, 0);
  histogram.line(10, 0, 0, 0);
  for (int i = 1; i <= 9; ++i) {
    histogram.line(i, 0, i, 10, colors::light_grey);
    histogram.line(0, i, 10, i, colors::light_grey);
  }
}

void draw_axis_titles(Picture& paths) {
  paths.text(90, 1, "Generations");
  paths.text(-5, 0, "p");
}

void plot_drift_paths(Picture& paths, const GeneDrift& state, float step) {
  const int gens = state.drift_generations;
  std::vector<double> xs(gens + 1);
  // x accumulates in float by the same float step that generation_step returns.
  float x = 0;
  for (int g = 0; g <= gens; ++g) {
    xs[g] = x;
    x += step;
  }
  paths.polylines(state.drift_populations, xs.size(), [&](std::size_t j, double* path_x, double* path_y) {
    std::copy(xs.begin(), xs.end(), path_x);
    for (int g = 0; g <= gens; ++g) path_y[g] = 1 - state.p_at(static_cast<int>(j), g);
  });
}

std::array<int, 10> final_classes(const GeneDrift& state) {
  std::array<int, 10> counts{};
  for (int j = 0; j < state.drift_populations; ++j) {
    const double pf = state.p_at(j, state.drift_generations);
    // A final frequency of exactly 0 is counted in class 0 here, because the loop below only
    // catches values above c/10. For example, 0.25 falls into class 2 because 0.2 < 0.25 <= 0.3.
    if (pf == 0) ++counts[0];
    for (int c = 0; c < 10; ++c)
      if (pf > c / 10.0 && pf <= (c + 1) / 10.0) ++counts[c];
  }
  return counts;
}

void plot_final_histogram(Picture& histogram, const GeneDrift& state) {
  // Returns early so that share never divides by zero.
  if (state.drift_populations <= 0) return;
  const std::array<int, 10> counts = final_classes(state);
  for (int c = 0; c < 10; ++c) {
    const float share = static_cast<float>(counts[c]) / static_cast<float>(state.drift_populations);
    // Each bar hangs from y 10 down to 10 - 10·share; a share of 0.3 tops out at 7.
    histogram.filled_box(c, 10, c + 1, 10 - 10 * share, colors::blue);
  }
}

// Blocks of populations of about a megabyte are formatted on the workers while the
// calling thread hands the finished ones on, so the whole file is never held at once.
void write_drift_file(const GeneDrift& state, DriftFile kind, int generation, char point,
                      const std::function<void(std::string_view)>& sink, int workers) {
  PrintZoneLayout head(point);
  head.text("Drift");
  head.text("Number of populations : ", Sep::Joined).number(state.drift_populations);
  head.text("Number of generations : ", Sep::Joined).number(state.drift_generations);
  head.text("Initial frequency of p : ", Sep::Zone).number(state.drift_p0);
  head.end_line().end_line();
  head.text("pop.", Sep::Zone).text("gen.", Sep::Zone).text("p", Sep::Zone);
  head.text("d", Sep::Zone).text("h", Sep::Zone).text("r");
  sink(head.bytes());

  const int rows = kind == DriftFile::AllValues ? state.drift_generations : 1;
  // About 90 bytes per row, plus one blank line per population, are aimed at 1 MiB. AllValues with
  // 3000 generations gives 1048576 / 270090 = 3 populations a block, and one-row files give 5825.
  const int block = std::max(1, (1 << 20) / (90 * (rows + 1)));
  const int blocks = (state.drift_populations + block - 1) / block;
  make_pieces_in_order(
      blocks, workers,
      [&](int b, std::string& text) {
        PrintZoneLayout out(point);
        // The swap makes the formatter write into the piece's string, and the second swap hands
        // the filled text back in it.
        std::swap(out.bytes(), text);  // fill the piece's own buffer
        auto row = [&](int j, int g) {
          out.number(j + 1, Sep::Zone).number(g, Sep::Zone).fixed(state.p_at(j, g), 6, Sep::Zone);
          for (float f : {state.d_at(j, g), state.h_at(j, g), state.r_at(j, g)}) out.fixed(f, 4, Sep::Zone);
          out.end_line();
        };
        for (int j = b * block; j < std::min(state.drift_populations, (b + 1) * block); ++j) {
          if (kind == DriftFile::AllValues) {
            // All-values rows start at generation 1, so the start frequency of generation 0 is not
            // written.
            for (int g = 1; g <= state.drift_generations; ++g) row(j, g);
          } else {
            row(j, kind == DriftFile::FinalValues ? state.drift_generations : generation);
          }
          // Each population's rows end with a blank line.
          out.end_line();
        }
        std::swap(out.bytes(), text);
      },
      sink);
}

}  // namespace zelkor::drift
