#include "common/ui/memory_guard.h"

namespace zelkor::ui {

QString memory_shortage(MemoryUse use) {
  switch (use) {
    case MemoryUse::Run: return QStringLiteral("There is not enough memory for this run.");
    case MemoryUse::Drawing: return QStringLiteral("There is not enough memory to draw this run.");
    case MemoryUse::Window: return QStringLiteral("There is not enough memory to open this window.");
    case MemoryUse::File: break;
  }
  return QStringLiteral("There is not enough memory to save this file.");
}

void tell_memory_shortage(Dialogs& dialogs, MemoryUse use) {
  dialogs.message(memory_shortage(use), MessageIcon::Warning);
}

}  // namespace zelkor::ui
