/*
 * Runs the child side: a workbench with its real dialogs under an RLIMIT_AS cap of current use
 * plus 256 MiB, with address space then taken up. It asks for each kind of window in turn and
 * prints one line per kind, listing what the Answerer saw. The Answerer polls for the active popup
 * or modal window, repaints it on one look, then records and closes it on the next. The parent
 * side splits those lines and compares them with the outcome expected for "room" or "reserve".
 */
#include "support/window_room_session.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <sys/resource.h>

#include <cstdio>
#include <functional>

#include "common/ui/child_windows.h"
#include "common/ui/memory_guard.h"
#include "shell/malloc_settings.h"
#include "shell/ui/main_window.h"
#include "shell/ui/workbench.h"
#include "support/address_space.h"
#include "support/gui_test.h"
#include "support/session_process.h"

namespace zelkor::test {

namespace {

constexpr std::size_t mib = std::size_t{1} << 20;

// Answers each top-level window as it shows: notes it, has it paint, closes it.
class Answerer : public QObject {
 public:
  // A timer is used because QTimer still fires inside a modal window's own event loop, while the
  // call that opened the window is blocked.
  Answerer() {
    connect(&poll_, &QTimer::timeout, this, [this] { look(); });
    poll_.start(5);
  }
  QStringList seen;
  std::function<void()> while_shown;  // once, with the next window up

 private:
  void look() {
    QWidget* window = QApplication::activePopupWidget();
    if (!window) window = QApplication::activeModalWidget();
    if (!window || !window->isVisible()) return;
    // The first sighting only repaints. painted_ is a QPointer, so a window deleted between looks
    // reads as null instead of dangling.
    if (window != painted_) {
      window->repaint();  // into its backing store, as the screen shows it
      painted_ = window;
      return;  // closed at the next look, once its own events have run
    }
    painted_ = nullptr;
    if (auto* box = qobject_cast<QMessageBox*>(window)) seen << box->text();
    else if (qobject_cast<QFileDialog*>(window)) seen << QStringLiteral("file dialog");
    else if (qobject_cast<QInputDialog*>(window)) seen << QStringLiteral("input box");
    else if (qobject_cast<QMenu*>(window)) seen << QStringLiteral("popup");
    else seen << window->metaObject()->className();
    // std::exchange clears while_shown before calling it, so it runs once, with this window still
    // open.
    if (while_shown) std::exchange(while_shown, nullptr)();
    // Rejecting makes a dialog's exec return as cancelled; other windows are simply closed.
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
    else window->close();
  }

  QTimer poll_;
  QPointer<QWidget> painted_;
};

}  // namespace

int window_room_session(int argc, char** argv) {
  use_one_malloc_arena_and_fixed_mmap_threshold();
  QApplication app(argc, argv);
  silence_offscreen_warnings();
  ui::Workbench workbench(nullptr, QStringLiteral(ZELKOR_HELP_FILE));  // the real dialogs
  // Exit codes 2 and 3 both fail the parent's check for exit code 0.
  if (!workbench.start()) return 2;
  ui::MainWindow& main = workbench.main_window();
  ui::AppContext& ctx = workbench.context();
  // Opened before the limit is set, because its save button is used later for the popup.
  QWidget* drift = main.open_tool(QStringLiteral("frm_drift"));
  if (!QTest::qWaitForWindowExposed(&main)) return 2;
  QTest::qWait(50);
  Answerer answerer;

  // The soft and hard limits are the same, so the child cannot raise its cap.
  const rlim_t cap = address_space_in_use() + 256 * mib;
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) return 3;
  take_up_address_space(mib);
  if (qstrcmp(argv[1], "reserve") == 0) {
    // The box below is answered before the first shows call, which clears seen, so it never
    // appears in the printed lines.
    answerer.while_shown = [] { take_up_address_space(mib); };
    ctx.dialogs().message(QStringLiteral("The reserve is taken"));
  }

  // The 50 ms wait lets the 5 ms polls make their two looks per window. The flush lets the parent
  // read the lines even if the child dies afterwards.
  const auto shows = [&](const char* name, const std::function<void()>& action) {
    answerer.seen.clear();
    action();
    QTest::qWait(50);
    std::printf("%s: %s\n", name, qPrintable(answerer.seen.join(QStringLiteral(" / "))));
    std::fflush(stdout);
  };
  shows("message", [&] { ctx.dialogs().message(QStringLiteral("shown")); });
  shows("input", [&] { ctx.dialogs().input(QStringLiteral("Select generation to save:")); });
  shows("save file", [&] { ctx.dialogs().save_file({QStringLiteral("Text Files(*.txt)|*.txt"), {}, {}, {}}); });
  shows("popup", [&] {
    child<QPushButton>(drift, "cmd_savefile")->click();
    QTest::qWait(50);
  });
  shows("tool window", [&] {
    QWidget* markov = main.open_tool(QStringLiteral("frm_markov"));
    // A tool window is neither modal nor a popup, so the Answerer never sees it; it is recorded
    // here instead when it is visible.
    if (markov && markov->isVisible()) answerer.seen << QStringLiteral("tool window");
    if (markov) ui::close_child_window(markov);
  });
  return 0;
}

void check_window_room_session(const QString& taken, const QString& scale) {
  QString said;
  run_session({QString::fromLatin1(window_room_flag), taken}, scale, said);
  // run_session's failures return only from run_session, so this check stops a second report.
  if (QTest::currentTestFailed()) return;
  // With the reserve each window shows; without it each says memory is short, but for
  // the message box, which has a reserve of its own.
  const bool reserve_taken = taken == QLatin1String("reserve");
  const QString window_refused = ui::memory_shortage(ui::MemoryUse::Window);
  const QStringList expected{
      QStringLiteral("message: shown"),
      QStringLiteral("input: ") + (reserve_taken ? window_refused : QStringLiteral("input box")),
      QStringLiteral("save file: ") +
          (reserve_taken ? ui::memory_shortage(ui::MemoryUse::File) : QStringLiteral("file dialog")),
      QStringLiteral("popup: ") + (reserve_taken ? window_refused : QStringLiteral("popup")),
      QStringLiteral("tool window: ") + (reserve_taken ? window_refused : QStringLiteral("tool window"))};
  // SkipEmptyParts drops the empty part after the last newline. The order of lines must match, one
  // per shows call.
  QCOMPARE(said.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

}  // namespace zelkor::test
