/*
 * Registers a factory for each forces tool window under the window name the menus open it by; each
 * factory builds a new window on the context it is given.
 */
#include "forces/ui/tools.h"

#include "forces/ui/drift_window.h"
#include "forces/ui/flow_window.h"
#include "forces/ui/markov_window.h"
#include "forces/ui/mutation_window.h"
#include "forces/ui/selection_window.h"

namespace zelkor::ui {

void register_forces_tools(ToolRegistry& registry) {
  registry.add("frm_drift", [](AppContext& c) { return new DriftWindow(c); });
  registry.add("frm_markov", [](AppContext& c) { return new MarkovWindow(c); });
  // Both the general and the frequency-dependent selection items open this one name; the mode
  // written just before opening picks the model.
  registry.add("frm_selection_general", [](AppContext& c) { return new SelectionWindow(c); });
  registry.add("frm_mutation", [](AppContext& c) { return new MutationWindow(c); });
  registry.add("frm_flow", [](AppContext& c) { return new FlowWindow(c); });
}

}  // namespace zelkor::ui
