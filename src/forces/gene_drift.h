#pragma once
// Random drift of one locus with alleles A and a in many replicate populations of the
// same size: pure drift, soft selection, hard selection, optionally a mutation step.
//
// One generation of one population is drawn as a whole: its N zygotes are independent
// draws, so their genotype counts are a multinomial, drawn exactly as two binomials.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture.h"
#include "common/table_memory.h"
#include "common/uniform_source.h"

namespace zelkor::drift {

inline constexpr int max_populations = 1000;
inline constexpr int max_generations = 3000;
inline constexpr int max_individuals = 10000;

// The boxes of the drift window that an input test names.
enum class Box { Population, Generation, Size, Frequency, W1, W2, W3, M, V };

struct InputFailure {
  Box box;
  std::string message;
  friend bool operator==(const InputFailure&, const InputFailure&) = default;
};

// The counts as the window read them, already rounded to whole numbers.
struct DriftInput {
  double populations = 0;
  double generations = 0;
  double individuals = 0;
  double p0 = 0;
};

// Every test runs; the failures come in the order of the tests.
std::vector<InputFailure> check_drift_input(const DriftInput& in);
// Fitness values must be >= 0 with the largest above 0, so that they can be normalised
// and some zygote can be accepted.
std::vector<InputFailure> check_fitness(double w1, double w2, double w3);
std::vector<InputFailure> check_mutation_rates(double m, double v);

struct Fitness {
  double w1 = 1, w2 = 1, w3 = 1;
  friend bool operator==(const Fitness&, const Fitness&) = default;
};

// Divides by the largest value, so that it becomes exactly 1.
Fitness normalise(const Fitness& w);

// Module state: the last run's parameters and tables, and the counters that grow over
// runs until the window's "Clear Screen".
struct GeneDrift {
  int drift_populations = 0;
  int drift_generations = 0;
  double drift_p0 = 0;
  bool drift_ever_run = false;  // cleared by the window's load
  double drift_rate_m = 0;
  double drift_rate_v = 0;
  std::int32_t drift_lost = 0;
  std::int32_t drift_fixed = 0;
  // (population, generation) tables of the last run, generations 0 .. drift_generations,
  // stored generation by generation, as the run fills them. A run writes every cell, on
  // the workers that draw it: growing a table leaves the new cells unwritten.
  TableVector<double> drift_p;
  TableVector<float> drift_d;  // P(AA)
  TableVector<float> drift_r;  // P(aa)

  std::size_t cell(int j, int g) const { return static_cast<std::size_t>(g) * drift_populations + j; }
  double p_at(int j, int g) const { return drift_p[cell(j, g)]; }
  float d_at(int j, int g) const { return drift_d[cell(j, g)]; }
  float r_at(int j, int g) const { return drift_r[cell(j, g)]; }
  // P(Aa) is never stored.
  float h_at(int j, int g) const { return 1.0f - (r_at(j, g) + d_at(j, g)); }
};

struct RunSpec {
  int populations = 1;
  int generations = 1;
  int individuals = 1;  // N; the population has 2N gametes
  double p0 = 0.5;
  Fitness w;            // normalised; read by the selection runs
  bool mutation = false;  // pure drift and soft selection only
  double m = 0, v = 0;
  int workers = 0;  // threads that draw the populations; 0: one a processor
};

// Each run sizes the tables of `state` to itself and draws its populations on worker
// threads, each block of populations from its own stream seeded from `random` at the
// start, so that a seed gives the same tables whatever the number of workers. Hard
// selection, whose populations share one gamete target, is drawn as one block.
// Meanwhile `on_generation` is called on the calling thread, at most fifty times a second,
// with the generations drawn so far (the mean over the populations), and last with the
// number of generations; one that throws is called no more, and the run goes on. Pure
// drift and soft selection then count lost and fixed populations; hard selection counts
// nothing and has no mutation step. A run is all or nothing: one whose memory cannot be
// had throws std::bad_alloc and leaves `state` and `random` as they were.
using Progress = std::function<void(int)>;
void run_drift(GeneDrift& state, const RunSpec& setup, UniformSource& random, const Progress& on_generation = {});
void run_drift_soft_selection(GeneDrift& state, const RunSpec& setup, UniformSource& random,
                              const Progress& on_generation = {});
void run_drift_hard_selection(GeneDrift& state, const RunSpec& setup, UniformSource& random,
                              const Progress& on_generation = {});

// A binomial draw that accepts any n >= 0 and p in [0, 1].
int binomial(UniformSource& random, int n, double p);

// The three genotype probabilities (AA, Aa, aa) of an accepted zygote drawn from a
// population with allele frequency q, 0 < q < 1, under fitness values w.
std::array<double, 3> zygote_law(double q, const Fitness& w);

// Drawing. W is the scale width of the paths picture; its paths span 0 .. W - 20.
double paths_scale_width(int generations);
float generation_step(int generations);
UserScale paths_scale(double width);
UserScale histogram_scale();
void draw_drift_axes(Picture& paths, Picture& histogram, double width);
void draw_axis_titles(Picture& paths);
void plot_drift_paths(Picture& paths, const GeneDrift& state, float step);
// Class 0 is [0, 0.1], class c > 0 is (c/10, (c+1)/10].
std::array<int, 10> final_classes(const GeneDrift& state);
void plot_final_histogram(Picture& histogram, const GeneDrift& state);

// The three text files of a run.
enum class DriftFile { AllValues, FinalValues, SelectedGeneration };

// Writes the file's bytes to `sink` in pieces, in order, on the calling thread; the
// pieces are formatted on `workers` threads (0: one a processor). `generation` is the
// chosen one of SelectedGeneration.
void write_drift_file(const GeneDrift& state, DriftFile kind, int generation, char point,
                      const std::function<void(std::string_view)>& sink, int workers = 0);

}  // namespace zelkor::drift
