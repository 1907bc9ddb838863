#pragma once
// What stops the workbench from starting, and how the start says so.
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace zelkor::ui {

inline const QString start_threads_refused =
    QStringLiteral("The system refuses to start a thread: the workbench cannot draw its windows and will close.");
inline const QString start_memory_refused =
    QStringLiteral("There is not enough memory to start the workbench: it will close.");

// Before QApplication: what stops the workbench from starting, room for the threads Qt
// starts of itself or for the address space its start takes; empty when it may start.
QString refusal_to_start();

// What a thread start the system has just refused is told with: the memory message when
// there is no address space for another thread's stack, else the thread message.
QString refused_thread_start();

// While it lives, Qt's messages come to the start's handler first, and the thread
// refusals among them are told whatever the logging rules say; then the handler and the
// logging filter it replaced are put back.
class TakenQtMessages {
 public:
  TakenQtMessages();
  ~TakenQtMessages();
  TakenQtMessages(const TakenQtMessages&) = delete;
  TakenQtMessages& operator=(const TakenQtMessages&) = delete;

 private:
  QtMessageHandler handler_;
  QLoggingCategory::CategoryFilter filter_;
};

// Qt tells each thread start the system refuses through its message handler, before it
// waits for that thread. From its making, before QApplication, until `end()` or its
// end, the start is watched: such a refusal ends the process at once, after saying why
// on standard error. Qt would wait for ever for its D-Bus thread and draws nothing
// without its window-system event reader, so the start could neither go on nor say so
// in a window. Afterwards Qt's messages go where they went before. One at a time.
class StartWatch {
 public:
  StartWatch();
  ~StartWatch() { end(); }
  void end();

 private:
  std::optional<TakenQtMessages> taken_;
};

// While it lives, a thread start refused on the thread that made it is noted here
// instead, watched or not, for a caller that goes on without that thread and says so
// itself.
class NotedThreadRefusal {
 public:
  NotedThreadRefusal();
  ~NotedThreadRefusal();
  // Empty, or what the refusal is told with (refused_thread_start()).
  const QString& told() const { return told_; }

 private:
  TakenQtMessages taken_;
  QString told_;
  QString* outer_;
};

}  // namespace zelkor::ui
