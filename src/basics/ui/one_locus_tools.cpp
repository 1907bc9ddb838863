/*
 * Registers the four one-locus tool windows under their form names, each with a factory that
 * builds its window from the given AppContext.
 */
#include "basics/ui/panmixia_window.h"
#include "basics/ui/parabola_window.h"
#include "basics/ui/quantification_window.h"
#include "basics/ui/xlinked_window.h"
#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_one_locus_tools(ToolRegistry& registry) {
  registry.add("frm_panmixia", [](AppContext& c) { return new PanmixiaWindow(c); });
  registry.add("frm_parabola", [](AppContext& c) { return new ParabolaWindow(c); });
  registry.add("frm_xlinked", [](AppContext& c) { return new XlinkedWindow(c); });
  registry.add("frm_quanti2", [](AppContext& c) { return new QuantificationWindow(c); });
}

}  // namespace zelkor::ui
