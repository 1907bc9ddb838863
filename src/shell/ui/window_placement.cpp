#include "shell/ui/window_placement.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace zelkor::ui {

namespace {

// Whether the area will show its vertical scroll bar for the children it holds: the rule
// the area itself follows, where a horizontal bar takes its height from the view.
bool shows_vertical_bar(const QMdiArea& area) {
  const QRect children = area.viewport()->childrenRect();
  const QSize room = area.maximumViewportSize();
  auto beyond = [](int near, int far, int extent) { return near < 0 || far >= extent; };
  if (beyond(children.top(), children.bottom(), room.height())) return true;
  const bool horizontal = area.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                          beyond(children.left(), children.right(), room.width());
  return horizontal &&
         beyond(children.top(), children.bottom(), room.height() - area.horizontalScrollBar()->sizeHint().height());
}

// A window as wide as `in_view` or narrower ends within it; a wider one starts at its left.
void fit_width(QMdiSubWindow& sub, int in_view) {
  if (sub.width() > in_view)
    sub.move(0, sub.y());  // the left end in view, the close box a scroll away
  else if (sub.x() + sub.width() > in_view)
    sub.move(in_view - sub.width(), sub.y());
}

}  // namespace

void keep_title_bar_in_view(QMdiArea& area, QMdiSubWindow& sub) {
  sub.move(std::max(sub.x(), 0), std::max(sub.y(), 0));
  // The whole width first: a horizontal bar that only this window's place brought is
  // gone before the vertical bar is judged.
  const int width = area.maximumViewportSize().width();
  fit_width(sub, width);
  if (area.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && shows_vertical_bar(area))
    fit_width(sub, width - area.verticalScrollBar()->sizeHint().width());
}

}  // namespace zelkor::ui
