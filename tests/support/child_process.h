#pragma once
// A check run in a child process of the test program, so that a call that hangs or
// aborts fails the test instead of the whole program.
#include <chrono>
#include <functional>
#include <string>

namespace zelkor::test {

// Forks, runs `check` in the child and returns what it returned: empty when all was
// well, else what went wrong. A child that has not ended after `limit`, or ends by a
// signal or without an answer, returns that. Call it while this thread is the only one.
std::string in_child(const std::function<std::string()>& check,
                     std::chrono::seconds limit = std::chrono::seconds(10));

// in_child(check(k)) for k = 0 .. last: the answers that are not empty, each on a line
// of its own after its k.
std::string in_children(long last, const std::function<std::string(long)>& check,
                        std::chrono::seconds limit = std::chrono::seconds(10));

}  // namespace zelkor::test
