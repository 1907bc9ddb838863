#include "shell/ui/start_refusals.h"

#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "shell/thread_room.h"

namespace zelkor::ui {

namespace {

// The window system's events, D-Bus, and the painter's.
constexpr int qt_threads = 3;
// Besides their stacks, what Qt's start, the frame, a tool window and a file dialog
// (whose thread reads the MIME database) take on a 1280 x 1024 screen, about 35 MB,
// with a margin: Qt ends the program when one of them cannot have its memory.
constexpr std::size_t qt_start_space = std::size_t{40} << 20;

QString told(StartRoom room) {
  switch (room) {
    case StartRoom::NoThreads: return start_threads_refused;
    case StartRoom::NoAddressSpace: return start_memory_refused;
    case StartRoom::Enough: break;
  }
  return {};
}

// Qt takes plain functions as its message handler and its logging filter, so what they
// need lives here: those they replaced, whether the rules want the messages Qt's thread
// refusals come as, whether the start is watched, and the refusal noted on a thread.
QtMessageHandler qt_handler = nullptr;
QLoggingCategory::CategoryFilter qt_filter = nullptr;
std::atomic<bool> refusals_kind_wanted{true};
std::atomic<bool> start_watched{false};
thread_local QString* noted_here = nullptr;

bool is_thread_refusal(const QString& text) {
  return text.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

// Qt tells a refusal as a critical message of the default category, which logging rules
// (QT_LOGGING_RULES) may turn off: it stays on here, and the handler drops the other
// messages of that kind that the rules turn off.
bool is_refusals_kind(QtMsgType type, const char* category) {
  return type == QtCriticalMsg && (!category || qstrcmp(category, "default") == 0);
}

void keep_refusals_told(QLoggingCategory* category) {
  if (qt_filter) qt_filter(category);
  if (!is_refusals_kind(QtCriticalMsg, category->categoryName())) return;
  refusals_kind_wanted = category->isCriticalEnabled();
  category->setEnabled(QtCriticalMsg, true);
}

// One line on standard error without allocating: the start's texts are plain ASCII, and
// this is said when a thread could not be had, memory perhaps neither.
void write_line(const QString& text) noexcept {
  char line[256];
  std::size_t n = 0;
  for (QChar c : text) {
    if (n == sizeof line - 1) break;
    line[n++] = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
  }
  line[n++] = '\n';
  std::fwrite(line, 1, n, stderr);
}

// Qt calls this from its own code, where nothing may throw: the refusal texts are fixed
// strings, shared rather than made.
void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& text) noexcept {
  if (is_thread_refusal(text)) {
    if (noted_here) {
      if (noted_here->isEmpty()) *noted_here = refused_thread_start();
      return;
    }
    if (start_watched) {
      write_line(refused_thread_start());
      std::quick_exit(EXIT_FAILURE);
    }
  }
  if (is_refusals_kind(type, context.category) && !refusals_kind_wanted) return;
  // The handler passed on to makes its own text: a message it has no memory for is lost.
  try {
    if (qt_handler) qt_handler(type, context, text);
  } catch (...) {
  }
}

}  // namespace

// Ours come first; every message the handler does not take goes on to the one it
// replaced.
TakenQtMessages::TakenQtMessages()
    : handler_(qInstallMessageHandler(on_qt_message)), filter_(QLoggingCategory::installFilter(keep_refusals_told)) {
  if (handler_ != on_qt_message) qt_handler = handler_;
  if (filter_ != keep_refusals_told) qt_filter = filter_;
}

TakenQtMessages::~TakenQtMessages() {
  qInstallMessageHandler(handler_);
  if (filter_ != keep_refusals_told) refusals_kind_wanted = true;
  QLoggingCategory::installFilter(filter_);
}

QString refusal_to_start() { return told(system_start_room(qt_threads, qt_start_space)); }

QString refused_thread_start() { return told(refused_thread_cause(1)); }

StartWatch::StartWatch() : taken_(std::in_place) { start_watched = true; }

void StartWatch::end() {
  if (!taken_) return;
  start_watched = false;
  taken_.reset();
}

NotedThreadRefusal::NotedThreadRefusal() : outer_(noted_here) { noted_here = &told_; }

NotedThreadRefusal::~NotedThreadRefusal() { noted_here = outer_; }

}  // namespace zelkor::ui
