#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_mutation_flow_tools(ToolRegistry& registry) { (void)registry; }

}  // namespace zelkor::ui
