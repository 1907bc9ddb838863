/*
 * Splits the help file's text into a map from topic number to topic text, line by line, skipping
 * '#' lines and storing the text gathered so far each time a "[n]" header starts a new topic.
 */
#include "common/help_file.h"

#include <charconv>

namespace zelkor {

namespace {
// Strips '\r' and trailing blanks so CRLF files and "[5]  " still read as headers.
std::string_view trim_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line;
}

void store(std::map<int, std::string>& topics, int topic, std::string text) {
  // Text before the first header, or after a negative header such as "[-3]", is dropped.
  if (topic < 0) return;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::size_t first = text.find_first_not_of('\n');
  // A repeated topic number replaces the earlier text.
  topics[topic] = first == std::string::npos ? std::string() : text.substr(first);
}
}  // namespace

std::map<int, std::string> parse_help_file(std::string_view contents) {
  std::map<int, std::string> topics;
  int topic = -1;
  std::string text;
  while (!contents.empty()) {
    std::size_t nl = contents.find('\n');
    std::string_view line = trim_line_end(contents.substr(0, nl));
    contents.remove_prefix(nl == std::string_view::npos ? contents.size() : nl + 1);
    if (!line.empty() && line.front() == '#') continue;
    int number = 0;
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      auto [ptr, ec] = std::from_chars(line.data() + 1, line.data() + line.size() - 1, number);
      // Only a whole-number inside makes a header: "[5a]" and "[ 5]" stay text.
      if (ec == std::errc() && ptr == line.data() + line.size() - 1) {
        store(topics, topic, std::move(text));
        topic = number;
        text.clear();
        continue;
      }
    }
    text.append(line);
    text += '\n';
  }
  // The last topic has no following header, so it is stored here.
  store(topics, topic, std::move(text));
  return topics;
}

}  // namespace zelkor
