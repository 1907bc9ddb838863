/*
 * Builds controls at design positions given in twips. Each maker creates the widget under its
 * parent, gives it an object name and places it at the pixel rectangle from to_pixels, then sets
 * defaults for its type. The object names let later code find the controls by name, as
 * HelpTopics::assign does.
 */
#include "common/ui/controls.h"

#include "common/twips.h"

namespace zelkor::ui {

QRect to_pixels(const Twips& t) {
  // Each of the four values is converted on its own, so a rectangle's right edge is left plus
  // width rounded separately.
  return {twips_to_px(t.left), twips_to_px(t.top), twips_to_px(t.width), twips_to_px(t.height)};
}

void place(QWidget* w, const Twips& t) { w->setGeometry(to_pixels(t)); }

namespace {
// The step every maker shares is naming the widget and placing it; the widget is returned with its
// own type so the maker can go on setting it up.
template <class W>
W* named(W* w, const char* name, const Twips& at) {
  w->setObjectName(QString::fromLatin1(name));
  place(w, at);
  return w;
}
}  // namespace

QLineEdit* make_box(QWidget* parent, const char* name, const Twips& at, const QString& text) {
  return named(new QLineEdit(text, parent), name, at);
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, const Twips& at) {
  auto* b = named(new QPushButton(caption, parent), name, at);
  // A focused push button then does not become the default button that Enter presses in a dialog.
  b->setAutoDefault(false);
  return b;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const Twips& at) {
  auto* l = named(new QLabel(caption, parent), name, at);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

QLabel* make_caption(QWidget* parent, const char* name, const QString& caption, const Twips& at) {
  auto* l = named(new QLabel(caption, parent), name, at);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

QLabel* make_caption_beside(QWidget* parent, const char* name, const QString& caption, const Twips& at,
                            const QWidget* box) {
  QLabel* l = make_caption(parent, name, caption, at);
  // Left and width stay as `at` gave them, while top and height come from the box. Centred
  // vertically, the text then lines up with the box's text.
  l->setGeometry(l->x(), box->y(), l->width(), box->height());
  return l;
}

QCheckBox* make_check(QWidget* parent, const char* name, const QString& caption, const Twips& at) {
  return named(new QCheckBox(caption, parent), name, at);
}

QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption, const Twips& at) {
  return named(new QGroupBox(caption, parent), name, at);
}

QProgressBar* make_progress(QWidget* parent, const char* name, const Twips& at) {
  auto* p = named(new QProgressBar(parent), name, at);
  p->setTextVisible(false);
  return p;
}

PictureWidget* make_picture(QWidget* parent, const char* name, const Twips& at, const UserScale& scale) {
  auto* p = named(new PictureWidget(parent, scale), name, at);
  p->clear();
  return p;
}

void set_sunken(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setWordWrap(false);
  // Only the vertical part of the alignment changes: AlignLeft|AlignTop becomes
  // AlignLeft|AlignVCenter.
  label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  // The label paints its palette background inside the sunken panel.
  label->setAutoFillBackground(true);
}

}  // namespace zelkor::ui
