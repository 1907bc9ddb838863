/*
 * Formats the value twice: with the caller's separator for display, and with '.' so that it reads
 * back as the rounded number.
 */
#include "basics/shown_number.h"

#include "common/numbers.h"

namespace zelkor {

ShownNumber shown_number(double value, std::string_view pattern, char decimal_point) {
  return {format_number(value, pattern, decimal_point), leading_number(format_number(value, pattern, '.'))};
}

}  // namespace zelkor
