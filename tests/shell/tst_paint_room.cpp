// Every paint of the frame and its windows runs on the window room given back, whatever
// caused it: an update of a window, the frame hidden and shown again, a box closed over
// a window; and the frame's filter on its native window, which lends that room, leaves
// the window's events to a filter installed after it. Offscreen here;
// tst_paint_room_on_screen runs it on a virtual X screen.
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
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

// The expose and resize events of a native window that pass a filter on `on`, in order:
// on the application, every one sent to the window; on the window itself, those its
// filters let through to this one.
class NativeEvents : public QObject {
 public:
  NativeEvents(QObject* on, QWindow* window) : window_(window) { on->installEventFilter(this); }
  QStringList seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Expose) seen << QStringLiteral("expose");
    if (watched == window_ && event->type() == QEvent::Resize) seen << QStringLiteral("resize");
    return false;
  }

 private:
  QWindow* window_;
};

// QWidget::destroy is protected: its native window goes, the next show makes another.
struct NativeWindowDestroyer : QWidget {
  using QWidget::destroy;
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

  // The frame lends the room to its native window's exposes and resizes from a filter
  // that takes them; a filter installed on that window after it was made still sees
  // each of them, once, whether the frame was shown again, made anew or given new flags.
  void a_later_filter_on_the_native_window_sees_its_events_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("the frame hidden, shown and resized") << QString();
    QTest::newRow("its native window made anew") << QStringLiteral("made anew");
    QTest::newRow("its flags changed") << QStringLiteral("flags");
  }
  void a_later_filter_on_the_native_window_sees_its_events() {
    QFETCH(QString, change);
    test::Bench bench;
    QWidget& frame = bench.main();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(bench.open("frm_markov"));
    if (change == QLatin1String("made anew")) {
      const QPointer<QWindow> old = frame.windowHandle();
      frame.hide();
      (frame.*&NativeWindowDestroyer::destroy)(true, true);
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      QVERIFY(!old);
    }
    QTest::qWait(100);
    QWindow* native = frame.windowHandle();
    NativeEvents sent(QCoreApplication::instance(), native);
    NativeEvents later(native, native);
    PaintWatch watch(&frame, bench.ctx().window_room());
    if (change == QLatin1String("flags")) {
      // Qt keeps the native window and tells the frame of a new id for it.
      frame.setWindowFlags(frame.windowFlags() | Qt::WindowStaysOnTopHint);
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      QCOMPARE(frame.windowHandle(), native);
    }

    const QRect whole = frame.geometry();
    for (int cycle = 0; cycle < 3; ++cycle) {
      frame.hide();
      QCoreApplication::processEvents();
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      const qsizetype resizes = sent.seen.count(QStringLiteral("resize"));
      frame.resize(whole.size() - QSize(40, 30));
      QTRY_COMPARE(sent.seen.count(QStringLiteral("resize")), resizes + 1);
      frame.setGeometry(whole);
      QTRY_COMPARE(sent.seen.count(QStringLiteral("resize")), resizes + 2);
    }
    QTest::qWait(100);
    QVERIFY(sent.seen.contains(QStringLiteral("expose")));
    QCOMPARE(later.seen, sent.seen);
    QVERIFY(watch.paints > 0);
    QCOMPARE(watch.without_room, 0);
  }
};

QTEST_MAIN(PaintRoomTest)
#include "tst_paint_room.moc"
