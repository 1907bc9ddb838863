#pragma once
// Quantification of two alleles: the Hardy-Weinberg genotype curves against the
// allele frequency, and the checks of the plotted population.
#include <optional>
#include <string_view>

#include "common/picture.h"

namespace zelkor {

inline constexpr UserScale quantification_scale{-0.1, -0.1, 1.147, 1.235};

namespace quantification_messages {
inline constexpr std::string_view homozygotes = "P(AA) cannot be greater than 1. Please restart";
inline constexpr std::string_view heterozygotes = "P(Aa) cannot be greater than 1. Please restart";
inline constexpr std::string_view sum = "P(AA) + P(Aa) cannot be greater than 1. Please restart";
}  // namespace quantification_messages

// p2 (red), 2pq (green) and q2 (blue) for p from 0 to 1, the frame and its ticks.
void plot_freqs(Picture& picture);

// The message of the first failing test; only the upper bounds are tested.
std::optional<std::string_view> check_quantification(double D, double H);

// The population as a thick point at (p, 1 - H); the pen stays thick.
void plot_quantified_point(Picture& picture, double p, double H);

}  // namespace zelkor
