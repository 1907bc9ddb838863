/*
 * Maps the 3 x 3 mating matrix to mating classes and groups. A cell's column and row genotypes
 * give its class through a symmetric table, and the solid circles set the allowed-class flags.
 * Those flags are matched exactly against fourteen fixed patterns to find the group, whose missing
 * classes name the model text.
 */
#include "assortative/mating.h"

#include <stdexcept>

namespace zelkor::assortative {

namespace {
// Out-of-range numbers throw, so column_of_cell, row_of_cell and everything built on them reject
// cells outside 1 to 9.
void check_cell(int cell) {
  if (cell < 1 || cell > cell_count) throw std::out_of_range("mating matrix cell");
}

// Class of the genotypes (a, b), 0 = AA, 1 = Aa, 2 = aa, in either order.
MatingClass class_of(int a, int b) {
  // The table is symmetric, so (Aa, AA) and (AA, Aa) both give AAxAa.
  static constexpr MatingClass table[3][3] = {
      {AAxAA, AAxAa, AAxaa}, {AAxAa, AaxAa, Aaxaa}, {AAxaa, Aaxaa, aaxaa}};
  return table[a][b];
}

// Each row holds one group's flags in class order, AAxAA to aaxaa; a 1 keeps the class.
constexpr std::array<AllowedFlags, group_count> patterns{{
    {1, 1, 0, 1, 0, 1},  // 1
    {1, 0, 0, 1, 0, 1},  // 2
    {0, 1, 1, 0, 1, 0},  // 3
    {0, 1, 1, 1, 1, 0},  // 4
    {0, 1, 1, 0, 1, 1},  // 5
    {0, 0, 1, 0, 1, 1},  // 6
    {1, 1, 1, 0, 1, 1},  // 7
    {0, 1, 1, 1, 1, 1},  // 8
    {1, 0, 1, 1, 0, 1},  // 9
    {0, 0, 1, 1, 0, 0},  // 10
    {1, 1, 0, 0, 1, 1},  // 11
    {0, 0, 1, 0, 1, 0},  // 12
    {0, 1, 0, 0, 1, 0},  // 13
    {1, 1, 1, 1, 0, 0},  // 14
}};

bool strictly_inside(double v, Bounds b) { return v > b.low && v < b.high; }
}  // namespace

int column_of_cell(int cell) {
  check_cell(cell);
  // Cells 1 to 3 are column 0. For cell 6, column 5/3 = 1 and row 5%3 = 2, which gives Aa by aa,
  // class Aaxaa.
  return (cell - 1) / 3;
}

int row_of_cell(int cell) {
  check_cell(cell);
  return (cell - 1) % 3;
}

MatingClass class_of_cell(int cell) { return class_of(column_of_cell(cell), row_of_cell(cell)); }

// Swaps column and row: cell 6 (column 1, row 2) maps to 2*3 + 1 + 1 = 8.
int mirror_cell(int cell) { return row_of_cell(cell) * 3 + column_of_cell(cell) + 1; }

AllowedFlags read_mating_matrix(const MatrixCircles& solid) {
  AllowedFlags flags{};
  for (int cell = 1; cell <= cell_count; ++cell)
    if (solid[cell - 1]) flags[class_of_cell(cell)] = true;
  return flags;
}

int cell_at(double x, double y) {
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      if (strictly_inside(x, circle_columns[column]) && strictly_inside(y, circle_rows[row]))
        return column * 3 + row + 1;
  // The bounds are exclusive, so a click exactly on an edge returns 0.
  return 0;
}

const AllowedFlags& group_pattern(int group) {
  if (group < 1 || group > group_count) throw std::out_of_range("mating group");
  return patterns[group - 1];
}

// All six flags must match. For example, cells 1, 2, 4, 5 and 9 give {1,1,0,1,0,1}, which is group
// 1; any other mix returns 0.
std::int16_t group_of(const AllowedFlags& flags) {
  for (int group = 1; group <= group_count; ++group)
    if (patterns[group - 1] == flags) return static_cast<std::int16_t>(group);
  return 0;
}

std::string removed_classes(int group) {
  std::string out;
  const AllowedFlags& pattern = group_pattern(group);
  for (int c = 0; c < class_count; ++c) {
    if (pattern[c]) continue;
    // A blank goes only between names, never before the first.
    if (!out.empty()) out += ' ';
    out += class_names[c];
  }
  return out;
}

std::string group_chosen_text(int group, MatingModel model) {
  return std::string(model == MatingModel::Sterile ? "sterile" : "forbidden") + ' ' + removed_classes(group);
}

}  // namespace zelkor::assortative
