#include "forces/gene_drift.h"

#include <algorithm>
#include <boost/random/binomial_distribution.hpp>
#include <charconv>
#include <cmath>
#include <random>

#include "common/numbers.h"
#include "common/print_zone.h"

namespace zelkor::drift {

namespace {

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
  if (!(in.p0 >= 0 && in.p0 <= 1)) failures.push_back({Box::Frequency, "Invalid initial frequency. Please restart."});
  return failures;
}

std::vector<InputFailure> check_fitness(double w1, double w2, double w3) {
  std::vector<InputFailure> failures;
  const std::pair<double, Box> values[] = {{w1, Box::W1}, {w2, Box::W2}, {w3, Box::W3}};
  for (const auto& [w, box] : values)
    if (!(w >= 0)) failures.push_back({box, "Invalid fitness coefficient. Please restart."});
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

Fitness normalise(const Fitness& w) {
  double largest;
  if (w.w1 >= w.w2 && w.w1 >= w.w3) largest = w.w1;
  else if (w.w2 >= w.w1 && w.w2 >= w.w3) largest = w.w2;
  else largest = w.w3;
  return {w.w1 / largest, w.w2 / largest, w.w3 / largest};
}

int binomial(UniformSource& random, int n, double p) {
  if (n <= 0 || !(p > 0)) return 0;
  if (p >= 1) return n;
  boost::random::binomial_distribution<int, double> draw(n, p);
  return draw(random.engine());
}

std::array<double, 3> zygote_law(double q, const Fitness& w) {
  // A gamete is A when the single-precision q exceeds a uniform number.
  const double pi = static_cast<float>(q);
  const double a = w.w1 * pi * pi, b = w.w2 * 2 * pi * (1 - pi), c = w.w3 * (1 - pi) * (1 - pi);
  const double sum = a + b + c;
  if (sum > 0) return {a / sum, b / sum, c / sum};
  // No genotype that the single-precision q forms survives selection (q rounds to 0
  // or 1, or the products underflow). Weighing in logarithms with q itself gives the
  // fit genotypes their limit shares, so the population still gets its N zygotes.
  const double lq = std::log(q), lp = std::log1p(-q);
  const double l[3] = {std::log(w.w1) + 2 * lq, std::log(w.w2) + std::log(2.0) + lq + lp,
                       std::log(w.w3) + 2 * lp};
  const double top = std::max({l[0], l[1], l[2]});
  const double e[3] = {std::exp(l[0] - top), std::exp(l[1] - top), std::exp(l[2] - top)};
  const double total = e[0] + e[1] + e[2];
  return {e[0] / total, e[1] / total, e[2] / total};
}

namespace {

struct Cell {
  double p;
  float d, r;
};

// N accepted zygotes of the genotype law `law`: AA first, then Aa among the rest.
Cell multinomial_generation(UniformSource& random, int n, const std::array<double, 3>& law) {
  const int aa_big = binomial(random, n, law[0]);
  const double rest = law[1] + law[2];
  const int het = rest > 0 ? binomial(random, n - aa_big, law[1] / rest) : 0;
  const int aa_small = n - aa_big - het;
  const double half = n;  // 2N / 2
  return {(aa_big + het / 2.0) / half, static_cast<float>(aa_big / half), static_cast<float>(aa_small / half)};
}

// Hard selection: rejected candidates lower the run's gamete target for good.
class HardSelection {
 public:
  HardSelection(int individuals, const Fitness& w) : target_(2.0 * individuals), w_(w) {}

  Cell generation(UniformSource& random, double q) {
    int counts[3] = {0, 0, 0};
    if (q == 0 || q == 1) {
      counts[q == 0 ? 2 : 0] = static_cast<int>(round_half_even(target_ / 2));
    } else {
      const double pi = static_cast<float>(q);
      const double accept[3] = {pi * pi * w_.w1, 2 * pi * (1 - pi) * w_.w2, (1 - pi) * (1 - pi) * w_.w3};
      std::uniform_real_distribution<double> uniform(0.0, 1.0);
      for (double tally = 0; tally < target_; tally += 2) {
        // One draw decides the candidate's genotype and whether it is accepted.
        double u = uniform(random.engine());
        int kind = 0;
        while (kind < 3 && u >= accept[kind]) u -= accept[kind++];
        if (kind < 3) ++counts[kind];
        else target_ -= 1;
      }
    }
    if (target_ <= 0) return {0, 0, 0};
    const double half = target_ / 2;
    return {(counts[0] + counts[1] / 2.0) / half, static_cast<float>(counts[0] / half),
            static_cast<float>(counts[2] / half)};
  }

 private:
  double target_;
  Fitness w_;
};

enum class Variant { Drift, SoftSelection, HardSelection };

void run_variant(Variant variant, GeneDrift& state, const RunSpec& setup, UniformSource& random,
                 const Progress& on_generation) {
  const int pops = setup.populations, gens = setup.generations, n = setup.individuals;
  state.drift_populations = pops;
  state.drift_generations = gens;
  state.drift_p0 = setup.p0;
  const std::size_t cells = static_cast<std::size_t>(pops) * (gens + 1);
  // Every cell from generation 1 on is written below; generation 0 holds p0 only.
  state.drift_p.resize(cells);
  state.drift_d.resize(cells);
  state.drift_r.resize(cells);
  for (int j = 0; j < pops; ++j) {
    state.drift_p[state.cell(j, 0)] = setup.p0;
    state.drift_d[state.cell(j, 0)] = state.drift_r[state.cell(j, 0)] = 0;
  }

  const bool mutation = setup.mutation && variant != Variant::HardSelection;
  const Fitness drift_only{1, 1, 1};
  const Fitness& w = variant == Variant::Drift ? drift_only : setup.w;
  HardSelection hard(n, setup.w);

  for (int g = 1; g <= gens; ++g) {
    if (on_generation) on_generation(g);
    for (int j = 0; j < pops; ++j) {
      const double q = state.drift_p[state.cell(j, g - 1)];
      Cell c;
      if (variant == Variant::HardSelection) c = hard.generation(random, q);
      else if (q == 0) c = {0, 0, 1};
      else if (q == 1) c = {1, 1, 0};
      else c = multinomial_generation(random, n, zygote_law(q, w));
      if (mutation) {
        // Hardy-Weinberg proportions of the mutated frequency replace the counted ones.
        c.p = c.p * (1 - setup.m) + (1 - c.p) * setup.v;
        c.d = static_cast<float>(c.p * c.p);
        c.r = static_cast<float>((1 - c.p) * (1 - c.p));
      }
      const std::size_t at = state.cell(j, g);
      state.drift_p[at] = c.p;
      state.drift_d[at] = c.d;
      state.drift_r[at] = c.r;
    }
  }

  if (variant == Variant::HardSelection) return;
  for (int j = 0; j < pops; ++j) {
    const double last = state.p_at(j, gens);
    if (last == 0) ++state.drift_lost;
    if (last == 1) ++state.drift_fixed;
  }
}

}  // namespace

void run_drift(GeneDrift& state, const RunSpec& setup, UniformSource& random, const Progress& on_generation) {
  run_variant(Variant::Drift, state, setup, random, on_generation);
}

void run_drift_soft_selection(GeneDrift& state, const RunSpec& setup, UniformSource& random,
                              const Progress& on_generation) {
  run_variant(Variant::SoftSelection, state, setup, random, on_generation);
}

void run_drift_hard_selection(GeneDrift& state, const RunSpec& setup, UniformSource& random,
                              const Progress& on_generation) {
  run_variant(Variant::HardSelection, state, setup, random, on_generation);
}

double paths_scale_width(int generations) { return generations < 100 ? 120.0 : generations + 20.0; }

float generation_step(int generations) {
  return static_cast<float>(paths_scale_width(generations) - 20) / static_cast<float>(generations);
}

UserScale paths_scale(double width) { return {-10, -0.05, width, 1.1}; }

UserScale histogram_scale() { return {-1.5, -1.5, 13, 13}; }

void draw_drift_axes(Picture& paths, Picture& histogram, double width) {
  const double right = width - 20;
  paths.line(0, 0, 0, 1);
  paths.line(0, 1, right, 1);
  for (double x = 10; x <= right; x += 10) paths.line(x, 0, x, 1, colors::light_grey);
  for (double y = 0.1; y <= 0.9; y += 0.1) paths.line(0, y, right, y, colors::light_grey);
  for (double y = 0; y <= 0.9; y += 0.1) paths.line(-1, y, 0, y);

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
  std::vector<double> xs(gens + 1), ys(gens + 1);
  float x = 0;
  for (int g = 0; g <= gens; ++g) {
    xs[g] = x;
    x += step;
  }
  for (int j = 0; j < state.drift_populations; ++j) {
    for (int g = 0; g <= gens; ++g) ys[g] = 1 - state.p_at(j, g);
    paths.polyline(xs.data(), ys.data(), xs.size());
  }
}

std::array<int, 10> final_classes(const GeneDrift& state) {
  std::array<int, 10> counts{};
  for (int j = 0; j < state.drift_populations; ++j) {
    const double pf = state.p_at(j, state.drift_generations);
    if (pf == 0) ++counts[0];
    for (int c = 0; c < 10; ++c)
      if (pf > c / 10.0 && pf <= (c + 1) / 10.0) ++counts[c];
  }
  return counts;
}

void plot_final_histogram(Picture& histogram, const GeneDrift& state) {
  if (state.drift_populations <= 0) return;
  const std::array<int, 10> counts = final_classes(state);
  for (int c = 0; c < 10; ++c) {
    const float share = static_cast<float>(counts[c]) / static_cast<float>(state.drift_populations);
    histogram.filled_box(c, 10, c + 1, 10 - 10 * share, colors::blue);
  }
}

void append_fixed(std::string& out, double value, int significant, int places, char point) {
  const double mag = std::fabs(value);
  if (!std::isfinite(value) || mag >= 1e9 || significant > 17 || places > 9) {
    out += format_number(value, std::string("0." + std::string(places, '0')), point);
    return;
  }
  static constexpr std::uint64_t pow10[] = {1,       10,       100,       1000,       10000,      100000,
                                            1000000, 10000000, 100000000, 1000000000, 10000000000ull,
                                            100000000000ull, 1000000000000ull, 10000000000000ull,
                                            100000000000000ull, 1000000000000000ull,
                                            10000000000000000ull, 100000000000000000ull};
  std::uint64_t scaled = 0;  // the value times 10^places, rounded half away from zero
  if (mag > 0) {
    // The decimal form of `significant` digits first, then the places of the pattern.
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, significant - 1);
    std::uint64_t digits = 0;
    const char* c = buf;
    for (; c < res.ptr && *c != 'e'; ++c)
      if (*c >= '0' && *c <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+'), res.ptr, exponent);
    const int drop = significant - (exponent + 1 + places);
    if (drop <= 0) {
      scaled = digits * pow10[-drop];
    } else if (drop <= significant) {
      scaled = digits / pow10[drop];
      if (digits % pow10[drop] * 2 >= pow10[drop]) ++scaled;
    }
  }
  if (value < 0 && scaled != 0) out += '-';
  char digits[24];
  const auto whole = std::to_chars(digits, digits + sizeof digits, scaled / pow10[places]);
  out.append(digits, whole.ptr);
  out += point;
  std::uint64_t frac = scaled % pow10[places];
  for (int i = places - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  out.append(digits, static_cast<std::size_t>(places));
}

void write_drift_file(const GeneDrift& state, DriftFile kind, int generation, char point,
                      const std::function<void(std::string_view)>& sink) {
  PrintZoneLayout out(point);
  out.text("Drift");
  out.text("Number of populations : ", Sep::Joined).number(state.drift_populations);
  out.text("Number of generations : ", Sep::Joined).number(state.drift_generations);
  out.text("Initial frequency of p : ", Sep::Zone).number(state.drift_p0);
  out.end_line().end_line();
  out.text("pop.", Sep::Zone).text("gen.", Sep::Zone).text("p", Sep::Zone);
  out.text("d", Sep::Zone).text("h", Sep::Zone).text("r");

  std::string value;
  auto row = [&](int j, int g) {
    out.number(j + 1, Sep::Zone).number(g, Sep::Zone);
    value.clear();
    append_fixed(value, state.p_at(j, g), 15, 6, point);
    out.text(value, Sep::Zone);
    for (float f : {state.d_at(j, g), state.h_at(j, g), state.r_at(j, g)}) {
      value.clear();
      append_fixed(value, f, 7, 4, point);
      out.text(value, Sep::Zone);
    }
    out.end_line();
  };
  auto flush = [&] {
    sink(out.bytes());
    out.bytes().clear();
  };

  for (int j = 0; j < state.drift_populations; ++j) {
    if (kind == DriftFile::AllValues) {
      for (int g = 1; g <= state.drift_generations; ++g) row(j, g);
    } else {
      row(j, kind == DriftFile::FinalValues ? state.drift_generations : generation);
    }
    out.end_line();
    if (out.bytes().size() > (1u << 20)) flush();
  }
  flush();
}

}  // namespace zelkor::drift
