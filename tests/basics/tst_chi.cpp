// The chi-square window: its design, its run, its refusals, Clear and the report.
#include <QGroupBox>

#include "common/ui/controls.h"
#include "support/window_steps.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::box_text;
using test::child;
using test::press;
using test::type;

// Qt Test class for the chi-square window. init builds a new WindowBench for each slot and cleanup
// destroys it, so no slot sees another slot's results or dialogs.
class ChiTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::WindowBench> t;
  // These point into t and are valid only between init and cleanup.
  test::Bench* bench = nullptr;
  ToolWindow* w = nullptr;

  // Types the three counts in box order and presses Ok, as a user would.
  void counts(const QString& a, const QString& b, const QString& c) {
    type(w, "txt_1", a);
    type(w, "txt_2", b);
    type(w, "txt_3", c);
    press(w, "cmd_ok");
  }
  // The fourteen result boxes are read in a fixed order: observed, expected relative, expected
  // absolute, partial chi-squares, total expected and total chi-square. Joining them lets one
  // string compare a whole run.
  QStringList results() const {
    QStringList out;
    for (const char* name : {"txt_obs1", "txt_obs2", "txt_obs3", "txt_Exp1", "txt_Exp2", "txt_Exp3", "txt_ExpN1",
                             "txt_ExpN2", "txt_ExpN3", "txt_chi1", "txt_chi2", "txt_chi3", "txt_totalExp",
                             "txt_totalchi"})
      out << box_text(w, name);
    return out;
  }
  // Presses the save button and returns what was written under that name; the result is empty when
  // nothing was written.
  std::string save(const QString& name) { return t->save("cmd_saveValue", name); }

 private slots:
  void initTestCase() { test::quiet_c_locale(); }
  void init() {
    t = std::make_unique<test::WindowBench>("frm_chi");
    bench = &t->bench;
    w = t->w;
    QVERIFY(w);
  }
  void cleanup() {
    t.reset();
    // The comma test changes the process-wide default locale, so it is reset here to keep it from
    // reaching later slots.
    QLocale::setDefault(QLocale::c());
  }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Chi-Square: 2 Alleles"));
    QVERIFY(w->has_help_button());
    // Geometries are given in design units and converted with to_pixels.
    QCOMPARE(child<QGroupBox>(w, "fra_main")->geometry(), to_pixels({240, 240, 3135, 3135}));
    QCOMPARE(child<QGroupBox>(w, "fra_results")->geometry(), to_pixels({3600, 240, 6495, 3135}));
    QCOMPARE(child<QPushButton>(w, "cmd_saveValue")->geometry(), to_pixels({240, 3480, 1455, 495}));
    QCOMPARE(child<QLineEdit>(w, "txt_2")->toolTip(), QStringLiteral("Enter the aboslute number of Aa individuals"));
    auto* total = child<QLineEdit>(w, "txt_totalchi");
    QVERIFY(total->isReadOnly());
    // The mask keeps only the horizontal flags, so vertical alignment does not affect the check.
    QCOMPARE(total->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    for (const char* name : {"txt_1", "txt_2", "txt_3", "cmd_ok", "cmd_saveValue", "cmd_clear"})
      QVERIFY2(!child<QWidget>(w, name)->whatsThis().isEmpty(), name);
  }

  void ok_fills_every_box_and_saves_the_report() {
    counts("30", "40", "30");
    // For 30, 40, 30: observed 0.3/0.4/0.3, p = 100/200 = 0.5, expected 0.25/0.5/0.25, absolute
    // 25/50/25, partials 25/25 = 1, 100/50 = 2 and 1, total 4.
    QCOMPARE(results().join(QLatin1Char(' ')),
             QStringLiteral("0.3000 0.4000 0.3000 0.2500 0.5000 0.2500 25.0000 50.0000 25.0000 1. 2. 1. 100 4"));
    QCOMPARE(save("chi"), test::golden("chi_30_40_30.txt"));
  }

  void nothing_to_save_before_a_run() {
    QCOMPARE(save("none"), std::string());
    // A plain message with no icon, and no file dialog is opened.
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("Nothing to save")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
    QVERIFY(bench->dialogs.prompts.empty());
  }

  void refused_counts_keep_the_earlier_results() {
    counts("", "", "");  // empty boxes count as 0
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("There are no individuals to test. Please enter valid counts.")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
    // The refused run shows nothing in any result box.
    QCOMPARE(results().join(QString()), QString());
    bench->dialogs.forget();
    QCOMPARE(save("refused"), std::string());  // the run flag did not change
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("Nothing to save")});

    // 25, 50, 25 is exactly in proportion; its results are the baseline the refused run must leave
    // untouched.
    counts("25", "50", "25");
    const QStringList before = results();
    bench->dialogs.forget();
    // With no A alleles the expected AA count is 0, so the run is refused instead of dividing by
    // it.
    counts("0", "0", "20");
    QCOMPARE(bench->dialogs.messages.size(), size_t(1));
    QVERIFY(bench->dialogs.texts()[0].startsWith(QStringLiteral("An expected number of individuals is 0")));
    QCOMPARE(results(), before);
    for (const QString& text : results()) QVERIFY(!text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("NaN")));
  }

  void clear_empties_every_box_and_the_report_reads_zero() {
    counts("30", "40", "30");
    press(w, "cmd_clear");
    QCOMPARE(results().join(QString()), QString());
    QCOMPARE(box_text(w, "txt_1"), QString());
    const std::string report = save("cleared");
    // After Clear the report still lists every value, as zeros, with CRLF line ends.
    QVERIFY(report.find("N(AA) =  0 \r\n") != std::string::npos);
    QVERIFY(report.find("Expected values (absolute frequencies): \r\nN(AA) =  0 \r\n") != std::string::npos);
    QVERIFY(report.find("AA = 0.000000\r\n") != std::string::npos);
  }

  void a_half_count_rounds_for_n_but_not_for_its_partial_value() {
    // The results fit AA being taken as 12 for N and p: N = 20, p = 30/40 = 0.75, expected AA =
    // 0.5625 × 20 = 11.25. The partial value uses 12.5: (12.5 - 11.25)² / 11.25 = 0.138889.
    counts("12.5", "6", "2");
    QCOMPARE(box_text(w, "txt_totalExp"), QStringLiteral("20"));
    QCOMPARE(box_text(w, "txt_chi1"), QStringLiteral("0.138889"));
    QVERIFY(save("half").find("N(AA) =  12.5 \r\n") != std::string::npos);
    counts("", "5", "15");  // an empty box counts as 0
    QCOMPARE(box_text(w, "txt_totalExp"), QStringLiteral("20"));
    // Here p = 5/40 = 0.125, and 0.125² × 20 = 0.3125, shown without a leading zero.
    QCOMPARE(box_text(w, "txt_ExpN1"), QStringLiteral(".3125"));
  }

  void comma_locale_shows_commas_and_computes_from_the_numbers() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    counts("12.5", "6", "2");
    QCOMPARE(box_text(w, "txt_ExpN1"), QStringLiteral("11,2500"));
    // The comma appears only in what is shown and written; the values match the point-locale
    // results for the same counts.
    QCOMPARE(box_text(w, "txt_totalchi"), QStringLiteral("0,888889"));
    const std::string report = save("comma");
    QVERIFY(report.find("N(AA) =  11,25 \r\n") != std::string::npos);
    QVERIFY(report.find("AA = 0,138889\r\n") != std::string::npos);
  }
};

QTEST_MAIN(ChiTest)
#include "tst_chi.moc"
