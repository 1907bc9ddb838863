/*
 * Builds the workbench's tool registry by handing one registry to each subsystem's register
 * function in turn.
 */
#include "shell/ui/tools.h"

#include "assortative/ui/tools.h"
#include "basics/ui/tools.h"
#include "forces/ui/tools.h"

namespace zelkor::ui {

ToolRegistry all_tools() {
  ToolRegistry registry;
  register_basics_tools(registry);
  register_assortative_tools(registry);
  register_forces_tools(registry);
  return registry;
}

}  // namespace zelkor::ui
