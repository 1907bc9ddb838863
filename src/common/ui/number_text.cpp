#include "common/ui/number_text.h"

#include <QLineEdit>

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

}  // namespace zelkor::ui
