#pragma once
// The fixed patterns of format_number ("0.0000", "0.000000": one required digit before
// the point and `places` required after it), appended to a text without building
// strings, for files of millions of values. The bytes are exactly format_number's.
#include <string>

namespace zelkor {

// `places` from 1 to 9.
void append_fixed(std::string& out, double value, int places, char decimal_point = '.');
void append_fixed(std::string& out, float value, int places, char decimal_point = '.');

// The same bytes written into `out`, which has room for `fixed_room` characters, without
// allocating: the end of what was written, or nullptr for a value this does not write in
// place (not finite, 1e9 or more in size, `places` outside 1 to 9), which only
// format_number writes.
constexpr int fixed_room = 32;
char* write_fixed(char* out, double value, int places, char decimal_point = '.') noexcept;

}  // namespace zelkor
