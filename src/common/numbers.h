#pragma once
// Reading and writing numbers the way every window and file of the workbench does.
//
// Input is read with "." as the decimal point, and also with the separator the caller
// passes; output uses the decimal point the caller passes (the UI passes the system's
// separator).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// The leading number of a text: blanks, an optional sign, digits with an optional
// decimal point and fraction, an optional exponent ("e" or "E", optional sign, digits).
// The decimal point is "." or `decimal_separator`. Anything else ends the number; a
// text without a number reads 0.
// A magnitude too large for a double reads as the largest finite double with its sign.
double leading_number(std::string_view text, char decimal_separator = '.');

// The same, for a single-precision box (clamped to the largest finite float).
float leading_number_single(std::string_view text, char decimal_separator = '.');

// Nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double round_half_even(double value);

// A whole number rounded half to even, if it fits the integer type; nullopt otherwise
// (also for NaN), so that no out-of-range conversion can happen.
std::optional<std::int16_t> rounded_int16(double value);
std::optional<std::int32_t> rounded_int32(double value);

// Plain decimal text: shortest form with up to 15 (double) or 7 (single) significant
// digits, a 0 before the point of a value below 1, "-" for negatives, no blanks.
// Exponent form (1E-05, 1E+15) only for magnitudes below 1e-4 or of at least 10^digits.
std::string plain_text(double value, char decimal_point = '.');
std::string plain_text(float value, char decimal_point = '.');

// Number formatting by pattern: "0.0000", "0.####", "#.0000", "#0.######", "0e+",
// "0.00E+00" ... "0" is a required digit, "#" an optional one. Ties are rounded half
// away from zero on the value's decimal form of 15 significant digits (7 for single),
// so 0.65625 with "0.0000" gives 0.6563. A value that rounds to zero never gets a sign.
std::string format_number(double value, std::string_view pattern, char decimal_point = '.');
std::string format_number(float value, std::string_view pattern, char decimal_point = '.');

// Print form of saved files: a blank or "-", the magnitude without a 0 before the
// point (.5), up to 15 / 7 significant digits (integers in full), one trailing blank.
std::string print_form(double value, char decimal_point = '.');
std::string print_form(float value, char decimal_point = '.');
std::string print_form(long long value);

}  // namespace zelkor
