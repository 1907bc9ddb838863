#pragma once
// Which tool window each window name opens. Each subsystem adds its windows in its
// register function (<subsystem>/ui/tools.h), the shell gathers them (shell/ui/tools.h),
// and the main window opens them by name.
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

}  // namespace zelkor::ui
