#pragma once
// The layout of every saved text file: items written left to right, each followed by
// a separator; lines end with CR LF; print zones are 14 columns wide.
#include <string>
#include <string_view>

namespace zelkor {

enum class Sep {
  Joined,  // the next item follows directly
  Zone,    // blanks up to the start of the next print zone
  End,     // the line ends (CR LF)
};

class PrintZoneLayout {
 public:
  static constexpr int zone_width = 14;

  explicit PrintZoneLayout(char decimal_point = '.') : point_(decimal_point) {}

  // Literal text or an already formatted value, written as it is (Latin-1 bytes).
  PrintZoneLayout& text(std::string_view item, Sep sep = Sep::End);
  // Unformatted numbers in print form.
  PrintZoneLayout& number(double value, Sep sep = Sep::End);
  PrintZoneLayout& number(float value, Sep sep = Sep::End);
  PrintZoneLayout& number(long long value, Sep sep = Sep::End);
  PrintZoneLayout& number(int value, Sep sep = Sep::End) { return number(static_cast<long long>(value), sep); }
  // A value formatted with the pattern "0." and `places` zeros, as format_number
  // writes it (files of millions of values use these).
  PrintZoneLayout& fixed(double value, int places, Sep sep = Sep::End);
  PrintZoneLayout& fixed(float value, int places, Sep sep = Sep::End);
  // A statement without items: ends the open line, or writes an empty one.
  PrintZoneLayout& end_line();

  char decimal_point() const { return point_; }

  // The bytes written so far. A writer of large files may hand them on and clear
  // them; the column position is kept separately.
  std::string& bytes() { return out_; }
  const std::string& bytes() const { return out_; }

 private:
  // The item written to the bytes from `before` on, then its separator.
  PrintZoneLayout& appended(std::size_t before, Sep sep);
  void separator(Sep sep);

  char point_;
  std::string out_;
  std::size_t column_ = 0;
};

}  // namespace zelkor
