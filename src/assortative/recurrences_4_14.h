#pragma once
// One-generation recurrences of mating groups 4 to 14, in the same conventions as
// recurrences.h: each written in its own order of operations, templated on the
// number type of the state, and a divisor that comes out 0 for a checked start
// leaves the population unchanged (every mating of such a population is removed).
#include "common/genotype.h"

namespace zelkor::assortative::recurrence {

namespace detail {
template <class T>
genotype_freqs unchanged(T d, T h) {
  return {double(d), double(h)};
}
}  // namespace detail

// Removed: AA.AA, aa.aa (forbidden model). Every start gets a next generation: with
// d = 0 or h = 0 the formulas are the model itself (AA alone and aa alone have no
// partner and stay as they are).
template <class T>
genotype_freqs forbidden4(T d, T h) {
  const auto div_d = 2 * (1 - d);
  const auto div_h = (2 * (1 - d)) * (d + h);
  if (div_d == 0 || div_h == 0) return detail::unchanged(d, h);
  return {((d * h) * (2 - d)) / div_d + (h * h) / 4, 0.5 + ((d * (1 + h)) * ((1 - d) - h)) / div_h};
}

// Removed: AA.AA, aa.aa (sterile model).
template <class T>
genotype_freqs sterile4(T d, T h) {
  if (d + h == 0) return {0, 0};
  if (d == 1) return {1, 0};
  const auto r = [&] { return (1 - d) - h; };
  const auto s = (1 - d * d) - r() * r();
  if (s == 0) return detail::unchanged(d, h);
  return {((4 * d) * h + h * h) / (4 * s), ((2 * d) * h + (4 * d) * r() + (2 * h) * r() + h * h) / (2 * s)};
}

// Removed: AA.AA, Aa.Aa. Both models run this forbidden-model recurrence.
template <class T>
genotype_freqs group5(T d, T h) {
  if (d + h == 1) return {0.5, 0.5};
  const auto r = [&] { return (1 - d) - h; };
  const auto div_d = 2 * (r() + d * h);
  const auto div_h = 2 * (1 - d);
  if (div_d == 0 || div_h == 0) return detail::unchanged(d, h);
  return {((d * h) * ((2 - d) - h)) / div_d, (1 - r() * r()) / 2 + ((d * r()) * (2 - d)) / div_h};
}

// Removed: AA.AA, AA.Aa, Aa.Aa (forbidden model).
template <class T>
genotype_freqs forbidden6(T d, T h) {
  return {0, (d + (h / 2)) * ((2 - d) - h)};
}

// Removed: AA.AA, AA.Aa, Aa.Aa (sterile model); the divisor is at least 1.
template <class T>
genotype_freqs sterile6(T d, T h) {
  return {0, ((2 * d) + h) / ((1 + d) + h)};
}

// Removed: Aa.Aa (forbidden model).
template <class T>
genotype_freqs forbidden7(T d, T h) {
  const auto div = 2 * (1 - h);
  if (div == 0) return detail::unchanged(d, h);
  return {d * ((d + h / 2) + h / div), (h + (2 * d) * ((1 - d) - h)) - (h * h) / 2};
}

// Removed: Aa.Aa (sterile model).
template <class T>
genotype_freqs sterile7(T d, T h) {
  const auto s = 1 - h * h;
  if (s == 0) return detail::unchanged(d, h);
  return {(d * (d + h)) / s, (d * h + (2 * d + h) * ((1 - d) - h)) / s};
}

// Removed: AA.AA (forbidden model).
template <class T>
genotype_freqs forbidden8(T d, T h) {
  const auto div = 1 - d;
  if (div == 0) return detail::unchanged(d, h);
  const auto r = [&] { return (1 - d) - h; };
  return {(h * ((d / div + d) + h / 2)) / 2, (1 - r() * r()) / 2 + ((d * (2 - d)) * r()) / (2 * div)};
}

// Removed: AA.AA (sterile model).
template <class T>
genotype_freqs sterile8(T d, T h) {
  const auto s = 1 - d * d;
  if (s == 0) return detail::unchanged(d, h);
  return {(h * (4 * d + h)) / (4 * s), ((2 * d + h) * (h + 2 * ((1 - d) - h))) / (2 * s)};
}

// Removed: AA.Aa, Aa.aa (forbidden model). Aa alone (1 - h = 0) still mates Aa.Aa:
// the terms divided by 1 - h carry the weight of AA and aa, which is nil there, so
// the next generation is the offspring of Aa.Aa alone.
template <class T>
genotype_freqs forbidden9(T d, T h) {
  const auto div = 1 - h;
  if (div == 0) return {h / 4, h / 2};
  return {(d * d) / div + h / 4, ((2 * d) * ((1 - d) - h)) / div + h / 2};
}

// Removed: AA.Aa, Aa.aa (sterile model). The share of fertile matings is never
// below 1/2, so no divisor test is needed.
template <class T>
genotype_freqs sterile9(T d, T h) {
  if (d > 0.9999999) return {1, 0};
  if (d + h == 1e-8) return {0, 0};
  const auto s = [&] { return 1 - (2 * h) * (1 - h); };
  return {((4 * d) * d + h * h) / (4 * s()), ((4 * d) * ((1 - d) - h) + h * h) / (2 * s())};
}

// Removed: AA.AA, AA.Aa, Aa.aa, aa.aa (forbidden model); constant divisors only.
template <class T>
genotype_freqs forbidden10(T, T h) {
  return {h / 4, 1 - h / 2};
}

// Removed: AA.AA, AA.Aa, Aa.aa, aa.aa (sterile model).
template <class T>
genotype_freqs sterile10(T d, T h) {
  if (d + h == 0) return {0, 0};
  if (d == 1) return {1, 0};
  const auto s = [&] { return h * h + (2 * d) * ((1 - d) - h); };
  if (s() == 0) return detail::unchanged(d, h);
  return {((h * h) / 4) / s(), ((h * h) / 2 + (2 * d) * ((1 - d) - h)) / s()};
}

// Removed: AA.aa, Aa.Aa (forbidden model).
template <class T>
genotype_freqs forbidden11(T d, T h) {
  if (d + h == 0) return {0, 0};
  if (d == 1) return {1, 0};
  if (1 - h == 0 || 1 - d == 0) return detail::unchanged(d, h);
  return {(d * (2 * d + h)) / (2 * (d + h)) + (d * h) / (2 * (1 - h)),
          (h * ((2 + d / (d + h)) - h / (1 - d))) / 2};
}

// Removed: AA.aa, Aa.Aa (sterile model).
template <class T>
genotype_freqs sterile11(T d, T h) {
  const auto r = (1 - d) - h;
  const auto s = (1 - (2 * d) * r) - h * h;
  if (s == 0) return detail::unchanged(d, h);
  return {(d * (1 - r)) / s, (h * (1 - h)) / s};
}

// Removed: AA.AA, AA.Aa, Aa.Aa, aa.aa; the two models coincide.
template <class T>
genotype_freqs group12(T d, T h) {
  if (d + h == 0) return {0, 0};
  return {0, (d + h / 2) / (d + h)};
}

// Removed: AA.AA, AA.aa, Aa.Aa, aa.aa; the two models coincide. Half the offspring
// are Aa whatever the population.
template <class T>
genotype_freqs group13(T d, T h) {
  const auto div = 2 * (1 - h);
  if (div == 0) return detail::unchanged(d, h);
  return {d / div, 0.5};
}

// Removed: Aa.aa, aa.aa (forbidden model).
template <class T>
genotype_freqs forbidden14(T d, T h) {
  if (d + h == 0) return {0, 0};
  return {(d + h / (2 * (d + h))) * (d + h / 2), (1 + d) * (1 - (d + h / 2))};
}

// Removed: Aa.aa, aa.aa (sterile model).
template <class T>
genotype_freqs sterile14(T d, T h) {
  if (d + h == 0) return {0, 0};
  const auto r = (1 - d) - h;
  const auto s = (d + h) * (d + h) + (2 * d) * r;
  if (s == 0) return detail::unchanged(d, h);
  return {((d + h / 2) * (d + h / 2)) / s, ((d + h / 2) * h + (2 * d) * r) / s};
}

}  // namespace zelkor::assortative::recurrence
