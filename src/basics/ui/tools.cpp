/*
 * Registers a factory for each basics tool window under its window name. Each lambda, when called,
 * creates a new window bound to the application context it is given, so the window can be built
 * later from its name alone.
 */
#include "basics/ui/tools.h"

#include "basics/ui/chi_window.h"
#include "basics/ui/linkage_window.h"
#include "basics/ui/magnitude_d_window.h"
#include "basics/ui/panmixia_window.h"
#include "basics/ui/parabola_window.h"
#include "basics/ui/quantification_window.h"
#include "basics/ui/sequence_window.h"
#include "basics/ui/xlinked_window.h"

namespace zelkor::ui {

// Ten names in all; frm_fst builds a window that has no function yet, and frm_mol builds the
// sequence window that starts the aligner.
void register_basics_tools(ToolRegistry& registry) {
  registry.add("frm_panmixia", [](AppContext& c) { return new PanmixiaWindow(c); });
  registry.add("frm_parabola", [](AppContext& c) { return new ParabolaWindow(c); });
  registry.add("frm_xlinked", [](AppContext& c) { return new XlinkedWindow(c); });
  registry.add("frm_quanti2", [](AppContext& c) { return new QuantificationWindow(c); });
  registry.add("frm_chi", [](AppContext& c) { return new ChiWindow(c); });
  registry.add("frm_linkage1", [](AppContext& c) { return new LinkageWindow(c); });
  registry.add("frm_linkhisto", [](AppContext& c) { return new LinkageHistogramWindow(c); });
  registry.add("frm_magD", [](AppContext& c) { return new MagnitudeDWindow(c); });
  registry.add("frm_fst", [](AppContext& c) { return new FStatisticsWindow(c); });
  registry.add("frm_mol", [](AppContext& c) { return new SequenceWindow(c); });
}

}  // namespace zelkor::ui
