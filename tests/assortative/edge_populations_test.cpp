// Populations on or beside the side of the triangle without aa, next to the Aa and AA
// corners: under every group and model each generation stays in the triangle and is
// what the matings of the group's classes give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "assortative/mating.h"
#include "assortative/recurrence_table.h"

#include "assortative/class_table_model.h"

namespace za = zelkor::assortative;
using zelkor::genotype_freqs;
using zelkor::assortative::test::ClassTable;
using Model = za::MatingModel;

namespace {

// A start as typed, with the P(aa) it leaves.
struct Start {
  const char* name;
  double d, h, r;
};

const Start starts[] = {
    {"AA 1e-14 beside Aa", 1e-14, 0.99999999999999, 0},  // about -8e-18 of aa in double precision
    {"AA 1e-13 beside Aa", 1e-13, 0.9999999999999, 0},   // about +1e-17
    {"AA 1e-9 beside Aa", 0.000000001, 0.999999999, 0},
    {"Aa 1e-14 beside AA", 0.99999999999999, 1e-14, 0},
    {"Aa 1e-9 beside AA", 0.999999999, 0.000000001, 0},  // about -3e-17
    {"Aa 1e-10 beside AA", 0.9999999999, 0.0000000001, 0},  // about +8e-18, more than Aa.Aa
    {"no aa", 0.3, 0.7, 0},
    {"aa 1e-14", 0.3, 0.69999999999999, 1e-14},
    {"aa 1e-14 beside Aa", 0, 0.99999999999999, 1e-14},
    {"aa 1e-14 beside AA", 0.99999999999999, 0, 1e-14},
};

TEST(EdgePopulations, StayInTheTriangleAndFollowTheMatings) {
  for (int group = 1; group <= za::group_count; ++group) {
    const ClassTable matings{za::group_pattern(group)};
    for (Model model : {Model::Forbidden, Model::Sterile}) {
      const za::Recurrence& recurrence = *za::recurrence_for(group, model);
      // Where one routine serves both models it is the forbidden model's.
      const bool sterile =
          model == Model::Sterile && &recurrence != za::recurrence_for(group, Model::Forbidden);
      int compared = 0;
      for (const Start& s : starts) {
        std::array<double, 3> f{s.d, s.h, s.r};
        double d = s.d, h = s.h;
        for (int g = 1; g <= 20; ++g) {
          SCOPED_TRACE(testing::Message() << recurrence.run_name << " from " << s.name << ", generation " << g);
          const genotype_freqs next = recurrence.run(d, h);
          ASSERT_GE(next.D, 0);
          ASSERT_GE(next.H, 0);
          ASSERT_GE((1 - next.D) - next.H, 0);
          // A genotype present without any partner leaves the model undefined (0/0);
          // the recurrences take their limit there, which other tests check.
          const genotype_freqs want = sterile ? matings.sterile(f) : matings.forbidden(f);
          if (std::isfinite(want.D) && std::isfinite(want.H)) {
            EXPECT_NEAR(next.D, want.D, 1e-9);
            EXPECT_NEAR(next.H, want.H, 1e-9);
            ++compared;
          }
          d = next.D;
          h = next.H;
          f = {d, h, (1 - d) - h};
        }
      }
      EXPECT_GT(compared, 0) << recurrence.run_name;
    }
  }
}

}  // namespace
