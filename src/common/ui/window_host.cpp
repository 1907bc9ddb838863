/*
 * Finds a widget's frame by casting its top-level window to WindowHost. It gives nullptr for a
 * null widget or a non-host window.
 */
#include "common/ui/window_host.h"

#include <QWidget>

namespace zelkor::ui {

WindowHost* host_of(QWidget* widget) { return widget ? dynamic_cast<WindowHost*>(widget->window()) : nullptr; }

}  // namespace zelkor::ui
