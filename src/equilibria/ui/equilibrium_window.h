#pragma once
// The equilibrium windows of the portraits: one per index, created and shown at the
// first drawing into it, kept until the user closes it.
#include <QPointer>
#include <functional>
#include <map>

#include "common/picture.h"
#include "common/ui/tool_window.h"
#include "equilibria/portraits.h"

namespace zelkor::ui {

class PictureWidget;

class EquilibriumWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit EquilibriumWindow(AppContext& ctx);
  PictureWidget* picture() const { return pct_triangle_; }

 private:
  PictureWidget* pct_triangle_;
};

// Module state of the portrait windows: any number of them, by index.
struct EquilibriumWindows {
  std::map<int, QPointer<EquilibriumWindow>> windows;
};

// The window of that index, created and shown as a child of the frame of `from`
// when it does not exist (never created, or closed), else brought to the front, so
// that what is drawn into it shows.
EquilibriumWindow& equilibrium_window(AppContext& ctx, QWidget* from, int index);

// The "Equilibrium points" sequence: link the points, run the portrait driver into
// the window of the current equi_count, unlink, and draw the triangle over it.
void draw_equilibrium_points(AppContext& ctx, QWidget* from, const std::function<void(Picture&)>& driver);

// The same sequence around a portrait driver (equilibria::driver_for); a null driver
// draws the triangle only.
void draw_portrait(AppContext& ctx, QWidget* from, equilibria::Driver driver);

// Gives the assortative windows their "Equilibrium points" and run count; the
// workbench calls it once at start-up.
void register_portrait_actions(AppContext& ctx);

}  // namespace zelkor::ui
