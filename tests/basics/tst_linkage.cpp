// The two-locus linkage window and its histogram window.
#include "basics/ui/linkage_window.h"
#include "common/ui/picture_widget.h"
#include "support/window_steps.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::box_text;
using test::child;
using test::press;
using test::type;

// Qt Test class for the linkage window. Each slot gets a fresh frm_linkage1 window through its own
// WindowBench.
class LinkageTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::WindowBench> t;
  test::Bench* bench = nullptr;
  ToolWindow* w = nullptr;

  // Types the four gamete counts in box order, starting with AB, and presses Ok.
  void gametes(const QStringList& values) {
    const char* names[] = {"txt_link1", "txt_link2", "txt_link3", "txt_link4"};
    for (int k = 0; k < 4; ++k) type(w, names[k], values[k]);
    press(w, "cmd_ok");
  }
  // Reads the four boxes named prefix1 to prefix4 and joins them with spaces, so a column of empty
  // boxes reads as three spaces.
  QString column(const char* prefix) const {
    QStringList out;
    for (int k = 1; k <= 4; ++k) out << box_text(w, qPrintable(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k)));
    return out.join(QLatin1Char(' '));
  }
  std::string save(const QString& name) { return t->save("cmd_save_file", name); }
  // Converts a user coordinate to a widget pixel and reads the picture's colour there.
  QRgb pixel(PictureWidget* pic, double x, double y) {
    return pic->image().pixel(pic->to_widget(x, y).toPoint());
  }

 private slots:
  void initTestCase() { test::quiet_c_locale(); }
  void init() {
    t = std::make_unique<test::WindowBench>("frm_linkage1");
    bench = &t->bench;
    w = t->w;
    QVERIFY(w);
  }
  void cleanup() { t.reset(); }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Linkage: 2 loci, 4 Alleles"));
    // Histogram stays disabled until a run succeeds.
    QVERIFY(!child<QPushButton>(w, "cmd_histo")->isEnabled());
    QCOMPARE(child<QLineEdit>(w, "txt_link1")->toolTip(), QStringLiteral("Enter the abosulte number of AB gametes"));
    QCOMPARE(child<QPushButton>(w, "cmd_save_file")->toolTip(),
             QStringLiteral("Saves the calculated values in a ASCII file"));
    for (const char* name : {"txt_link1", "txt_link2", "txt_link3", "txt_link4", "cmd_ok", "cmd_save_file"})
      QVERIFY2(!child<QWidget>(w, name)->whatsThis().isEmpty(), name);
    QVERIFY(child<QLineEdit>(w, "txt_chi")->isReadOnly());
  }

  void counts_give_every_result_and_the_report() {
    // For 40, 10, 10, 40 out of 100: each allele frequency is 0.5, so every expected frequency is
    // 0.25 and every expected count is 25. D = 0.4·0.4 - 0.1·0.1 = 0.15, the differences are ±15,
    // and chi-square = 4 × 15²/25 = 36.
    gametes({"40", "10", "10", "40"});
    QCOMPARE(box_text(w, "txt_D"), QStringLiteral("0.15000"));
    QCOMPARE(column("txt_linkR"), QStringLiteral("0.25000 0.25000 0.25000 0.25000"));
    QCOMPARE(column("txt_linkA"), QStringLiteral("25.000 25.00000 25.00000 25.00000"));
    QCOMPARE(column("txtDiff"), QStringLiteral("15.00000 -15.00000 -15.00000 15.00000"));
    QCOMPARE(box_text(w, "txt_chi"), QStringLiteral("36.00000"));
    QVERIFY(child<QPushButton>(w, "cmd_histo")->isEnabled());
    QCOMPARE(save("link"), test::golden("linkage_40_10_10_40.txt"));
  }

  void an_empty_box_keeps_the_divided_value() {
    // These are the same proportions with a total of 1, so chi-square shrinks from 36 to 0.36.
    gametes({"0.4", "0.1", "0.1", "0.4"});
    QCOMPARE(box_text(w, "txt_chi"), QStringLiteral("0.36000"));
    QCOMPARE(column("txt_linkA"), QStringLiteral("0.250 0.25000 0.25000 0.25000"));
    // The results fit the first box still holding 0.4 for D, since 0.4·0.2 - 0.2·0.2 = 0.04. The
    // difference fits it counting as 0: allele frequencies of 0.6 give expected AB 0.36, and 0 -
    // 0.36 = -0.36.
    gametes({"", "0.2", "0.2", "0.2"});
    QCOMPARE(box_text(w, "txt_D"), QStringLiteral("0.04000"));
    QCOMPARE(box_text(w, "txtDiff1"), QStringLiteral("-0.36000"));
  }

  void a_missing_allele_says_so_and_leaves_the_chi_square_empty() {
    gametes({"40", "10", "10", "40"});
    // With no AB or Ab gametes the A allele is absent, so chi-square has no value. Its box is
    // emptied and the report writes 0 for it.
    gametes({"0", "0", "10", "30"});
    QCOMPARE(bench->dialogs.texts(),
             QStringList{QStringLiteral("An allele is missing at one of the loci, so the Chi-square can not be calculated.")});
    QCOMPARE(box_text(w, "txt_chi"), QString());
    QCOMPARE(box_text(w, "txt_D"), QStringLiteral("0.00000"));
    QVERIFY(save("missing").find("Chi-square :  0 \r\n") != std::string::npos);
  }

  // A refused Ok touches no result box; the last valid run stays for Histogram and Save.
  void refused_counts_change_nothing_data() {
    // The rows cover a value beyond double range of either sign, a 400-digit count, a sum that
    // overflows although each count is finite, and a negative count with its own message.
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("message");
    const QString too_large =
        QStringLiteral("The numbers of gametes are too large to be calculated. Please enter valid numbers.");
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    QTest::newRow("-1e309") << QStringList{"-1e309", "20", "30", "40"} << too_large;
    QTest::newRow("1e309 AB") << QStringList{"1e309", "20", "30", "40"} << too_large;
    QTest::newRow("1e309 ab") << QStringList{"20", "30", "40", "1e309"} << too_large;
    QTest::newRow("400 digits") << QStringList{"20", huge, "30", "40"} << too_large;
    QTest::newRow("sum beyond a double") << QStringList{"1e308", "1e308", "1e308", "1"} << too_large;
    QTest::newRow("negative")
        << QStringList{"-1", "20", "30", "40"}
        << QStringLiteral("The number of gametes can not be negative. Please enter valid counts.");
  }
  void refused_counts_change_nothing() {
    QFETCH(QStringList, counts);
    QFETCH(QString, message);
    auto results = [&] {
      return QStringList{column("txt_linkR"), column("txt_linkA"), column("txtDiff"), box_text(w, "txt_D"),
                         box_text(w, "txt_chi")};
    };
    // Before any valid run: nothing shown, nothing to draw or save.
    gametes(counts);
    QCOMPARE(bench->dialogs.texts(), QStringList{message});
    // Four empty boxes joined by spaces read as three spaces.
    QCOMPARE(results(), (QStringList{"   ", "   ", "   ", "", ""}));
    QVERIFY(!child<QPushButton>(w, "cmd_histo")->isEnabled());
    QCOMPARE(save("refused"), std::string());
    QCOMPARE(bench->dialogs.texts().last(), QStringLiteral("No data to save"));

    bench->dialogs.forget();
    bench->dialogs.file_answers.clear();  // the name no dialog asked for
    // A valid run first; the refused counts that follow must leave its results, Histogram and
    // report in place.
    gametes({"40", "10", "10", "40"});
    const QStringList valid = results();
    gametes(counts);
    QCOMPARE(bench->dialogs.texts(), QStringList{message});
    QCOMPARE(results(), valid);
    QVERIFY(child<QPushButton>(w, "cmd_histo")->isEnabled());
    // The report is the valid run's, counts and results alike.
    QCOMPARE(save("kept"), test::golden("linkage_40_10_10_40.txt"));
  }

  // Only counts beyond a double are refused, not tiny ones whose products leave the range.
  void counts_too_small_for_the_allele_product_are_computed_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("chi");
    // Equal counts give chi-square 0 at any scale; every row must be computed without a message.
    QTest::newRow("four tiny") << QStringList{"1e-200", "1e-200", "1e-200", "1e-200"} << QStringLiteral("0.00000");
    QTest::newRow("three tiny") << QStringList{"1", "1e-160", "1e-160", "1e-160"} << QStringLiteral("0.25000");
    QTest::newRow("one tiny") << QStringList{"1", "0", "0", "1e-170"} << QStringLiteral("1.00000");
  }
  void counts_too_small_for_the_allele_product_are_computed() {
    QFETCH(QStringList, counts);
    QFETCH(QString, chi);
    gametes(counts);
    // No dialog of any kind is raised for these counts.
    QVERIFY(bench->dialogs.messages.empty());
    QCOMPARE(box_text(w, "txt_D"), QStringLiteral("0.00000"));
    QCOMPARE(box_text(w, "txt_chi"), chi);
    QVERIFY(child<QPushButton>(w, "cmd_histo")->isEnabled());
  }

  void nothing_to_save_before_a_run() {
    QCOMPARE(save("none"), std::string());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
  }

  void histogram_draws_bars_in_its_own_window() {
    gametes({"40", "10", "10", "40"});
    press(w, "cmd_histo");
    // The histogram opens as a separate tool window held by the main window.
    auto* histo = qobject_cast<LinkageHistogramWindow*>(bench->main().tool(QStringLiteral("frm_linkhisto")));
    QVERIFY(histo);
    QCOMPARE(histo->windowTitle(), QStringLiteral("Linkage"));
    PictureWidget* pic = histo->picture();
    QCOMPARE(pic->objectName(), QStringLiteral("pct_histo"));
    QCOMPARE(pic->toolTip(), QString());
    // y grows downward from the top, so the observed AB bar of 0.4 spans 0.6 to 1. Observed bars
    // are filled black, while the expected bar of 0.25 is only outlined, which leaves its inside
    // white at 0.85.
    QCOMPARE(pixel(pic, 0.05, 0.8), qRgb(0, 0, 0));        // inside the observed AB bar (0.4)
    QCOMPARE(pixel(pic, 0.05, 0.5), qRgb(255, 255, 255));  // above it
    QCOMPARE(pixel(pic, 0.15, 0.85), qRgb(255, 255, 255)); // the expected bar is outlined
    QCOMPARE(pixel(pic, 0.3, 0.95), qRgb(0, 0, 0));        // the observed Ab bar (0.1)
    QCOMPARE(pixel(pic, 0.3, 0.85), qRgb(255, 255, 255));

    // All boxes emptied: no observed bars, and no division by zero.
    for (const char* name : {"txt_link1", "txt_link2", "txt_link3", "txt_link4"}) type(w, name, QString());
    press(w, "cmd_histo");
    // Pressing Histogram again reuses the open window instead of creating a second one.
    QCOMPARE(bench->main().tool(QStringLiteral("frm_linkhisto")), histo);

    // Queues the answer for the next file dialog; the picture is written with ".bmp" appended.
    bench->dialogs.file_answers.push_back(t->dir.filePath(QStringLiteral("histo")));
    press(histo, "cmd_savepic");
    QVERIFY(QFile::exists(t->dir.filePath(QStringLiteral("histo.bmp"))));
  }
};

QTEST_MAIN(LinkageTest)
#include "tst_linkage.moc"
