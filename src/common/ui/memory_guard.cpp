#include "common/ui/memory_guard.h"

#include <new>

namespace zelkor::ui {

QString memory_shortage(MemoryUse use) {
  return use == MemoryUse::Run ? QStringLiteral("There is not enough memory for this run.")
                               : QStringLiteral("There is not enough memory to save this file.");
}

bool with_memory(Dialogs& dialogs, MemoryUse use, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
  }
  dialogs.message(memory_shortage(use), MessageIcon::Warning);
  return false;
}

}  // namespace zelkor::ui
