#pragma once
// Base of every tool window: its object name, caption, size in twips, and whether
// its title bar has the What's-This button. The constructor is the window's load.
#include <QWidget>

#include "common/ui/app_context.h"

namespace zelkor::ui {

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  struct Design {
    const char* name;       // frm_...
    QString caption;
    int width_twips;        // client area
    int height_twips;
    bool help_button = true;
    bool resizable = false;
    bool minimize_button = true;  // fixed dialogs have none
  };

  ToolWindow(AppContext& ctx, const Design& design, QWidget* parent = nullptr);

  bool has_help_button() const { return help_button_; }
  bool is_resizable() const { return resizable_; }
  bool has_minimize_button() const { return minimize_button_; }
  AppContext& context() const { return ctx_; }

  // A menu item that writes the modes this window reads has just opened it (or brought
  // it to the front): the window takes on the model those modes name.
  virtual void follow_modes() {}

 protected:
  AppContext& ctx_;

 private:
  bool help_button_;
  bool resizable_;
  bool minimize_button_;
};

}  // namespace zelkor::ui
