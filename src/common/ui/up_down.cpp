/*
 * Builds a column of an up and a down arrow button that step the number in a buddy line edit,
 * clamped to [low, high]. When a page step is given, it also filters the buddy's key presses so
 * the arrow and page keys step it. Each step rereads the box's text, so a typed value is where
 * stepping starts.
 */
#include "common/ui/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/numbers.h"
#include "common/ui/memory_guard.h"
#include "common/ui/number_text.h"

namespace zelkor::ui {

UpDown::UpDown(QWidget* parent, const char* name, QLineEdit* buddy, const Twips& at, int step, int low, int high,
               int page)
    : QWidget(parent), buddy_(buddy), step_(step), low_(low), high_(high), page_(page) {
  setObjectName(QString::fromLatin1(name));
  place(this, at);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (bool up : {true, false}) {
    auto* b = new QToolButton(this);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    // Holding an arrow down keeps repeating its step.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);  // the box keeps the tab order
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    guarded_connect(b, &QToolButton::clicked, this, [this, up] { up ? step_up() : step_down(); });
    layout->addWidget(b);
  }
  // Without a page step no filter is installed, so the box keeps its own handling of the Up and
  // Down keys.
  if (page_ > 0) buddy_->installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    int delta = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
        delta = step_;
        break;
      case Qt::Key_Down:
        delta = -step_;
        break;
      case Qt::Key_PageUp:
        delta = page_;
        break;
      case Qt::Key_PageDown:
        delta = -page_;
        break;
      default: break;
    }
    if (delta != 0) {
      guarded(this, MemoryUse::Action, [&] { step_by(delta); });
      // Returning true consumes the key, so the box does not handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::step_by(int delta) {
  // The current value is rounded and clamped before the cast, so the cast is always in int range.
  // For example, with step 1 and bounds 0 to 10, "7.5" rounds to 8 and steps to 9. "12" clamps to
  // 10 and stays 10. Text with no number reads as 0 and is clamped to low.
  const double now = std::clamp(round_half_even(read_number(buddy_)), double(low_), double(high_));
  const int next = std::clamp(static_cast<int>(now) + delta, low_, high_);
  buddy_->setText(QString::number(next));
}

}  // namespace zelkor::ui
