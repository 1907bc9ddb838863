#pragma once
// What's-This help: the topics of the application's help file, given to controls
// by topic number.
#include <QString>
#include <initializer_list>
#include <map>
#include <utility>

class QWidget;

namespace zelkor::ui {

// The dynamic property that holds a control's topic number.
inline constexpr const char* help_topic_property = "help_topic";

class HelpTopics {
 public:
  HelpTopics() = default;
  // Reads the help file; a missing file leaves every topic empty.
  explicit HelpTopics(const QString& path);

  const QString& path() const { return path_; }
  QString text(int topic) const;
  // Gives each named child of `window` its topic number (property help_topic) and the
  // topic's text; a name without a control is a warning.
  void assign(QWidget* window, std::initializer_list<std::pair<const char*, int>> topics) const;

 private:
  QString path_;
  std::map<int, QString> topics_;
};

// The help file beside the program.
QString default_help_path();

}  // namespace zelkor::ui
