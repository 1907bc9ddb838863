#pragma once
// The application object: owns the shared context and the main window, and runs
// the start-up sequence.
#include <memory>

#include "common/ui/app_context.h"
#include "common/ui/dialogs.h"

namespace zelkor::ui {

class MainWindow;
class SplashWindow;

inline const QString painting_thread_refused =
    QStringLiteral("The system refuses to start a thread: the workbench cannot draw its windows and will close.");
inline const QString start_memory_refused =
    QStringLiteral("There is not enough memory to start the workbench: it will close.");

// Before QApplication: what stops the workbench from starting, room for the threads Qt
// starts of itself or for the address space its start takes; empty when it may start.
QString refusal_to_start();

// Legacy font names of the window layouts, mapped to installed fonts. Call once.
void install_font_substitutes();

class Workbench {
 public:
  // Real dialogs unless a test gives its own.
  explicit Workbench(Dialogs* dialogs = nullptr, const QString& help_path = {});
  ~Workbench();

  // Shows the frame maximised and the splash inside it. False, after saying so, when
  // the system refused the thread Qt's painter needs: the workbench cannot draw, and
  // its process must end without waiting for that thread (std::quick_exit).
  bool start();

  AppContext& context() { return *ctx_; }
  MainWindow& main_window() { return *main_; }
  SplashWindow* splash() const;

 private:
  std::unique_ptr<QtDialogs> qt_dialogs_;
  std::unique_ptr<AppContext> ctx_;
  std::unique_ptr<MainWindow> main_;
  bool painting_thread_runs_ = false;
};

}  // namespace zelkor::ui
