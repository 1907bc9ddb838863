#include "common/segment_cut.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace zelkor {

namespace {

// A sum of products of doubles without rounding, as Shewchuk's partials: increasing,
// not overlapping, adding up to the exact sum.
class ExactSum {
 public:
  // At most six products, none beyond 2^1020.
  void add_product(double p, double q) {
    const double rounded = p * q;
    add(rounded);
    add(std::fma(p, q, -rounded));
  }
  double rounded() const {
    double sum = 0;
    for (int i = 0; i < n_; ++i) sum += partials_[i];
    return sum;
  }

 private:
  void add(double x) {
    int kept = 0;
    for (int i = 0; i < n_; ++i) {
      double y = partials_[i];
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      const double sum = x + y, error = y - (sum - x);
      if (error != 0) partials_[kept++] = error;
      x = sum;
    }
    partials_[kept] = x;
    n_ = kept + 1;
  }

  double partials_[12];  // one more at most for each term added
  int n_ = 0;
};

// The v where the line through (au, av) and (bu, bv) meets u = c, for au != bu:
// (av (bu - c) + bv (c - au)) / (bu - au), rounded from the exact quotient (but a hair
// from halfway between two doubles). Far ends make the terms huge and their sum small, so
// the products are summed exactly, and a second step divides the first quotient's
// remainder. Powers of two, one for the u and one for the v, keep the products within a
// double and lose nothing.
double crossing(double au, double av, double bu, double bv, double c) {
  auto shift = [](std::initializer_list<double> values) {
    double most = 0;
    for (double v : values) most = std::max(most, std::fabs(v));
    return most < 0x1p500 ? 0 : std::ilogb(most) - 500;
  };
  const int u_shift = shift({au, bu, c}), v_shift = shift({av, bv});
  auto u = [&](double x) { return u_shift == 0 ? x : std::ldexp(x, -u_shift); };
  auto v = [&](double x) { return v_shift == 0 ? x : std::ldexp(x, -v_shift); };
  ExactSum rest;  // of the numerator, less the quotient so far times the denominator
  rest.add_product(v(av), u(bu));
  rest.add_product(-v(av), u(c));
  rest.add_product(v(bv), u(c));
  rest.add_product(-v(bv), u(au));
  const double d = u(bu) - u(au), part = d - u(bu);  // Knuth's sum of bu and -au, and its error
  const double d_error = (u(bu) - (d - part)) - (u(au) + part);
  const double first = rest.rounded() / d;
  rest.add_product(-first, d);
  rest.add_product(-first, d_error);
  const double quotient = first + rest.rounded() / d;
  return v_shift == 0 ? quotient : std::ldexp(quotient, v_shift);
}

// cut_segment with u the axis of the longer side: the part lies within u's range, and
// between the u where the line meets v's edges.
bool cut_along(const Range& ur, const Range& vr, double& au, double& av, double& bu, double& bv) {
  double lo = std::max(std::min(au, bu), ur.lo), hi = std::min(std::max(au, bu), ur.hi);
  std::optional<double> lo_v, hi_v;  // v at lo and hi, where one of v's edges sets them
  if (av == bv) {
    if (av < vr.lo || av > vr.hi) return false;
  } else {
    const bool rising = (bv > av) == (bu > au);
    auto keep = [&](double edge, bool above) {  // the part on the inner side of v = edge
      if (above ? std::min(av, bv) >= edge : std::max(av, bv) <= edge) return;  // all of it
      const double meets = crossing(av, au, bv, bu, edge);
      if (rising == above) {
        if (meets > lo) lo = meets, lo_v = edge;
      } else if (meets < hi) {
        hi = meets, hi_v = edge;
      }
    };
    keep(vr.lo, true);
    keep(vr.hi, false);
  }
  if (!(lo <= hi)) return false;
  auto v_at = [&](double at, std::optional<double> on_edge) {
    if (on_edge) return *on_edge;
    if (at == au || av == bv) return av;
    if (at == bu) return bv;
    return std::clamp(crossing(au, av, bu, bv, at), vr.lo, vr.hi);
  };
  const double v_lo = v_at(lo, lo_v), v_hi = v_at(hi, hi_v);
  if (au <= bu) {
    au = lo, av = v_lo, bu = hi, bv = v_hi;
  } else {
    au = hi, av = v_hi, bu = lo, bv = v_lo;
  }
  return true;
}

}  // namespace

bool cut_segment(const Range& x, const Range& y, double& ax, double& ay, double& bx, double& by) {
  if (std::fabs(bx / 2 - ax / 2) >= std::fabs(by / 2 - ay / 2)) return cut_along(x, y, ax, ay, bx, by);
  return cut_along(y, x, ay, ax, by, bx);
}

}  // namespace zelkor
