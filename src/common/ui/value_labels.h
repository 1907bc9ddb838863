#pragma once
// The labels several tool windows share: coloured headings and the caption/value
// rows of their results frames.
#include <QLabel>

#include "common/picture.h"
#include "common/ui/controls.h"

namespace zelkor::ui {

// A fixed label in the given colour.
QLabel* colored_label(QWidget* parent, const QString& caption, const Twips& at, Rgb color);

// A fixed caption at `left` and the sunken, initially empty value label `name` beside it.
QLabel* value_row(QWidget* frame, const QString& caption, const char* name, int left, int top,
                  int height = 255);

// An input box `name` with its caption to the left and its tooltip.
QLineEdit* labelled_box(QWidget* frame, const QString& caption, const char* name, const QString& tooltip,
                        int top);

// Gives a picture the background colour of title-bar text (white in the standard scheme).
void use_title_text_background(PictureWidget* picture);

}  // namespace zelkor::ui
