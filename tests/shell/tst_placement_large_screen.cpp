// Where the work area opens a window, on a screen large enough to hold the splash and a
// window beside it: the title bar and its buttons stay in view, clear of the scroll bar.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>

#include "shell/ui/splash.h"
#include "shell/ui/window_placement.h"
#include "support/window_steps.h"

using namespace zelkor;

namespace {
QByteArray placed(const QRect& at, int visible) {
  return QStringLiteral("window at %1,%2 %3 x %4, %5 px of the area's width in view")
      .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(visible)
      .toLatin1();
}
}  // namespace

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::quiet_c_locale(); }

  void title_bar_in_view_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("open_before");  // a window already open, or none
    QTest::addColumn<bool>("splash_gone");
    for (const char* window :
         {"frm_quanti2", "frm_chi", "frm_panmixia", "frm_xlinked", "frm_parabola", "frm_assortP", "frm_assortN",
          "frm_assortD", "frm_assort", "frm_linkage1", "frm_linkhisto", "frm_magD", "frm_drift", "frm_markov",
          "frm_selection_general", "frm_mutation", "frm_flow", "frm_fst", "frm_mol"})
      QTest::newRow(window) << window << QString() << false;
    // The area places a window as if the scroll bar an open window keeps were not there.
    QTest::newRow("frm_chi beside frm_drift") << "frm_chi" << "frm_drift" << false;
    // At 2x a window a little wider than the width beside the bar, placed beside another.
    QTest::newRow("frm_markov beside frm_chi, the splash gone") << "frm_markov" << "frm_chi" << true;
  }
  void title_bar_in_view() {
    QFETCH(QString, window);
    QFETCH(QString, open_before);
    QFETCH(bool, splash_gone);
    test::Bench bench;
    bench.workbench->start();  // the splash up: the area places the window beside it
    QVERIFY(bench.workbench->splash());
    if (splash_gone) {
      QTest::keyClick(bench.workbench->splash(), Qt::Key_Space);
      QTRY_VERIFY(!bench.workbench->splash());
    }
    QMdiArea* area = bench.main().mdi_area();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.main()));
    if (!open_before.isEmpty()) QVERIFY(bench.open(open_before.toLatin1().constData()));
    ui::ToolWindow* opened = bench.open(window.toLatin1().constData());
    QVERIFY(opened);
    auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
    QVERIFY(sub);
    // The bar that a window taller than the area brings, before the width in view is read.
    if (area->viewport()->childrenRect().bottom() >= area->maximumViewportSize().height())
      QTRY_VERIFY(area->verticalScrollBar()->isVisible());

    const QRect at = sub->geometry();
    const int visible = area->viewport()->width();
    const QByteArray where = placed(at, visible);
    QVERIFY2(at.y() >= 0, where);
    if (at.width() <= visible) {
      QVERIFY2(at.x() >= 0 && at.right() < visible, where);
    } else {
      QVERIFY2(at.x() == 0, where);  // the left end in view, the rest a scroll away
    }
  }

  // A window that fits the view but stands past its right edge when it is placed comes
  // into view whole, close box and all, with no vertical bar to ask for it.
  void a_window_past_the_right_edge_comes_into_view_data() {
    QTest::addColumn<double>("past");  // the share of the window's width beyond the right edge
    QTest::newRow("its close box past the edge") << 0.05;
    QTest::newRow("half past the edge") << 0.5;
    QTest::newRow("wholly past the edge") << 1.2;
  }
  void a_window_past_the_right_edge_comes_into_view() {
    QFETCH(double, past);
    test::Bench bench;
    bench.workbench->start();
    QTest::keyClick(bench.workbench->splash(), Qt::Key_Space);
    QTRY_VERIFY(!bench.workbench->splash());
    QMdiArea* area = bench.main().mdi_area();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.main()));
    // Four windows low enough for the area at 2x, cascaded, then a fifth.
    int step = 0;
    for (const char* window : {"frm_selection_general", "frm_chi", "frm_fst", "frm_linkage1"}) {
      ui::ToolWindow* opened = bench.open(window);
      QVERIFY(opened);
      opened->parentWidget()->move(step, step);
      step += 10;
    }
    ui::ToolWindow* fifth = bench.open("frm_linkhisto");
    QVERIFY(fifth);
    auto* sub = qobject_cast<QMdiSubWindow*>(fifth->parentWidget());
    const int visible = area->viewport()->width();
    sub->move(visible - sub->width() + int(sub->width() * past), 0);
    QVERIFY(area->viewport()->childrenRect().bottom() < area->maximumViewportSize().height());  // no vertical bar
    QVERIFY(sub->width() <= visible);

    ui::keep_title_bar_in_view(*area, *sub);
    const QRect at = sub->geometry();
    QVERIFY2(at.x() >= 0 && at.right() < visible, placed(at, visible));
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
  }
};

QTEST_MAIN(PlacementTest)
#include "tst_placement_large_screen.moc"
