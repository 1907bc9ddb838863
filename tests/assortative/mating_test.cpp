/*
 * Checks the mating-group functions against a table of fourteen group patterns. group_of must name
 * each pattern's group and nothing else, and group_chosen_text must list each group's removed
 * classes. The matrix functions must map cells to classes and mirrors, solid circles to allowed
 * flags, and click points to cells. flags() and group_with_pattern() let the tests sweep
 * single-flag changes and all 64 flag sets.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assortative/mating.h"

namespace za = zelkor::assortative;

namespace {

// Takes one character per class, in the pattern order given below, and '1' allows the class; the
// string needs at least class_count characters.
za::AllowedFlags flags(const char* bits) {
  za::AllowedFlags f{};
  for (int c = 0; c < za::class_count; ++c) f[c] = bits[c] == '1';
  return f;
}

// Group 1's '110101' has '0' at AA.aa and Aa.aa, which is exactly the list its forbidden text
// gives, in pattern order.
struct GroupCase {
  int group;
  const char* pattern;  // AA.AA AA.Aa AA.aa Aa.Aa Aa.aa aa.aa
  const char* chosen_forbidden;
};

const GroupCase groups[] = {
    {1, "110101", "forbidden AA.aa Aa.aa"},
    {2, "100101", "forbidden AA.Aa AA.aa Aa.aa"},
    {3, "011010", "forbidden AA.AA Aa.Aa aa.aa"},
    {4, "011110", "forbidden AA.AA aa.aa"},
    {5, "011011", "forbidden AA.AA Aa.Aa"},
    {6, "001011", "forbidden AA.AA AA.Aa Aa.Aa"},
    {7, "111011", "forbidden Aa.Aa"},
    {8, "011111", "forbidden AA.AA"},
    {9, "101101", "forbidden AA.Aa Aa.aa"},
    {10, "001100", "forbidden AA.AA AA.Aa Aa.aa aa.aa"},
    {11, "110011", "forbidden AA.aa Aa.Aa"},
    {12, "001010", "forbidden AA.AA AA.Aa Aa.Aa aa.aa"},
    {13, "010010", "forbidden AA.AA AA.aa Aa.Aa aa.aa"},
    {14, "111100", "forbidden Aa.aa aa.aa"},
};

// Returns 0 for a pattern not in the table, the same value group_of is expected to give for one
// that is no group.
int group_with_pattern(const za::AllowedFlags& f) {
  for (const GroupCase& g : groups)
    if (flags(g.pattern) == f) return g.group;
  return 0;
}

TEST(MatingGroups, EachPatternGivesItsGroupAndItsRemovedClasses) {
  for (const GroupCase& g : groups) {
    SCOPED_TRACE(g.group);
    EXPECT_EQ(za::group_of(flags(g.pattern)), g.group);
    EXPECT_EQ(za::group_chosen_text(g.group, za::MatingModel::Forbidden), g.chosen_forbidden);
  }
  EXPECT_EQ(za::group_chosen_text(3, za::MatingModel::Sterile), "sterile AA.AA Aa.Aa aa.aa");
}

// Some groups lie one flag apart (1 and 2, 4 and 8, 5 and 7 ...): a variant one flag
// off gives no group unless it is exactly another group's pattern.
TEST(MatingGroups, OneFlagOffGivesNoGroupUnlessItIsAnotherPattern) {
  // Pairs are stored smaller group first, so each neighbouring pair appears once; 1 and 2
  // ('110101', '100101') differ only at AA.Aa.
  std::set<std::pair<int, int>> neighbours;
  for (const GroupCase& g : groups) {
    for (int c = 0; c < za::class_count; ++c) {
      za::AllowedFlags f = flags(g.pattern);
      f[c] = !f[c];
      const int other = group_with_pattern(f);
      EXPECT_EQ(za::group_of(f), other) << "group " << g.group << " flag " << c;
      if (other) neighbours.insert({std::min(g.group, other), std::max(g.group, other)});
    }
  }
  EXPECT_TRUE(neighbours.count({1, 2}));
}

TEST(MatingGroups, NoneOfTheOtherPatternsIsAGroup) {
  int recognised = 0;
  // Bit 5 is class 0, so bits 53 (binary 110101) is group 1's pattern; recognised must then equal
  // group_count, one hit per group.
  for (int bits = 0; bits < 64; ++bits) {
    za::AllowedFlags f{};
    for (int c = 0; c < za::class_count; ++c) f[c] = (bits >> (5 - c)) & 1;
    const int g = za::group_of(f);
    EXPECT_EQ(g, group_with_pattern(f)) << bits;
    if (g) ++recognised;
  }
  EXPECT_EQ(recognised, za::group_count);
  EXPECT_EQ(za::group_of(flags("111111")), 0);  // the matrix as it opens
}

TEST(MatingMatrix, CellsStandForTheirClassesAndMirrors) {
  struct Case {
    int cell;
    za::MatingClass cls;
    int mirror;
  };
  // A mirror swaps the two genotypes and so keeps the class; cells 1, 5 and 9 are their own
  // mirrors.
  const Case cases[] = {{1, za::AAxAA, 1}, {2, za::AAxAa, 4}, {3, za::AAxaa, 7}, {4, za::AAxAa, 2}, {5, za::AaxAa, 5},
                        {6, za::Aaxaa, 8}, {7, za::AAxaa, 3}, {8, za::Aaxaa, 6}, {9, za::aaxaa, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(za::class_of_cell(c.cell), c.cls) << c.cell;
    EXPECT_EQ(za::mirror_cell(c.cell), c.mirror) << c.cell;
  }
}

TEST(MatingMatrix, AnOffDiagonalClassOccursWhenEitherCircleIsSolid) {
  // The index is cell − 1. Solid cell 4 (AA.Aa) and solid cell 3 (AA.aa) allow classes 1 and 2,
  // though their mirror cells 2 and 7 stay hollow.
  za::MatrixCircles solid{};
  EXPECT_EQ(za::read_mating_matrix(solid), flags("000000"));
  solid[4 - 1] = true;  // AA.Aa, lower cell only
  solid[3 - 1] = true;  // AA.aa, upper cell only
  EXPECT_EQ(za::read_mating_matrix(solid), flags("011000"));
  solid.fill(true);
  EXPECT_EQ(za::read_mating_matrix(solid), flags("111111"));
}

TEST(MatingMatrix, ClickHitsACircleOnlyStrictlyInsideItsRectangle) {
  struct Case {
    double x, y;
    int cell;
  };
  // Cell 1's rectangle edges lie between x 23.669 and 23.67, x 38.461 and 38.462, y 18.935 and
  // 18.936, and y 32.543 and 32.544; the outer value of each pair gives 0.
  const Case cases[] = {
      {30, 25, 1},          {30, 50, 2},           {30, 70, 3},         {55, 25, 4},        {55, 50, 5},
      {55, 70, 6},          {80, 25, 7},           {80, 50, 8},         {80, 79.88, 9},
      {23.67, 18.936, 1},   {38.461, 32.543, 1},   {85.798, 79.88, 9},
      {23.669, 25, 0},      {38.462, 25, 0},       {30, 18.935, 0},     {30, 32.544, 0},  // on bounds
      {42, 25, 0},          {30, 37, 0},           {42, 37, 0},         {5, 5, 0},  // gaps and outside
      {85.799, 79.881, 0},  {95, 95, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(za::cell_at(c.x, c.y), c.cell) << c.x << ", " << c.y;
}

}  // namespace
