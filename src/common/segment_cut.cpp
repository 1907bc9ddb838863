#include "common/segment_cut.h"

#include <algorithm>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

namespace zelkor {

namespace {

// A sum of products of doubles without rounding, as Shewchuk's partials: increasing,
// not overlapping, adding up to the exact sum, unless a product's low bits fall below
// every double (exact() false).
class ExactSum {
 public:
  // At most six products, none beyond 2^1020.
  void add_product(double p, double q) {
    const double rounded = p * q;
    // The lowest bit of a normal x is 2^(ilogb(x) - 52), and of a product their product.
    if (p != 0 && q != 0 && std::ilogb(p) + std::ilogb(q) < -1074 + 104) exact_ = false;
    add(rounded);
    add(std::fma(p, q, -rounded));
  }
  bool exact() const { return exact_; }
  double rounded() const {
    double sum = 0;
    for (int i = 0; i < n_; ++i) sum += partials_[i];
    return sum;
  }
  // The exact sum's sign: that of its largest partial not 0.
  int sign() const {
    for (int i = n_ - 1; i >= 0; --i)
      if (partials_[i] != 0) return partials_[i] > 0 ? 1 : -1;
    return 0;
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
  bool exact_ = true;
};

// Powers of two, one for the u and one for the v, that keep the products of a u and a v
// within a double; exact() false when a tiny value beside a huge one loses bits.
class Scale {
 public:
  Scale(std::initializer_list<double> us, std::initializer_list<double> vs)
      : u_shift_(shift(us)), v_shift_(shift(vs)), exact_(keeps(us, u_shift_) && keeps(vs, v_shift_)) {}
  bool exact() const { return exact_; }
  double u(double x) const { return u_shift_ == 0 ? x : std::ldexp(x, -u_shift_); }
  double v(double x) const { return v_shift_ == 0 ? x : std::ldexp(x, -v_shift_); }
  double v_back(double x) const { return v_shift_ == 0 ? x : std::ldexp(x, v_shift_); }

 private:
  static int shift(std::initializer_list<double> values) {
    double most = 0;
    for (double v : values) most = std::max(most, std::fabs(v));
    return most < 0x1p500 ? 0 : std::ilogb(most) - 500;
  }
  static bool keeps(std::initializer_list<double> values, int shift) {
    for (double v : values)
      if (v != 0 && std::ilogb(v) - shift < -1022) return false;
    return true;
  }
  int u_shift_, v_shift_;
  bool exact_;
};

// Where the products of tiny numbers fall below every double: a binary float wide enough
// that the sum of a few products of doubles (from 2^-2148 to 2^2048) is exact, on the
// stack, so that the line writer's workers allocate nothing.
using Wide = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<4352, boost::multiprecision::digit_base_2, void, std::int32_t>,
    boost::multiprecision::et_off>;

// The v where the line through (au, av) and (bu, bv) meets u = c, for au != bu:
// (av (bu - c) + bv (c - au)) / (bu - au), rounded from the exact quotient (but a hair
// from halfway between two doubles). Far ends make the terms huge and their sum small, so
// the products are summed exactly, and a second step divides the first quotient's
// remainder.
double crossing(double au, double av, double bu, double bv, double c) {
  const auto wide = [&] {
    const Wide n = Wide(av) * (Wide(bu) - Wide(c)) + Wide(bv) * (Wide(c) - Wide(au));
    return (n / (Wide(bu) - Wide(au))).convert_to<double>();
  };
  const Scale s({au, bu, c}, {av, bv});
  if (!s.exact()) return wide();
  ExactSum rest;  // of the numerator, less the quotient so far times the denominator
  rest.add_product(s.v(av), s.u(bu));
  rest.add_product(-s.v(av), s.u(c));
  rest.add_product(s.v(bv), s.u(c));
  rest.add_product(-s.v(bv), s.u(au));
  const double d = s.u(bu) - s.u(au), part = d - s.u(bu);  // Knuth's sum of bu and -au, and its error
  const double d_error = (s.u(bu) - (d - part)) - (s.u(au) + part);
  const double first = rest.rounded() / d;
  if (!rest.exact()) return wide();
  if (std::isinf(first)) return first;  // a crossing beyond every double
  rest.add_product(-first, d);
  rest.add_product(-first, d_error);
  if (!rest.exact()) return wide();
  return s.v_back(first + rest.rounded() / d);
}

// Exactly whether the line through (au, av) and (bu, bv), au != bu, passes below (u, v)
// (1), through it (0) or above it (-1): the sign of (v - av) (bu - au) - (bv - av) (u - au),
// turned when bu < au.
int side(double au, double av, double bu, double bv, double u, double v) {
  const Scale s({au, bu, u}, {av, bv, v});
  ExactSum sum;
  sum.add_product(s.v(v), s.u(bu));
  sum.add_product(-s.v(v), s.u(au));
  sum.add_product(-s.v(av), s.u(bu));
  sum.add_product(s.v(av), s.u(u));
  sum.add_product(-s.v(bv), s.u(u));
  sum.add_product(s.v(bv), s.u(au));
  int sign = sum.sign();
  if (!s.exact() || !sum.exact()) {
    const Wide w = (Wide(v) - Wide(av)) * (Wide(bu) - Wide(au)) - (Wide(bv) - Wide(av)) * (Wide(u) - Wide(au));
    sign = w.sign();
  }
  return bu > au ? sign : -sign;
}

// cut_segment with u the axis of the longer side: the part lies within u's range, and
// between the u where the line meets v's edges. A crossing rounded onto a bound of u
// leaves it unsure which side of the bound the line meets the edge; the exact side of
// the line tells whether any part is left, and the end at the bound takes the line's v
// there, kept within v's range.
bool cut_along(const Range& ur, const Range& vr, double& au, double& av, double& bu, double& bv) {
  const double u_lo = std::max(std::min(au, bu), ur.lo), u_hi = std::min(std::max(au, bu), ur.hi);
  if (!(u_lo <= u_hi)) return false;
  double lo = u_lo, hi = u_hi;
  std::optional<double> lo_v, hi_v;  // v at lo and hi, where one of v's edges sets them
  if (av == bv) {
    if (av < vr.lo || av > vr.hi) return false;
  } else {
    const bool rising = (bv > av) == (bu > au);
    // Whether the line at u = at is beyond v = edge, on the outer side.
    auto beyond = [&](double at, double edge, bool above) {
      const int s = side(au, av, bu, bv, at, edge);
      return above ? s > 0 : s < 0;
    };
    auto keep = [&](double edge, bool above) {  // the part on the inner side of v = edge
      if (above ? std::min(av, bv) >= edge : std::max(av, bv) <= edge) return true;  // all of it
      const double meets = crossing(av, au, bv, bu, edge);
      if (rising == above) {  // the part from where the line meets the edge upwards in u
        if (meets > u_hi || (meets == u_hi && beyond(u_hi, edge, above))) return false;
        if (meets > lo) lo = meets, lo_v = edge;
      } else {
        if (meets < u_lo || (meets == u_lo && beyond(u_lo, edge, above))) return false;
        if (meets < hi) hi = meets, hi_v = edge;
      }
      return true;
    };
    if (!keep(vr.lo, true) || !keep(vr.hi, false)) return false;
  }
  if (!(lo <= hi)) return false;
  auto v_at = [&](double at, std::optional<double> on_edge) {
    if (on_edge) return *on_edge;
    if (at == au || av == bv) return std::clamp(av, vr.lo, vr.hi);
    if (at == bu) return std::clamp(bv, vr.lo, vr.hi);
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
  // The longer side by its span: a difference of doubles is 0 only between equal ones, so
  // a side of no span is never taken beside one of a step. Halves, which may lose a step of
  // the smallest doubles, are compared only where both spans go beyond every double.
  const double x_span = std::fabs(bx - ax), y_span = std::fabs(by - ay);
  const bool along_x = std::isinf(x_span) && std::isinf(y_span)
                           ? std::fabs(bx / 2 - ax / 2) >= std::fabs(by / 2 - ay / 2)
                           : x_span >= y_span;
  if (along_x) return cut_along(x, y, ax, ay, bx, by);
  return cut_along(y, x, ay, ax, by, bx);
}

}  // namespace zelkor
