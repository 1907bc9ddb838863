#pragma once
// A dialog service for tests: records every message in order and answers prompts
// from queues, so no test ever waits on a modal loop.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "common/ui/dialogs.h"

namespace zelkor::test {

class ScriptedDialogs : public ui::Dialogs {
 public:
  struct Message {
    QString text;
    ui::MessageIcon icon;
    QString title;
  };

  void message(const QString& text, ui::MessageIcon icon, const QString& title) override {
    messages.push_back({text, icon, title.isEmpty() ? ui::app_title : title});
  }
  QString input(const QString& prompt, const QString& title, const QString& default_text) override;
  // Answers with the next queued path; a queued name without extension gets the
  // prompt's default suffix, as the real dialog adds it.
  QString save_file(const ui::FilePrompt& prompt) override;
  QString open_file(const ui::FilePrompt& prompt) override;

  QStringList texts() const;
  void forget() { messages.clear(); prompts.clear(); inputs_asked.clear(); }

  std::vector<Message> messages;
  std::vector<ui::FilePrompt> prompts;  // every file prompt shown
  QStringList inputs_asked;             // every input box prompt shown
  std::deque<QString> file_answers;     // empty queue: cancelled
  std::deque<QString> input_answers;    // empty queue: cancelled
};

}  // namespace zelkor::test
