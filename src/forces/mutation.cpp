/*
 * Handles the mutation window's Ok: mutation_ok checks the count and the rates, sizes the Mutation
 * state's p array, and has run_mutation_generations fill it by the recurrence and plot it.
 * last_generation bounds the run, the file output and final_p alike. MutationWindowValues keeps
 * the previous count between Oks to decide when the picture is cleared.
 */
#include "forces/mutation.h"

#include <algorithm>
#include <optional>

#include "common/numbers.h"
#include "forces/generation_axes.h"

namespace zelkor::mutation {

namespace {
const char* const generations_changed =
    "Number of generations different from previous run. Screen will be cleared before new plot";

// The level of the q axis: half the equilibrium picture's scale height.
constexpr double q_axis = delta_scale.height / 2;

bool outside_unit(double x) { return x < 0 || x > 1; }
}  // namespace

void draw_mutation_axes(Picture& pic) {
  pic.line(0, 0, 0, 1);
  pic.line(0, 1, 1.001, 1);
  for (double s = 0; s <= 1; s += 0.1) {
    pic.line(-0.01, s, 0, s);
    pic.line(s, 1.01, s, 1);
  }
  pic.line(1, 1, 1, 1.02);
}

MutationBox check_mutation_input(double p, double u, double v, std::string* message) {
  MutationBox bad = MutationBox::none;
  const char* text = "";
  // Tests run in the order p, u, v and stop at the first failure, so only one box is reported and
  // emptied.
  if (outside_unit(p)) {
    bad = MutationBox::p;
    text = "Frequency value incorrect";
  } else if (outside_unit(u)) {
    bad = MutationBox::rate_m;
    text = "Mutation rate incorrect";
  } else if (outside_unit(v)) {
    bad = MutationBox::rate_v;
    text = "Mutation rate incorrect";
  }
  if (message) *message = text;
  return bad;
}

void run_mutation_generations(Picture& pic, Mutation& s, double u, double v) {
  auto& p = s.mut_p;
  const std::size_t last = last_generation(s);
  if (u > 0 || v > 0) {
    // p moves a factor 1 - u - v closer to v / (u + v) each generation: u = 0.01, v = 0.03 and
    // p(0) = 0.5 give an equilibrium of 0.75 and p(1) = -0.25 * 0.96 + 0.75 = 0.51.
    const double equilibrium = v / (v + u);
    for (std::size_t i = 1; i <= last; ++i) p[i] = (p[i - 1] - equilibrium) * (1 - u - v) + equilibrium;
  } else {
    // Both rates 0 would make the quotient 0/0, so p stays at p(0).
    for (std::size_t i = 1; i <= last; ++i) p[i] = p[0];
  }
  plot_mutation_curve(pic, p, s.mut_generations);
}

void plot_mutation_curve(Picture& pic, const std::vector<double>& p, float n) {
  forces::plot_against_generations(pic, {{&p, colors::red}}, n);
}

MutationOk mutation_ok(Picture& pic, Mutation& s, MutationWindowValues& w, const MutationInput& in) {
  MutationOk out;
  const std::optional<std::int16_t> count = forces::generation_count(in.generations);
  if (!count) {
    out.messages.push_back({forces::MessageKind::refusal, forces::generations_incorrect});
    out.emptied.push_back(MutationBox::generations);
    return out;
  }
  s.mut_input_ok = true;
  // On the first run, or after a refused one has reset mut_ever_run, the count is recorded before
  // the comparison, so no clearing notice follows.
  if (!s.mut_ever_run) {
    s.mut_ever_run = true;
    w.prev_generations = *count;
  }
  if (*count != w.prev_generations) {
    out.messages.push_back({forces::MessageKind::notice, generations_changed});
    pic.clear();
  }
  // The axes are drawn before the rate check, so a refused input still leaves them on the picture.
  draw_mutation_axes(pic);

  std::string message;
  const MutationBox bad = check_mutation_input(in.p, in.u, in.v, &message);
  if (bad != MutationBox::none) {
    s.mut_input_ok = false;
    s.mut_ever_run = false;
    out.messages.push_back({forces::MessageKind::refusal, message});
    out.emptied.push_back(bad);
    return out;
  }

  s.mut_generations = in.generations;
  // Sized from the rounded count while mut_generations keeps n as typed: 3.5 gives 5 elements, but
  // the loop fills only 1 to 3.
  s.mut_p.assign(static_cast<std::size_t>(*count) + 1, 0.0);
  s.mut_p[0] = in.p;
  w.mut_rate_m = in.u;
  w.mut_rate_v = in.v;
  pic.text(-0.05, 0.1, "p");
  pic.text(0.9, 1.02, "Generations");
  pic.text(-0.03, 0, "1");
  pic.text(-0.03, 1, "0");
  run_mutation_generations(pic, s, in.u, in.v);
  w.prev_generations = *count;
  out.ran = true;
  out.equilibrium_ready = in.u > 0 && in.v > 0;
  return out;
}

std::size_t last_generation(const Mutation& s) {
  return s.mut_p.empty() ? 0 : std::min(forces::generations_run(s.mut_generations), s.mut_p.size() - 1);
}

double final_p(const Mutation& s) { return s.mut_p.empty() ? 0.0 : s.mut_p[last_generation(s)]; }

void draw_mutation_equilibrium(Picture& pic, double u, double v, char point) {
  // Bar heights: the larger rate's bar is 1 long. Equal rates give both bars the
  // same length; with both 0 there is no change of q and no bar.
  float e = 0, d = 0;
  if (u > v) {
    e = 1;
    d = static_cast<float>(v / u);
  } else if (v > u) {
    e = static_cast<float>(u / v);
    d = 1;
  } else if (u > 0) {
    e = d = 1;
  }
  const double h = q_axis;
  pic.line(0, h, 1, h);
  pic.text(1.05, h - 0.01, "q");
  pic.line(0, h, 0, h - e, colors::red);
  pic.line(1, h, 1, h + d, colors::blue);
  // The line joining the bar ends crosses the q axis at u / (u + v), the equilibrium q: u = 0.02
  // and v = 0.01 give e = 1 and d = 0.5, so it crosses at 1 / 1.5, about 0.667.
  pic.line(0, h - e, 1, h + d);
  pic.text(-0.08, h - e / 2.0, format_number(u, "0e+", point));
  pic.text(1.02, h + d / 2.0, format_number(v, "0e+", point));
}

void write_mutation_file(PrintZoneLayout& out, const Mutation& s, double u, double v) {
  out.text("Mutation");
  out.text("Number of generations : ", Sep::Joined).number(s.mut_generations);
  out.text("Mutation rate (A -> a) = ", Sep::Joined).number(u);
  out.text("Mutation rate (a -> A) = ", Sep::Joined).number(v);
  out.end_line().end_line();
  out.text("gen.", Sep::Zone).text("p", Sep::Zone).end_line();
  const char point = out.decimal_point();
  const std::size_t last = last_generation(s);
  // The row count follows last_generation, so an element left 0 by a rounded-up count is not
  // written.
  for (std::size_t i = 0; i <= last && i < s.mut_p.size(); ++i) {
    out.number(static_cast<long long>(i), Sep::Zone);
    out.text(format_number(s.mut_p[i], "0.00000000", point), Sep::Zone).end_line();
  }
}

}  // namespace zelkor::mutation
