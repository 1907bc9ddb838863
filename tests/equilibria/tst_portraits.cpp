// The portraits as the "Equilibrium points" buttons draw them: the driver of the
// matrix window's group and model, the fixed windows' own portraits, the grey
// triangle of group 2 forbidden, the saved run that no portrait touches, and the
// equilibrium window coming to the front.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include "assortative/assortative.h"
#include "assortative/ui/fixed_window.h"
#include "assortative/ui/matrix_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "common/ui/picture_widget.h"
#include "equilibria/assort_equilibrium.h"
#include "equilibria/ui/equilibrium_window.h"
#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::test;
using ui::FixedAssortativeWindow;
using ui::MatrixWindow;

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb grey = qRgb(100, 100, 100);
const QRgb black = qRgb(0, 0, 0);

// Solid circles for a pattern of the six classes (AA.AA AA.Aa AA.aa Aa.Aa Aa.aa aa.aa).
assortative::MatrixCircles circles_of(const char* bits) {
  const int cls[9] = {0, 1, 2, 1, 3, 4, 2, 4, 5};
  assortative::MatrixCircles c{};
  for (int cell = 0; cell < 9; ++cell) c[cell] = bits[cls[cell]] == '1';
  return c;
}

const char* const group1 = "110101";
const char* const group2 = "100101";
const char* const group3 = "011010";

void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }

void run(MatrixWindow* w, const char* pattern) {
  w->matrix()->set_circles(circles_of(pattern));
  type_into(child<QLineEdit>(w, "txt_d"), QStringLiteral("0.25"));
  type_into(child<QLineEdit>(w, "txt_h"), QStringLiteral("0.5"));
  click(w, "cmd_ok");
}

QPoint pixel_of(const ui::PictureWidget* picture, double x, double y) {
  const QPointF at = picture->to_widget(x, y) * picture->image().devicePixelRatio();
  return {static_cast<int>(at.x()), static_cast<int>(at.y())};
}

// Whether `colour` shows within `reach` pixels of the user point (x, y): a circle of
// radius 0.01 passes about four pixels from its centre.
bool shows_within(const ui::PictureWidget* picture, double x, double y, QRgb colour, int reach = 6) {
  const QImage& img = picture->image();
  const QPoint c = pixel_of(picture, x, y);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint p = c + QPoint(dx, dy);
      if (img.valid(p) && img.pixel(p) == colour) return true;
    }
  return false;
}

bool shows_anywhere(const ui::PictureWidget* picture, QRgb colour) {
  const QImage& img = picture->image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == colour) return true;
  return false;
}

// The colour of the triangle's right side at a point that no path or circle of groups
// 1 and 2 comes near.
QRgb right_side_colour(const ui::PictureWidget* picture) {
  for (QRgb colour : {black, grey})
    if (shows_within(picture, 0.9, 0.8, colour, 1)) return colour;
  return qRgb(255, 255, 255);
}

QImage blank_pixels(const QImage& img) {
  QImage out(img.size(), QImage::Format_Mono);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) out.setPixel(x, y, img.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0);
  return out;
}

ui::PictureWidget* portrait_picture(Bench& bench, int index) {
  auto& windows = bench.ctx().module<ui::EquilibriumWindows>().windows;
  if (!windows.count(index) || !windows[index]) qFatal("no equilibrium window %d", index);
  return windows[index]->picture();
}

// Presses the matrix window's "Save file" with `path` as the answer; the bytes written.
QByteArray save_run(Bench& bench, MatrixWindow* w, const QString& path) {
  bench.dialogs.file_answers.push_back(path);
  click(w, "cmd_savefile");
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tool window of the child window on top of the frame's stack.
QWidget* front_window(Bench& bench) {
  const QList<QMdiSubWindow*> stack = bench.main().mdi_area()->subWindowList(QMdiArea::StackingOrder);
  return stack.isEmpty() ? nullptr : stack.last()->widget();
}

}  // namespace

class PortraitsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }

  // The matrix window draws the portrait of its current group under the current mode.
  void matrix_window_draws_the_portrait_of_its_group_and_model() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, group3);
    click(w, "cmd_equilibrium");
    const ui::PictureWidget* forbidden3 = portrait_picture(bench, 1);
    QVERIFY(shows_within(forbidden3, 0.5, 0.4384, green));  // the saddle of group 3 forbidden
    QVERIFY(shows_within(forbidden3, 0.75, 0.5, blue));
    QVERIFY(shows_within(forbidden3, 0.85, 0.9, red));

    bench.ctx().modes().sterile_mode = true;
    run(w, group1);
    click(w, "cmd_equilibrium");
    const ui::PictureWidget* sterile1 = portrait_picture(bench, 2);
    QVERIFY(shows_within(sterile1, 0.5, 0.99, green));  // the unstable point of group 1 sterile
    QVERIFY(shows_within(sterile1, 0.525, 0.95, red));

    bench.ctx().modes().sterile_mode = false;
    run(w, group1);
    click(w, "cmd_equilibrium");
    QVERIFY(!shows_anywhere(portrait_picture(bench, 3), green));  // group 1 forbidden has no saddle
    QVERIFY(shows_within(portrait_picture(bench, 3), 0.7, 0.6, red));
    QVERIFY(!bench.ctx().module<assortative::Assortative>().link_points);
  }

  // A portrait after a run leaves the saved file of that run as it was, its heading
  // naming the run's own model, whichever button drew it.
  void portraits_leave_the_saved_run_as_it_was_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("portrait_from");
    QTest::addColumn<QByteArray>("heading");
    QTest::newRow("group 7 sterile, positive w/ dominance")
        << "111011" << "frm_assortP" << QByteArray("Group chosen : sterile Aa.Aa\r\n");
    QTest::newRow("group 7 sterile, positive w/o dominance")
        << "111011" << "frm_assortN" << QByteArray("Group chosen : sterile Aa.Aa\r\n");
    QTest::newRow("group 1 sterile, then its forbidden portrait")
        << group1 << "frm_assort" << QByteArray("Group chosen : sterile AA.aa Aa.aa\r\n");
    QTest::newRow("group 2 sterile, then its forbidden portrait")
        << group2 << "frm_assort" << QByteArray("Group chosen : sterile AA.Aa AA.aa Aa.aa\r\n");
  }
  void portraits_leave_the_saved_run_as_it_was() {
    QFETCH(QString, pattern);
    QFETCH(QString, portrait_from);
    QFETCH(QByteArray, heading);
    Bench bench;
    QTemporaryDir dir;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    bench.ctx().modes().sterile_mode = true;
    run(w, pattern.toLatin1().constData());
    const QByteArray before = save_run(bench, w, dir.filePath(QStringLiteral("before.txt")));
    QVERIFY(before.startsWith(heading));

    if (portrait_from == QLatin1String("frm_assort")) {
      bench.main().findChild<QAction*>(QStringLiteral("mnu_assortative_forbidden"))->trigger();
      click(w, "cmd_equilibrium");
    } else {
      click(bench.open(portrait_from.toLatin1().constData()), "cmd_equilibrium");
    }
    QVERIFY(shows_anywhere(portrait_picture(bench, 1), red));
    QCOMPARE(save_run(bench, w, dir.filePath(QStringLiteral("after.txt"))), before);
  }

  // Group 2 forbidden leaves the picture's fore colour grey, so its triangle and every
  // later one in the same window are grey.
  void group2_forbidden_draws_a_grey_triangle() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, group1);
    click(w, "cmd_equilibrium");
    QCOMPARE(right_side_colour(portrait_picture(bench, 1)), black);
    run(w, group2);
    click(w, "cmd_equilibrium");
    QCOMPARE(right_side_colour(portrait_picture(bench, 2)), grey);
    run(w, group1);
    bench.ctx().module<equilibria::AssortEquilibrium>().equi_count = 2;  // back into the grey window
    click(w, "cmd_equilibrium");
    QCOMPARE(right_side_colour(portrait_picture(bench, 2)), grey);
  }

  // Drawn again over itself, the portrait covers exactly the same pixels (only the
  // smoothed rims of its circles deepen).
  void a_second_click_draws_the_same_picture() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, group3);
    click(w, "cmd_equilibrium");
    const QImage once = blank_pixels(portrait_picture(bench, 1)->image());
    click(w, "cmd_equilibrium");
    QCOMPARE(blank_pixels(portrait_picture(bench, 1)->image()), once);
  }

  // The fixed windows draw their own group's forbidden portrait into the window of the
  // matrix window's last run.
  void fixed_windows_draw_their_own_portrait() {
    Bench bench;
    auto* positive = bench.open<FixedAssortativeWindow>("frm_assortP");
    click(positive, "cmd_equilibrium");
    const ui::PictureWidget* window0 = portrait_picture(bench, 0);
    QVERIFY(shows_within(window0, 0.85, 0.99, blue));  // group 1 forbidden: the stable point of p = 0.85
    QCOMPARE(right_side_colour(window0), black);
    QCOMPARE(bench.ctx().module<assortative::Assortative>().group_chosen, std::string());  // no run yet

    auto* matrix = bench.open<MatrixWindow>("frm_assort");
    run(matrix, group3);
    auto* without = bench.open<FixedAssortativeWindow>("frm_assortN");
    click(without, "cmd_equilibrium");
    QCOMPARE(right_side_colour(portrait_picture(bench, 1)), grey);  // group 2 forbidden

    run(matrix, group3);
    bench.ctx().module<assortative::Assortative>().group_chosen = "kept";
    auto* negative = bench.open<FixedAssortativeWindow>("frm_assortD");
    click(negative, "cmd_equilibrium");
    const ui::PictureWidget* window2 = portrait_picture(bench, 2);
    QVERIFY(shows_within(window2, 0.85, 0.9, red));  // group 12's start (0.8, 0.1)
    QVERIFY(shows_within(window2, 0.25, 0.5, blue));
    QVERIFY(!shows_anywhere(window2, green));
    QCOMPARE(bench.ctx().module<assortative::Assortative>().group_chosen, std::string("kept"));
    QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, 2);
  }

  // A portrait drawn into an equilibrium window that another window covers brings it
  // to the front.
  void the_portrait_window_comes_to_the_front() {
    Bench bench;
    auto* matrix = bench.open<MatrixWindow>("frm_assort");
    run(matrix, group3);
    click(matrix, "cmd_equilibrium");
    auto* positive = bench.open<FixedAssortativeWindow>("frm_assortP");
    QCOMPARE(front_window(bench), static_cast<QWidget*>(positive));
    click(positive, "cmd_equilibrium");
    QWidget* window1 = bench.ctx().module<ui::EquilibriumWindows>().windows[1];
    QCOMPARE(front_window(bench), window1);

    bench.open<MatrixWindow>("frm_assort");
    click(matrix, "cmd_equilibrium");  // the same window again
    QCOMPARE(front_window(bench), window1);
  }
};

QTEST_MAIN(PortraitsTest)
#include "tst_portraits.moc"
