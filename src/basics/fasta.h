#pragma once
// Reading a FASTA sequence file: the number of sequences, the length of the longest
// and whether the file looks aligned. Counts start afresh for every file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// The lines of a text, without their breaks (CR LF, LF or CR); a break at the very
// end does not start another line.
std::vector<std::string_view> text_lines(std::string_view text);

class FastaReader {
 public:
  // One line of the file, UTF-8, without its line break.
  void add_line(std::string_view line);

  int sequences() const { return static_cast<int>(lengths_.size()); }
  // Characters of the sequence lines of each sequence, header lines not counted.
  const std::vector<std::int64_t>& lengths() const { return lengths_; }
  std::int64_t longest() const;
  bool aligned() const { return aligned_; }

 private:
  std::vector<std::int64_t> lengths_;
  bool aligned_ = false;
};

}  // namespace zelkor
