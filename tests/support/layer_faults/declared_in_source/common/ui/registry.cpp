// A ground-floor source file that declares a register function a subsystem above defines,
// and calls up through it.
namespace zelkor::ui {

class ToolRegistry;
void register_forces_tools(ToolRegistry& registry);

void fill(ToolRegistry& registry) { register_forces_tools(registry); }

}  // namespace zelkor::ui
