#pragma once
// Every message box, input box and file prompt of the workbench goes through this
// service, so tests can answer them without a modal loop.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/ui/window_room.h"

class QFileDialog;
class QWidget;

namespace zelkor::ui {

enum class MessageIcon { None, Information, Warning, Critical };
enum class MemoryUse;

inline const QString app_title = QStringLiteral("Zelkor");

struct FilePrompt {
  QString filter;          // in the workbench's form: "Text Files(*.txt)|*.txt"
  QString default_suffix;  // added to a name typed without extension
  QString title;           // empty: the system's default title
  QString start_dir;       // empty: the current folder
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal box with one OK button; an empty title means the application title.
  virtual void message(const QString& text, MessageIcon icon = MessageIcon::None,
                       const QString& title = {}) = 0;
  // The input box: the typed text, or an empty text when cancelled.
  virtual QString input(const QString& prompt, const QString& title = {},
                        const QString& default_text = {}) = 0;
  // Save-as with an overwrite prompt: the chosen path, or empty when cancelled.
  virtual QString save_file(const FilePrompt& prompt) = 0;
  virtual QString open_file(const FilePrompt& prompt) = 0;
};

// The real dialogs, parented to the main window. With a window room, each is shown
// only with the address space it takes: an input box or file dialog without it says
// memory is short instead, a message box without even that writes to standard error.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }
  void set_room(WindowRoom* room) { room_ = room; }

  void message(const QString& text, MessageIcon icon, const QString& title) override;
  QString input(const QString& prompt, const QString& title, const QString& default_text) override;
  QString save_file(const FilePrompt& prompt) override;
  QString open_file(const FilePrompt& prompt) override;

 private:
  // The room a dialog takes, lent while it shows; none when there is not that room,
  // after saying what `use` cannot have. Without a window room a dialog shows as it is.
  std::optional<WindowRoom::Lease> room_for(WindowNeed need, MemoryUse use);
  QString file_prompt(const FilePrompt& prompt, bool for_saving);

  QWidget* parent_;
  WindowRoom* room_ = nullptr;
};

// "Text Files(*.txt)|*.txt|All(*.*)|*.*" -> the Qt filter list: each description
// with the patterns of its bar-separated part ("*.fas;*.fa" -> "*.fas *.fa").
QStringList qt_name_filters(const QString& filter);

// The real file dialog as the service shows it: not native, the prompt's filters
// (their descriptions shown, their patterns filtering), suffix and start folder.
void set_up_file_dialog(QFileDialog& dialog, const FilePrompt& prompt, bool for_saving);

}  // namespace zelkor::ui
