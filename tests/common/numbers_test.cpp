/*
 * Tests the number reading and writing routines. leading_number and leading_number_single read the
 * number at the start of a text, with an optional second decimal separator beside the point, and
 * clamp overflow to the largest finite value. round_half_even and the rounded_int helpers round
 * with range checks. plain_text, print_form and format_number write numbers as text. Two fuzz
 * tests compare reading with strtod and check that written numbers read back within their
 * rounding.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace zelkor {
namespace {

struct ReadCase {
  const char* text;
  double value;
};

TEST(LeadingNumber, ReadsTheLeadingNumberWithAPoint) {
  // Only decimal forms count. "inf" and "nan" read 0, and "0x10" stops after its 0. An incomplete
  // exponent such as "2e" or "2e+" is left off, and "1e-400" underflows to 0.
  const ReadCase cases[] = {
      {"0.4", 0.4},     {"0,4", 0},      {"", 0},          {"  .5", 0.5},   {"-.25", -0.25},
      {"+3", 3},        {"12abc", 12},   {"1e3", 1000},    {"1E-2x", 0.01}, {"2e", 2},
      {"2e+", 2},       {"5.", 5},       {".", 0},         {"-", 0},        {"abc", 0},
      {"inf", 0},       {"nan", 0},      {"0x10", 0},      {"1e-400", 0},   {"3.5.2", 3.5},
  };
  for (const auto& c : cases) EXPECT_EQ(leading_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeadingNumber, ReadsTheSystemsSeparatorBesideThePoint) {
  struct SeparatorCase {
    const char* text;
    char separator;
    double value;
  };
  // With ',' as the separator both ',' and '.' are accepted, but only one separator is read, so
  // "3,5.2" and "3.5,2" both give 3.5. With '.' a comma ends the number.
  const SeparatorCase cases[] = {
      {"0,3", ',', 0.3},    {"0.3", ',', 0.3},     {",5", ',', 0.5},  {"-0,25", ',', -0.25},
      {"1,5e2", ',', 150},  {"3,5,2", ',', 3.5},   {"3,5.2", ',', 3.5}, {"3.5,2", ',', 3.5},
      {"12,", ',', 12},     {",", ',', 0},         {"0,3", '.', 0},   {"0.3", '.', 0.3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(leading_number(c.text, c.separator), c.value) << '"' << c.text << "\" with '" << c.separator << "'";
    EXPECT_EQ(leading_number_single(c.text, c.separator), static_cast<float>(c.value)) << '"' << c.text << '"';
  }
}

// Overflow gives ±DBL_MAX, or FLT_MAX for singles, instead of infinity.
TEST(LeadingNumber, OverflowIsClampedNotUndefined) {
  EXPECT_EQ(leading_number("1e999"), DBL_MAX);
  EXPECT_EQ(leading_number("-1e99999999999999999999"), -DBL_MAX);
  EXPECT_EQ(leading_number_single("1e300"), FLT_MAX);
  // Out of range by the length of the digits, against the exponent's sign.
  const std::string zeros(400, '0');
  EXPECT_EQ(leading_number("0." + zeros + "1"), 0.0);
  EXPECT_EQ(leading_number("-1" + zeros + "e-5"), -DBL_MAX);
  EXPECT_EQ(leading_number("1" + zeros + "e-395"), 1e5);
  EXPECT_EQ(leading_number("1e-310"), 1e-310);  // subnormals read as they are
}

TEST(Rounding, HalfToEvenAndRangeChecked) {
  // Ties go to the even neighbour for negatives too: −2.5 becomes −2.
  EXPECT_EQ(round_half_even(2.5), 2);
  EXPECT_EQ(round_half_even(3.5), 4);
  EXPECT_EQ(round_half_even(-2.5), -2);
  EXPECT_EQ(round_half_even(2.4999), 2);
  EXPECT_EQ(rounded_int16(32767.4), 32767);
  // The rounded_int helpers give a false result when the rounded value leaves the type's range or
  // is NaN. 32767.5 rounds to even 32768, one past int16's top.
  EXPECT_FALSE(rounded_int16(32767.5));  // rounds to 32768
  EXPECT_FALSE(rounded_int16(-40000));
  EXPECT_FALSE(rounded_int32(1e12));
  EXPECT_FALSE(rounded_int32(std::nan("")));
  EXPECT_EQ(rounded_int32(0.5), 0);
}

struct TextCase {
  double value;
  const char* plain;
  const char* print;
};

TEST(NumberText, PlainAndPrintFormOfDoubles) {
  // plain_text writes up to 15 significant digits. print_form drops the leading zero, puts a space
  // in the sign place of non-negatives and adds a trailing space. Below 0.0001 or from 1e15 up,
  // both switch to E notation with a two-digit exponent.
  const TextCase cases[] = {
      {0.5, "0.5", " .5 "},
      {-0.25, "-0.25", "-.25 "},
      {0, "0", " 0 "},
      {100, "100", " 100 "},
      {1 - 0.3 - 0.3, "0.4", " .4 "},
      {1.0 / 3, "0.333333333333333", " .333333333333333 "},
      {123456.75, "123456.75", " 123456.75 "},
      {0.0001, "0.0001", " .0001 "},
      {0.00001, "1E-05", " 1E-05 "},
      {-2.5e-7, "-2.5E-07", "-2.5E-07 "},
      {1e15, "1E+15", " 1E+15 "},
      {999999999999999, "999999999999999", " 999999999999999 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plain_text(c.value), c.plain) << c.value;
    EXPECT_EQ(print_form(c.value), c.print) << c.value;
  }
}

TEST(NumberText, SinglePrecisionKeepsSevenDigits) {
  // Floats keep seven significant digits, so 1/3 becomes 0.3333333. print_form also takes 64-bit
  // integers.
  EXPECT_EQ(plain_text(0.1f), "0.1");
  EXPECT_EQ(plain_text(1.0f / 3), "0.3333333");
  EXPECT_EQ(print_form(0.7f), " .7 ");
  EXPECT_EQ(plain_text(0.5f, ','), "0,5");
  EXPECT_EQ(print_form(-0.25, ','), "-,25 ");
  EXPECT_EQ(print_form(42LL), " 42 ");
  EXPECT_EQ(print_form(-7LL), "-7 ");
}

struct FormatCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST(FormatNumber, Patterns) {
  // In these patterns '0' forces a digit and '#' is optional, and a point followed only by '#'
  // still prints, as in "1.". Ties round away from zero, and a result that rounds to zero never
  // shows a minus sign. "0e+" and "0.00E+00" give scientific forms.
  const FormatCase cases[] = {
      {0.65625, "0.0000", "0.6563"},   // a tie rounds away from zero
      {0.03125, "0.0000", "0.0313"},
      {-0.00004, "0.0000", "0.0000"},  // never "-0.0000"
      {-0.5, "0.0000", "-0.5000"},
      {1, "0.####", "1."},
      {0.25, "0.####", "0.25"},
      {0, "#0.######", "0."},
      {0.5, "#.0000", ".5000"},
      {12.5, "#.0000", "12.5000"},
      {0.99996, "0.0000", "1.0000"},
      {0.99995, "0.0000", "1.0000"},   // a tie that carries into the units
      {-0.00005, "0.0000", "-0.0001"},
      {-0.0, "0.0000", "0.0000"},
      {1e21, "0", "1000000000000000000000"},
      {0.123456, "0.00000", "0.12346"},
      {12345, "0e+", "1e+4"},
      {0.00012, "0e+", "1e-4"},
      {0, "0e+", "0e+0"},
      {9.6, "0e+", "1e+1"},
      {1234.5, "0.00E+00", "1.23E+03"},
      {2.5, "0", "3"},
      {1 - 0.3 - 0.3, "0.0000", "0.4000"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_number(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatNumber, SinglePrecisionTiesUseSevenDigitsAndSeparator) {
  // Float ties are taken from seven significant digits. 0.7f with ten places prints 0.7000000000,
  // not the float's binary expansion.
  EXPECT_EQ(format_number(0.65625f, "0.0000"), "0.6563");
  EXPECT_EQ(format_number(0.1f, "0.0000", ','), "0,1000");
  EXPECT_EQ(format_number(0.7f, "0.0000000000"), "0.7000000000");
}

TEST(NumberText, NonFiniteValuesAreVisible) {
  // NaN and infinities are written as the words NaN and Inf instead of digits.
  EXPECT_EQ(plain_text(std::nan("")), "NaN");
  EXPECT_EQ(format_number(-HUGE_VAL, "0.0000"), "-Inf");
}

// Random texts and values: nothing crashes, every text reads as the C library reads
// it (hex, inf and nan aside), and every written number reads back within its rounding.
TEST(NumberFuzz, RandomTextsReadAsTheCLibraryReadsThem) {
  std::mt19937 rng(20261215);
  const char alphabet[] = " +-.eE0123456789,a";
  for (int i = 0; i < 20000; ++i) {
    // Random texts of up to 23 characters mix signs, points, exponents, digits, a comma and a
    // letter. A quarter of them also get up to 399 zeros and sometimes an exponent below 700, to
    // go past a double's range.
    std::string text(rng() % 24, ' ');
    for (char& c : text) c = alphabet[rng() % (sizeof alphabet - 1)];
    if (rng() % 4 == 0) {  // magnitudes beyond a double, by digits or by exponent
      text += (rng() % 2 ? "0." : "") + std::string(rng() % 400, '0') + "1";
      if (rng() % 2) text += (rng() % 2 ? "e-" : "e") + std::to_string(rng() % 700);
    }
    const double value = leading_number(text);
    ASSERT_TRUE(std::isfinite(value)) << text;
    ASSERT_TRUE(std::isfinite(leading_number_single(text))) << text;
    errno = 0;
    const double c_value = std::strtod(text.c_str(), nullptr);
    // Without ERANGE both readers must agree exactly. On overflow the result must be ±DBL_MAX, and
    // on underflow at most DBL_MIN in magnitude.
    if (errno != ERANGE) {
      EXPECT_EQ(value, c_value) << '"' << text << '"';
    } else if (std::isinf(c_value)) {
      EXPECT_EQ(value, std::copysign(DBL_MAX, c_value)) << '"' << text << '"';
    } else {
      EXPECT_LE(std::abs(value), DBL_MIN) << '"' << text << '"';
    }
  }
}

TEST(NumberFuzz, WrittenNumbersReadBackWithinTheirRounding) {
  std::mt19937_64 rng(7);
  struct Fixed {
    const char* pattern;
    int places;
  };
  const Fixed fixed[] = {{"0.0000", 4}, {"#.0000", 4}, {"0.####", 4}, {"#0.######", 6}, {"0", 0}};
  for (int i = 0; i < 20000; ++i) {
    double v;
    // Odd iterations use random bit patterns and skip non-finite ones. Even iterations use
    // integers within ±1e6 scaled by 2^−k for k below 40, so every value is exact in binary.
    if (i % 2) {
      const std::uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
      if (!std::isfinite(v)) continue;
    } else {
      v = std::ldexp(static_cast<double>(rng() % 2000001) - 1000000, -static_cast<int>(rng() % 40));
    }
    // The tolerance is 1e-14 relative, plus the smallest subnormal so that zero still gets a
    // nonzero margin.
    const double tiny = std::abs(v) * 1e-14 + DBL_TRUE_MIN;
    const std::string plain = plain_text(v);
    EXPECT_NEAR(leading_number(plain), v, tiny) << plain;
    const std::string printed = print_form(v);
    // print_form always has a sign place in front and a trailing space, and it must read back to
    // the same value as plain_text.
    ASSERT_GE(printed.size(), 3u);
    EXPECT_TRUE(printed.front() == ' ' || printed.front() == '-') << printed;
    EXPECT_EQ(printed.back(), ' ') << printed;
    EXPECT_EQ(leading_number(printed), leading_number(plain)) << printed;
    for (const Fixed& f : fixed) {
      const std::string text = format_number(v, f.pattern);
      const double back = leading_number(text);
      // A pattern with p places may be off by at most half a unit in its last place, plus 1e-9
      // relative slack. A text that reads as zero must not start with '-'.
      EXPECT_LE(std::abs(back - v), 0.5 * std::pow(10.0, -f.places) * (1 + 1e-9) + tiny) << v << " " << text;
      if (back == 0) {
        EXPECT_NE(text.front(), '-') << text;
      }
    }
    const std::string e = format_number(v, "0.00E+00");
    EXPECT_LE(std::abs(leading_number(e) - v), std::abs(v) * 0.005 + tiny) << v << " " << e;
    // fmod keeps the value within ±1e30, so the float cast stays finite. plain_text of that float
    // must read back within about 1e-6 relative.
    const float f = static_cast<float>(std::fmod(v, 1e30));
    EXPECT_NEAR(leading_number(plain_text(f)), f, std::abs(f) * 1e-6 + FLT_TRUE_MIN) << plain_text(f);
  }
}

}  // namespace
}  // namespace zelkor
