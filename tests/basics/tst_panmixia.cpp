// The autosomal panmixia window: its run, its checks, activation and clearing.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ui/number_text.h"
#include "common/ui/picture_widget.h"
#include "support/picture_pixels.h"
#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::child;

// Qt Test class for the panmixia window. Unlike the other window tests it builds the Bench
// directly and keeps pointers to the two input boxes and the picture.
class PanmixiaTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  ToolWindow* w = nullptr;
  QLineEdit* txt_d = nullptr;
  QLineEdit* txt_h = nullptr;
  PictureWidget* pic = nullptr;

  // Reads the ten value labels in order and joins them with spaces.
  QString labels() const {
    QStringList out;
    for (int i = 1; i <= 10; ++i) out << child<QLabel>(w, qPrintable(QStringLiteral("lbl_value%1").arg(i)))->text();
    return out.join(QLatin1Char(' '));
  }
  // Types into both boxes and clicks Ok directly.
  void run(const QString& d, const QString& h) {
    test::type_into(txt_d, d);
    test::type_into(txt_h, h);
    child<QPushButton>(w, "cmd_ok")->click();
  }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    // The C locale makes "." the decimal point for every row below.
    QLocale::setDefault(QLocale::c());
  }
  void init() {
    bench = std::make_unique<test::Bench>();
    // The window is opened only once the main window is active; the design test depends on the
    // activation having drawn the triangle and focused P(AA).
    QVERIFY(QTest::qWaitForWindowActive(&bench->main()));
    w = bench->open("frm_panmixia");
    QVERIFY(w);
    txt_d = child<QLineEdit>(w, "txt_d");
    txt_h = child<QLineEdit>(w, "txt_h");
    pic = child<PictureWidget>(w, "pct_triangle");
  }
  void cleanup() { bench.reset(); }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Panmixia - Autosomal"));
    QVERIFY(w->has_help_button());
    QVERIFY(child<QGroupBox>(w, "fra_values")->isHidden());
    auto* save = child<QPushButton>(w, "cmd_save");
    QVERIFY(!save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("Save File"));
    QCOMPARE(save->toolTip(), QStringLiteral("Saves the calculated values in an ASCII file"));
    QCOMPARE(child<QPushButton>(w, "cmd_clear")->toolTip(), QStringLiteral("Clears the screen"));
    QCOMPARE(child<QPushButton>(w, "cmd_save_picture")->toolTip(), QStringLiteral("Saves the picture in a BMP file"));
    QCOMPARE(txt_d->toolTip(), QStringLiteral("Enter the frequency of AA individuals"));
    QCOMPARE(txt_h->toolTip(), QStringLiteral("Enter the frequency of Aa individuals"));
    QCOMPARE(pic->geometry(), QRect(280, 16, 401, 409));
    QCOMPARE(pic->cursor().shape(), Qt::CrossCursor);
    // The activation drew the empty triangle and gave P(AA) the focus.
    QVERIFY(test::color_near(pic, 0.5, 0.5, test::grey));
    QVERIFY(test::color_near(pic, 0.25, 1, test::black));
    QTRY_VERIFY(txt_d->hasFocus());
    // The What's This texts are help entries 1 and 8.
    QCOMPARE(txt_d->whatsThis(), bench->ctx().help().text(1));
    QCOMPARE(child<QPushButton>(w, "cmd_clear")->whatsThis(), bench->ctx().help().text(8));
    QVERIFY(!txt_h->whatsThis().isEmpty());
  }

  void runs_draw_and_list_the_values_data() {
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("h");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("red_y");
    QTest::addColumn<double>("blue_y");
    QTest::addColumn<QString>("values");
    // The ten values fit D, H, R, p, q, p², 2pq and q², then p and q again. Red is plotted at y =
    // 1 - H and blue at y = 1 - 2pq. For 0.5 and 0: p = 0.5, red at 1, blue at 1 - 0.5 = 0.5.
    QTest::newRow("both empty: all aa") << "" << "" << 0.0 << 1.0 << 1.0
        << "0.0000 0.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 0.0000 1.0000";
    QTest::newRow("on the parabola") << "0.25" << "0.5" << 0.5 << 0.5 << 0.5
        << "0.2500 0.5000 0.2500 0.5000 0.5000 0.2500 0.5000 0.2500 0.5000 0.5000";
    QTest::newRow("no heterozygotes") << "0.5" << "0" << 0.5 << 1.0 << 0.5
        << "0.5000 0.0000 0.5000 0.5000 0.5000 0.2500 0.5000 0.2500 0.5000 0.5000";
    // Under the C locale "0,4" is read as 0 without a message, which gives the all-aa row.
    QTest::newRow("decimal comma in a point locale reads 0") << "0,4" << "" << 0.0 << 1.0 << 1.0
        << "0.0000 0.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 0.0000 1.0000";
  }
  void runs_draw_and_list_the_values() {
    QFETCH(QString, d);
    QFETCH(QString, h);
    QFETCH(double, x);
    QFETCH(double, red_y);
    QFETCH(double, blue_y);
    QFETCH(QString, values);
    run(d, h);
    QVERIFY(bench->dialogs.messages.empty());
    // An empty box is rewritten as "0" after the run.
    if (d.isEmpty()) QCOMPARE(txt_d->text(), QStringLiteral("0"));
    if (h.isEmpty()) QCOMPARE(txt_h->text(), QStringLiteral("0"));
    QVERIFY(!child<QGroupBox>(w, "fra_values")->isHidden());
    QCOMPARE(labels(), values);
    QVERIFY(test::color_near(pic, x, blue_y, test::blue));
    // When the points differ, red and the midpoint of the black joining line are also checked,
    // with zero tolerance for black.
    if (red_y != blue_y) {
      QVERIFY(test::color_near(pic, x, red_y, test::red));
      QVERIFY(test::color_near(pic, x, (red_y + blue_y) / 2, test::black, 0));  // the joining line
    }
  }

  // Where the system writes 0,25 a typed comma is a decimal point, and so is the point.
  void comma_locale_reads_commas_and_points() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString on_parabola =
        QStringLiteral("0,2500 0,5000 0,2500 0,5000 0,5000 0,2500 0,5000 0,2500 0,5000 0,5000");
    run(QStringLiteral("0,25"), QStringLiteral("0,5"));
    const QString with_commas = labels();
    run(QStringLiteral("0.25"), QStringLiteral("0,5"));
    const QString mixed = labels();
    // The locale is restored before any check, so a failing comparison cannot leave German in
    // force for later slots.
    QLocale::setDefault(QLocale::c());
    QVERIFY(bench->dialogs.messages.empty());
    QCOMPARE(with_commas, on_parabola);
    QCOMPARE(mixed, on_parabola);
    QVERIFY(test::color_near(pic, 0.5, 0.5, test::blue));
  }

  void invalid_frequencies_leave_everything_data() {
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("d_after");
    QTest::addColumn<QString>("h_after");
    QTest::addColumn<bool>("focus_d");
    // Negative AA empties the AA box and focuses it; negative Aa does the same for the Aa box. A
    // sum of 1.1 empties both and focuses AA.
    QTest::newRow("AA") << "-0.1" << "0.5" << "" << "0.5" << true;
    QTest::newRow("Aa") << "0.7" << "-0.2" << "0.7" << "" << false;
    QTest::newRow("sum") << "0.7" << "0.4" << "" << "" << true;
  }
  void invalid_frequencies_leave_everything() {
    QFETCH(QString, d);
    QFETCH(QString, h);
    QFETCH(QString, d_after);
    QFETCH(QString, h_after);
    QFETCH(bool, focus_d);
    // A valid run first; after the refusal, its labels and picture must be unchanged pixel for
    // pixel.
    run(QStringLiteral("0.2"), QStringLiteral("0.2"));
    const QString before = labels();
    const QImage image = pic->image();
    run(d, h);
    QCOMPARE(bench->dialogs.messages.size(), size_t(1));
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(txt_d->text(), d_after);
    QCOMPARE(txt_h->text(), h_after);
    QCOMPARE(focus_d ? txt_d->hasFocus() : txt_h->hasFocus(), true);
    QCOMPARE(labels(), before);
    QCOMPARE(pic->image(), image);
  }

  void enter_moves_on_and_runs() {
    test::type_into(txt_d, QStringLiteral("0.25"));
    // Return in the AA box moves focus on; Return in the Aa box runs.
    QTest::keyClick(txt_d, Qt::Key_Return);
    QVERIFY(txt_h->hasFocus());
    test::type_into(txt_h, QStringLiteral("0.5"));
    QTest::keyClick(txt_h, Qt::Key_Return);
    QCOMPARE(child<QLabel>(w, "lbl_value3")->text(), QStringLiteral("0.2500"));
  }

  void returning_redraws_the_triangle_over_the_points() {
    run(QStringLiteral("0.1"), QStringLiteral("0.2"));
    QVERIFY(test::color_near(pic, 0.2, 0.8, test::red));
    txt_h->setFocus();
    // Another child window comes to the front; the triangle is wiped behind its back.
    auto* other = new QLineEdit;
    other->resize(200, 100);
    QMdiSubWindow* sub = bench->main().add_child(other, Qt::SubWindow);
    bench->main().mdi_area()->setActiveSubWindow(sub);
    QTRY_VERIFY(other->hasFocus());
    // A thick white box over the centre stands for the wipe; the width goes back to 1 so later
    // drawing is not thickened.
    pic->set_draw_width(5);
    pic->filled_box(0.4, 0.45, 0.6, 0.55, {255, 255, 255});
    pic->set_draw_width(1);
    QVERIFY(!test::color_near(pic, 0.5, 0.5, test::grey));
    // Opening again returns the same window, and its activation redraws the triangle. The red
    // point of 0.1 and 0.2 stays at p = 0.2, y = 0.8, and P(AA) keeps the focus even 50 ms later.
    QVERIFY(bench->open("frm_panmixia") == w);
    QVERIFY(test::color_near(pic, 0.5, 0.5, test::grey));
    QVERIFY(test::color_near(pic, 0.2, 0.8, test::red));
    QVERIFY(txt_d->hasFocus());
    QTest::qWait(50);
    QVERIFY(txt_d->hasFocus());
  }

  void clear_screen_keeps_only_the_triangle() {
    // After Clear no red or blue pixel may remain anywhere, while the grey triangle stays.
    run(QStringLiteral("0.5"), QStringLiteral("0"));
    child<QPushButton>(w, "cmd_clear")->click();
    QVERIFY(child<QGroupBox>(w, "fra_values")->isHidden());
    QCOMPARE(test::count_color(pic, test::red), 0);
    QCOMPARE(test::count_color(pic, test::blue), 0);
    QVERIFY(test::color_near(pic, 0.5, 0.5, test::grey));
    QVERIFY(txt_d->hasFocus());
  }

  void tooltip_shows_p_and_q() {
    QTest::mouseMove(pic, pic->to_widget(0.25, 0.9).toPoint());
    // The tooltip uses the user x recovered from the rounded pixel, showing p and 1 - p through
    // plain.
    const QPointF at = pic->to_user(pic->to_widget(0.25, 0.9).toPoint());
    const float x = static_cast<float>(at.x());
    QTRY_COMPARE(pic->toolTip(), plain(x) + QLatin1Char(' ') + plain(1 - x));
  }

  void save_picture_asks_with_its_title() {
    QTemporaryDir dir;
    // The queued name has no extension; the picture is written as tri.bmp, the same size as the
    // widget's image.
    bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("tri")));
    child<QPushButton>(w, "cmd_save_picture")->click();
    QCOMPARE(bench->dialogs.prompts.size(), size_t(1));
    QCOMPARE(bench->dialogs.prompts[0].title, QStringLiteral("Save (Panmixia)"));
    // The dialog's title and start folder are recorded as asked.
    QCOMPARE(bench->dialogs.prompts[0].start_dir, QStringLiteral("c:\\zelkor"));
    QImage saved(dir.filePath(QStringLiteral("tri.bmp")));
    QCOMPARE(saved.size(), pic->image().size());
  }
};

QTEST_MAIN(PanmixiaTest)
#include "tst_panmixia.moc"
