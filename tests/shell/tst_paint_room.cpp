// Every paint of the frame and its windows runs on the window room given back, whatever
// caused it: an update of a window, the frame hidden and shown again, a box closed over
// a window. Offscreen here; tst_paint_room_on_screen runs it on a virtual X screen.
#include <QMessageBox>
#include <QtTest>

#include "support/gui_test.h"

using namespace zelkor;

namespace {

// Counts the paints of the frame and its windows and those that ran without the room.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* frame, const ui::WindowRoom& room) : frame_(frame), room_(room) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  int paints = 0;
  int without_room = 0;
  void forget() { paints = without_room = 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == frame_) {
      ++paints;
      if (room_.window_reserve() != 0) ++without_room;  // the reserve is held, not given back
    }
    return false;
  }

 private:
  QWidget* frame_;
  const ui::WindowRoom& room_;
};

}  // namespace

class PaintRoomTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::silence_offscreen_warnings(); }

  void paints_have_the_room_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("an update") << QStringLiteral("update");
    QTest::newRow("the frame hidden and shown") << QStringLiteral("hide and show");
    QTest::newRow("a box closed over the window") << QStringLiteral("box closed");
  }
  void paints_have_the_room() {
    QFETCH(QString, cause);
    test::Bench bench;
    QVERIFY(QTest::qWaitForWindowExposed(&bench.main()));
    QWidget* window = bench.open("frm_markov");
    QVERIFY(window);
    QTest::qWait(100);
    QVERIFY(bench.ctx().window_room().window_reserve() > 0);
    PaintWatch watch(&bench.main(), bench.ctx().window_room());

    if (cause == QLatin1String("update")) {
      window->update();
    } else if (cause == QLatin1String("hide and show")) {
      bench.main().hide();
      QCoreApplication::processEvents();
      bench.main().show();
      QVERIFY(QTest::qWaitForWindowExposed(&bench.main()));
    } else {
      QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zelkor"), QStringLiteral("A box over the window"),
                      QMessageBox::Ok, &bench.main());
      QTimer::singleShot(200, &box, [&] {
        box.move(window->mapToGlobal(window->rect().center()) - box.rect().center());
        QTimer::singleShot(200, &box, [&] { box.done(0); });
      });
      box.exec();
      // The server asks the frame for what the box covered, as it does when the box
      // goes; a window that changed under the box is painted then, not later.
      watch.forget();
      window->update();
      QExposeEvent uncovered(QRegion(QRect(bench.main().mapFromGlobal(box.pos()), box.size())));
      QCoreApplication::sendEvent(bench.main().windowHandle(), &uncovered);
      QVERIFY(watch.paints > 0);
    }
    QTest::qWait(200);
    QVERIFY(watch.paints > 0);
    QCOMPARE(watch.without_room, 0);
    QVERIFY(bench.ctx().window_room().window_reserve() > 0);  // taken back after
  }
};

QTEST_MAIN(PaintRoomTest)
#include "tst_paint_room.moc"
