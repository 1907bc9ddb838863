/*
 * Builds the fixed-size splash panel: a sunken frame, laid out in twips, that holds the product
 * name, version, platform and hint labels. Any character key, or Return, Enter, Escape, Backspace
 * or Tab, dismisses it, and so does a press on the frame itself. Dismissing emits dismissed, then
 * closes the window that holds the panel, or the panel itself when it has no parent.
 */
#include "shell/ui/splash.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include "common/twips.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"

namespace zelkor::ui {

namespace {
// Sets the label in Arial at the given point size, fits it to its text and puts its top-left at
// the given twips. Whatever alignment is passed, the text is also centred vertically.
QLabel* splash_label(QWidget* parent, const char* name, const QString& text, int left, int top,
                     double points, bool bold, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(align | Qt::AlignVCenter);
  label->adjustSize();  // sized to its text
  label->move(twips_to_px(left), twips_to_px(top));
  // A press on a label stays there: QLabel would pass it on to the frame.
  label->setAttribute(Qt::WA_NoMousePropagation);
  return label;
}
}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent), frame_(new QFrame(this)) {
  setObjectName(QStringLiteral("frm_initial"));
  setFixedSize(twips_to_px(7335), twips_to_px(4290));
  // The panel has no editable child, so strong focus is what lets key presses reach keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  frame_->setObjectName(QStringLiteral("Frame1"));
  frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  place(frame_, {127, 97, 7080, 4050});
  // The filter catches presses on the frame, which covers nearly all of the panel.
  frame_->installEventFilter(this);

  QLabel* product = splash_label(frame_, "lblProductName", app_title, 240, 240, 32.25, true, Qt::AlignLeft);
  QPalette grey = product->palette();
  grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
  product->setPalette(grey);
  // With parts 1, 2 and 3 this reads "Version 1.2.3".
  const QString version = QStringLiteral("Version %1.%2.%3").arg(version_major).arg(version_minor).arg(version_revision);
  splash_label(frame_, "lblVersion", version, 4200, 600, 12, true, Qt::AlignRight);
  splash_label(frame_, "lblPlatform", QStringLiteral("for Windows 9*/NT/2000/XP"), 750, 1080, 15.75, true,
               Qt::AlignRight);
  QLabel* hint = splash_label(frame_, "Label1", QStringLiteral("Click here to make it disappear"), 240, 2040, 9,
                              false, Qt::AlignLeft);
  (void)hint;
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
  // Character keys close it; shift, arrows and function keys do not.
  if (!event->text().isEmpty() && event->text().at(0).isPrint()) dismiss();
  else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape ||
           event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Tab)
    dismiss();
  else QWidget::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the press from the frame. Other events, and events for other objects,
  // take the default path.
  if (watched == frame_ && event->type() == QEvent::MouseButtonPress) {
    dismiss();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SplashWindow::dismiss() {
  // Emitted first, so that directly connected receivers run while the window is still open.
  emit dismissed();
  if (parentWidget()) parentWidget()->close();  // the child window that holds it
  else close();
}

}  // namespace zelkor::ui
