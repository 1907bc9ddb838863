#include "assortative/ui/matrix_window.h"
#include "common/ui/tool_registry.h"

namespace zelkor::ui {

void register_assortative_tools(ToolRegistry& registry) {
  registry.add("frm_assort", [](AppContext& c) { return new MatrixWindow(c); });
}

}  // namespace zelkor::ui
