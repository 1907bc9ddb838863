#pragma once
// A ground-floor header that declares a register function a subsystem above defines by
// its qualified name.
namespace zelkor::ui {

class ToolRegistry;
void register_forces_tools(ToolRegistry& registry);

}  // namespace zelkor::ui
