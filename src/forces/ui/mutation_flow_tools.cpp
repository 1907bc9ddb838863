/*
 * Registers the mutation window and the gene-flow window under their form names, each built with
 * the given AppContext.
 */
#include "common/ui/tool_registry.h"
#include "forces/ui/flow_window.h"
#include "forces/ui/mutation_window.h"

namespace zelkor::ui {

void register_mutation_flow_tools(ToolRegistry& registry) {
  registry.add("frm_mutation", [](AppContext& c) { return new MutationWindow(c); });
  registry.add("frm_flow", [](AppContext& c) { return new FlowWindow(c); });
}

}  // namespace zelkor::ui
