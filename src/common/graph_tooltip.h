#pragma once
// What a graph shows under the mouse. x and y are the pointer in the picture's user
// scale, single precision; texts use the given decimal point.
#include <string>

namespace zelkor::graph_tooltip {

inline constexpr const char* out_of_bounds = "Out of graph boundaries";

// Frequency graphs (frequency v drawn at y = 1 - v): the value 1 - y.
// `capped` also rejects 1 - y > 1 (the X-linked graph).
std::string frequency(float x, float y, char point = '.', bool capped = false);
// The autosomal triangle: p and q, "x 1-x".
std::string triangle(float x, char point = '.');
// The delta-q graph of scale height h: "Delta q = " h/2 - y, "  q = " x.
std::string delta_q(float x, float y, float scale_height, char point = '.');
// The mutation-equilibrium graph: "q = " x.
std::string mutation_equilibrium(float x, char point = '.');
// The magnitude-of-D graph: 0.25 - y with "0.0000".
std::string magnitude_d(float x, float y, char point = '.');

}  // namespace zelkor::graph_tooltip
