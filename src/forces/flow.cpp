/*
 * Checks the gene-flow window's input, runs the two-population recurrence, plots it and writes it
 * as a text table. flow_ok is the entry point. It first validates the generation count, then the
 * two frequencies and two rates. It clears the picture when the count differs from the previous
 * run, fills flow_p1 and flow_p2 from the typed starts, and draws the axes, start points and
 * curves. write_flow_file later reads the same Flow state.
 */
#include "forces/flow.h"

#include <optional>

#include "common/numbers.h"
#include "forces/generation_axes.h"

namespace zelkor::flow {

namespace {
const char* const generations_changed =
    "Number of generations is different from previous run. Screen will be cleared before new plot.";

bool outside_unit(double x) { return x < 0 || x > 1; }
}  // namespace

FlowOk check_flow_input(const FlowInput& in) {
  FlowOk out;
  const struct {
    double value;
    FlowBox box;
    const char* text;
  } tests[] = {
      {in.p1, FlowBox::p1, "Gene frequency value incorrect"},
      {in.p2, FlowBox::p2, "Gene frequency value incorrect"},
      {in.m1, FlowBox::m1, "Coefficient of replacement incorrect"},
      {in.m2, FlowBox::m2, "Coefficient of replacement incorrect"},
  };
  // The loop never exits early: each failing value adds its own refusal and names its box to
  // empty.
  for (const auto& t : tests) {
    if (!outside_unit(t.value)) continue;
    out.messages.push_back({forces::MessageKind::refusal, t.text});
    out.emptied.push_back(t.box);
  }
  return out;
}

void draw_flow_axes(Picture& pic, const Flow& s) {
  pic.line(0, 0, 0, 1);
  pic.line(0, 1, 1, 1);
  for (double t = 0; t <= 1; t += 0.1) {
    pic.line(-0.01, t, 0, t);
    pic.line(t + 0.1, 1.01, t + 0.1, 1);
  }
  pic.set_draw_width(2);
  // The starting frequencies are marked at generation 0 at width 2, in the same red and blue as
  // the curves.
  pic.point(0, 1 - s.flow_p1[0], colors::red);
  pic.point(0, 1 - s.flow_p2[0], colors::blue);
  pic.set_draw_width(1);
}

void run_flow_generations(Picture& pic, Flow& s) {
  auto& p1 = s.flow_p1;
  auto& p2 = s.flow_p2;
  const double m1 = s.flow_m1, m2 = s.flow_m2;
  for (std::size_t i = 1; i < p1.size(); ++i) {
    // Both updates read generation i - 1, so their order does not matter. For example, p1 = 0.2,
    // p2 = 0.8 and m1 = m2 = 0.1 give p1 = 0.9·0.2 + 0.1·0.8 = 0.26 and p2 = 0.74.
    p1[i] = (1 - m2) * p1[i - 1] + m2 * p2[i - 1];
    p2[i] = (1 - m1) * p2[i - 1] + m1 * p1[i - 1];
  }
  forces::plot_against_generations(pic, {{&p1, colors::red}, {&p2, colors::blue}}, s.flow_generations);
}

FlowOk flow_ok(Picture& pic, Flow& s, std::int16_t& prev_generations, const FlowInput& in) {
  const std::optional<std::int16_t> count = forces::generation_count(in.generations);
  if (!count) {
    FlowOk out;
    out.messages.push_back({forces::MessageKind::refusal, forces::generations_incorrect});
    out.emptied.push_back(FlowBox::generations);
    return out;
  }
  // On a first run the previous count is taken from this one, so the changed-count notice cannot
  // fire.
  if (!s.flow_ever_run) prev_generations = *count;
  s.flow_input_ok = true;
  s.flow_ever_run = true;
  FlowOk out = check_flow_input(in);
  // A refused input clears both flags, so the next Ok is treated as a first run again.
  if (!out.emptied.empty()) {
    s.flow_input_ok = false;
    s.flow_ever_run = false;
    return out;
  }
  // A different count puts a notice in the outcome and clears the old curves before the new
  // drawing.
  if (*count != prev_generations) {
    out.messages.push_back({forces::MessageKind::notice, generations_changed});
    pic.clear();
  }
  s.flow_generations = static_cast<float>(*count);
  // One slot per generation plus the start: a count of 50 gives 51 values, element 0 being the
  // typed frequency.
  s.flow_p1.assign(static_cast<std::size_t>(*count) + 1, 0.0);
  s.flow_p2.assign(s.flow_p1.size(), 0.0);
  s.flow_p1[0] = in.p1;
  s.flow_p2[0] = in.p2;
  s.flow_m1 = in.m1;
  s.flow_m2 = in.m2;
  draw_flow_axes(pic, s);
  run_flow_generations(pic, s);
  pic.text(-0.03, 0, "p");
  pic.text(0.9, 1.03, "Generations");
  // Stored only after a successful run, so the next Ok compares against the count that was drawn.
  prev_generations = *count;
  out.ran = true;
  return out;
}

// For p = 0.3 the values are 0.09, 0.42 and 0.49.
FlowValues flow_values(double p) { return {p, p * p, (1 - p) * (2 * p), (1 - p) * (1 - p)}; }

void write_flow_file(PrintZoneLayout& out, const Flow& s) {
  out.text("Gene flow");
  out.text("Number of generations : ", Sep::Joined).number(s.flow_generations);
  out.text("Immigration replacement rate (Pop 1 -> Pop 2) =", Sep::Joined).number(s.flow_m1);
  out.text("Immigration replacement rate (Pop 2 -> Pop 1) = ", Sep::Joined).number(s.flow_m2);
  out.end_line().end_line();
  out.text("gen.", Sep::Zone).text("p(Pop 1)", Sep::Zone).text("p(Pop2)");
  const char point = out.decimal_point();
  // One row per generation, starting with generation 0.
  for (std::size_t i = 0; i < s.flow_p1.size(); ++i) {
    out.number(static_cast<long long>(i), Sep::Zone);
    out.text(format_number(s.flow_p1[i], "0.000000", point), Sep::Zone);
    out.text(format_number(s.flow_p2[i], "0.000000", point));
  }
}

}  // namespace zelkor::flow
