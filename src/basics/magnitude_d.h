#pragma once
// Decay of the linkage disequilibrium D under recombination, D(t+1) = D(t) (1 - r),
// drawn against generations in a graph for positive or for negative D.
#include <functional>
#include <string_view>
#include <vector>

#include "common/picture.h"
#include "common/print_zone.h"
#include "common/uniform_source.h"

namespace zelkor::linkage {

inline constexpr UserScale magd_scale{-0.08, -0.03, 1.255, 0.306};
inline constexpr int magd_max_generations = 10000;

// Kept for the whole program run, across closing and reopening the window.
struct MagDState {
  double magd_r = 0;
  double magd_d0 = 0;
  int magd_generations = 0;
  int magd_prev_generations = 0;  // g of the previous completed run, 0 before the first
  bool magd_link_points = false;
  std::vector<double> magd_d;     // 0 .. g + 10: D0, then g + 1 computed values, then 0
};

void draw_d_axes_positive(Picture& pic, int generations);
void draw_d_axes_negative(Picture& pic, int generations);

// Each component 255 u in single precision, rounded half to even.
Rgb random_curve_color(UniformSource& random);

// The curve's label "r = " uses `decimal_point`.
void plot_d_decay_positive(Picture& pic, MagDState& state, Rgb color, char decimal_point = '.');
void plot_d_decay_negative(Picture& pic, MagDState& state, Rgb color, char decimal_point = '.');

// The numbers of the window's boxes at Ok.
struct MagDInput {
  double r = 0, d0 = 0, generations = 0;
  bool link_points = false;
  char decimal_point = '.';
};

enum class MagDBox { none, r, d, generations };

struct MagDRun {
  bool ran = false;
  MagDBox rejected = MagDBox::none;  // the box to empty when the run was refused
};

// The Ok: checks, clearing notices, axes and curve. `first_d0` is the window's first
// nonzero D0; `say` shows a message.
MagDRun run_magnitude_d(Picture& pic, MagDState& state, double& first_d0, const MagDInput& in,
                        UniformSource& random, const std::function<void(std::string_view)>& say);

// The saved file from the boxes' numbers and the values of the last run.
void write_magd_report(PrintZoneLayout& out, double r_box, double d_box, double generations_box,
                       const std::vector<double>& magd_d);

}  // namespace zelkor::linkage
