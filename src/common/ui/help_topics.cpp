/*
 * Loads the numbered topics of the help file into a map. text() looks a topic up by number, and
 * assign() attaches a number and its text to named children of a window.
 */
#include "common/ui/help_topics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include "common/help_file.h"

namespace zelkor::ui {

HelpTopics::HelpTopics(const QString& path) : path_(path) {
  QFile file(path);
  // An unreadable file leaves the map empty, so every topic's text is empty.
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  for (auto& [number, text] : parse_help_file(std::string_view(bytes.constData(), bytes.size())))
    topics_[number] = QString::fromUtf8(text);
}

QString HelpTopics::text(int topic) const {
  auto it = topics_.find(topic);
  return it == topics_.end() ? QString() : it->second;
}

void HelpTopics::assign(QWidget* window, std::initializer_list<std::pair<const char*, int>> topics) const {
  for (const auto& [name, topic] : topics) {
    // findChild searches all descendants by the object name the control makers set.
    QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control) {
      qWarning("help topic %d: %s has no control %s", topic, qPrintable(window->objectName()), name);
      continue;
    }
    control->setProperty(help_topic_property, topic);
    // An unknown topic gives an empty What's This text, while the property still holds the number.
    control->setWhatsThis(text(topic));
  }
}

QString default_help_path() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(help_file_name));
}

}  // namespace zelkor::ui
