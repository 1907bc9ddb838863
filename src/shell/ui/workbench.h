#pragma once
// The application object: owns the shared context and the main window, and runs
// the start-up sequence.
#include <memory>

#include "common/ui/app_context.h"
#include "common/ui/dialogs.h"

namespace zelkor::ui {

class MainWindow;
class SplashWindow;

// Legacy font names of the window layouts, mapped to installed fonts. Call once.
void install_font_substitutes();

class Workbench {
 public:
  // Real dialogs unless a test gives its own.
  explicit Workbench(Dialogs* dialogs = nullptr, const QString& help_path = {});
  ~Workbench();

  // Shows the frame maximised and the splash inside it. False, after saying why on
  // standard error, when the system refused the thread Qt's painter needs: the workbench
  // cannot draw, not even a message box, and its process must end without waiting for
  // that thread (std::quick_exit).
  bool start();

  AppContext& context() { return *ctx_; }
  MainWindow& main_window() { return *main_; }
  SplashWindow* splash() const;

 private:
  std::unique_ptr<QtDialogs> qt_dialogs_;
  std::unique_ptr<AppContext> ctx_;
  std::unique_ptr<MainWindow> main_;
  QString painting_thread_refusal_;
};

}  // namespace zelkor::ui
