#include "common/ui/file_saving.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "common/ui/memory_guard.h"
#include "common/ui/picture_widget.h"

namespace zelkor::ui {

namespace {
// The folder chosen in a dialog becomes the program's current folder.
QString adopt_folder(const QString& path) {
  if (path.isEmpty()) return {};
  QFileInfo info(path);
  QDir::setCurrent(info.absolutePath());
  return info.absoluteFilePath();
}

void report_failure(Dialogs& dialogs, const QString& path, const QString& reason) {
  dialogs.message(QStringLiteral("The file %1 could not be written: %2").arg(path, reason),
                  MessageIcon::Critical);
}
}  // namespace

char decimal_point() {
  // Files are Latin-1: a separator outside it (the Arabic one) would be written as NUL.
  const QString point = QLocale().decimalPoint();
  const char c = point.size() == 1 ? point.at(0).toLatin1() : '\0';
  return c == '\0' ? '.' : c;
}

QString ask_text_file(Dialogs& dialogs, bool ever_run, const NoRunNotice& notice) {
  if (!ever_run) {
    dialogs.message(notice.text, notice.icon);
    return {};
  }
  return adopt_folder(dialogs.save_file({text_file_filter, QStringLiteral("txt"), {}, {}}));
}

TextFileWriter::TextFileWriter(const QString& path) : file_(path) {
  open_ = file_.open(QIODevice::WriteOnly);
}

void TextFileWriter::write(std::string_view bytes) {
  if (open_ && !bytes.empty()) file_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

bool TextFileWriter::commit(Dialogs& dialogs) {
  if (!open_ || !file_.commit()) {
    report_failure(dialogs, file_.fileName(), file_.errorString());
    file_.cancelWriting();
    return false;
  }
  return true;
}

bool write_text_file(Dialogs& dialogs, const QString& path, std::string_view bytes) {
  TextFileWriter writer(path);
  writer.write(bytes);
  return writer.commit(dialogs);
}

void save_file_dialog(Dialogs& dialogs, bool ever_run, const NoRunNotice& notice,
                      const std::function<void(PrintZoneLayout&)>& fill) {
  const QString path = ask_text_file(dialogs, ever_run, notice);
  if (path.isEmpty()) return;
  PrintZoneLayout out(decimal_point());
  if (with_memory(dialogs, MemoryUse::File, [&] { fill(out); })) write_text_file(dialogs, path, out.bytes());
}

void save_picture_dialog(Dialogs& dialogs, const PictureWidget& picture, FilePrompt prompt) {
  // A hidden picture has nothing to show yet: say so before asking for a name.
  if (!picture.is_visible()) {
    const NoRunNotice notice;
    dialogs.message(notice.text, notice.icon);
    return;
  }
  prompt.filter = picture_file_filter;
  prompt.default_suffix = QStringLiteral("bmp");
  const QString path = adopt_folder(dialogs.save_file(prompt));
  if (path.isEmpty()) return;
  // Write next to the target first so an existing bitmap survives a failed save.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    report_failure(dialogs, path, file.errorString());
    return;
  }
  QImage image = picture.image();
  image.setDevicePixelRatio(1);  // copies the pixels: a null image when they found no memory
  if (image.isNull()) {
    tell_memory_shortage(dialogs, MemoryUse::File);
    return;
  }
  if (!image.save(&file, "BMP") || !file.commit()) report_failure(dialogs, path, file.errorString());
}

}  // namespace zelkor::ui
