#pragma once
// Controls placed at their design positions, given in twips.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>

#include "common/picture.h"
#include "common/ui/picture_widget.h"

namespace zelkor::ui {

// left, top, width, height in twips.
struct Twips {
  int left, top, width, height;
};

QRect to_pixels(const Twips& t);
void place(QWidget* w, const Twips& t);

QLineEdit* make_box(QWidget* parent, const char* name, const Twips& at, const QString& text = {});
QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, const Twips& at);
QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const Twips& at);
// A one-line caption centred on its height: placed at the top and height of the value or
// box beside it, its text stands on their line.
QLabel* make_caption(QWidget* parent, const char* name, const QString& caption, const Twips& at);
// The caption beside a box or a value, made after it: `at` gives its left and width, the
// box its top and height, so the caption stands on the line of the text typed or shown there.
QLabel* make_caption_beside(QWidget* parent, const char* name, const QString& caption, const Twips& at,
                            const QWidget* box);
QCheckBox* make_check(QWidget* parent, const char* name, const QString& caption, const Twips& at);
QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption, const Twips& at);
QProgressBar* make_progress(QWidget* parent, const char* name, const Twips& at);
// A picture with a white background and the given user scale.
PictureWidget* make_picture(QWidget* parent, const char* name, const Twips& at, const UserScale& scale);

// A label with a sunken border, as the result labels of the tool windows have: one line,
// centred on its height (a framed label indents its text from the edges it is aligned to,
// which would push a value aligned to the top below its caption and cut its lower pixels).
void set_sunken(QLabel* label);

}  // namespace zelkor::ui
