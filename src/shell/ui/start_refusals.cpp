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

// Qt takes a plain function as its message handler, so what it needs lives here: the
// handler it replaced, whether the start is watched, and the refusal noted on a thread.
QtMessageHandler qt_handler = nullptr;
std::atomic<bool> start_watched{false};
thread_local QString* noted_here = nullptr;

bool is_thread_refusal(const QString& text) {
  return text.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (is_thread_refusal(text)) {
    if (noted_here) {
      if (noted_here->isEmpty()) *noted_here = refused_thread_start();
      return;
    }
    if (start_watched) {
      std::fprintf(stderr, "%s\n", qPrintable(refused_thread_start()));
      std::quick_exit(EXIT_FAILURE);
    }
  }
  if (qt_handler) qt_handler(type, context, text);
}

// Ours comes first; every message it does not take goes on to the one it replaced,
// which is put back when the watch or the note ends: the handler it returns.
QtMessageHandler take_qt_messages() {
  const QtMessageHandler before = qInstallMessageHandler(on_qt_message);
  if (before != on_qt_message) qt_handler = before;
  return before;
}

}  // namespace

QString refusal_to_start() { return told(system_start_room(qt_threads, qt_start_space)); }

QString refused_thread_start() { return told(refused_thread_cause(1)); }

StartWatch::StartWatch() : before_(take_qt_messages()) { start_watched = true; }

void StartWatch::end() {
  if (!watching_) return;
  watching_ = false;
  start_watched = false;
  qInstallMessageHandler(before_);
}

NotedThreadRefusal::NotedThreadRefusal() : before_(take_qt_messages()), outer_(noted_here) { noted_here = &told_; }

NotedThreadRefusal::~NotedThreadRefusal() {
  noted_here = outer_;
  qInstallMessageHandler(before_);
}

}  // namespace zelkor::ui
