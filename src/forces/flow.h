#pragma once
// Gene flow between two populations: each generation a fraction m1 of population 2
// is replaced by migrants from population 1, and a fraction m2 of population 1 by
// migrants from population 2.
#include <cstdint>
#include <vector>

#include "common/picture.h"
#include "common/print_zone.h"
#include "forces/ok_outcome.h"

namespace zelkor::flow {

inline constexpr UserScale flow_scale{-0.05, -0.05, 1.1, 1.13};

// Module state, kept for the whole program run.
struct Flow {
  std::vector<double> flow_p1, flow_p2;  // 0 .. N, element 0 the typed start
  double flow_m1 = 0;                    // from population 1 into population 2
  double flow_m2 = 0;                    // from population 2 into population 1
  float flow_generations = 0;
  bool flow_ever_run = false;
  bool flow_input_ok = false;
};

enum class FlowBox { none, p1, p2, m1, m2, generations };

// The boxes' numbers at Ok.
struct FlowInput {
  double p1 = 0, p2 = 0, m1 = 0, m2 = 0;
  float generations = 0;
};

using FlowOk = forces::OkOutcome<FlowBox>;

// All four range tests run; each failing one is in the outcome, in order.
FlowOk check_flow_input(const FlowInput& in);

void draw_flow_axes(Picture& pic, const Flow& s);
// p1(1) .. p1(N) and p2(1) .. p2(N), each generation drawn as it is computed.
void run_flow_generations(Picture& pic, Flow& s);

// The whole Ok; `prev_generations` is the open window's count of its previous run.
FlowOk flow_ok(Picture& pic, Flow& s, std::int16_t& prev_generations, const FlowInput& in);

// Hardy-Weinberg genotype frequencies of allele frequency p, as the labels show them.
struct FlowValues {
  double p, p_squared, two_pq, q_squared;
};
FlowValues flow_values(double p);

void write_flow_file(PrintZoneLayout& out, const Flow& s);

}  // namespace zelkor::flow
