#pragma once
// A result box shows a formatted number and later steps read that number back.
// Keeping the value as shown (read with ".") next to its text keeps those steps
// right whatever decimal separator the system uses.
#include <string>
#include <string_view>

namespace zelkor {

struct ShownNumber {
  std::string text;   // as the box shows it, with the caller's separator
  double value = 0;   // the number of that text
};

ShownNumber shown_number(double value, std::string_view pattern, char decimal_point);

}  // namespace zelkor
