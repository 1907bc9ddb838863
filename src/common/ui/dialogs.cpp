#include "common/ui/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zelkor::ui {

namespace {
QMessageBox::Icon qt_icon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QString run_file_dialog(QWidget* parent, const FilePrompt& prompt, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, prompt.title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(qt_name_filters(prompt.filter));
  dialog.setDefaultSuffix(prompt.default_suffix);
  const QString start = prompt.start_dir.isEmpty() || !QDir(prompt.start_dir).exists()
                            ? QDir::currentPath()
                            : prompt.start_dir;
  dialog.setDirectory(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}
}  // namespace

QStringList qt_name_filters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    if (!name.contains(QLatin1Char('('))) name += QStringLiteral(" (%1)").arg(parts[i + 1]);
    out << name;
  }
  return out;
}

void QtDialogs::message(const QString& text, MessageIcon icon, const QString& title) {
  QMessageBox box(qt_icon(icon), title.isEmpty() ? app_title : title, text, QMessageBox::Ok, parent_);
  box.exec();
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& default_text) {
  bool ok = false;
  QString text = QInputDialog::getText(parent_, title.isEmpty() ? app_title : title, prompt,
                                       QLineEdit::Normal, default_text, &ok);
  return ok ? text : QString();
}

QString QtDialogs::save_file(const FilePrompt& prompt) {
  return run_file_dialog(parent_, prompt, QFileDialog::AcceptSave);
}

QString QtDialogs::open_file(const FilePrompt& prompt) {
  return run_file_dialog(parent_, prompt, QFileDialog::AcceptOpen);
}

}  // namespace zelkor::ui
