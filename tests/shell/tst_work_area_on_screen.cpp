// The work area's scroll bars as an X screen shows them, with a window larger than the
// area: the thumb a user sees stands where the view is and follows the mouse.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/window_steps.h"

using namespace zelkor;

namespace {

// Along the track, in logical pixels from its start.
struct Span {
  double start = 0;
  double length = 0;
};

// The block a user takes for the thumb, read from a grab of the screen: the longest run
// of the track drawn darker than halfway between its lightest and darkest parts. Lines a
// few pixels thin (edges, bevels) are smoothed away first, as the eye does. `track` is the
// track's length.
Span seen_thumb(QScrollBar* bar, double* track) {
  QWidget* top = bar->window();
  const QPoint at = bar->mapTo(top, QPoint(0, 0));
  const QImage shot =
      top->screen()->grabWindow(top->winId(), at.x(), at.y(), bar->width(), bar->height()).toImage();
  const bool vertical = bar->orientation() == Qt::Vertical;
  const double scale = double(shot.width()) / bar->width();
  const int thickness = vertical ? shot.width() : shot.height();
  const int length = vertical ? shot.height() : shot.width();
  const int button = thickness;  // the arrow buttons are square
  std::vector<double> line;      // the mean grey of each line across the track
  for (int i = button; i < length - button; ++i) {
    int sum = 0;
    for (int j = 0; j < thickness; ++j) sum += qGray(vertical ? shot.pixel(j, i) : shot.pixel(i, j));
    line.push_back(double(sum) / thickness);
  }
  *track = line.size() / scale;
  if (line.empty()) return {};
  const int reach = int(std::lround(3 * scale));
  std::vector<double> level(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    std::vector<double> near(line.begin() + std::max<long>(0, long(i) - reach),
                             line.begin() + std::min(line.size(), i + reach + 1));
    std::nth_element(near.begin(), near.begin() + near.size() / 2, near.end());
    level[i] = near[near.size() / 2];
  }
  const auto [darkest, lightest] = std::minmax_element(level.begin(), level.end());
  const double middle = (*lightest + *darkest) / 2;
  Span best;
  for (size_t i = 0; i < level.size();) {
    size_t end = i;
    while (end < level.size() && level[end] < middle) ++end;
    if (end - i > best.length) best = {double(i), double(end - i)};
    i = std::max(end, i + 1);
  }
  return {best.start / scale, best.length / scale};
}

}  // namespace

class WorkAreaOnScreenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  QMdiSubWindow* sub = nullptr;
  QScrollBar* bar = nullptr;
  bool vertical = true;

  QMdiArea* area() { return bench->main().mdi_area(); }
  int view_start() { return vertical ? -sub->y() : -sub->x(); }
  int view_extent() { return vertical ? area()->viewport()->height() : area()->viewport()->width(); }
  int window_extent() { return vertical ? sub->height() : sub->width(); }

  // Whether the thumb on the screen covers the share of the window in view, and where.
  bool thumb_shows_view(QByteArray* why) {
    double track = 0;
    const Span seen = seen_thumb(bar, &track);
    const double start = track * view_start() / window_extent();
    const double length = track * view_extent() / window_extent();
    *why = QStringLiteral("thumb seen at %1 + %2 of a %3 px track, the view is at %4 + %5")
               .arg(seen.start)
               .arg(seen.length)
               .arg(track)
               .arg(start)
               .arg(length)
               .toLatin1();
    const double slack = 3;
    return std::abs(seen.start - start) <= slack && std::abs(seen.length - length) <= slack;
  }

 private slots:
  void initTestCase() { test::quiet_c_locale(); }
  void cleanup() { bench.reset(); }

  void thumb_shows_the_view_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Orientation>("orientation");
    for (const char* window : {"frm_quanti2", "frm_drift"}) {
      QTest::addRow("%s vertical", window) << window << Qt::Vertical;
      QTest::addRow("%s horizontal", window) << window << Qt::Horizontal;
    }
  }
  void thumb_shows_the_view() {
    QFETCH(QString, window);
    QFETCH(Qt::Orientation, orientation);
    bench = std::make_unique<test::Bench>();
    bench->main().resize(400, 300);  // smaller than either window
    QVERIFY(QTest::qWaitForWindowExposed(&bench->main()));
    sub = qobject_cast<QMdiSubWindow*>(bench->open(window.toLatin1().constData())->parentWidget());
    vertical = orientation == Qt::Vertical;
    bar = vertical ? area()->verticalScrollBar() : area()->horizontalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(sub->pos(), QPoint(0, 0));  // the title bar in view

    QByteArray why;
    QTRY_VERIFY2(thumb_shows_view(&why), why);  // at the near end

    // Dragged toward the far end (half its room), the thumb takes the view along.
    double track = 0;
    const Span seen = seen_thumb(bar, &track);
    const double across = (vertical ? bar->width() : bar->height()) / 2.0;
    const double along = (vertical ? bar->width() : bar->height()) + seen.start + seen.length / 2;
    const QPoint from = vertical ? QPointF(across, along).toPoint() : QPointF(along, across).toPoint();
    const int step = int((track - seen.length) / 2);
    const QPoint to = from + (vertical ? QPoint(0, step) : QPoint(step, 0));
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(bar, from + (to - from) / 2);
    QTest::mouseMove(bar, to);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    const double moved = step * double(window_extent()) / track;
    const double slack = 2 * window_extent() / track + 1;  // a pixel of the thumb either way
    QVERIFY2(std::abs(view_start() - moved) <= slack,
             QByteArray::number(view_start()) + " px scrolled, " + QByteArray::number(moved) + " expected");
    QTRY_VERIFY2(thumb_shows_view(&why), why);

    bar->setValue(bar->maximum());
    QTRY_COMPARE(view_start() + view_extent(), window_extent());  // the window's far edge shows
    QTRY_VERIFY2(thumb_shows_view(&why), why);  // at the far end
  }
};

QTEST_MAIN(WorkAreaOnScreenTest)
#include "tst_work_area_on_screen.moc"
