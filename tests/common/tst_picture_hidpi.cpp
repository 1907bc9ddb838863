// The picture widget on a screen with two device pixels per logical pixel: drawing
// lands where the user scale says, pen widths count logical pixels, and the saved
// bitmap has the screen pixels.
#include <QTemporaryDir>
#include <QtTest>

#include "common/ui/file_saving.h"
#include "common/ui/picture_widget.h"
#include "support/gui_test.h"
#include "support/polyline_check.h"

using namespace zelkor;
using namespace zelkor::ui;

namespace {
// Before the application object exists: every screen gets a device pixel ratio of 2.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

int red_columns(const QImage& img, int row) {
  int n = 0;
  for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, row) == QColor(255, 0, 0);
  return n;
}
}  // namespace

class PictureHiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(scaled);
    test::silence_offscreen_warnings();
  }

  void drawing_follows_the_user_scale_in_device_pixels() {
    PictureWidget pic(nullptr, {0, 0, 100, 100});
    pic.resize(100, 100);
    pic.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pic));
    if (pic.devicePixelRatioF() != 2) QSKIP("the platform ignores QT_SCALE_FACTOR");
    pic.clear();
    const QImage& img = pic.image();
    QCOMPARE(img.size(), QSize(200, 200));

    pic.set_draw_width(3);
    pic.point(50, 50, colors::red);  // the centre; 3 logical pixels are 6 device pixels
    QCOMPARE(pic.image().pixelColor(100, 100), QColor(255, 0, 0));
    QCOMPARE(red_columns(pic.image(), 100), 6);
    pic.clear();

    pic.set_draw_width(1);
    pic.line(0, 75, 100, 75, colors::red);  // across the whole width, 2 device pixels thick
    QCOMPARE(red_columns(pic.image(), 150), 200);
    int rows = 0;
    for (int y = 0; y < 200; ++y) rows += pic.image().pixelColor(100, y) == QColor(255, 0, 0);
    QCOMPARE(rows, 2);
    pic.clear();

    pic.filled_box(50, 50, 100, 100, colors::red);  // the bottom-right quarter
    QCOMPARE(pic.image().pixelColor(199, 199), QColor(255, 0, 0));
    QCOMPARE(pic.image().pixelColor(101, 101), QColor(255, 0, 0));
    QCOMPARE(pic.image().pixelColor(98, 98), QColor(255, 255, 255));
    pic.clear();

    pic.circle(50, 50, 25, colors::red);  // radius a quarter of the width: 50 device pixels
    int first = -1, last = -1;
    for (int x = 0; x < 200; ++x)
      if (pic.image().pixelColor(x, 100) != QColor(255, 255, 255)) (first < 0 ? first : last) = x;
    QVERIFY2(first >= 48 && first <= 51, qPrintable(QString::number(first)));
    QVERIFY2(last >= 149 && last <= 152, qPrintable(QString::number(last)));
    QCOMPARE(pic.image().pixelColor(100, 100), QColor(255, 255, 255));
    pic.clear();

    pic.set_fore_color(colors::red);
    pic.text(50, 50, "W");  // top-left corner at the centre: nothing above or left of it
    bool left_or_above = false, inside = false;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (pic.image().pixelColor(x, y) != QColor(255, 255, 255)) {
          (x < 98 || y < 98 ? left_or_above : inside) = true;
        }
    QVERIFY(inside);
    QVERIFY(!left_or_above);

    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    dialogs.file_answers = {dir.filePath("graph")};
    save_picture_dialog(dialogs, pic);
    QCOMPARE(QImage(dir.filePath("graph.bmp")).size(), QSize(200, 200));  // the screen's pixels
  }

  void bulk_polylines_draw_what_single_lines_draw() {
    PictureWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    if (probe.devicePixelRatioF() != 2) QSKIP("the platform ignores QT_SCALE_FACTOR");
    test::check_bulk_polylines_against_lines();
  }
};

QTEST_MAIN(PictureHiDpiTest)
#include "tst_picture_hidpi.moc"
