#pragma once
// Recurrent two-way mutation at one locus: A -> a at rate u, a -> A at rate v. The
// frequency p of A against generations, and the change of q against q.
#include <cstdint>
#include <string>
#include <vector>

#include "common/picture.h"
#include "common/print_zone.h"
#include "forces/ok_outcome.h"

namespace zelkor::mutation {

inline constexpr UserScale mutation_scale{-0.1, -0.05, 1.2, 1.13};
inline constexpr UserScale delta_scale{-0.1, -0.05, 1.211, 2.2};

// Module state, kept for the whole program run.
struct Mutation {
  std::vector<double> mut_p;  // 0 .. N (n rounded), element 0 the typed start
  float mut_generations = 0;  // n as read
  bool mut_ever_run = false;
  bool mut_input_ok = false;
};

// What the open window keeps of its runs; zero at every opening.
struct MutationWindowValues {
  double mut_rate_m = 0;  // u
  double mut_rate_v = 0;  // v
  std::int16_t prev_generations = 0;
};

enum class MutationBox { none, p, rate_m, rate_v, generations };

// The boxes' numbers at Ok.
struct MutationInput {
  double p = 0, u = 0, v = 0;
  float generations = 0;
};

struct MutationOk : forces::OkOutcome<MutationBox> {
  bool equilibrium_ready = false;  // both rates above 0: the equilibrium graph has bars
};

void draw_mutation_axes(Picture& pic);

// The first failing range test, with its message (empty when all pass).
MutationBox check_mutation_input(double p, double u, double v, std::string* message = nullptr);

// p(i) from p(0) for i = 1, 2, ... while i is not above n, then the curve.
void run_mutation_generations(Picture& pic, Mutation& s, double u, double v);
void plot_mutation_curve(Picture& pic, const std::vector<double>& p, float n);

// The whole Ok: count, notice and clearing, axes, check, run.
MutationOk mutation_ok(Picture& pic, Mutation& s, MutationWindowValues& w, const MutationInput& in);

// The last generation the run computed: the whole part of n, that is element N, or the
// one before it when n was rounded up (element N then stays 0).
std::size_t last_generation(const Mutation& s);
// p of that generation (the labels show it and 1 - it).
double final_p(const Mutation& s);

// The change of q per generation against q, into a picture of scale delta_scale.
void draw_mutation_equilibrium(Picture& pic, double u, double v, char decimal_point = '.');

void write_mutation_file(PrintZoneLayout& out, const Mutation& s, double u, double v);

}  // namespace zelkor::mutation
