/*
 * Registers the three fixed-group assortative windows under their form names; each factory builds
 * a new window on the given context.
 */
#include "assortative/ui/fixed_window.h"
#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_fixed_assortative_tools(ToolRegistry& registry) {
  registry.add("frm_assortP", [](AppContext& c) { return new PositiveDominanceWindow(c); });
  registry.add("frm_assortN", [](AppContext& c) { return new PositiveNoDominanceWindow(c); });
  registry.add("frm_assortD", [](AppContext& c) { return new DisassortativeWindow(c); });
}

}  // namespace zelkor::ui
