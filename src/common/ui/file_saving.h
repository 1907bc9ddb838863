#pragma once
// The save buttons' shared steps: the run-flag check, the save-as prompt, and files
// written whole or not at all (a failed save keeps the old file).
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "common/print_zone.h"
#include "common/ui/dialogs.h"

namespace zelkor::ui {

class PictureWidget;

inline const QString text_file_filter = QStringLiteral("Text Files(*.txt)|*.txt");
inline const QString picture_file_filter = QStringLiteral("Pictures(*.bmp)|*.bmp");

// What a window says when there is nothing to save.
struct NoRunNotice {
  QString text = QStringLiteral("No data to save");
  MessageIcon icon = MessageIcon::Warning;
};

// Asks for a text file name after checking the run flag. Returns the chosen path
// (the chosen folder becomes the current folder), or empty when there is nothing to
// do: no run (the notice was shown) or no name.
QString ask_text_file(Dialogs& dialogs, bool ever_run, const NoRunNotice& notice = {});

// A file written through a temporary and renamed into place on commit.
class TextFileWriter {
 public:
  explicit TextFileWriter(const QString& path);
  bool is_open() const { return open_; }
  void write(std::string_view bytes);
  // Renames into place; a failure is reported in a message box. True on success.
  bool commit(Dialogs& dialogs);

 private:
  QSaveFile file_;
  bool open_ = false;
};

// Writes a whole file, reporting a failure in a message box; true on success.
bool write_text_file(Dialogs& dialogs, const QString& path, std::string_view bytes);

// The usual "Save file": run-flag check, prompt, lines written by `fill`.
void save_file_dialog(Dialogs& dialogs, bool ever_run, const NoRunNotice& notice,
                      const std::function<void(PrintZoneLayout&)>& fill);

// "Save picture": the picture's image as BMP under the name the prompt gives. A hidden
// picture gets the usual notice and no prompt. `prompt` may give a title and start
// folder; filter and extension are fixed.
void save_picture_dialog(Dialogs& dialogs, const PictureWidget& picture, FilePrompt prompt = {});

// The system's decimal separator for files and labels (the first character).
char decimal_point();

}  // namespace zelkor::ui
