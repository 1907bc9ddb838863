#include "common/print_zone.h"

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

PrintZoneLayout& PrintZoneLayout::number(long long value, Sep sep) {
  return text(print_form(value), sep);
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
