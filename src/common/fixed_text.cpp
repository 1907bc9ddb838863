#include "common/fixed_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/numbers.h"

namespace zelkor {

namespace {

constexpr std::uint64_t pow10[] = {1ull,
                                   10ull,
                                   100ull,
                                   1000ull,
                                   10000ull,
                                   100000ull,
                                   1000000ull,
                                   10000000ull,
                                   100000000ull,
                                   1000000000ull,
                                   10000000000ull,
                                   100000000000ull,
                                   1000000000000ull,
                                   10000000000000ull,
                                   100000000000000ull,
                                   1000000000000000ull,
                                   10000000000000000ull,
                                   100000000000000000ull,
                                   1000000000000000000ull,
                                   10000000000000000000ull};

// A positive value rounded to `significant` digits: digits x 10^(exponent - significant + 1),
// with exactly `significant` digits, as format_number takes it before its pattern.
struct Rounded {
  std::uint64_t digits;
  int exponent;  // of the first digit
};

// The positive normal double of these bits, exactly an integer over a power of two,
// times 10^(significant - 1 - exponent) and rounded to a whole number, ties to even
// as the C library's conversion rounds. False when that takes more than 128 bits.
bool scaled_digits(std::uint64_t bits, int significant, int exponent, std::uint64_t& digits) {
  const int q = significant - 1 - exponent;
  const int shift = 1075 - static_cast<int>(bits >> 52);  // the value is mantissa / 2^shift
  if (q < 0 || q > 19 || shift <= 0 || shift > 127) return false;
  const std::uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * pow10[q];
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  const unsigned __int128 rest = product & ((half << 1) - 1);
  unsigned __int128 whole = product >> shift;
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  if (whole >= pow10[19]) return false;
  digits = static_cast<std::uint64_t>(whole);
  return true;
}

Rounded round_significant(double mag, int significant) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(mag);
  if (bits >> 52 != 0) {
    // The power of ten of the first digit, from the power of two: never above it and
    // at most two below; a carry (9.99... -> 10.0) is the same number one power up.
    const int two = static_cast<int>(bits >> 52) - 1023;  // mag in [2^two, 2^(two + 1))
    const int first = (two * (two < 0 ? 1234 : 1233)) >> 12;
    std::uint64_t digits = 0;
    for (int exponent = first; exponent <= first + 3; ++exponent) {
      if (!scaled_digits(bits, significant, exponent, digits)) break;
      if (digits < pow10[significant]) return {digits, exponent};
    }
  }
  // Outside the fast range: the library's own correctly rounded conversion.
  char buf[48];
  const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, significant - 1);
  std::uint64_t digits = 0;
  const char* c = buf;
  for (; c < res.ptr && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
  int exponent = 0;
  std::from_chars(c + 1 + (c[1] == '+'), res.ptr, exponent);
  return {digits, exponent};
}

// Doubles have 15 significant digits, singles 7.
template <class Real>
char* write(char* out, Real value, int places, char point) noexcept {
  constexpr int significant = sizeof(Real) == sizeof(float) ? 7 : 15;
  const double mag = std::fabs(static_cast<double>(value));
  if (!std::isfinite(value) || mag >= 1e9 || places < 1 || places > 9) return nullptr;
  std::uint64_t scaled = 0;  // the value times 10^places, rounded half away from zero
  if (mag > 0) {
    const Rounded r = round_significant(mag, significant);
    const int drop = significant - (r.exponent + 1 + places);
    if (drop <= 0) {
      scaled = r.digits * pow10[-drop];
    } else if (drop <= significant) {
      scaled = r.digits / pow10[drop];
      if (r.digits % pow10[drop] * 2 >= pow10[drop]) ++scaled;
    }
  }
  char* at = out;
  if (value < 0 && scaled != 0) *at++ = '-';
  at = std::to_chars(at, out + 20, scaled / pow10[places]).ptr;
  *at++ = point;
  std::uint64_t frac = scaled % pow10[places];
  for (int i = places - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  return at + places;
}

template <class Real>
void append(std::string& out, Real value, int places, char point) {
  char text[fixed_room];
  if (const char* end = write(text, value, places, point))
    out.append(text, static_cast<std::size_t>(end - text));
  else
    out += format_number(value, std::string("0." + std::string(places, '0')), point);
}

}  // namespace

void append_fixed(std::string& out, double value, int places, char decimal_point) {
  append(out, value, places, decimal_point);
}

void append_fixed(std::string& out, float value, int places, char decimal_point) {
  append(out, value, places, decimal_point);
}

char* write_fixed(char* out, double value, int places, char decimal_point) noexcept {
  return write(out, value, places, decimal_point);
}

}  // namespace zelkor
