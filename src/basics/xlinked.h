#pragma once
// X-linked panmixia: the frequencies of A among males and females over 15
// generations of random mating, their graphs and the saved file.
#include <array>
#include <functional>
#include <string_view>

#include "common/picture.h"
#include "common/print_zone.h"

namespace zelkor {

inline constexpr int xlinked_generations = 15;

namespace xlinked_messages {
inline constexpr std::string_view female = "Wrong female frequency, please restart";
inline constexpr std::string_view male = "Wrong male frequency, please restart";
}  // namespace xlinked_messages

// Module-level state: kept for the whole program run; the flags are reset when the
// window loads, the arrays only by a run.
struct XlinkedState {
  std::array<double, 17> xlinked_pm{};    // A among males, generations 0..15
  std::array<double, 17> xlinked_pf{};    // A among females
  std::array<double, 17> xlinked_diff{};  // |pm - pf|
  float xlinked_x = 0;                    // graph position of the current generation
  bool xlinked_ever_run = false;
  bool xlinked_input_error = false;
};

// The graph of both frequencies and the difference graph, in their user scales.
inline constexpr UserScale xlinked_scale{-0.2, -0.05, 1.8, 1.13};
inline constexpr UserScale xdelta_scale{-0.05, -0.05, 1.5, 1.13};

// Axes and ticks on both pictures; on the frequency graph also the two starting
// points, the generation and frequency texts and the legend.
void draw_xlinked_axes(Picture& graph, Picture& delta, double pm0, double pf0);

// Which starting frequencies lie outside [0, 1]; both tests always run, female first.
struct XlinkedCheck {
  bool female_wrong = false;
  bool male_wrong = false;
  bool failed() const { return female_wrong || male_wrong; }
};
XlinkedCheck check_xlinked_freqs(double pm0, double pf0);

// Stores the starting frequencies, iterates the 15 generations and draws the curves.
void run_xlinked_generations(XlinkedState& state, double pm0, double pf0, Picture& graph, Picture& delta);

// The seven result labels from generation 15: male p, q; female pm x pf, 2pq, q2, p, q.
std::array<double, 7> xlinked_values(const XlinkedState& state);

// The saved file of the 16 generations.
void write_xlinked_file(const XlinkedState& state, PrintZoneLayout& out);

}  // namespace zelkor
