/*
 * Appends each item to one byte string and keeps column_ as the count of bytes written since the
 * last line end, which the zone separator needs. The text overloads measure the item itself; fixed
 * lets append_fixed write straight into the bytes and then measures the growth through appended.
 */
#include "common/print_zone.h"

#include <charconv>

#include "common/fixed_text.h"
#include "common/numbers.h"

namespace zelkor {

PrintZoneLayout& PrintZoneLayout::text(std::string_view item, Sep sep) {
  out_.append(item);
  column_ += item.size();
  separator(sep);
  return *this;
}

PrintZoneLayout& PrintZoneLayout::number(double value, Sep sep) {
  return text(print_form(value, point_), sep);
}

PrintZoneLayout& PrintZoneLayout::number(float value, Sep sep) {
  return text(print_form(value, point_), sep);
}

// print_form's integer form, written in place.
PrintZoneLayout& PrintZoneLayout::number(long long value, Sep sep) {
  // Room for a blank, a sign and 19 digits, and a trailing blank: to_chars is stopped one byte
  // short so that blank always fits.
  char form[24];
  char* end = form;
  // A non-negative value gets a blank where the sign would stand, and every number ends with a
  // blank.
  if (value >= 0) *end++ = ' ';
  end = std::to_chars(end, form + sizeof form - 1, value).ptr;
  *end++ = ' ';
  return text(std::string_view(form, static_cast<std::size_t>(end - form)), sep);
}

PrintZoneLayout& PrintZoneLayout::fixed(double value, int places, Sep sep) {
  const std::size_t before = out_.size();
  append_fixed(out_, value, places, point_);
  return appended(before, sep);
}

PrintZoneLayout& PrintZoneLayout::fixed(float value, int places, Sep sep) {
  const std::size_t before = out_.size();
  append_fixed(out_, value, places, point_);
  return appended(before, sep);
}

PrintZoneLayout& PrintZoneLayout::appended(std::size_t before, Sep sep) {
  column_ += out_.size() - before;
  separator(sep);
  return *this;
}

PrintZoneLayout& PrintZoneLayout::end_line() {
  separator(Sep::End);
  return *this;
}

void PrintZoneLayout::separator(Sep sep) {
  switch (sep) {
    case Sep::Joined:
      break;
    case Sep::Zone: {
      // At column 20 next is 14 * (20 / 14 + 1) = 28, so 8 blanks; at column 14 it is 28 too, so a
      // zone item always gets at least one blank.
      std::size_t next = zone_width * (column_ / zone_width + 1);
      out_.append(next - column_, ' ');
      column_ = next;
      break;
    }
    case Sep::End:
      out_ += "\r\n";
      column_ = 0;
      break;
  }
}

}  // namespace zelkor
