#include "assortative/recurrence_table.h"

#include "assortative/recurrences.h"

namespace zelkor::assortative {

namespace {
namespace rec = recurrence;

template <genotype_freqs (*F)(double, double), genotype_freqs (*S)(float, float)>
constexpr Recurrence entry(const char* name) {
  return {name, F, S};
}

constexpr Recurrence forbidden1 = entry<rec::forbidden1<double>, rec::forbidden1<float>>("simulate_forbidden1");
constexpr Recurrence sterile1 = entry<rec::sterile1<double>, rec::sterile1<float>>("simulate_sterile1");
constexpr Recurrence group2 = entry<rec::group2<double>, rec::group2<float>>("simulate_group2");
constexpr Recurrence forbidden3 = entry<rec::forbidden3<double>, rec::forbidden3<float>>("simulate_forbidden3");
constexpr Recurrence sterile3 = entry<rec::sterile3<double>, rec::sterile3<float>>("simulate_sterile3");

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
};
}  // namespace

const Recurrence* recurrence_for(int group, MatingModel model) {
  if (group < 1 || group > group_count) return nullptr;
  const Row& row = table[group];
  return model == MatingModel::Sterile ? row.sterile : row.forbidden;
}

}  // namespace zelkor::assortative
