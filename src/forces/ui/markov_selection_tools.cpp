/*
 * Registers the Markov chain and general selection windows under their form names, each built with
 * the given AppContext.
 */
#include "common/ui/tool_registry.h"
#include "forces/ui/markov_window.h"
#include "forces/ui/selection_window.h"

namespace zelkor::ui {

void register_markov_selection_tools(ToolRegistry& registry) {
  registry.add("frm_markov", [](AppContext& c) { return new MarkovWindow(c); });
  registry.add("frm_selection_general", [](AppContext& c) { return new SelectionWindow(c); });
}

}  // namespace zelkor::ui
