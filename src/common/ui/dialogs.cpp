/*
 * Gives the Qt side of the dialog service: message, input and file boxes parented to parent_. When
 * a window room is set, each box is shown only while it holds a lease from that room. The lease is
 * held in a local, so the room stays lent until the modal box returns. The file also turns the
 * workbench's bar-separated filter strings into Qt name filters.
 */
#include "common/ui/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "common/ui/memory_guard.h"
#include "common/ui/window_room.h"

namespace zelkor::ui {

namespace {
QMessageBox::Icon qt_icon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  // MessageIcon::None, and any value outside the switch, gives no icon.
  return QMessageBox::NoIcon;
}
}  // namespace

void set_up_file_dialog(QFileDialog& dialog, const FilePrompt& prompt, bool for_saving) {
  // The dialog is Qt's own widget dialog, so the options and filters set below apply as written.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The list shows each filter's description alone; its patterns only filter.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(for_saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(for_saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(qt_name_filters(prompt.filter));
  dialog.setDefaultSuffix(prompt.default_suffix);
  // An empty start folder, or one that no longer exists, falls back to the process's current
  // folder.
  const QString start = prompt.start_dir.isEmpty() || !QDir(prompt.start_dir).exists()
                            ? QDir::currentPath()
                            : prompt.start_dir;
  dialog.setDirectory(start);
}

QStringList qt_name_filters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // Parts are read in description/pattern pairs, and an odd trailing part is dropped. For example,
  // "A|*.a|B" gives three parts, so only i = 0 runs and "B" is ignored. "Text Files(*.txt)|*.txt"
  // gives "Text Files(*.txt) (*.txt)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The patterns after the bar decide, whatever the description says in its own
    // parentheses; Qt takes a filter's patterns from its last parentheses.
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.fas; *.fa" becomes "*.fas" and "*.fa" before the join.
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
  }
  return out;
}

void QtDialogs::message(const QString& text, MessageIcon icon, const QString& title) {
  // Without a room the lease is empty and the box shows anyway; the lease lives until the function
  // returns.
  const WindowRoom::Lease lease = room_ ? room_->lend_for_message() : WindowRoom::Lease();
  // A room that cannot lend even a message's space sends the text to standard error instead of a
  // box.
  if (room_ && !lease) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return;
  }
  QMessageBox box(qt_icon(icon), title.isEmpty() ? app_title : title, text, QMessageBox::Ok, parent_);
  box.exec();
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& default_text) {
  // The lease in `room` stays held while getText runs modally.
  const auto room = room_for(WindowNeed::Box, MemoryUse::Window);
  if (!room) return {};
  bool ok = false;
  QString text = QInputDialog::getText(parent_, title.isEmpty() ? app_title : title, prompt,
                                       QLineEdit::Normal, default_text, &ok);
  // A cancelled box and an empty typed text both return an empty string.
  return ok ? text : QString();
}

std::optional<WindowRoom::Lease> QtDialogs::room_for(WindowNeed need, MemoryUse use) {
  // With no room, an engaged optional holding an empty lease lets the caller show its dialog.
  if (!room_) return WindowRoom::Lease();
  WindowRoom::Lease lease = room_->lend(need);
  if (!lease) {
    // The shortage is told before the caller returns empty, so the user learns why nothing opened.
    tell_memory_shortage(*this, use);
    return std::nullopt;
  }
  return lease;
}

QString QtDialogs::save_file(const FilePrompt& prompt) { return file_prompt(prompt, true); }

QString QtDialogs::open_file(const FilePrompt& prompt) { return file_prompt(prompt, false); }

QString QtDialogs::file_prompt(const FilePrompt& prompt, bool for_saving) {
  // A save prompt that lacks room is reported as a file shortage, and an open prompt as a window
  // shortage.
  const auto room = room_for(WindowNeed::FileDialog, for_saving ? MemoryUse::File : MemoryUse::Window);
  if (!room) return {};
  QFileDialog dialog(parent_, prompt.title);
  set_up_file_dialog(dialog, prompt, for_saving);
  // A rejected dialog, or one accepted with nothing selected, yields an empty path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace zelkor::ui
