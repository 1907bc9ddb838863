#pragma once
// Numbers in and out of controls: boxes are read with "." as the decimal point and
// with the system's separator too, shown texts use the system's separator. Every
// window goes through here.
#include <QString>

class QLineEdit;
class QLabel;

namespace zelkor::ui {

// The leading number of a box's text (0 when there is none): "0.3" everywhere, and
// "0,3" where the system writes 0,3.
double read_number(const QLineEdit* box);
float read_single(const QLineEdit* box);
double read_number(const QString& text);

// Plain decimal text (15 / 7 significant digits) with the system's separator.
QString plain(double value);
QString plain(float value);
// Pattern formatting ("0.0000", "#0.####", ...) with the system's separator.
QString formatted(double value, const char* pattern);
QString formatted(float value, const char* pattern);

// What Qt asks for while it paints (a grid's cells), made without a string of our own:
// `value` with the fixed pattern of `places` decimals ("0.0000" for 4), as formatted()
// writes it, and a whole number's plain text.
QString fixed_text(double value, int places);
QString whole_text(long long value);

}  // namespace zelkor::ui
