/*
 * Builds a fixed table that maps each mating group and model to a recurrence entry. An entry holds
 * a name, a double-precision step wrapped so that its input and output are settled on the
 * triangle, and a single-precision step as given. Groups 2, 5 and 12 use one entry for both
 * models, and group 13 has two entries whose steps are the same. recurrence_for looks up a group
 * and model, and returns null outside groups 1 to 14.
 */
#include "assortative/recurrence_table.h"

#include "assortative/recurrences.h"
#include "assortative/recurrences_4_14.h"
#include "assortative/triangle_side.h"

namespace zelkor::assortative {

namespace {
namespace rec = recurrence;

// A run's every generation lies in the triangle: the start as typed and each new
// generation are settled on it before the recurrence goes on from them. The
// portraits' single-precision paths keep the values the recurrences give: their
// starts are fixed, and settling them would move no point by as much as a pixel.
template <genotype_freqs (*F)(double, double)>
genotype_freqs on_triangle(double d, double h) {
  // Settling first means a start typed off the triangle is moved onto it before F ever sees it.
  settle_on_triangle(d, h);
  genotype_freqs next = F(d, h);
  // Settling the result as well means the value returned, and so the next call's input, is already
  // on the triangle.
  settle_on_triangle(next.D, next.H);
  return next;
}

template <genotype_freqs (*F)(double, double), genotype_freqs (*S)(float, float)>
constexpr Recurrence entry(const char* name) {
  // The double step goes in only through on_triangle<F>, so every double run gets the settling. S
  // is stored unwrapped, and both are fixed at compile time, so each entry is a constant.
  return {name, on_triangle<F>, S};
}

// Each name is "simulate_" plus the model and group, or "group" alone where one recurrence serves
// both models.
constexpr Recurrence forbidden1 = entry<rec::forbidden1<double>, rec::forbidden1<float>>("simulate_forbidden1");
constexpr Recurrence sterile1 = entry<rec::sterile1<double>, rec::sterile1<float>>("simulate_sterile1");
constexpr Recurrence group2 = entry<rec::group2<double>, rec::group2<float>>("simulate_group2");
constexpr Recurrence forbidden3 = entry<rec::forbidden3<double>, rec::forbidden3<float>>("simulate_forbidden3");
constexpr Recurrence sterile3 = entry<rec::sterile3<double>, rec::sterile3<float>>("simulate_sterile3");
constexpr Recurrence forbidden4 = entry<rec::forbidden4<double>, rec::forbidden4<float>>("simulate_forbidden4");
constexpr Recurrence sterile4 = entry<rec::sterile4<double>, rec::sterile4<float>>("simulate_sterile4");
constexpr Recurrence group5 = entry<rec::group5<double>, rec::group5<float>>("simulate_group5");
constexpr Recurrence forbidden6 = entry<rec::forbidden6<double>, rec::forbidden6<float>>("simulate_forbidden6");
constexpr Recurrence sterile6 = entry<rec::sterile6<double>, rec::sterile6<float>>("simulate_sterile6");
constexpr Recurrence forbidden7 = entry<rec::forbidden7<double>, rec::forbidden7<float>>("simulate_forbidden7");
constexpr Recurrence sterile7 = entry<rec::sterile7<double>, rec::sterile7<float>>("simulate_sterile7");
constexpr Recurrence forbidden8 = entry<rec::forbidden8<double>, rec::forbidden8<float>>("simulate_forbidden8");
constexpr Recurrence sterile8 = entry<rec::sterile8<double>, rec::sterile8<float>>("simulate_sterile8");
constexpr Recurrence forbidden9 = entry<rec::forbidden9<double>, rec::forbidden9<float>>("simulate_forbidden9");
constexpr Recurrence sterile9 = entry<rec::sterile9<double>, rec::sterile9<float>>("simulate_sterile9");
constexpr Recurrence forbidden10 = entry<rec::forbidden10<double>, rec::forbidden10<float>>("simulate_forbidden10");
constexpr Recurrence sterile10 = entry<rec::sterile10<double>, rec::sterile10<float>>("simulate_sterile10");
constexpr Recurrence forbidden11 = entry<rec::forbidden11<double>, rec::forbidden11<float>>("simulate_forbidden11");
constexpr Recurrence sterile11 = entry<rec::sterile11<double>, rec::sterile11<float>>("simulate_sterile11");
constexpr Recurrence group12 = entry<rec::group12<double>, rec::group12<float>>("simulate_group12");
// Group 13: one recurrence under the two names of its models.
constexpr Recurrence forbidden13 = entry<rec::group13<double>, rec::group13<float>>("simulate_forbidden13");
// This is a separate constant from forbidden13 only so that it can carry its own name.
constexpr Recurrence sterile13 = entry<rec::group13<double>, rec::group13<float>>("simulate_sterile13");
constexpr Recurrence forbidden14 = entry<rec::forbidden14<double>, rec::forbidden14<float>>("simulate_forbidden14");
constexpr Recurrence sterile14 = entry<rec::sterile14<double>, rec::sterile14<float>>("simulate_sterile14");

// A group's two choices; both may point to the same entry.
struct Row {
  const Recurrence* forbidden;
  const Recurrence* sterile;
};

// Index = group; groups 2, 5 and 12 run one recurrence under both models.
constexpr Row table[group_count + 1] = {
    {nullptr, nullptr},         // no group
    {&forbidden1, &sterile1},   // 1
    {&group2, &group2},         // 2
    {&forbidden3, &sterile3},   // 3
    {&forbidden4, &sterile4},   // 4
    {&group5, &group5},         // 5
    {&forbidden6, &sterile6},   // 6
    {&forbidden7, &sterile7},   // 7
    {&forbidden8, &sterile8},   // 8
    {&forbidden9, &sterile9},   // 9
    {&forbidden10, &sterile10}, // 10
    {&forbidden11, &sterile11}, // 11
    {&group12, &group12},       // 12
    {&forbidden13, &sterile13}, // 13
    {&forbidden14, &sterile14}, // 14
};
}  // namespace

const Recurrence* recurrence_for(int group, MatingModel model) {
  // The check comes before indexing, so 0, negative numbers and anything above 14 return null
  // without reading the table.
  if (group < 1 || group > group_count) return nullptr;
  const Row& row = table[group];
  // Any model other than Sterile takes the forbidden entry; group 5 returns &group5 for either
  // model.
  return model == MatingModel::Sterile ? row.sterile : row.forbidden;
}

}  // namespace zelkor::assortative
