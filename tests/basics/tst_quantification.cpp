// The quantification window: boxes that update one another, the checks and the plot.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "common/ui/picture_widget.h"
#include "support/picture_pixels.h"
#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::child;

namespace {
const QString over_aa = QStringLiteral("P(AA) cannot be greater than 1. Please restart");
const QString over_aa_aa = QStringLiteral("P(Aa) cannot be greater than 1. Please restart");
const QString over_sum = QStringLiteral("P(AA) + P(Aa) cannot be greater than 1. Please restart");
}  // namespace

class QuantificationTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  ToolWindow* w = nullptr;
  // d and h are the editable AA and Aa boxes; r, p and q are read-only and filled by the window.
  QLineEdit *d = nullptr, *h = nullptr, *r = nullptr, *p = nullptr, *q = nullptr;
  PictureWidget* pic = nullptr;

  // The three derived boxes joined by single spaces; with all three empty, as at opening, this is
  // two spaces.
  QString derived() const { return r->text() + QLatin1Char(' ') + p->text() + QLatin1Char(' ') + q->text(); }
  void ok() { child<QPushButton>(w, "cmd_ok")->click(); }
  // A thick point in the fore colour at the user point (the curves are one pixel wide).
  bool thick_point_at(double x, double y) const {
    // The user point is mapped to widget pixels and truncated, and the 3x3 block around it is
    // counted by exact colour match, without color_near's tolerance.
    const QPointF at = pic->to_widget(x, y);
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (pic->image().pixelColor(int(at.x()) + dx, int(at.y()) + dy) == test::black) ++n;
    // A straight or diagonal one-pixel line through the block lights only 3 of the 9 pixels, so
    // only a plotted point reaches 6.
    return n >= 6;
  }

 private slots:
  void initTestCase() { test::silence_offscreen_warnings(); }
  void init() {
    // The locale is reset here, not once, because the typing test switches it to German; each slot
    // starts again from C.
    QLocale::setDefault(QLocale::c());
    bench = std::make_unique<test::Bench>();
    w = bench->open("frm_quanti2");
    QVERIFY(w);
    d = child<QLineEdit>(w, "txt_d");
    h = child<QLineEdit>(w, "txt_h");
    r = child<QLineEdit>(w, "txt_r");
    p = child<QLineEdit>(w, "txt_p");
    q = child<QLineEdit>(w, "txt_q");
    pic = child<PictureWidget>(w, "pct_freqs");
  }
  void cleanup() { bench.reset(); }

  void opens_with_the_curves() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Quantification: 2 Alleles"));
    QVERIFY(w->has_help_button());
    QCOMPARE(d->toolTip(), QStringLiteral("Enter the frequency of AA"));
    QCOMPARE(h->toolTip(), QStringLiteral("Enter the frequency of Aa"));
    QCOMPARE(r->toolTip(), QStringLiteral("Frequency of aa calculated automatically"));
    QCOMPARE(p->toolTip(), QStringLiteral("p calculated automatically"));
    QCOMPARE(q->toolTip(), QStringLiteral("q calculated automatically"));
    QCOMPARE(child<QPushButton>(w, "cmd_ok")->toolTip(), QStringLiteral("Click here to plot the point"));
    QVERIFY(r->isReadOnly() && p->isReadOnly() && q->isReadOnly() && !d->isReadOnly() && !h->isReadOnly());
    QCOMPARE(derived(), QStringLiteral("  "));
    const std::pair<QLineEdit*, int> topics[] = {{d, 1}, {h, 10}, {r, 12}, {p, 13}, {q, 14}};
    for (auto [box, topic] : topics) QCOMPARE(box->whatsThis(), bench->ctx().help().text(topic));
    QCOMPARE(pic->geometry(), QRect(16, 216, 393, 297));
    QCOMPARE(child<QLabel>(pic, "lbl_top")->text(), QStringLiteral("Frequency of A"));
    QCOMPARE(child<QLabel>(pic, "lbl_bottom")->text(), QStringLiteral("Frequency of a"));
    // 0.64 is 0.8 squared and also (1 - 0.2) squared; heights are passed as 1 - value, matching
    // the plotted points, where a heterozygote frequency H lands at user y 1 - H.
    QVERIFY(test::color_near(pic, 0.8, 1 - 0.64, test::red, 1));
    QVERIFY(test::color_near(pic, 0.5, 0.5, test::green, 1));
    QVERIFY(test::color_near(pic, 0.2, 1 - 0.64, test::blue, 1));
    QVERIFY(test::color_near(pic, 0.5, 1, test::black, 1));  // the frame
  }

  void typing_keeps_the_derived_boxes_up_to_date_data() {
    QTest::addColumn<QString>("aa");
    QTest::addColumn<QString>("het");
    QTest::addColumn<QString>("dot");
    QTest::addColumn<QString>("comma");
    // Derived values follow r = 1 - AA - Aa, p = AA + Aa / 2, q = 1 - p: for 0.25 and 0.5 that
    // gives 0.25, 0.5, 0.5.
    QTest::newRow("HWE") << "0.25" << "0.5" << "0.25 0.5 0.5" << "0,25 0,5 0,5";
    // In doubles 1 - 0.3 - 0.3 is not exactly 0.4, so the expected "0.4" shows the window rounds
    // what it displays.
    QTest::newRow("15 digits") << "0.3" << "0.3" << "0.4 0.45 0.55" << "0,4 0,45 0,55";
    QTest::newRow("negative") << "-0.2" << "0.4" << "0.8 0 1" << "0,8 0 1";
    // An empty Aa box counts as 0 here: 0.6 gives r 0.4, p 0.6, q 0.4.
    QTest::newRow("one box") << "0.6" << "" << "0.4 0.6 0.4" << "0,4 0,6 0,4";
  }
  void typing_keeps_the_derived_boxes_up_to_date() {
    QFETCH(QString, aa);
    QFETCH(QString, het);
    QFETCH(QString, dot);
    QFETCH(QString, comma);
    // Each row runs under both locales, with both boxes emptied first; input is always typed with
    // a dot, and only the shown output follows the locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
      QLocale::setDefault(locale);
      test::type_into(d, QString());
      test::type_into(h, QString());
      test::type_into(d, aa);
      test::type_into(h, het);
      QCOMPARE(derived(), locale == QLocale::c() ? dot : comma);
    }
  }

  void ok_plots_a_thick_point() {
    test::type_into(d, QStringLiteral("0.25"));
    test::type_into(h, QStringLiteral("0.5"));
    ok();
    QVERIFY(bench->dialogs.messages.empty());
    QVERIFY(thick_point_at(0.5, 0.5));
  }

  void comma_locale_plots_at_the_shown_p() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    test::type_into(d, QStringLiteral("0.3"));
    test::type_into(h, QStringLiteral("0.3"));
    // p is 0.3 + 0.3 / 2, shown with a comma; the point landing at 0.45 shows ok reads that text
    // back correctly.
    QCOMPARE(p->text(), QStringLiteral("0,45"));
    ok();
    QVERIFY(thick_point_at(0.45, 0.7));
  }

  void checks_test_upper_bounds_only_data() {
    QTest::addColumn<QString>("aa");
    QTest::addColumn<QString>("het");
    QTest::addColumn<QString>("message");
    QTest::newRow("sum") << "0.7" << "0.4" << over_sum;
    // Both values exceed 1 yet only the AA message appears, so the AA check comes first and stops
    // the others.
    QTest::newRow("AA, the first message only") << "1.2" << "1.5" << over_aa;
    QTest::newRow("Aa") << "0.5" << "1.1" << over_aa_aa;
  }
  void checks_test_upper_bounds_only() {
    QFETCH(QString, aa);
    QFETCH(QString, het);
    QFETCH(QString, message);
    test::type_into(d, aa);
    test::type_into(h, het);
    const QImage before = pic->image();
    ok();
    // A rejection shows one message without icon, empties both boxes, leaves the derived boxes at
    // 1 0 1 (the values for AA = Aa = 0) and the picture untouched.
    QCOMPARE(bench->dialogs.texts(), QStringList{message});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
    QCOMPARE(d->text(), QString());
    QCOMPARE(h->text(), QString());
    QCOMPARE(derived(), QStringLiteral("1 0 1"));
    QCOMPARE(pic->image(), before);
    // The rejected values stay until something is typed again.
    ok();
    QCOMPARE(bench->dialogs.texts(), (QStringList{message, message}));
  }

  void negative_values_are_plotted_where_they_fall() {
    test::type_into(d, QStringLiteral("-0.2"));
    test::type_into(h, QStringLiteral("0.4"));
    ok();
    QVERIFY(bench->dialogs.messages.empty());
    // Only upper bounds are checked, so AA = -0.2 passes; p = -0.2 + 0.4 / 2 = 0 and H = 0.4 give
    // (0, 0.6).
    QVERIFY(thick_point_at(0, 0.6));
  }

  void empty_boxes_keep_the_values_read_before() {
    ok();  // right after opening: D = H = p = 0
    QVERIFY(bench->dialogs.messages.empty());
    QVERIFY(thick_point_at(0, 1));
    test::type_into(d, QStringLiteral("0.2"));
    test::type_into(h, QStringLiteral("0.3"));
    ok();
    // p = 0.2 + 0.3 / 2 = 0.35 and H = 0.3 give (0.35, 0.7).
    QVERIFY(thick_point_at(0.35, 0.7));
    test::type_into(h, QString());
    test::type_into(d, QStringLiteral("0.1"));
    // With Aa empty the derived p is 0.1, as if Aa were 0.
    QCOMPARE(p->text(), QStringLiteral("0.1"));
    ok();  // H stays 0.3, p is read from its box
    QVERIFY(thick_point_at(0.1, 0.7));
  }
};

QTEST_MAIN(QuantificationTest)
#include "tst_quantification.moc"
