#pragma once
// The application object's shared state: the dialog service, the room the windows draw
// in, the random source, the help topics, the modes the menus write, and each model's
// module state. Windows get it by reference; nothing here is global.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "common/uniform_source.h"
#include "common/ui/dialogs.h"
#include "common/ui/help_topics.h"
#include "common/ui/window_room.h"

namespace zelkor::ui {

// Modes written by the menu items; they hold until a menu item writes them again.
struct MenuModes {
  bool sterile_mode = false;     // the matrix window runs the sterile model
  bool drift_sel_mode = false;   // the drift run applies selection
  bool drift_hard_mode = false;  // ... and that selection is hard selection
  bool drift_mut_mode = false;   // the drift run applies mutation
  bool freq_dependent = false;   // the selection window runs the frequency-dependent model
};

class AppContext {
 public:
  AppContext(Dialogs& dialogs, HelpTopics help) : dialogs_(&dialogs), help_(std::move(help)) {}
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  Dialogs& dialogs() const { return *dialogs_; }
  void set_dialogs(Dialogs& dialogs) { dialogs_ = &dialogs; }
  // Held from the start, before any window is made.
  WindowRoom& window_room() { return window_room_; }
  UniformSource& random() { return random_; }
  MenuModes& modes() { return modes_; }
  const HelpTopics& help() const { return help_; }

  // A model's module-level state, created on first use and kept for the whole run.
  template <class State>
  State& module() {
    auto& slot = modules_[std::type_index(typeid(State))];
    if (!slot) slot = std::shared_ptr<void>(new State(), [](void* p) { delete static_cast<State*>(p); });
    return *static_cast<State*>(slot.get());
  }

 private:
  Dialogs* dialogs_;
  WindowRoom window_room_;
  HelpTopics help_;
  UniformSource random_;
  MenuModes modes_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> modules_;
};

}  // namespace zelkor::ui
