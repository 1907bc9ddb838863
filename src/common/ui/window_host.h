#pragma once
// What a tool window may ask of the frame that holds it. The frame implements it;
// tool windows find it through the widget they sit in and never know its class.
#include <Qt>

class QMdiSubWindow;
class QString;
class QWidget;

namespace zelkor::ui {

class ToolWindow;

class WindowHost {
 public:
  // Shows a widget as a child window of the frame. nullptr when there is not the room
  // to draw it: the shortage is told, and the widget deleted once control is back in
  // the event loop.
  virtual QMdiSubWindow* add_child(QWidget* widget, Qt::WindowFlags flags) = 0;
  // Creates the tool window on first use, shows it and brings it to the front;
  // nullptr when no window of that name is built or there is no room to draw it.
  virtual ToolWindow* open_tool(const QString& window_name) = 0;

 protected:
  ~WindowHost() = default;
};

// The frame that holds `widget`, or nullptr when it is in none.
WindowHost* host_of(QWidget* widget);

}  // namespace zelkor::ui
