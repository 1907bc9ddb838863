/*
 * Builds the shared labels of the tool windows from the make_label, make_caption and make_box
 * helpers, at fixed twip positions. A colour is applied through the widget's palette.
 */
#include "common/ui/value_labels.h"

#include <QPalette>

namespace zelkor::ui {

QLabel* colored_label(QWidget* parent, const QString& caption, const Twips& at, Rgb color) {
  QLabel* label = make_label(parent, "", caption, at);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, QColor(color.r, color.g, color.b));
  label->setPalette(pal);
  return label;
}

QLabel* value_row(QWidget* frame, const QString& caption, const char* name, int left, int top, int height) {
  // The caption sits 15 twips above `top`. Its value label starts 900 twips to the right of
  // `left`, just past the caption's 840-twip width.
  make_caption(frame, "", caption, {left, top - 15, 840, height});
  QLabel* value = make_label(frame, name, {}, {left + 900, top - 15, 1215, height});
  set_sunken(value);
  return value;
}

QLineEdit* labelled_box(QWidget* frame, const QString& caption, const char* name, const QString& tooltip,
                        int top) {
  // The caption spans 240 to 975 twips and the box starts at 960.
  make_caption(frame, "", caption, {240, top, 735, 315});
  QLineEdit* box = make_box(frame, name, {960, top, 1215, 315});
  box->setToolTip(tooltip);
  return box;
}

void use_title_text_background(PictureWidget* picture) {
  // Title-bar text is drawn in the highlighted-text colour of the palette.
  const QColor c = picture->palette().color(QPalette::HighlightedText);
  // QColor channels are 0 to 255, so each one fits in a byte.
  picture->set_back_color({static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())});
}

}  // namespace zelkor::ui
