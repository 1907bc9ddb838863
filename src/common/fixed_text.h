#pragma once
// The fixed patterns of format_number ("0.0000", "0.000000": one required digit before
// the point and `places` required after it), appended to a text without building
// strings, for files of millions of values. The bytes are exactly format_number's.
#include <string>

namespace zelkor {

// `places` from 1 to 9.
void append_fixed(std::string& out, double value, int places, char decimal_point = '.');
void append_fixed(std::string& out, float value, int places, char decimal_point = '.');

}  // namespace zelkor
