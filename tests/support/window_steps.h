#pragma once
// Shared steps of the window tests: a fresh workbench per test, typing into
// named boxes, pressing named buttons, and reading saved files back.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "support/golden.h"
#include "support/gui_test.h"

namespace zelkor::test {

inline void type(QWidget* window, const char* box, const QString& text) {
  type_into(child<QLineEdit>(window, box), text);
}

inline void press(QWidget* window, const char* button) { child<QPushButton>(window, button)->click(); }

// Chooses the frame's menu item of that name; the window it brought to the front.
inline QWidget* open_from_menu(Bench& bench, const QString& item) {
  auto* action = bench.main().findChild<QAction*>(item);
  if (!action) return nullptr;
  action->trigger();
  QMdiSubWindow* sub = bench.main().mdi_area()->activeSubWindow();
  return sub ? sub->widget() : nullptr;
}

inline QString box_text(QWidget* window, const char* box) { return child<QLineEdit>(window, box)->text(); }

inline std::string file_bytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// initTestCase of every window test: C locale, offscreen notes silenced.
inline void quiet_c_locale() {
  silence_offscreen_warnings();
  QLocale::setDefault(QLocale::c());
}

// A workbench with one tool window open and a folder for its saved files.
struct WindowBench {
  explicit WindowBench(const char* window_name) : w(bench.open(window_name)) {}
  Bench bench;
  ui::ToolWindow* w;
  QTemporaryDir dir;

  // Presses the save button with `name` as the answer; the bytes written, if any.
  std::string save(const char* button, const QString& name) {
    bench.dialogs.file_answers.push_back(dir.filePath(name));
    press(w, button);
    return file_bytes(dir.filePath(name + QStringLiteral(".txt")));
  }
};

}  // namespace zelkor::test
