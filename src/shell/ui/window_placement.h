#pragma once
// Where a new child window stands in the work area once the area has placed it.
class QMdiArea;
class QMdiSubWindow;

namespace zelkor::ui {

// The area places a window larger than itself partly above or left of its top, and a
// window taller than itself flush against its right edge, where the vertical scroll bar
// that then shows covers the close box. Moves `sub` so that its title bar is in view and,
// when it is no wider than the part of the area in view (beside that bar when it shows),
// its right edge too, wherever it stood. A wider window keeps its left end in view; the
// rest is a scroll away.
void keep_title_bar_in_view(QMdiArea& area, QMdiSubWindow& sub);

}  // namespace zelkor::ui
