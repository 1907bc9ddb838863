#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_two_loci_tools(ToolRegistry& registry) { (void)registry; }

}  // namespace zelkor::ui
