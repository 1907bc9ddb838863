#pragma once
// Adds the forces tool windows to the registry, each under its window name.
#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_forces_tools(ToolRegistry& registry);

}  // namespace zelkor::ui
