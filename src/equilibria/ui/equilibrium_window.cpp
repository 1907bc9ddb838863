/*
 * Builds the window that shows the equilibrium triangle with its colour legend, and connects the
 * assortative module's portrait actions to drawing in it. register_portrait_actions sets the run
 * counter and the draw action. The draw action goes through draw_portrait, which wraps the driver
 * in a Portrait and hands it to draw_equilibrium_points. That function picks the window for the
 * current equi_count, runs the driver with link_points set, and then draws the triangle. Each
 * increment of equi_count sends later drawings to a different entry of the window map.
 */
#include "equilibria/ui/equilibrium_window.h"

#include "assortative/assortative.h"
#include "common/ui/child_windows.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "assortative/ui/portrait_actions.h"
#include "common/genotype.h"
#include "common/ui/controls.h"
#include "equilibria/assort_equilibrium.h"

namespace zelkor::ui {

EquilibriumWindow::EquilibriumWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_assortEqui", QStringLiteral("Assortative Matings - Equilibrium Points"), 6495, 7350,
                       false}) {
  // The picture runs down to 240 + 5895 = 6135, so the legend rows that start at 6240 sit just
  // below it.
  pct_triangle_ = make_picture(this, "pct_triangle", {240, 240, 6015, 5895}, triangle_scale);
  pct_triangle_->setCursor(Qt::CrossCursor);
  QFont legend_font(QStringLiteral("Arial"));
  legend_font.setPointSizeF(9);
  make_label(this, "lbl_legend", QStringLiteral("Legend:"), {240, 6240, 900, 300})->setFont(legend_font);
  struct Entry {
    int top;
    QColor color;
    const char* text;
  };
  // The rows are 360 apart. Each has a filled circle at left 1200 and its text at left 1560.
  const Entry entries[] = {{6240, QColor(0, 0, 255), "Stable equilibrium point"},
                           {6600, QColor(0, 255, 0), "Unstable equilibrium point"},
                           {6960, QColor(255, 0, 0), "Initial population point"}};
  for (const Entry& e : entries) {
    auto* circle = new LegendCircle(this, true, e.color);
    place(circle, {1200, e.top, 255, 255});
    make_label(this, "", QString::fromLatin1(e.text), {1560, e.top, 3000, 300})->setFont(legend_font);
  }
}

EquilibriumWindow& equilibrium_window(AppContext& ctx, QWidget* from, int index) {
  // operator[] adds a null QPointer for an index not seen before, so a new index gets a new
  // window.
  return child_window_in(ctx.module<EquilibriumWindows>().windows[index], ctx, from);
}

void draw_equilibrium_points(AppContext& ctx, QWidget* from, const std::function<void(Picture&)>& driver) {
  auto& state = ctx.module<assortative::Assortative>();
  EquilibriumWindow& window = equilibrium_window(ctx, from, ctx.module<equilibria::AssortEquilibrium>().equi_count);
  // link_points is set only while the driver runs, so the triangle drawn afterwards sees it
  // cleared.
  state.link_points = true;
  if (driver) driver(*window.picture());
  state.link_points = false;
  draw_triangle(*window.picture());
}

void draw_portrait(AppContext& ctx, QWidget* from, equilibria::Driver driver) {
  auto& equi = ctx.module<equilibria::AssortEquilibrium>();
  auto& assort = ctx.module<assortative::Assortative>();
  draw_equilibrium_points(ctx, from, [&](Picture& picture) {
    equilibria::Portrait portrait{equi, assort, picture};
    if (driver) driver(portrait);
  });
}

void register_portrait_actions(AppContext& ctx) {
  auto& actions = ctx.module<PortraitActions>();
  // After this increment, the next draw goes to the window of the new index.
  actions.count_run = [&ctx] { ++ctx.module<equilibria::AssortEquilibrium>().equi_count; };
  // The lambdas keep a reference to ctx, so ctx must outlive the actions.
  actions.draw = [&ctx](QWidget* from, int group, assortative::MatingModel model) {
    draw_portrait(ctx, from, equilibria::driver_for(group, model));
  };
}

}  // namespace zelkor::ui
