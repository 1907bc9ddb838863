#pragma once
// Windows that a tool window opens itself (the Frequencies graph, the equilibrium
// windows) become child windows of the frame, with a close box only.
#include <QPointer>
#include <new>

class QWidget;

namespace zelkor::ui {

class ToolWindow;

// Shows `window` as a child of the frame that holds `from`, or on its own when
// `from` is in no frame. The window is deleted when it is closed, or soon when the frame
// has no room to draw it (it said so).
void show_child_window(QWidget* from, ToolWindow* window);

// Brings an open child window (or the window itself) to the front, as it is.
void raise_child_window(QWidget* window);

// Closes the child window that holds `window` (or the window itself).
void close_child_window(QWidget* window);

// Deletes at once a window that could not be made whole, with the child window that
// holds it when the frame had taken it in.
void discard_child_window(QWidget* window);

// The window a tool window keeps in `slot`: made with `context` and shown as a child of
// the frame that holds `from` when there is none (a window the frame could not take in
// is deleted again, and the slot stays empty), else brought to the front.
template <class Window, class Context>
Window& child_window_in(QPointer<Window>& slot, Context& context, QWidget* from) {
  if (slot) {
    raise_child_window(slot);
    return *slot;
  }
  auto* window = new Window(context);
  try {
    show_child_window(from, window);
  } catch (const std::bad_alloc&) {
    discard_child_window(window);
    throw;
  }
  slot = window;
  return *window;
}

}  // namespace zelkor::ui
