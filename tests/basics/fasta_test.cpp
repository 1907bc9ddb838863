/*
 * Checks text_lines and FastaReader: text_lines cuts text at any of the three line breaks, and a
 * reader fed those lines one by one counts records, tracks sequence lengths and the longest, and
 * reports aligned() from the dashes it sees.
 */
#include "basics/fasta.h"

#include <gtest/gtest.h>

namespace zelkor {
namespace {

// Feeds every line of the text to a fresh reader, in order.
FastaReader read(std::string_view text) {
  FastaReader r;
  for (auto line : text_lines(text)) r.add_line(line);
  return r;
}

TEST(TextLines, EveryLineBreakOfTheSystems) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(text_lines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
  // A trailing break ends the last line without adding an empty one, while an empty text gives no
  // lines.
  EXPECT_EQ(text_lines("a\n\nb\n"), (V{"a", "", "b"}));
  EXPECT_EQ(text_lines(""), V{});
  EXPECT_EQ(text_lines("\r\n"), V{""});
}

TEST(FastaReader, CountsSequencesLongestAndAlignment) {
  struct Case {
    const char* name;
    std::string text;
    int sequences;
    std::int64_t longest;
    bool aligned;
  };
  const std::string l60(60, 'A'), l20(20, 'C');
  const std::string three = ">s1\n" + l60 + "\n" + l20 + "\n>s2\n" + l60 + "\n" + l20 + "\n>s3\n" + l60 + "\n" + l20 + "\n";
  // A '>' anywhere in a line starts a record, and a sequence's length sums its lines. A '-' counts
  // toward alignment only from the first header on, header lines included.
  const Case cases[] = {
      {"three records", three, 3, 80, false},
      {"a gap", ">s1\nAC-GT\n>s2\nACGGT\n", 2, 5, true},
      {"a dash in a header", ">s-1\nACGT\n", 1, 4, true},
      {"longest is not the last", ">a\nAAAA\nAA\n>b\nA\n", 2, 6, false},
      {"no header", "ACGT\nAC-G\n", 0, 0, false},
      {"text before the first header", "note: A-C\n>a\nACG\n", 1, 3, false},
      {"marker anywhere in the line", "seq >x\nACGT\n", 1, 4, false},
      {"windows line breaks", ">a\r\nACGT\r\nAC\r\n", 1, 6, false},
      {"characters, not bytes", ">a\n\xc3\xa9\xc3\xa9\n", 1, 2, false},
      {"empty file", "", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FastaReader r = read(c.text);
    EXPECT_EQ(r.sequences(), c.sequences);
    EXPECT_EQ(r.longest(), c.longest);
    EXPECT_EQ(r.aligned(), c.aligned);
  }
}

TEST(FastaReader, GrowsPastTheOldLimits) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += ">s\nAC\n";
  text += ">long\n" + std::string(40000, 'G') + "\n";
  const FastaReader r = read(text);
  EXPECT_EQ(r.sequences(), 301);
  EXPECT_EQ(r.longest(), 40000);
  // Index 299 is the three-hundredth two-letter record, just before the long one.
  EXPECT_EQ(r.lengths()[299], 2);
}

}  // namespace
}  // namespace zelkor
