#pragma once
// Shared pieces of the window tests: a workbench with scripted dialogs, the C locale
// pinned, the offscreen plugin's harmless warnings silenced, and widget lookup by name.
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "shell/ui/main_window.h"
#include "shell/ui/workbench.h"
#include "support/scripted_dialogs.h"

namespace zelkor::test {

// Drops the offscreen platform's notes about features it lacks; passes the rest on.
void silence_offscreen_warnings();

// Finds a named child or fails the test.
template <class W>
W* child(QObject* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromLatin1(name));
  if (!w) qFatal("no child named %s", name);
  return w;
}

// Replaces a box's text as a user would type it.
void type_into(QWidget* box, const QString& text);

struct Bench {
  Bench();
  ScriptedDialogs dialogs;
  std::unique_ptr<ui::Workbench> workbench;
  ui::MainWindow& main() { return workbench->main_window(); }
  ui::AppContext& ctx() { return workbench->context(); }
  template <class W = ui::ToolWindow>
  W* open(const char* window_name) {
    return qobject_cast<W*>(main().open_tool(QString::fromLatin1(window_name)));
  }
};

}  // namespace zelkor::test
