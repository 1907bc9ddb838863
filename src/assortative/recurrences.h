#pragma once
// One-generation recurrences of the mating groups, each written in its own order of
// operations. They are templates on the number type of the state: runs use double;
// the portraits carry single-precision states, where whole-number constants keep an
// operation in single precision and 0.5 lifts it to double, as C++ promotion does.
//
// A divisor that comes out 0 for a start that passed the genotype check leaves the
// population unchanged, so no NaN or infinity can leave a recurrence.
#include "common/genotype.h"

namespace zelkor::assortative::recurrence {

// Removed: AA.aa, Aa.aa (forbidden model).
template <class T>
genotype_freqs forbidden1(T d, T h) {
  if (d + h == 0) return {0, 0};
  const auto div_d = 4 * (d + h);
  const auto div_h = 2 * (d + h);
  if (div_d == 0 || div_h == 0) return {double(d), double(h)};
  return {((2 * d + h) * (2 * d + h)) / div_d, (h * (2 * d + h)) / div_h};
}

// Removed: AA.aa, Aa.aa (sterile model).
template <class T>
genotype_freqs sterile1(T d, T h) {
  const auto s = ((1 - d) - h) * ((1 - d) - h) + (d + h) * (d + h);
  if (s == 0) return {double(d), double(h)};
  return {((d + (h / 2)) * (d + (h / 2))) / s, ((d + (h / 2)) * h) / s};
}

// Removed: AA.Aa, AA.aa, Aa.aa; every genotype mates with its own kind only. Both models.
template <class T>
genotype_freqs group2(T d, T h) {
  return {d + (h / 4), h / 2};
}

// Removed: AA.AA, Aa.Aa, aa.aa (forbidden model).
template <class T>
genotype_freqs forbidden3(T d, T h) {
  if (d == 0) return {0, 0.5};
  if (d + h == 1) return {0.5, 0.5};
  const auto div_d = (2 * (1 - d)) * (1 - h);
  const auto div_h = (2 * (1 - d)) * (d + h);
  if (div_d == 0 || div_h == 0) return {double(d), double(h)};
  return {((d * h) * ((2 - d) - h)) / div_d, 0.5 + ((d * (1 + h)) * ((1 - d) - h)) / div_h};
}

// Removed: AA.AA, Aa.Aa, aa.aa (sterile model).
template <class T>
genotype_freqs sterile3(T d, T h) {
  if (d == 0) return {0, 0.5};
  if (d + h == 1) return {0.5, 0.5};
  const auto s = 2 * ((d * h) + (d + h) * ((1 - d) - h));
  if (s == 0) return {double(d), double(h)};
  return {(d * h) / s, 0.5 + (d * ((1 - d) - h)) / s};
}

}  // namespace zelkor::assortative::recurrence
