/*
 * Registers the four assortative windows with the tool registry under their form names; each
 * factory makes a new window for the given context whenever the registry calls it.
 */
#include "assortative/ui/tools.h"

#include "assortative/ui/fixed_window.h"
#include "assortative/ui/matrix_window.h"

namespace zelkor::ui {

void register_assortative_tools(ToolRegistry& registry) {
  registry.add("frm_assort", [](AppContext& c) { return new MatrixWindow(c); });
  registry.add("frm_assortP", [](AppContext& c) { return new PositiveDominanceWindow(c); });
  registry.add("frm_assortN", [](AppContext& c) { return new PositiveNoDominanceWindow(c); });
  registry.add("frm_assortD", [](AppContext& c) { return new DisassortativeWindow(c); });
}

}  // namespace zelkor::ui
