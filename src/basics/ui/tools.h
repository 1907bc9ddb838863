#pragma once
// Adds the basics tool windows to the registry, each under its window name.
#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_basics_tools(ToolRegistry& registry);

}  // namespace zelkor::ui
