#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_fixed_assortative_tools(ToolRegistry& registry) { (void)registry; }

}  // namespace zelkor::ui
