/*
 * Reads and writes numbers in text. leading_number copies the recognised prefix into a canonical
 * "digits.digits e±n" string with '.' as the point and lets from_chars convert it. For output,
 * decimal_of takes the rounded significant digits and exponent from printf's %e. general_magnitude
 * then lays those out in the shortest general form, or format_decimal lays them out to a pattern
 * read by parse_pattern, re-rounding through round_digits. The integer helpers round with
 * nearbyint and refuse values that do not fit.
 */
#include "common/numbers.h"

#include <cfloat>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace zelkor {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits of |value| rounded to `digits` significant digits, and the decimal
// exponent of the first digit: value ~ 0.d1d2d3... x 10^(exponent + 1).
struct Decimal {
  std::string digits;  // exactly `digits` characters, no leading zero unless value is 0
  int exponent = 0;    // power of ten of the first digit
  bool negative = false;
  // Only decimal_of clears this, and only for a nonzero magnitude.
  bool zero = true;
};

// Non-finite values never come from a correct run; show them rather than hide them.
std::string non_finite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

Decimal decimal_of(double value, int digits) {
  Decimal d;
  // signbit rather than value < 0, so -0.0 is marked negative; callers drop the sign when nothing
  // nonzero shows.
  d.negative = std::signbit(value);
  double mag = std::fabs(value);
  if (mag == 0) {
    d.digits = std::string(digits, '0');
    return d;
  }
  char buf[64];
  // %.*e with digits - 1 decimals gives exactly `digits` significant digits, e.g. 0.65625 with 15
  // gives "6.56250000000000e-01": digits "656250000000000", exponent -1.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, mag);
  std::string_view s(buf);
  for (char c : s.substr(0, s.find('e')))
    if (is_digit(c)) d.digits.push_back(c);
  d.exponent = std::atoi(buf + s.find('e') + 1);
  d.zero = false;
  return d;
}

// Only trailing zeros go; a nonzero magnitude's digits start with a nonzero digit, so the result
// is never empty.
std::string strip_zeros(std::string digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

// Shortest general form of |value| with at most `digits` significant digits.
// `lead_zero` decides whether a value below 1 gets "0" before the point.
std::string general_magnitude(double value, int digits, bool lead_zero, char point) {
  Decimal d = decimal_of(value, digits);
  if (d.zero) return "0";
  std::string sig = strip_zeros(d.digits);
  int e = d.exponent;
  std::string out;
  // Exponent form, e.g. 1e-5 gives "1E-05", and a float 12345678 with 7 digits gives
  // "1.234568E+07".
  if (e < -4 || e >= digits) {
    out = sig.substr(0, 1);
    if (sig.size() > 1) {
      out += point;
      out += sig.substr(1);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return out + exp;
  }
  // 0.05 has sig "5" and e = -2, giving "0.05", or ".05" without the lead zero.
  if (e < 0) {
    if (lead_zero) out += '0';
    out += point;
    out += std::string(-e - 1, '0');
    out += sig;
    return out;
  }
  // Whole numbers are padded with zeros: 1200 has sig "12", e = 3, giving "1200".
  if (static_cast<int>(sig.size()) <= e + 1) return sig + std::string(e + 1 - sig.size(), '0');
  // 12.5 has sig "125", e = 1, giving "12" + point + "5".
  out = sig.substr(0, e + 1);
  out += point;
  out += sig.substr(e + 1);
  return out;
}

struct Pattern {
  int int_required = 0;  // count of "0" before the point
  int int_places = 0;    // count of "0" and "#" before the point
  bool has_point = false;
  int frac_required = 0;
  int frac_places = 0;
  bool has_exponent = false;
  char exp_letter = 'E';
  bool exp_plus = false;  // "e+": sign always; "e-": only when negative
  int exp_digits = 1;
};

// Reads 0/# places, an optional '.' with more places, then an optional e/E with a sign and digit
// places; the first other character ends the pattern. "0.00E+00" gives one required integer place,
// two required fraction places, exp_plus and two exponent digits.
Pattern parse_pattern(std::string_view p) {
  Pattern pat;
  std::size_t i = 0;
  for (; i < p.size() && (p[i] == '0' || p[i] == '#'); ++i) {
    ++pat.int_places;
    if (p[i] == '0') ++pat.int_required;
  }
  if (i < p.size() && p[i] == '.') {
    pat.has_point = true;
    for (++i; i < p.size() && (p[i] == '0' || p[i] == '#'); ++i) {
      ++pat.frac_places;
      if (p[i] == '0') ++pat.frac_required;
    }
  }
  if (i < p.size() && (p[i] == 'e' || p[i] == 'E')) {
    pat.has_exponent = true;
    pat.exp_letter = p[i];
    ++i;
    // Without '+', as with "e-", the exponent sign shows only when negative.
    if (i < p.size() && (p[i] == '+' || p[i] == '-')) pat.exp_plus = p[i++] == '+';
    int zeros = 0;
    for (; i < p.size() && (p[i] == '0' || p[i] == '#'); ++i)
      if (p[i] == '0') ++zeros;
    // "0e+" has no exponent places, yet still gets one digit.
    pat.exp_digits = zeros > 0 ? zeros : 1;
  }
  return pat;
}

// Rounds a digit string (value = 0.digits x 10^(point_pos)) half away from zero at
// `keep` digits after the point; returns integer digits and fraction digits.
void round_digits(std::string digits, int int_len, int keep, std::string& int_part,
                  std::string& frac_part) {
  // Place the digits on a fixed grid: int_len digits before the point.
  if (int_len < 0) {
    // A value below 0.1 gets leading zeros: 0.000123 has int_len -3, so "000" is put before its
    // digits.
    digits.insert(0, std::string(-int_len, '0'));
    int_len = 0;
  }
  int total = int_len + keep;
  // Padding makes sure digits[total], the digit that decides the rounding, exists.
  if (static_cast<int>(digits.size()) < total + 1) digits.append(total + 1 - digits.size(), '0');
  // Only the first dropped digit is looked at, on the magnitude, so rounding is half away from
  // zero: 0.65625 with keep 4 sees '5' and keeps "6563".
  bool round_up = digits[total] >= '5';
  digits.resize(total);
  if (round_up) {
    int k = total - 1;
    for (; k >= 0; --k) {
      if (digits[k] == '9') {
        digits[k] = '0';
      } else {
        ++digits[k];
        break;
      }
    }
    // The carry ran past the first digit: "99" becomes "00", so a leading 1 is added. 0.7 with
    // keep 0 has total 0 and becomes int "1".
    if (k < 0) {
      digits.insert(0, "1");
      ++int_len;
    }
  }
  int_part = digits.substr(0, int_len);
  frac_part = digits.substr(int_len);
  std::size_t nz = int_part.find_first_not_of('0');
  // A value below 1 leaves int_part empty, which callers pad to the pattern's required places.
  int_part = nz == std::string::npos ? "" : int_part.substr(nz);
}

std::string format_decimal(const Decimal& d, const Pattern& pat, char point) {
  std::string int_part, frac_part;
  std::string out;
  bool all_zero = true;
  if (pat.has_exponent) {
    // Mantissa with int_places digits before the point (at least one).
    int lead = std::max(1, pat.int_places);
    // The exponent moves down by the extra mantissa places: 1234.5 with "0.00E+00" gives exponent
    // 3 and "1.23E+03".
    int exponent = d.zero ? 0 : d.exponent - (lead - 1);
    round_digits(d.digits, lead, pat.frac_places, int_part, frac_part);
    // 9.999 with "0.00E+00" rounds to "10.00"; shifting gives "1.00E+01".
    if (static_cast<int>(int_part.size()) > lead) {  // 9.99 -> 10.0: shift once
      ++exponent;
      frac_part.insert(0, int_part.substr(lead));
      int_part.resize(lead);
      frac_part.resize(pat.frac_places);
    }
    // Zero always shows exponent 0.
    if (d.zero) exponent = 0;
    all_zero = int_part.find_first_not_of('0') == std::string::npos &&
               frac_part.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(int_part.size()) < pat.int_required) int_part.insert(0, "0");
    // Optional fraction places that are zero are dropped: 0.5 with "0.####" gives "0.5".
    while (static_cast<int>(frac_part.size()) > pat.frac_required && !frac_part.empty() &&
           frac_part.back() == '0')
      frac_part.pop_back();
    out = int_part;
    // The point stays even when every fraction place is dropped, so 2 with "0.##" gives "2.".
    if (pat.has_point) out += point + frac_part;
    out += pat.exp_letter;
    if (exponent < 0) out += '-';
    else if (pat.exp_plus) out += '+';
    std::string e = std::to_string(std::abs(exponent));
    while (static_cast<int>(e.size()) < pat.exp_digits) e.insert(0, "0");
    out += e;
  } else {
    // The digits of zero are all '0', so one integer place keeps round_digits on its grid.
    round_digits(d.digits, d.zero ? 1 : d.exponent + 1, pat.frac_places, int_part, frac_part);
    all_zero = int_part.empty() && frac_part.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(int_part.size()) < pat.int_required) int_part.insert(0, "0");
    while (static_cast<int>(frac_part.size()) > pat.frac_required && frac_part.back() == '0')
      frac_part.pop_back();
    out = int_part;
    if (pat.has_point) out += point + frac_part;
    // A pattern of only "#" places with a value rounding to zero would give an empty text, so 0.2
    // with "#" gives "0".
    if (out.empty()) out = "0";
  }
  // A sign shows only with some nonzero digit: -0.00001 with "0.0000" gives "0.0000".
  if (d.negative && !all_zero) out.insert(0, "-");
  return out;
}

// The power of ten of the first nonzero digit of a canonical number text ("123.4e-5":
// 2 - 5), which tells an overflowing text from an underflowing one whatever the
// lengths of its digits and exponent.
long long decimal_exponent(std::string_view canon) {
  const std::size_t e = canon.find('e');
  const std::string_view mantissa = canon.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  // A zero text gets the smallest value, so it reads as underflow.
  if (first == std::string_view::npos) return std::numeric_limits<long long>::min();  // zero
  // "0.005" has its first nonzero digit three places after the point: -3.
  long long power = first < point ? static_cast<long long>(point - first) - 1
                                  : -static_cast<long long>(first - point);
  if (e != std::string_view::npos) {
    std::size_t i = e + 1;
    const bool minus = canon[i] == '-';
    if (canon[i] == '+' || minus) ++i;
    long long exponent = 0;
    // Each step is capped at 10^9, so an exponent with many digits cannot overflow long long.
    for (; i < canon.size(); ++i) exponent = std::min(exponent * 10 + (canon[i] - '0'), 1000000000LL);
    power += minus ? -exponent : exponent;
  }
  return power;
}

}  // namespace

double leading_number(std::string_view text, char decimal_separator) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string canon;
  std::size_t start = i;
  for (; i < text.size() && is_digit(text[i]); ++i) canon += text[i];
  bool any_digit = i > start;
  // The canonical text always starts with a digit, so ".5" becomes "0.5".
  if (canon.empty()) canon = "0";
  // The caller's separator is accepted as well as '.', but the canonical text always uses '.'.
  if (i < text.size() && (text[i] == '.' || text[i] == decimal_separator)) {
    canon += '.';
    std::size_t f = ++i;
    for (; i < text.size() && is_digit(text[i]); ++i) canon += text[i];
    any_digit = any_digit || i > f;
  }
  // A lone sign or point, such as "-" or ".", is not a number and reads 0.
  if (!any_digit) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    std::size_t digits_start = j;
    for (; j < text.size() && is_digit(text[j]); ++j) exp += text[j];
    // An 'e' with no digits after it is not part of the number: "2e" and "2e+" both read 2.
    if (j > digits_start) canon += exp;
  }
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(canon.data(), canon.data() + canon.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // from_chars does not say which way it failed, so the decimal exponent decides: "1e400" gives
    // DBL_MAX and "1e-400" gives 0.
    value = decimal_exponent(canon) < 0 ? 0.0 : DBL_MAX;
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  // The sign is applied last, so "-1e400" reads -DBL_MAX and "-0" reads -0.0.
  return negative ? -value : value;
}

float leading_number_single(std::string_view text, char decimal_separator) {
  double v = leading_number(text, decimal_separator);
  // A double beyond the float range is clamped, since the cast would otherwise give infinity.
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

// nearbyint follows the current rounding mode; the default mode, to nearest, sends ties to the
// even neighbour.
double round_half_even(double value) { return std::nearbyint(value); }

namespace {
template <class Int>
std::optional<Int> rounded_int(double value) {
  // Any comparison with NaN is false, so NaN would pass the range test below and must be refused
  // first.
  if (std::isnan(value)) return std::nullopt;
  double r = round_half_even(value);
  // The rounded value is tested, so 32767.4 fits int16 but 32767.5 rounds to 32768 and gives
  // nullopt; infinities fail here too.
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(r);
}
}  // namespace

std::optional<std::int16_t> rounded_int16(double value) { return rounded_int<std::int16_t>(value); }
std::optional<std::int32_t> rounded_int32(double value) { return rounded_int<std::int32_t>(value); }

std::string plain_text(double value, char decimal_point) {
  if (!std::isfinite(value)) return non_finite(value);
  std::string mag = general_magnitude(value, 15, true, decimal_point);
  // Only zero, or -0.0, gives "0", so -0.0 prints without a sign.
  return (value < 0 && mag != "0") ? "-" + mag : mag;
}

std::string plain_text(float value, char decimal_point) {
  if (!std::isfinite(value)) return non_finite(value);
  // Seven digits on the widened value: 0.1f prints "0.1", not the longer expansion of its double.
  std::string mag = general_magnitude(static_cast<double>(value), 7, true, decimal_point);
  return (value < 0 && mag != "0") ? "-" + mag : mag;
}

std::string format_number(double value, std::string_view pattern, char decimal_point) {
  if (!std::isfinite(value)) return non_finite(value);
  return format_decimal(decimal_of(value, 15), parse_pattern(pattern), decimal_point);
}

std::string format_number(float value, std::string_view pattern, char decimal_point) {
  if (!std::isfinite(value)) return non_finite(value);
  return format_decimal(decimal_of(static_cast<double>(value), 7), parse_pattern(pattern),
                        decimal_point);
}

std::string print_form(double value, char decimal_point) {
  if (!std::isfinite(value)) return non_finite(value);
  std::string mag = general_magnitude(value, 15, false, decimal_point);
  // Non-negative values get a leading blank: 0.5 gives " .5 ", -2 gives "-2 ".
  return (value < 0 && mag != "0" ? "-" : " ") + mag + " ";
}

std::string print_form(float value, char decimal_point) {
  if (!std::isfinite(value)) return non_finite(value);
  std::string mag = general_magnitude(static_cast<double>(value), 7, false, decimal_point);
  return (value < 0 && mag != "0" ? "-" : " ") + mag + " ";
}

std::string print_form(long long value) {
  std::string digits = std::to_string(value);
  // to_string already carries the '-', so a negative value gets only the trailing blank: " 5 " but
  // "-5 ".
  return value < 0 ? digits + " " : " " + digits + " ";
}

}  // namespace zelkor
