#include "common/ui/tool_registry.h"
#include "forces/ui/drift_window.h"

namespace zelkor::ui {

void register_forces_tools(ToolRegistry& registry) {
  registry.add("frm_drift", [](AppContext& c) { return new DriftWindow(c); });
}

}  // namespace zelkor::ui
