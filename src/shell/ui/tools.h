#pragma once
// Every tool window of the workbench. The shell is the one layer that knows every
// subsystem, so a new window is added to its subsystem's register function, and a new
// subsystem's register function here.
#include "common/ui/tool_registry.h"

namespace zelkor::ui {

ToolRegistry all_tools();

}  // namespace zelkor::ui
