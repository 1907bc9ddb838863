#include "common/print_zone.h"

#include <gtest/gtest.h>

namespace zelkor {
namespace {

TEST(PrintZoneLayout, ZonesAndEmptyStatementPadTheLine) {
  PrintZoneLayout out;
  out.text("gen.", Sep::Zone).text("p", Sep::Zone).end_line();
  EXPECT_EQ(out.bytes(), "gen.          p             \r\n");
}

TEST(PrintZoneLayout, JoinedLabelAndNumber) {
  PrintZoneLayout out;
  out.text("Number of generations : ", Sep::Joined).number(100.0);
  EXPECT_EQ(out.bytes(), "Number of generations :  100 \r\n");
}

TEST(PrintZoneLayout, LongLabelsSkipToTheNextFreeZone) {
  PrintZoneLayout a;
  a.text("Recombination rate : ", Sep::Zone).text("x");
  EXPECT_EQ(a.bytes(), std::string("Recombination rate : ") + std::string(7, ' ') + "x\r\n");
  PrintZoneLayout b;
  b.text(std::string(33, 'L'), Sep::Zone).text("x");
  EXPECT_EQ(b.bytes().find('x'), 42u);
  PrintZoneLayout c;  // exactly at a zone start: a whole zone of blanks
  c.text(std::string(14, 'L'), Sep::Zone).text("x");
  EXPECT_EQ(c.bytes().find('x'), 28u);
}

TEST(PrintZoneLayout, NumbersInPrintFormAndEmptyLines) {
  PrintZoneLayout out(',');
  out.number(0.5, Sep::Zone).number(-0.25, Sep::Zone).number(0).end_line();
  out.end_line();
  EXPECT_EQ(out.bytes(), " ,5           -,25           0 \r\n\r\n\r\n");
}

TEST(PrintZoneLayout, ColumnSurvivesHandingOnTheBytes) {
  PrintZoneLayout out;
  out.text("ab", Sep::Joined);
  std::string first = out.bytes();
  out.bytes().clear();
  out.text("c", Sep::Zone).text("d");
  EXPECT_EQ(first + out.bytes(), "abc" + std::string(11, ' ') + "d\r\n");
}

}  // namespace
}  // namespace zelkor
