#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_one_locus_tools(ToolRegistry& registry) { (void)registry; }

}  // namespace zelkor::ui
