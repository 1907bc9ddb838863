#pragma once
// An independent model of the matings, written from the class table and the two
// mating models: classes as pairs of genotypes (AA = 0, Aa = 1, aa = 2) with their
// offspring shares. The recurrences' tests measure them against it.
#include <array>

#include "assortative/mating.h"
#include "common/genotype.h"

namespace zelkor::assortative::test {

struct ClassTable {
  struct Class {
    int a, b;
    std::array<double, 3> offspring;
  };
  static constexpr std::array<Class, 6> classes{{
      {0, 0, {1, 0, 0}},           // AA.AA
      {0, 1, {0.5, 0.5, 0}},       // AA.Aa
      {0, 2, {0, 1, 0}},           // AA.aa
      {1, 1, {0.25, 0.5, 0.25}},   // Aa.Aa
      {1, 2, {0, 0.5, 0.5}},       // Aa.aa
      {2, 2, {0, 0, 1}},           // aa.aa
  }};

  AllowedFlags allowed;

  // The class of two genotypes, or -1 when it is removed.
  int occurring(int i, int j) const {
    for (int c = 0; c < 6; ++c)
      if (((classes[c].a == i && classes[c].b == j) || (classes[c].a == j && classes[c].b == i)) && allowed[c])
        return c;
    return -1;
  }

  // Each genotype spreads its whole weight over its allowed partners.
  genotype_freqs forbidden(const std::array<double, 3>& f) const {
    std::array<double, 3> next{};
    for (int i = 0; i < 3; ++i) {
      double partners = 0;
      for (int j = 0; j < 3; ++j)
        if (occurring(i, j) >= 0) partners += f[j];
      for (int j = 0; j < 3; ++j) {
        const int c = occurring(i, j);
        if (c < 0) continue;
        for (int k = 0; k < 3; ++k) next[k] += f[i] * (f[j] / partners) * classes[c].offspring[k];
      }
    }
    return {next[0], next[1]};
  }

  // Random pairs; removed classes leave no offspring.
  genotype_freqs sterile(const std::array<double, 3>& f) const {
    std::array<double, 3> next{};
    double fertile = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const int c = occurring(i, j);
        if (c < 0) continue;
        fertile += f[i] * f[j];
        for (int k = 0; k < 3; ++k) next[k] += f[i] * f[j] * classes[c].offspring[k];
      }
    return {next[0] / fertile, next[1] / fertile};
  }
};

}  // namespace zelkor::assortative::test
