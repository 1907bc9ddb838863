#pragma once
// The What's-This help file zelkorauxhelp.hlp: plain text, one topic after another.
//
//   # a comment line
//   [5]
//   Text of topic 5, one or more lines.
//
// A line "[n]" starts topic n; the lines up to the next topic are its text, with
// leading and trailing blank lines dropped.
#include <map>
#include <string>
#include <string_view>

namespace zelkor {

inline constexpr const char* help_file_name = "zelkorauxhelp.hlp";

std::map<int, std::string> parse_help_file(std::string_view contents);

}  // namespace zelkor
