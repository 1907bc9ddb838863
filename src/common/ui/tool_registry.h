#pragma once
// Which tool window each window name opens. Each subsystem adds its windows in its
// own register function; the main window opens them by name.
#include <QString>
#include <functional>
#include <map>

#include "common/ui/tool_window.h"

namespace zelkor::ui {

class ToolRegistry {
 public:
  using Factory = std::function<ToolWindow*(AppContext&)>;

  void add(const QString& window_name, Factory factory) { factories_[window_name] = std::move(factory); }
  // nullptr when no window of that name is built.
  ToolWindow* create(const QString& window_name, AppContext& ctx) const {
    auto it = factories_.find(window_name);
    return it == factories_.end() ? nullptr : it->second(ctx);
  }
  bool has(const QString& window_name) const { return factories_.count(window_name) != 0; }

 private:
  std::map<QString, Factory> factories_;
};

// Defined by the subsystems, each in its own ui folder.
void register_one_locus_tools(ToolRegistry& registry);    // basics/ui/one_locus_tools.cpp
void register_two_loci_tools(ToolRegistry& registry);     // basics/ui/two_loci_tools.cpp
void register_assortative_tools(ToolRegistry& registry);  // assortative/ui/tools.cpp
void register_forces_tools(ToolRegistry& registry);       // forces/ui/tools.cpp
void register_fixed_assortative_tools(ToolRegistry& registry);  // assortative/ui/fixed_tools.cpp
void register_markov_selection_tools(ToolRegistry& registry);   // forces/ui/markov_selection_tools.cpp
void register_mutation_flow_tools(ToolRegistry& registry);      // forces/ui/mutation_flow_tools.cpp

inline ToolRegistry all_tools() {
  ToolRegistry registry;
  register_one_locus_tools(registry);
  register_two_loci_tools(registry);
  register_assortative_tools(registry);
  register_forces_tools(registry);
  register_fixed_assortative_tools(registry);
  register_markov_selection_tools(registry);
  register_mutation_flow_tools(registry);
  return registry;
}

}  // namespace zelkor::ui
