#pragma once
// Shared steps of the two-locus window tests: a fresh workbench per test, typing into
// named boxes, pressing named buttons, and reading saved files back.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "golden.h"
#include "support/gui_test.h"

namespace zelkor::test {

inline void type(QWidget* window, const char* box, const QString& text) {
  type_into(child<QLineEdit>(window, box), text);
}

inline void press(QWidget* window, const char* button) { child<QPushButton>(window, button)->click(); }

inline QString box_text(QWidget* window, const char* box) { return child<QLineEdit>(window, box)->text(); }

inline std::string file_bytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

}  // namespace zelkor::test
