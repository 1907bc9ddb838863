// Tab and Shift+Tab, as real key presses, through every tool window: the focus goes round
// the whole window and back (no grid keeps it), never stops on an up-down's arrows, and
// follows the controls in the order they stand.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "support/window_steps.h"

using namespace zelkor;

namespace {

QString name_of(QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

// The widgets the focus visits from `start`, pressing `key` until it comes back (at most
// `limit` presses).
QList<QWidget*> round_trip(QWidget* start, Qt::Key key, int limit = 80) {
  QList<QWidget*> seen;
  start->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < limit; ++i) {
    QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* now = QApplication::focusWidget();
    if (now == start) return seen;
    seen << now;
  }
  return seen << nullptr;  // never came back
}

}  // namespace

class TabOrderTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { test::quiet_c_locale(); }

  void every_window_data() {
    QTest::addColumn<QString>("menu_item");
    for (const char* item :
         {"quantitwo_mnu", "mnu_chi", "mnu_autosomic", "mnu_xlinked", "mnu_parabola", "mnu_positive",
          "mnu_positiveWO", "mnu_negative", "mnu_assortative_forbidden", "twoloci_mnu", "mnu_magD", "mnu_drift2",
          "mnu_driftmutsel", "mnu_markov", "mnu_general_sel", "mnu_frequency_sel", "mnu_mutation", "mnu_flowb"})
      QTest::newRow(item) << QString::fromLatin1(item);
  }

  // From every stop, Tab and Shift+Tab come round to it again; no arrow button is a stop.
  void every_window() {
    QFETCH(QString, menu_item);
    test::Bench bench;
    QVERIFY(QTest::qWaitForWindowActive(&bench.main()));
    QWidget* w = test::open_from_menu(bench, menu_item);
    QVERIFY(w);
    QWidget* first = w;
    while (first && !(first->focusPolicy() & Qt::TabFocus && first->isVisible() && first->isEnabled()))
      first = first->nextInFocusChain();
    QVERIFY(first);
    const QList<QWidget*> forward = round_trip(first, Qt::Key_Tab);
    QVERIFY2(!forward.contains(nullptr), qPrintable(QStringLiteral("Tab never comes back to ") + name_of(first)));
    for (QWidget* stop : forward) {
      QVERIFY2(!qobject_cast<QToolButton*>(stop), qPrintable(QStringLiteral("an arrow of ") + name_of(stop->parentWidget())));
      QVERIFY2(w->isAncestorOf(stop), qPrintable(name_of(stop) + QStringLiteral(" is outside the window")));
    }
    for (QWidget* stop : forward) {
      const QList<QWidget*> back = round_trip(stop, Qt::Key_Backtab);
      QVERIFY2(!back.contains(nullptr), qPrintable(QStringLiteral("Shift+Tab never leaves ") + name_of(stop)));
      QCOMPARE(back.size(), forward.size());
    }
  }

  // The stops in the order the controls stand, where that was wrong.
  void order_data() {
    QTest::addColumn<QString>("menu_item");
    QTest::addColumn<QStringList>("stops");
    QTest::addColumn<bool>("opens_on_first");
    // The fitness boxes are no stops in this mode; t, at the top, is the first.
    QTest::newRow("frequency dependent: t above P(AA)")
        << "mnu_frequency_sel" << QStringList{"txt_t", "txt_d", "txt_h", "txt_gentorun"} << true;
    QTest::newRow("markov: Tab leaves the probabilities")
        << "mnu_markov" << QStringList{"grd_vector", "grd_matrix"} << false;
    QTest::newRow("assortative: the generations up-down is no stop")
        << "mnu_positive" << QStringList{"txt_d", "txt_h", "txt_gentorun", "chk_points", "cmd_ok"} << true;
  }

  void order() {
    QFETCH(QString, menu_item);
    QFETCH(QStringList, stops);
    QFETCH(bool, opens_on_first);
    test::Bench bench;
    QVERIFY(QTest::qWaitForWindowActive(&bench.main()));
    QWidget* w = test::open_from_menu(bench, menu_item);
    QVERIFY(w);
    if (opens_on_first) QTRY_COMPARE(name_of(QApplication::focusWidget()), stops.front());
    QWidget* first = test::child<QWidget>(w, qPrintable(stops.front()));
    first->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < stops.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(name_of(QApplication::focusWidget()), stops[i]);
    }
    for (qsizetype i = stops.size() - 2; i >= 0; --i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(name_of(QApplication::focusWidget()), stops[i]);
    }
  }
};

QTEST_MAIN(TabOrderTest)
#include "tst_tab_order.moc"
