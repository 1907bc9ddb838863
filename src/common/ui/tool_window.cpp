/*
 * Sets a tool window's object name and caption from its Design and sizes it from twips. A
 * resizable window gets that size as a starting size and any other window gets it as a fixed size.
 */
#include "common/ui/tool_window.h"

#include "common/twips.h"

namespace zelkor::ui {

ToolWindow::ToolWindow(AppContext& ctx, const Design& design, QWidget* parent)
    : QWidget(parent), ctx_(ctx), help_button_(design.help_button), resizable_(design.resizable),
      minimize_button_(design.minimize_button) {
  setObjectName(QString::fromLatin1(design.name));
  setWindowTitle(design.caption);
  const QSize size(twips_to_px(design.width_twips), twips_to_px(design.height_twips));
  if (design.resizable) resize(size);
  else setFixedSize(size);
}

}  // namespace zelkor::ui
