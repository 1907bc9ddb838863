/*
 * Shows, raises, closes and deletes tool windows, either as sub-windows of the frame that holds a
 * given widget or as top-level windows. The last three functions check whether the window's parent
 * widget is a QMdiSubWindow, and if so they act on that wrapper instead of the window.
 */
#include "common/ui/child_windows.h"

#include <QMdiSubWindow>

#include "common/ui/tool_window.h"
#include "common/ui/window_host.h"

namespace zelkor::ui {

void show_child_window(QWidget* from, ToolWindow* window) {
  WindowHost* frame = host_of(from);
  // Without a frame the window stands on its own and deletes itself when closed.
  if (!frame) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return;
  }
  const Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint;
  QMdiSubWindow* sub = frame->add_child(window, flags);
  // A null result means the frame did not take the window. A sub-window is fixed at its size hint
  // so it cannot be resized.
  if (sub) sub->setFixedSize(sub->sizeHint());
}

void raise_child_window(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    sub->showNormal();
    sub->raise();
  } else {
    window->show();
    window->raise();
  }
}

void close_child_window(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->close();
  else window->close();
}

void discard_child_window(QWidget* window) {
  // Deleting the sub-window also deletes the window, which is its child under Qt ownership.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    delete sub;
  else
    delete window;
}

}  // namespace zelkor::ui
