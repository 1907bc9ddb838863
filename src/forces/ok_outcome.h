#pragma once
// What an Ok of the mutation and gene-flow windows tells its window: the messages in
// the order they appear, the boxes to empty (the focus goes to the last), and whether
// a run was made.
#include <string>
#include <vector>

namespace zelkor::forces {

enum class MessageKind {
  notice,   // a plain box with the application title
  refusal,  // an information box titled with the window's model
};

struct OkMessage {
  MessageKind kind;
  std::string text;
  friend bool operator==(const OkMessage&, const OkMessage&) = default;
};

template <class Box>
struct OkOutcome {
  bool ran = false;
  std::vector<OkMessage> messages;
  std::vector<Box> emptied;
};

inline constexpr const char* generations_incorrect = "Number of generations incorrect";

// The generation counts both windows accept: they must fit the 16-bit count of the
// previous run. A count is rounded to the nearest whole number (a half to the even one).
inline constexpr int max_generations = 32767;

}  // namespace zelkor::forces
