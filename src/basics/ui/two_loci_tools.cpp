/*
 * Registers the six two-loci tool windows, from frm_chi to frm_mol, each under its window name
 * with a factory that creates a new window for the context it is given.
 */
#include "basics/ui/chi_window.h"
#include "basics/ui/linkage_window.h"
#include "basics/ui/magnitude_d_window.h"
#include "basics/ui/sequence_window.h"
#include "common/ui/tool_registry.h"

namespace zelkor::ui {

// The same six names and factories are also added by register_basics_tools.
void register_two_loci_tools(ToolRegistry& registry) {
  registry.add("frm_chi", [](AppContext& c) { return new ChiWindow(c); });
  registry.add("frm_linkage1", [](AppContext& c) { return new LinkageWindow(c); });
  registry.add("frm_linkhisto", [](AppContext& c) { return new LinkageHistogramWindow(c); });
  registry.add("frm_magD", [](AppContext& c) { return new MagnitudeDWindow(c); });
  registry.add("frm_fst", [](AppContext& c) { return new FStatisticsWindow(c); });
  registry.add("frm_mol", [](AppContext& c) { return new SequenceWindow(c); });
}

}  // namespace zelkor::ui
