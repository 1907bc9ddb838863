#pragma once
// The one offscreen application object of a benchmark program, made by the first
// benchmark that needs it and ended by the program's main (qt_bench_main.cpp) once the
// benchmarks have run; and a dialog service that answers nothing.
#include <QApplication>
#include <memory>

#include "common/ui/dialogs.h"

namespace zelkor {

// Not a static application object: that would end after main, once Qt's own statics
// made after it are gone, and its end touches them (the pointing device Qt makes when a
// window first shows leaves Qt's list of devices, already destroyed: SIGSEGV).
inline std::unique_ptr<QApplication>& app_instance() {
  static std::unique_ptr<QApplication> instance;
  return instance;
}

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "zelkor_bench";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication>& instance = app_instance();
  if (!instance) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    instance = std::make_unique<QApplication>(argc, argv);
  }
  return *instance;
}

// Ends the application object, if a benchmark made one.
inline void end_app() { app_instance().reset(); }

class SilentDialogs : public ui::Dialogs {
 public:
  void message(const QString&, ui::MessageIcon, const QString&) override {}
  QString input(const QString&, const QString&, const QString&) override { return {}; }
  QString save_file(const ui::FilePrompt&) override { return {}; }
  QString open_file(const ui::FilePrompt&) override { return {}; }
};

}  // namespace zelkor
