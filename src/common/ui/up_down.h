#pragma once
// An up-down control bound to a box: each arrow steps the box's number within bounds;
// the box can still be typed in. With a page step the box's Up and Down keys step too,
// and Page Up and Page Down step by the page.
#include <QWidget>

#include "common/ui/controls.h"

class QLineEdit;

namespace zelkor::ui {

class UpDown : public QWidget {
  Q_OBJECT
 public:
  UpDown(QWidget* parent, const char* name, QLineEdit* buddy, const Twips& at, int step, int low, int high,
         int page = 0);

  void step_up() { step_by(step_); }
  void step_down() { step_by(-step_); }

 private:
  void step_by(int delta);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLineEdit* buddy_;
  int step_, low_, high_, page_;
};

}  // namespace zelkor::ui
