#pragma once
// The vocabulary of assortative mating: the six mating classes, the 3 x 3 mating
// matrix whose cells stand for them, the fourteen mating groups recognised from the
// allowed-class flags, and the two mating models.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor::assortative {

// Mating classes in their fixed order.
enum MatingClass : int { AAxAA, AAxAa, AAxaa, AaxAa, Aaxaa, aaxaa };
inline constexpr int class_count = 6;
inline constexpr std::array<std::string_view, class_count> class_names{"AA.AA", "AA.Aa", "AA.aa",
                                                                       "Aa.Aa", "Aa.aa", "aa.aa"};

// One flag per class in class order: true when the class occurs.
using AllowedFlags = std::array<bool, class_count>;

// The matrix cells 1 to 9, numbered column by column (columns and rows AA, Aa, aa).
inline constexpr int cell_count = 9;
int column_of_cell(int cell);  // 0 = AA, 1 = Aa, 2 = aa
int row_of_cell(int cell);
MatingClass class_of_cell(int cell);
// The cell mirrored across the diagonal (a diagonal cell is its own mirror).
int mirror_cell(int cell);

// Solid circles by cell (element 0 = cell 1). An off-diagonal class occurs when
// either of its two circles is solid.
using MatrixCircles = std::array<bool, cell_count>;
AllowedFlags read_mating_matrix(const MatrixCircles& solid);

// The circle hit by a click at (x, y) of the matrix picture's user scale, strictly
// inside a circle's rectangle; 0 for a position on a bound or between circles.
int cell_at(double x, double y);

struct Bounds {
  double low, high;
};
// The circles' rectangles in the matrix picture's user scale, by column and by row.
inline constexpr std::array<Bounds, 3> circle_columns{{{23.669, 38.462}, {47.337, 62.13}, {71.006, 85.799}}};
inline constexpr std::array<Bounds, 3> circle_rows{{{18.935, 32.544}, {42.604, 56.213}, {66.272, 79.881}}};

// Mating groups 1 to 14; 0 is no group.
inline constexpr int group_count = 14;
const AllowedFlags& group_pattern(int group);
// The group whose exact pattern the flags show, or 0.
std::int16_t group_of(const AllowedFlags& flags);
// The removed classes of a group in class order, separated by blanks.
std::string removed_classes(int group);

enum class MatingModel { Forbidden, Sterile };
// What the saved file names after "Group chosen : ": the model, a blank and the
// removed classes ("forbidden AA.aa Aa.aa").
std::string group_chosen_text(int group, MatingModel model);

}  // namespace zelkor::assortative
