/*
 * Checks PrintZoneLayout, which lays out text and numbers on lines of zones 14 columns wide. An
 * item is either joined to the next or padded with blanks to the next free zone. Lines end in
 * "\r\n", and numbers use a chosen decimal separator. The layout tracks its column across calls,
 * so padding depends on everything written since the line began.
 */
#include "common/print_zone.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "common/numbers.h"

namespace zelkor {
namespace {

TEST(PrintZoneLayout, ZonesAndEmptyStatementPadTheLine) {
  PrintZoneLayout out;
  out.text("gen.", Sep::Zone).text("p", Sep::Zone).end_line();
  // "gen." is padded to column 14 and "p" to column 28 before the line ends.
  EXPECT_EQ(out.bytes(), "gen.          p             \r\n");
}

TEST(PrintZoneLayout, JoinedLabelAndNumber) {
  PrintZoneLayout out;
  out.text("Number of generations : ", Sep::Joined).number(100.0);
  // A number gets a leading blank for its sign and a trailing blank, so 100 becomes " 100 ".
  EXPECT_EQ(out.bytes(), "Number of generations :  100 \r\n");
}

TEST(PrintZoneLayout, LongLabelsSkipToTheNextFreeZone) {
  PrintZoneLayout a;
  a.text("Recombination rate : ", Sep::Zone).text("x");
  // The 21-character label is padded with 7 blanks to reach the next zone, at column 28.
  EXPECT_EQ(a.bytes(), std::string("Recombination rate : ") + std::string(7, ' ') + "x\r\n");
  PrintZoneLayout b;
  b.text(std::string(33, 'L'), Sep::Zone).text("x");
  // A 33-character label ends at column 33, so x starts in the next zone, at column 42.
  EXPECT_EQ(b.bytes().find('x'), 42u);
  PrintZoneLayout c;  // exactly at a zone start: a whole zone of blanks
  c.text(std::string(14, 'L'), Sep::Zone).text("x");
  EXPECT_EQ(c.bytes().find('x'), 28u);
}

TEST(PrintZoneLayout, NumbersInPrintFormAndEmptyLines) {
  PrintZoneLayout out(',');
  out.number(0.5, Sep::Zone).number(-0.25, Sep::Zone).number(0).end_line();
  out.end_line();
  // The default separator ends the line after 0, so each following end_line adds an empty line.
  // That gives three "\r\n" in all.
  EXPECT_EQ(out.bytes(), " ,5           -,25           0 \r\n\r\n\r\n");
}

TEST(PrintZoneLayout, ColumnSurvivesHandingOnTheBytes) {
  PrintZoneLayout out;
  out.text("ab", Sep::Joined);
  std::string first = out.bytes();
  // Clearing the handed-on bytes keeps the column at 2, so "c" lands at column 2 and is padded to
  // column 14.
  out.bytes().clear();
  out.text("c", Sep::Zone).text("d");
  EXPECT_EQ(first + out.bytes(), "abc" + std::string(11, ' ') + "d\r\n");
}

// The layout writes integers and fixed patterns in place, without the number module's
// strings: the same bytes, whatever the value.
TEST(PrintZoneLayout, ItemsWrittenInPlaceMatchTheNumberModule) {
  std::vector<long long> whole = {0, 1, -1, 9, 10, -10, 99, 100, 32767, -32768, LLONG_MAX, LLONG_MIN};
  std::mt19937_64 random(5);
  // Shifting by 0 to 59 bits spreads the values over many digit counts.
  for (int i = 0; i < 2000; ++i) whole.push_back(static_cast<long long>(random()) >> (i % 60));
  for (long long v : whole) {
    PrintZoneLayout out;
    out.number(v, Sep::Joined);
    EXPECT_EQ(out.bytes(), print_form(v)) << v;
  }
  PrintZoneLayout fixed(','), formatted(',');
  fixed.fixed(0.5, 6, Sep::Zone).fixed(-0.00005f, 4, Sep::Zone).fixed(0.99995f, 4, Sep::Joined).text("x");
  formatted.text(format_number(0.5, "0.000000", ','), Sep::Zone).text(format_number(-0.00005f, "0.0000", ','), Sep::Zone);
  formatted.text(format_number(0.99995f, "0.0000", ','), Sep::Joined).text("x");
  EXPECT_EQ(fixed.bytes(), formatted.bytes());
  // 0.99995f rounds up to 1,0000 and starts the third zone, at column 28.
  EXPECT_EQ(fixed.bytes().find("1,0000"), 28u);
}

}  // namespace
}  // namespace zelkor
