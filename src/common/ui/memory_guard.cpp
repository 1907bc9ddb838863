/*
 * Turns each kind of memory shortage into a fixed text and tells it without letting an exception
 * out. It uses the given dialogs, or the dialogs of the tool window enclosing an object, or
 * standard error as the last resort.
 */
#include "common/ui/memory_guard.h"

#include <cstdio>

#include "common/ui/tool_window.h"

namespace zelkor::ui {

QString memory_shortage(MemoryUse use) {
  switch (use) {
    case MemoryUse::Run: return QStringLiteral("There is not enough memory for this run.");
    case MemoryUse::Drawing: return QStringLiteral("There is not enough memory to draw this run.");
    case MemoryUse::Action: return QStringLiteral("There is not enough memory to do this.");
    case MemoryUse::Window: return QStringLiteral("There is not enough memory to open this window.");
    case MemoryUse::Picture: return QStringLiteral("There is not enough memory to show this picture.");
    // File, and any value outside the switch, falls through to the save text.
    case MemoryUse::File: break;
  }
  return QStringLiteral("There is not enough memory to save this file.");
}

void tell_memory_shortage(Dialogs& dialogs, MemoryUse use) noexcept {
  try {
    dialogs.message(memory_shortage(use), MessageIcon::Warning);
  } catch (const std::bad_alloc&) {
    // When even the message box throws bad_alloc, a plain fputs to standard error tells the
    // shortage.
    std::fputs("There is not enough memory to show a message.\n", stderr);
  }
}

void tell_memory_shortage(const QObject* where, MemoryUse use) noexcept {
  // Walks up the parent chain to the first ToolWindow and tells the shortage in its context's
  // dialogs.
  for (const QObject* o = where; o; o = o->parent())
    if (auto* window = qobject_cast<const ToolWindow*>(o))
      return tell_memory_shortage(window->context().dialogs(), use);
  // A null `where`, or one with no ToolWindow among its ancestors, ends here.
  std::fputs("There is not enough memory to do this.\n", stderr);
}

}  // namespace zelkor::ui
