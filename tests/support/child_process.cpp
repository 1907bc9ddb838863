/*
 * Runs a check in a forked child under an alarm and brings its answer back through a pipe; the
 * parent reads until the pipe closes, then waits for the child and turns a death by signal into a
 * message. A leading dot marks that an answer was written, so an empty answer is told apart from
 * none at all.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>

namespace zelkor::test {

std::string in_child(const std::function<std::string()>& check, std::chrono::seconds limit) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipe_ends[0]);
    alarm(static_cast<unsigned>(limit.count()));  // its default action ends the child
    std::string answer;
    try {
      answer = check();
    } catch (const std::exception& e) {
      answer = std::string("threw ") + e.what();
    } catch (...) {
      answer = "threw";
    }
    answer.insert(0, 1, '.');  // an answer came, even an empty one
    for (std::size_t at = 0; at < answer.size();) {
      const ssize_t n = write(pipe_ends[1], answer.data() + at, answer.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    _exit(0);  // no exit handlers: they belong to the test program
  }
  close(pipe_ends[1]);
  std::string answer;
  char buffer[256];
  // End of file comes only once the child's write end is closed, that is when it exits; an
  // interrupted read is tried again.
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    // SIGALRM means the alarm set in the child went off before check returned.
    if (WTERMSIG(status) == SIGALRM) return "did not end within " + std::to_string(limit.count()) + " s";
    return "ended by signal " + std::to_string(WTERMSIG(status));
  }
  if (answer.empty()) return "ended without an answer";
  return answer.substr(1);
}

// Each k gets its own child, so one that hangs or crashes does not stop the others.
std::string in_children(long last, const std::function<std::string(long)>& check, std::chrono::seconds limit) {
  std::string failures;
  for (long k = 0; k <= last; ++k)
    if (std::string answer = in_child([&] { return check(k); }, limit); !answer.empty())
      failures += std::to_string(k) + ": " + answer + "\n";
  return failures;
}

}  // namespace zelkor::test
