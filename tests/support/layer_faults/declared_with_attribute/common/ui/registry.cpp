// A ground-floor source file that declares, after an attribute, a register function a
// subsystem above defines.
namespace zelkor::ui {

class ToolRegistry;
[[maybe_unused]] void register_forces_tools(ToolRegistry& registry);

}  // namespace zelkor::ui
