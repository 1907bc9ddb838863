/*
 * Defines the header's register function by its qualified name, with an empty body.
 */
#include "common/ui/registry.h"

namespace zelkor {

void ui::register_forces_tools(ui::ToolRegistry& registry) {}

}  // namespace zelkor
