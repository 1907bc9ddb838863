/*
 * Defines the register function the ground-floor file declares, with an empty body.
 */
namespace zelkor::ui {

class ToolRegistry;

void register_forces_tools(ToolRegistry& registry) {}

}  // namespace zelkor::ui
