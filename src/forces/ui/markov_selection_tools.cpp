#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_markov_selection_tools(ToolRegistry& registry) { (void)registry; }

}  // namespace zelkor::ui
