/*
 * Answers each prompt by popping the front of its queue, so every prompt uses up one queued
 * answer. An empty queue yields an empty string, which callers read as cancelled. File prompts are
 * recorded before they are answered.
 */
#include "support/scripted_dialogs.h"

#include <QFileInfo>

namespace zelkor::test {

namespace {
QString next(std::deque<QString>& queue) {
  if (queue.empty()) return {};
  QString answer = queue.front();
  queue.pop_front();
  return answer;
}
}  // namespace

QString ScriptedDialogs::input(const QString& prompt, const QString&, const QString&) {
  inputs_asked << prompt;
  return next(input_answers);
}

QString ScriptedDialogs::save_file(const ui::FilePrompt& prompt) {
  prompts.push_back(prompt);
  QString path = next(file_answers);
  // For example, "result" becomes "result.txt" when the default suffix is txt, while "result.csv"
  // stays as it is.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !prompt.default_suffix.isEmpty())
    path += QLatin1Char('.') + prompt.default_suffix;
  return path;
}

QString ScriptedDialogs::open_file(const ui::FilePrompt& prompt) {
  prompts.push_back(prompt);
  return next(file_answers);
}

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const Message& m : messages) out << m.text;
  return out;
}

}  // namespace zelkor::test
