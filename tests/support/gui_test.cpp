/*
 * Gives window tests a filter for log messages, typing that replaces a box's text, and a workbench
 * with scripted dialogs shown across the primary screen's available area.
 */
#include "support/gui_test.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace zelkor::test {

namespace {
// Kept so that messages the filter lets through still reach the handler installed before it.
QtMessageHandler previous_handler = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (msg.contains(QLatin1String("This plugin does not support")) || msg.contains(QLatin1String("XDG_RUNTIME_DIR")))
    return;
  if (previous_handler) previous_handler(type, context, msg);
}
}  // namespace

void silence_offscreen_warnings() { previous_handler = qInstallMessageHandler(filter); }

void type_into(QWidget* box, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(box);
  if (edit) {
    // Clearing first makes the typed keys replace the old text rather than add to it.
    edit->selectAll();
    edit->clear();
  }
  QTest::keyClicks(box, text);
}

Bench::Bench() {
#ifdef ZELKOR_HELP_FILE
  workbench = std::make_unique<ui::Workbench>(&dialogs, QStringLiteral(ZELKOR_HELP_FILE));
#else
  workbench = std::make_unique<ui::Workbench>(&dialogs);
#endif
  // The whole screen, as the workbench's start gives it.
  workbench->main_window().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  workbench->main_window().show();
}

}  // namespace zelkor::test
