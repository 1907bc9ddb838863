/*
 * Splits text into lines and tallies FASTA sequences one line at a time. A line containing '>'
 * anywhere opens a new sequence at length 0, and each later line adds its character count to that
 * sequence. From the first header on, a '-' in any line, header or not, marks the file as aligned.
 */
#include "basics/fasta.h"

#include <algorithm>

namespace zelkor {

std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one break: the LF is skipped so that it does not end an empty line, and "a\r\nb"
    // gives "a" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Only text after the last break adds a line, so "a\n" gives one line and empty text gives none.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void FastaReader::add_line(std::string_view line) {
  if (line.find('>') != std::string_view::npos) {
    lengths_.push_back(0);
  } else if (lengths_.empty()) {
    return;  // text before the first header belongs to no sequence
  } else {
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    lengths_.back() += std::count_if(line.begin(), line.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  }
  if (line.find('-') != std::string_view::npos) aligned_ = true;
}

std::int64_t FastaReader::longest() const {
  // A file with no sequences gives 0.
  return lengths_.empty() ? 0 : *std::max_element(lengths_.begin(), lengths_.end());
}

}  // namespace zelkor
