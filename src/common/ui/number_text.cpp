/*
 * Converts between numbers and the text of controls and grid cells. Every function hands the
 * helpers from common/numbers the separator that decimal_point() returns and wraps their result in
 * a QString. read_number and read_single take only the leading number of the text.
 */
#include "common/ui/number_text.h"

#include <QLineEdit>
#include <charconv>
#include <string>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/ui/file_saving.h"

namespace zelkor::ui {

double read_number(const QString& text) { return leading_number(text.toStdString(), decimal_point()); }
double read_number(const QLineEdit* box) { return read_number(box->text()); }
float read_single(const QLineEdit* box) { return leading_number_single(box->text().toStdString(), decimal_point()); }

QString plain(double value) { return QString::fromStdString(plain_text(value, decimal_point())); }
QString plain(float value) { return QString::fromStdString(plain_text(value, decimal_point())); }

QString formatted(double value, const char* pattern) {
  return QString::fromStdString(format_number(value, pattern, decimal_point()));
}
QString formatted(float value, const char* pattern) {
  return QString::fromStdString(format_number(value, pattern, decimal_point()));
}

QString fixed_text(double value, int places) {
  char text[fixed_room];
  // write_fixed returns a non-null end when the digits fit in the stack buffer, so the common case
  // builds no heap string. A null return falls back to append_fixed.
  if (const char* end = write_fixed(text, value, places, decimal_point()))
    return QString::fromLatin1(text, static_cast<qsizetype>(end - text));
  std::string out;  // only what the writer cannot write in place
  append_fixed(out, value, places, decimal_point());
  return QString::fromStdString(out);
}

QString whole_text(long long value) {
  // 24 characters hold any long long: at most 19 digits and a sign.
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  return QString::fromLatin1(text, static_cast<qsizetype>(end - text));
}

}  // namespace zelkor::ui
