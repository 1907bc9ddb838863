#pragma once
// What the benchmarks of windows share: the workbench's memory setting, one offscreen
// application object for the whole program, and a dialog service that answers nothing.
#include <QApplication>
#include <memory>

#include "common/ui/dialogs.h"
#include "shell/malloc_settings.h"

namespace zelkor {

// Set before main, as the workbench sets it before its first thread.
inline const bool malloc_as_the_workbench = (use_one_malloc_arena_and_fixed_mmap_threshold(), true);

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "zelkor_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *instance;
}

class SilentDialogs : public ui::Dialogs {
 public:
  void message(const QString&, ui::MessageIcon, const QString&) override {}
  QString input(const QString&, const QString&, const QString&) override { return {}; }
  QString save_file(const ui::FilePrompt&) override { return {}; }
  QString open_file(const ui::FilePrompt&) override { return {}; }
};

}  // namespace zelkor
