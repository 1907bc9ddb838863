/*
 * Holds one path procedure per group and model, each naming its recurrence and its fixed marks,
 * and one driver per group and model, each listing its starts; driver_for picks a driver by group
 * and model. A driver runs its path procedure once per start, so the procedure's marks are drawn
 * again for every start, at the same places each time. Marks and starts shared by several groups
 * live in the unnamed namespace. Some drivers also draw a separatrix or a dividing line before or
 * after their paths.
 */
#include "equilibria/portraits.h"

#include <cmath>

#include "equilibria/portrait_frame.h"

namespace zelkor::equilibria {

namespace {
using assortative::MatingModel;
// F and S pick the forbidden or sterile recurrence when a path procedure hands them to trace_with
// or compute_path.
constexpr MatingModel F = MatingModel::Forbidden;
constexpr MatingModel S = MatingModel::Sterile;
constexpr Rgb red = colors::red;
constexpr Rgb blue = colors::blue;
constexpr Rgb green = colors::green;
// Dark grey, used for the group 5 separatrix, the group 11 divide and the fore colour that the
// group 2 forbidden driver switches to.
constexpr Rgb grey = colors::dark_grey;

// Group 1 forbidden and group 2: each start, then the stable point of its p on H = 0.
const Marks side_points_marks = {circle(red, 0.3, 0.6),  circle(blue, 0.3, 1),  circle(red, 0.5, 0.5),
                                 circle(blue, 0.5, 1),   circle(red, 0.7, 0.6), circle(blue, 0.7, 1),
                                 circle(red, 0.15, 0.7), circle(blue, 0.15, 1), circle(red, 0.85, 0.7),
                                 circle(blue, 0.85, 1)};

// The red circles of the eight starts that groups 3, 11 and 14 share.
const Marks eight_starts_marks = {circle(red, 0.4, 0.8),  circle(red, 0.5, 0.8),  circle(red, 0.6, 0.8),
                                  circle(red, 0.75, 0.5), circle(red, 0.25, 0.5), circle(red, 0.5, 0.5),
                                  circle(red, 0.45, 0.3), circle(red, 0.55, 0.3)};

// The red circles of the seven starts of groups 7 and 9 (the eight without (0.25, 0.5)).
const Marks seven_starts_marks = {circle(red, 0.4, 0.8),  circle(red, 0.5, 0.8),  circle(red, 0.6, 0.8),
                                  circle(red, 0.75, 0.5), circle(red, 0.25, 0.5), circle(red, 0.45, 0.3),
                                  circle(red, 0.55, 0.3)};

// Starts are (P(AA), P(Aa)) with the default 200 generations. The red circle of a start sits at x
// = d + h/2, its p, and y = 1 - h, so (0.1, 0.4) is the circle at (0.3, 0.6). The group 1
// forbidden and group 2 sterile drivers run all five.
constexpr std::initializer_list<Start> side_starts = {
    {0.1f, 0.4f}, {0.25f, 0.5f}, {0.5f, 0.4f}, {0.0f, 0.3f}, {0.7f, 0.3f}};
// Start (0.3, 0.2) is the circle at (0.4, 0.8) and (0.25, 0.5) the one at (0.5, 0.5); the group 3
// and group 14 sterile drivers run all eight.
constexpr std::initializer_list<Start> eight_starts = {{0.3f, 0.2f}, {0.4f, 0.2f},  {0.5f, 0.2f}, {0.5f, 0.5f},
                                                       {0.0f, 0.5f}, {0.25f, 0.5f}, {0.1f, 0.7f}, {0.2f, 0.7f}};
// The start left out, (0.25, 0.5), is the circle at (0.5, 0.5), which seven_starts_marks does not
// hold either; the group 7 forbidden and group 9 sterile drivers run these.
constexpr std::initializer_list<Start> seven_starts = {{0.3f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f},
                                                       {0.0f, 0.5f}, {0.1f, 0.7f}, {0.2f, 0.7f}};

// The separatrix of group 5: y = 1 - H for H = 0, 0.01, 0.05, 0.10, ..., 0.95, 0.99.
void group5_separatrix(Picture& picture) {
  // Points pair by index, from (1, 1) at H = 0 to (0.5025, 0.01) at H = 0.99; xs and ys must keep
  // the same length, 22, since the loop reads both up to the size of xs.
  static constexpr double xs[] = {1,     0.88, 0.79,  0.745, 0.72,  0.695, 0.67,  0.655, 0.64,  0.635, 0.62,
                                  0.605, 0.59, 0.585, 0.57,  0.565, 0.55,  0.545, 0.53,  0.525, 0.51,  0.5025};
  static constexpr double ys[] = {1,   0.99, 0.95, 0.9,  0.85, 0.8,  0.75, 0.7,  0.65, 0.6,  0.55,
                                  0.5, 0.45, 0.4,  0.35, 0.3,  0.25, 0.2,  0.15, 0.1,  0.05, 0.01};
  // Joins each point to the one before it: 21 grey segments, with no closing segment.
  for (std::size_t i = 1; i < std::size(xs); ++i) picture.line(xs[i - 1], ys[i - 1], xs[i], ys[i], grey);
}

// A grey vertical at x = 0.5, that is p = 0.5, from y = 1 to y = 0.
constexpr Mark group11_divide = segment(grey, 0.5, 1, 0.5, 0);
// A blue horizontal at y = 0.5, that is H = 0.5, from p = 0.25 to p = 0.75; trace_forbidden13 puts
// each path's end circle on it.
constexpr Mark group13_line = segment(blue, 0.25, 0.5, 0.75, 0.5);

// One red circle for each of the seven starts the group 13 drivers share, in their order: start
// (0.1, 0.1) is the circle at (0.15, 0.9).
const Marks group13_starts_marks = {circle(red, 0.15, 0.9), circle(red, 0.5, 0.8),  circle(red, 0.85, 0.9),
                                    circle(red, 0.45, 0.3), circle(red, 0.55, 0.3), circle(red, 0.35, 0.3),
                                    circle(red, 0.7, 0.4)};
}  // namespace

// Path procedures.

void trace_forbidden1(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 1, F, side_points_marks); }

// An inline mark list is built anew on every call, once per start; its ten red circles are the
// starts of equilibrium_sterile1 other than its first two.
void trace_sterile1(Portrait& p, float& d, float& h, int n) {
  trace_with(
      p, d, h, n, 1, S,
      {circle(red, 0.3, 0.6), circle(red, 0.5, 0.8), circle(red, 0.75, 0.5), circle(red, 0.525, 0.95),
       circle(red, 0.31, 0.98), circle(red, 0.25, 0.5), circle(red, 0.5, 0.5), circle(red, 0.375, 0.25),
       circle(red, 0.35, 1), circle(red, 0.6, 1), circle(blue, 0, 1), circle(blue, 1, 1), circle(green, 0.5, 1)});
}

void trace_group2(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 2, F, side_points_marks); }

void trace_forbidden3(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 3, F,
             {circle(red, 0.5, 0.8), circle(red, 0.85, 0.9), circle(red, 0.45, 0.3), circle(red, 0.15, 0.9),
              circle(red, 0.55, 0.3), circle(red, 0.2, 1), circle(red, 0.8, 1), circle(blue, 0.25, 0.5),
              circle(blue, 0.75, 0.5), circle(green, 0.5, 0.4384)});
}

void trace_sterile3(Portrait& p, float& d, float& h, int n) {
  // join copies eight_starts_marks and appends the two blue circles, a new vector on each call.
  trace_with(p, d, h, n, 3, S, join(eight_starts_marks, {circle(blue, 0.25, 0.5), circle(blue, 0.75, 0.5)}));
}

// One portrait for both models of group 4: the sterile recurrence and its equilibrium.
void trace_group4(Portrait& p, float& d, float& h, int n) {
  // Both models of group 4 run the sterile recurrence, and driver_for gives both the same driver.
  trace_with(p, d, h, n, 4, S,
             {circle(red, 0.5, 0.8), circle(red, 0.5, 0.2), circle(red, 0.75, 0.9), circle(red, 0.25, 0.9),
              circle(red, 0.35, 0.3), circle(red, 0.65, 0.3), circle(blue, 0.5, 0.445)});
}

void trace_forbidden5(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 5, F,
             {circle(red, 0.4, 0.8), circle(red, 0.5, 0.8), circle(red, 0.6, 0.8), circle(red, 0.75, 0.5),
              circle(red, 0.25, 0.5), circle(red, 0.5, 0.5), circle(red, 0.85, 0.9), circle(red, 0.45, 0.3),
              circle(blue, 0, 1), circle(blue, 0.75, 0.5)});
}

void trace_sterile5(Portrait& p, float& d, float& h, int n) {
  // Drawn in four steps: the red start circles, the separatrix, the blue points, then the path
  // over them; the separatrix is redrawn for each of the six starts.
  n = compute_path(p, d, h, n, 5, S);
  draw_marks(p.picture, {circle(red, 0.4, 0.8), circle(red, 0.5, 0.8), circle(red, 0.6, 0.8), circle(red, 0.75, 0.5),
                         circle(red, 0.25, 0.5), circle(red, 0.5, 0.5), circle(red, 0.85, 0.9)});
  group5_separatrix(p.picture);
  draw_marks(p.picture, {circle(blue, 0, 1), circle(blue, 0.75, 0.5)});
  plot_path(p, n);
}

const Marks group6_marks = {circle(red, 0.4, 0.8),  circle(red, 0.55, 0.9), circle(red, 0.7, 0.8),
                            circle(red, 0.75, 0.5), circle(red, 0.25, 0.5), circle(red, 0.5, 0.5),
                            circle(red, 0.55, 0.3), circle(blue, 0, 1)};

// Both models of group 6 share group6_marks and group6_starts; only the recurrence differs.
void trace_forbidden6(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 6, F, group6_marks); }
void trace_sterile6(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 6, S, group6_marks); }

void trace_forbidden7(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 7, F,
             join(seven_starts_marks, {circle(blue, 0, 1), circle(blue, 1, 1), circle(green, 0.5, 0.5, 0.015)}));
}

void trace_sterile7(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 7, S,
             {circle(red, 0.4, 0.8), circle(red, 0.6, 0.8), circle(red, 0.75, 0.5), circle(red, 0.25, 0.5),
              circle(red, 0.45, 0.3), circle(red, 0.55, 0.3), circle(blue, 0, 1), circle(blue, 1, 1),
              circle(green, 0.5, 0.5, 0.015)});
}

const Marks group8_marks = {circle(red, 0.15, 0.9), circle(red, 0.6, 0.8), circle(red, 0.75, 0.5),
                            circle(red, 0.25, 0.5), circle(red, 0.5, 0.2), circle(blue, 0, 1)};

void trace_forbidden8(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 8, F, group8_marks); }
void trace_sterile8(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 8, S, group8_marks); }

namespace {
// Group 9 forbidden keeps p, and its equilibria are the populations with
// H(1 - H) = 4·P(AA)·P(aa), that is 2H² - 3H + 4pq = 0: a curve of them, one for each p.
// The smaller root is the stable one, where the path of that p ends.
double group9_stable_h(double p) { return (3 - std::sqrt(1 + 8 * (2 * p - 1) * (2 * p - 1))) / 4; }

// Each start's stable point first, then its red circle.
const Marks group9_forbidden_marks = [] {
  // Starts in drawing coordinates, x = p and y = 1 - H. For x = 0.75, 1 + 8·0.25 = 3, the root is
  // (3 - 1.732)/4 ≈ 0.317, and the blue circle sits near y = 0.683; for x = 0.5 the root is 0.5.
  const double starts[][2] = {{0.4, 0.8},  {0.5, 0.8}, {0.6, 0.8}, {0.75, 0.5}, {0.25, 0.5},
                              {0.45, 0.3}, {0.3, 0.9}, {0.8, 0.9}, {0.55, 0.3}};
  Marks marks;
  for (const auto& [x, y] : starts) {
    marks.push_back(circle(blue, x, 1 - group9_stable_h(x)));
    marks.push_back(circle(red, x, y));
  }
  // Built once, when this namespace-scope constant is initialised: eighteen marks, two per start.
  return marks;
}();
}  // namespace

void trace_forbidden9(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 9, F, group9_forbidden_marks); }

void trace_sterile9(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 9, S,
             join(seven_starts_marks, {circle(blue, 0, 1), circle(blue, 1, 1), circle(green, 0.5, 0.5)}));
}

void trace_forbidden10(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 10, F,
             {circle(red, 0.25, 0.9), circle(red, 0.75, 0.9), circle(red, 0.75, 0.5), circle(red, 0.25, 0.5),
              circle(red, 0.5, 0.8), circle(blue, 0.5, 0.333, 0.015)});
}

void trace_sterile10(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 10, S,
             {circle(red, 0.25, 0.9), circle(red, 0.5, 0.8), circle(red, 0.75, 0.9), circle(red, 0.7, 0.4),
              circle(red, 0.3, 0.4), circle(red, 0.45, 0.3), circle(red, 0.55, 0.3), circle(blue, 0.5, 0.405586)});
}

// The interior point is a saddle: paths on either side of p = 0.5 run off to opposite corners.
void trace_forbidden11(Portrait& p, float& d, float& h, int n) {
  // The green circle at (0.5, 0.67), radius 0.015, is the interior point named above.
  trace_with(p, d, h, n, 11, F,
             join(eight_starts_marks, {circle(blue, 0, 1), circle(blue, 1, 1), circle(green, 0.5, 0.67, 0.015)}));
}

void trace_sterile11(Portrait& p, float& d, float& h, int n) {
  // group11_divide comes first in the list, so each path's circles and plot lie over it;
  // equilibrium_sterile11 draws it once more after all paths.
  trace_with(p, d, h, n, 11, S,
             {group11_divide, circle(red, 0.5, 0.9), circle(red, 0.6, 0.8), circle(red, 0.75, 0.5),
              circle(red, 0.25, 0.5), circle(red, 0.5, 0.5), circle(red, 0.45, 0.3), circle(red, 0.55, 0.3),
              circle(blue, 0, 1), circle(blue, 1, 1), circle(green, 0.5, 0.67, 0.015)});
}

void trace_group12(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 12, F,
             {circle(red, 0.4, 0.8), circle(red, 0.6, 0.8), circle(red, 0.75, 0.5), circle(red, 0.5, 0.5),
              circle(red, 0.55, 0.3), circle(red, 0.85, 0.9), circle(blue, 0.25, 0.5)});
}

// Every start's red circle is paired with a circle at the end of this call's own path.
void trace_forbidden13(Portrait& p, float& d, float& h, int n) {
  // The end circle is placed from d and h as compute_path leaves them, at generation n + 1 in
  // single precision, so each path's own end fixes where it goes.
  n = compute_path(p, d, h, n, 13, F);
  // x_end is that generation's p: a path ending at d = 0.4, h = 0.5 gives 0.65. The circle sits on
  // group13_line at y = 0.5, whatever the path's H.
  const float x_end = d + h / 2;
  const Mark end = circle(blue, x_end, 0.5, 0.012);
  // Every end in the list is the same circle, so its seven copies land at one place, all drawn
  // after group13_line.
  draw_marks(p.picture, {group13_line, circle(red, 0.15, 0.9), end, circle(red, 0.5, 0.8), end, circle(red, 0.85, 0.9),
                         end, circle(red, 0.45, 0.3), end, circle(red, 0.55, 0.3), end, circle(red, 0.35, 0.3), end,
                         circle(red, 0.7, 0.4), end});
  plot_path(p, n);
}

void trace_sterile13(Portrait& p, float& d, float& h, int n) { trace_with(p, d, h, n, 13, S, group13_starts_marks); }

void trace_forbidden14(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 14, F,
             {circle(red, 0.15, 0.9), circle(red, 0.6, 0.8), circle(red, 0.65, 0.3), circle(red, 0.25, 0.5),
              circle(blue, 1, 1)});
}

void trace_sterile14(Portrait& p, float& d, float& h, int n) {
  trace_with(p, d, h, n, 14, S, join(eight_starts_marks, {circle(blue, 1, 1)}));
}

// Drivers.

// clang-format off

void equilibrium_forbidden1(Portrait& p) { run_starts(p, trace_forbidden1, side_starts); }

void equilibrium_sterile1(Portrait& p) {
  // The first two starts differ only by 0.0001 in h, and neither has a red circle in
  // trace_sterile1.
  run_starts(p, trace_sterile1,
             {{0.0f, 0.6207f}, {0.0f, 0.6206f}, {0.1f, 0.4f}, {0.4f, 0.2f}, {0.5f, 0.5f}, {0.5f, 0.05f},
              {0.3f, 0.02f}, {0.0f, 0.5f}, {0.25f, 0.5f}, {0.0f, 0.75f}, {0.35f, 0.0f}, {0.6f, 0.0f}});
}

// The paths of group 2 with those of group 1 forbidden from the same starts on the
// sides; the grey fore colour set midway stays with the picture.
void equilibrium_forbidden2(Portrait& p) {
  // Ten paths in the listed order: group 2 runs (0.1, 0.4) and (0.25, 0.5) twice each and (0.5,
  // 0.4) once before the grey and once after; group 1 forbidden runs (0.0, 0.3) before and after,
  // and (0.7, 0.3) twice after.
  run_starts(p, trace_group2, {{0.1f, 0.4f}, {0.25f, 0.5f}, {0.1f, 0.4f}, {0.25f, 0.5f}, {0.5f, 0.4f}});
  run_starts(p, trace_forbidden1, {{0.0f, 0.3f}});
  p.picture.set_fore_color(grey);
  run_starts(p, trace_forbidden1, {{0.7f, 0.3f}});
  run_starts(p, trace_group2, {{0.5f, 0.4f}});
  run_starts(p, trace_forbidden1, {{0.0f, 0.3f}, {0.7f, 0.3f}});
}

void equilibrium_sterile2(Portrait& p) { run_starts(p, trace_group2, side_starts); }

void equilibrium_forbidden3(Portrait& p) {
  // The first two starts differ only in d, by 0.01; trace_forbidden3 has red circles for seven of
  // the other eight, none for (0.1, 0.8).
  run_starts(p, trace_forbidden3,
             {{0.2147f, 0.5616f}, {0.2247f, 0.5616f}, {0.1f, 0.8f}, {0.4f, 0.2f}, {0.8f, 0.1f}, {0.1f, 0.7f},
              {0.1f, 0.1f}, {0.2f, 0.7f}, {0.2f, 0.0f}, {0.8f, 0.0f}});
}

void equilibrium_sterile3(Portrait& p) { run_starts(p, trace_sterile3, eight_starts); }

void equilibrium_group4(Portrait& p) {
  run_starts(p, trace_group4, {{0.4f, 0.2f}, {0.1f, 0.8f}, {0.7f, 0.1f}, {0.2f, 0.1f}, {0.0f, 0.7f}, {0.3f, 0.7f}});
}

void equilibrium_forbidden5(Portrait& p) {
  run_starts(p, trace_forbidden5,
             {{0.3f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.25f, 0.5f},
              {0.8f, 0.1f}, {0.1f, 0.7f}});
  // Drawn once, after all eight paths, while trace_sterile5 draws it inside each path.
  group5_separatrix(p.picture);
}

void equilibrium_sterile5(Portrait& p) {
  run_starts(p, trace_sterile5, {{0.3f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.8f, 0.1f}});
}

// (0.5, 0.1) is the circle at (0.55, 0.9) and (0.6, 0.2) the one at (0.7, 0.8) in group6_marks.
constexpr std::initializer_list<Start> group6_starts = {{0.3f, 0.2f}, {0.5f, 0.1f},  {0.6f, 0.2f}, {0.5f, 0.5f},
                                                        {0.0f, 0.5f}, {0.25f, 0.5f}, {0.2f, 0.7f}};
void equilibrium_forbidden6(Portrait& p) { run_starts(p, trace_forbidden6, group6_starts); }
void equilibrium_sterile6(Portrait& p) { run_starts(p, trace_sterile6, group6_starts); }

void equilibrium_forbidden7(Portrait& p) { run_starts(p, trace_forbidden7, seven_starts); }

void equilibrium_sterile7(Portrait& p) {
  run_starts(p, trace_sterile7, {{0.3f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.1f, 0.7f}, {0.2f, 0.7f}});
}

// Each start has its red circle in group8_marks: (0.1, 0.8) is the one at (0.5, 0.2).
constexpr std::initializer_list<Start> group8_starts = {
    {0.1f, 0.1f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.1f, 0.8f}};
void equilibrium_forbidden8(Portrait& p) { run_starts(p, trace_forbidden8, group8_starts); }
void equilibrium_sterile8(Portrait& p) { run_starts(p, trace_sterile8, group8_starts); }

void equilibrium_forbidden9(Portrait& p) {
  run_starts(p, trace_forbidden9,
             {{0.3f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.1f, 0.7f},
              {0.25f, 0.1f}, {0.75f, 0.1f}, {0.2f, 0.7f}});
}

void equilibrium_sterile9(Portrait& p) { run_starts(p, trace_sterile9, seven_starts); }

void equilibrium_forbidden10(Portrait& p) {
  run_starts(p, trace_forbidden10, {{0.2f, 0.1f}, {0.7f, 0.1f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.4f, 0.2f}});
}

void equilibrium_sterile10(Portrait& p) {
  run_starts(p, trace_sterile10,
             {{0.2f, 0.1f}, {0.4f, 0.2f}, {0.7f, 0.1f}, {0.4f, 0.6f}, {0.0f, 0.6f}, {0.1f, 0.7f}, {0.2f, 0.7f}});
}

void equilibrium_forbidden11(Portrait& p) {
  run_starts(p, trace_forbidden11,
             {{0.323f, 0.33f}, {0.343f, 0.33f}, {0.3f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f},
              {0.0f, 0.5f}, {0.25f, 0.5f}, {0.1f, 0.7f}, {0.2f, 0.7f}});
  // Drawn after all ten paths, over them.
  draw_marks(p.picture, {group11_divide});
}

void equilibrium_sterile11(Portrait& p) {
  // The same starts as the forbidden driver, except (0.45, 0.1), whose circle is (0.5, 0.9), in
  // place of (0.4, 0.2).
  run_starts(p, trace_sterile11,
             {{0.323f, 0.33f}, {0.343f, 0.33f}, {0.3f, 0.2f}, {0.45f, 0.1f}, {0.5f, 0.2f}, {0.5f, 0.5f},
              {0.0f, 0.5f}, {0.25f, 0.5f}, {0.1f, 0.7f}, {0.2f, 0.7f}});
  draw_marks(p.picture, {group11_divide});
}

void equilibrium_group12(Portrait& p) {
  run_starts(p, trace_group12, {{0.3f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.25f, 0.5f}, {0.2f, 0.7f}, {0.8f, 0.1f}});
}

void equilibrium_forbidden13(Portrait& p) {
  // Drawn before any path; trace_forbidden13 draws it again with each path.
  draw_marks(p.picture, {group13_line});
  // The first path runs 20 generations and the rest 10, not the default 200.
  run_starts(p, trace_forbidden13,
             {{0.1f, 0.1f, 20}, {0.4f, 0.2f, 10}, {0.8f, 0.1f, 10}, {0.1f, 0.7f, 10}, {0.2f, 0.7f, 10},
              {0.0f, 0.7f, 10}, {0.4f, 0.6f, 10}});
}

void equilibrium_sterile13(Portrait& p) {
  run_starts(p, trace_sterile13,
             {{0.1f, 0.1f}, {0.4f, 0.2f}, {0.8f, 0.1f}, {0.1f, 0.7f}, {0.2f, 0.7f}, {0.0f, 0.7f}, {0.4f, 0.6f}});
  // The sterile driver draws the line once, after all paths, so it lies over them.
  draw_marks(p.picture, {group13_line});
}

void equilibrium_forbidden14(Portrait& p) {
  run_starts(p, trace_forbidden14, {{0.1f, 0.1f}, {0.5f, 0.2f}, {0.3f, 0.7f}, {0.0f, 0.5f}});
}

void equilibrium_sterile14(Portrait& p) { run_starts(p, trace_sterile14, eight_starts); }

// clang-format on

Driver driver_for(int group, MatingModel model) {
  struct Row {
    Driver forbidden, sterile;
  };
  // Row i holds group i's drivers; row 0 is empty, so a group number indexes the table directly.
  static constexpr Row table[] = {
      {nullptr, nullptr},
      {equilibrium_forbidden1, equilibrium_sterile1},
      {equilibrium_forbidden2, equilibrium_sterile2},
      {equilibrium_forbidden3, equilibrium_sterile3},
      {equilibrium_group4, equilibrium_group4},
      {equilibrium_forbidden5, equilibrium_sterile5},
      {equilibrium_forbidden6, equilibrium_sterile6},
      {equilibrium_forbidden7, equilibrium_sterile7},
      {equilibrium_forbidden8, equilibrium_sterile8},
      {equilibrium_forbidden9, equilibrium_sterile9},
      {equilibrium_forbidden10, equilibrium_sterile10},
      {equilibrium_forbidden11, equilibrium_sterile11},
      {equilibrium_group12, equilibrium_group12},
      {equilibrium_forbidden13, equilibrium_sterile13},
      {equilibrium_forbidden14, equilibrium_sterile14},
  };
  // Outside 1..group_count there is no driver.
  if (group < 1 || group > assortative::group_count) return nullptr;
  // Any model other than Sterile takes the forbidden column; groups 4 and 12 give the same driver
  // under both models.
  return model == MatingModel::Sterile ? table[group].sterile : table[group].forbidden;
}

}  // namespace zelkor::equilibria
