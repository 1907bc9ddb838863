// The Markov grids of 141 states as a user reads them on an X screen: wherever the cells
// are scrolled, "State" stays in the corner and the state numbers down the side and
// across the top, each beside the cells it names; the keys keep the current cell among
// the values; the fixed cells are as wide and as high as the value cells.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>
#include <functional>
#include <string_view>

#include "common/twips.h"
#include "support/grid_text.h"
#include "support/window_steps.h"

using namespace zelkor;
using test::child;

namespace {

// Points of a grid in its own coordinates: the corner, the middle of the fixed row above
// the column at viewport x, of the fixed column beside the row at viewport y, of a cell.
QPoint corner_point(const QTableView* g) {
  const QHeaderView* across = g->horizontalHeader();
  return {g->verticalHeader()->geometry().center().x(), across->geometry().center().y()};
}
QPoint across_point(const QTableView* g, int x) {
  return {g->viewport()->mapTo(g, QPoint(x, 0)).x(), g->horizontalHeader()->geometry().center().y()};
}
QPoint down_point(const QTableView* g, int y) {
  return {g->verticalHeader()->geometry().center().x(), g->viewport()->mapTo(g, QPoint(0, y)).y()};
}
QPoint cell_point(const QTableView* g, int x, int y) { return g->viewport()->mapTo(g, QPoint(x, y)); }

// What differs from a grid read as it should be, at its scroll: empty when the corner
// reads "State" and every column and row in view has its state number beside it, and
// the cell where they meet is the cell of those states.
QString misread(const QTableView* g, bool numbers_across) {
  if (test::text_under(g, corner_point(g)) != QLatin1String("State"))
    return QStringLiteral("corner reads \"%1\"").arg(test::text_under(g, corner_point(g)));
  const QRect view = g->viewport()->rect();
  for (int x = view.left() + 2; x < view.right(); x += g->columnWidth(0) / 2) {
    const int column = g->columnAt(x);
    if (column < 0) break;
    const QString above = test::text_under(g, across_point(g, x));
    const QString expected = numbers_across ? QString::number(column) : QString();
    if (above != expected) return QStringLiteral("above column %1 reads \"%2\"").arg(column).arg(above);
    for (int y = view.top() + 2; y < view.bottom(); y += g->rowHeight(0) / 2) {
      const int row = g->rowAt(y);
      if (row < 0) break;
      const QString beside = test::text_under(g, down_point(g, y));
      if (beside != QString::number(row)) return QStringLiteral("beside row %1 reads \"%2\"").arg(row).arg(beside);
      const QString value = test::text_under(g, cell_point(g, x, y));
      if (value != test::shown_at(g, row + 1, column + 1))
        return QStringLiteral("cell of %1, %2 reads \"%3\"").arg(row).arg(column).arg(value);
    }
  }
  return {};
}

void wheel_sideways(QTableView* g, int notches) {
  const QPointF at = g->viewport()->rect().center();
  for (int i = 0; i < notches; ++i) {
    QWheelEvent wheel(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &wheel);
  }
}

void keys(QTableView* g, std::initializer_list<QKeyCombination> presses) {
  for (QKeyCombination k : presses) QTest::keyClick(g, k.key(), k.keyboardModifiers());
}

}  // namespace

class MarkovGridsTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  QWidget* w = nullptr;

  QTableView* grid(const QString& name) { return child<QTableView>(w, name.toLatin1().constData()); }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
    bench = std::make_unique<test::Bench>();
    w = test::open_from_menu(*bench, QStringLiteral("mnu_markov"));
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    test::type(w, "txt_n", QStringLiteral("70"));
    test::press(w, "cmd_ok");
    child<QComboBox>(w, "cmb_freq")->setCurrentIndex(40);
    test::press(w, "cmd_ok2");
    test::press(w, "cmd_start");
    QCOMPARE(child<QComboBox>(w, "cmb_freq")->count(), 141);
  }
  void cleanupTestCase() { bench.reset(); }

  void fixed_cells_stay_beside_the_cells_they_name_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<void(QTableView*)>>("scroll");
    QTest::addColumn<bool>("moves");
    using Scroll = std::function<void(QTableView*)>;
    const std::pair<const char*, Scroll> scrolls[] = {
        {"at the start", [](QTableView*) {}},
        {"two page downs", [](QTableView* g) { keys(g, {Qt::Key_PageDown, Qt::Key_PageDown}); }},
        {"five wheel notches sideways", [](QTableView* g) { wheel_sideways(g, 5); }},
        {"half way", [](QTableView* g) {
           g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum() / 2);
           g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum() / 2);
         }},
        {"at the end", [](QTableView* g) { keys(g, {Qt::ControlModifier | Qt::Key_End}); }},
    };
    for (const char* name : {"grd_matrix", "grd_vector"})
      for (const auto& [how, scroll] : scrolls)
        // The vector's one column of values never scrolls sideways.
        if (name != std::string_view("grd_vector") || how != std::string_view("five wheel notches sideways"))
          QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(how))))
            << QString::fromLatin1(name) << scroll << (how != std::string_view("at the start"));
  }
  void fixed_cells_stay_beside_the_cells_they_name() {
    QFETCH(QString, name);
    QFETCH(std::function<void(QTableView*)>, scroll);
    QTableView* g = grid(name);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 0));
    g->verticalScrollBar()->setValue(0);
    g->horizontalScrollBar()->setValue(0);
    scroll(g);
    QCoreApplication::processEvents();
    QFETCH(bool, moves);
    if (moves) QVERIFY2(g->rowAt(0) > 0 || g->columnAt(0) > 0, "the grid did not scroll");
    const QString wrong = misread(g, name == QLatin1String("grd_matrix"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  // Home, End and their Ctrl forms, the arrows and the pages: the current cell is always
  // a value, and the arrows move it by one.
  void the_keys_keep_the_current_cell_among_the_values() {
    for (const char* name : {"grd_matrix", "grd_vector"}) {
      QTableView* g = grid(QString::fromLatin1(name));
      g->setFocus();
      const QRegularExpression value(QStringLiteral("^[01]\\.\\d{4}$"));
      const QKeyCombination presses[] = {Qt::ControlModifier | Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp,
                                         Qt::ControlModifier | Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
      for (QKeyCombination k : presses) {
        keys(g, {k});
        const QRect at = g->visualRect(g->currentIndex());
        const QString shown = test::text_under(g, cell_point(g, at.center().x(), at.center().y()));
        QVERIFY2(value.match(shown).hasMatch(), qPrintable(QStringLiteral("%1: the current cell reads \"%2\"")
                                                               .arg(QLatin1String(name), shown)));
      }
      keys(g, {Qt::ControlModifier | Qt::Key_Home});
      const QModelIndex first = g->currentIndex();
      keys(g, {Qt::Key_Down});
      QCOMPARE(g->currentIndex().row(), first.row() + 1);
      if (g->model()->columnCount() > 1) {
        keys(g, {Qt::Key_Right});
        QCOMPARE(g->currentIndex().column(), first.column() + 1);
      }
    }
  }

  void fixed_cells_are_as_large_as_the_value_cells() {
    for (const char* name : {"grd_matrix", "grd_vector"}) {
      QTableView* g = grid(QString::fromLatin1(name));
      QCOMPARE(g->verticalHeader()->width(), twips_to_px(900));
      QCOMPARE(g->horizontalHeader()->height(), twips_to_px(240));
      QCOMPARE(g->columnWidth(0), twips_to_px(900));
      QCOMPARE(g->rowHeight(0), twips_to_px(240));
    }
  }
};

QTEST_MAIN(MarkovGridsTest)
#include "tst_markov_grids_on_screen.moc"
