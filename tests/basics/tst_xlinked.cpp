// The X-linked panmixia window: runs, checks, the saved run and its file.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

namespace {
QByteArray read_all(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
const QString female = QStringLiteral("Wrong female frequency, please restart");
const QString male = QStringLiteral("Wrong male frequency, please restart");
}  // namespace

class XlinkedTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  QTemporaryDir dir;
  ToolWindow* w = nullptr;
  QLineEdit* txt_pf = nullptr;
  QLineEdit* txt_pm = nullptr;
  PictureWidget* graph = nullptr;
  PictureWidget* delta = nullptr;

  void open() {
    w = bench->open("frm_xlinked");
    QVERIFY(w);
    txt_pf = child<QLineEdit>(w, "txt_pf");
    txt_pm = child<QLineEdit>(w, "txt_pm");
    graph = child<PictureWidget>(w, "pct_xlinked");
    delta = child<PictureWidget>(w, "pct_xdelta");
  }
  void run(const QString& pf, const QString& pm) {
    test::type_into(txt_pf, pf);
    test::type_into(txt_pm, pm);
    child<QPushButton>(w, "cmd_ok")->click();
  }
  QString labels() const {
    QStringList out;
    for (int i = 1; i <= 7; ++i) out << child<QLabel>(w, qPrintable(QStringLiteral("lbl_value%1").arg(i)))->text();
    return out.join(QLatin1Char(' '));
  }
  QByteArray save(const QString& name) {
    bench->dialogs.file_answers.push_back(dir.filePath(name));
    child<QPushButton>(w, "cmd_save")->click();
    bench->dialogs.file_answers.clear();  // unused when there was nothing to save
    return read_all(dir.filePath(name + QStringLiteral(".txt")));
  }
  QByteArray golden() { return read_all(QStringLiteral(ZELKOR_TEST_DATA "/xlinked_pm1_pf0.txt")); }
  bool values_shown() const { return !child<QGroupBox>(w, "fra_values")->isHidden(); }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
    QVERIFY(dir.isValid());
  }
  void init() {
    QLocale::setDefault(QLocale::c());
    bench = std::make_unique<test::Bench>();
    QVERIFY(QTest::qWaitForWindowActive(&bench->main()));
    open();
  }
  void cleanup() { bench.reset(); }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Panmixia - X-linked"));
    QVERIFY(w->has_help_button());
    QVERIFY(!values_shown());
    QCOMPARE(txt_pf->toolTip(), QStringLiteral("Enter the allele A frequency among females"));
    QCOMPARE(txt_pm->toolTip(), QStringLiteral("Enter the allele A frequency among males"));
    QCOMPARE(child<QPushButton>(w, "cmd_save")->toolTip(), QStringLiteral("Saves calculated values in an ASCII file"));
    QCOMPARE(child<QPushButton>(w, "cmd_save_picture")->toolTip(), QStringLiteral("Saves the graph in a BMP file"));
    QCOMPARE(child<QPushButton>(w, "cmd_clear")->toolTip(), QStringLiteral("Clears screen"));
    QCOMPARE(txt_pm->whatsThis(), bench->ctx().help().text(15));
    QCOMPARE(txt_pf->whatsThis(), bench->ctx().help().text(16));
    QCOMPARE(graph->geometry(), QRect(272, 16, 509, 413));
    QCOMPARE(delta->geometry(), QRect(16, 280, 153, 153));
    QCOMPARE(graph->cursor().shape(), Qt::CrossCursor);
  }

  void male_one_female_zero_runs_and_saves_byte_exact() {
    run(QStringLiteral("0"), QStringLiteral("1"));
    QVERIFY(bench->dialogs.messages.empty());
    QVERIFY(values_shown());
    QCOMPARE(labels(), QStringLiteral("0.3333 0.6667 0.1111 0.4445 0.4444 0.3333 0.6667"));
    // Generation 1: females at 0.5 in red, males at 0 in blue.
    QVERIFY(test::color_near(graph, 0.1, 0.5, test::red));
    QVERIFY(test::color_near(graph, 0.1, 1, test::blue));
    QVERIFY(test::color_near(delta, 0.05, 0.25, test::black));
    QCOMPARE(save(QStringLiteral("run")), golden());
    QCOMPARE(bench->dialogs.prompts.back().filter, QStringLiteral("Text Files(*.txt)|*.txt"));
  }

  void empty_boxes_read_zero_and_run_flat() {
    run(QString(), QString());
    QVERIFY(bench->dialogs.messages.empty());
    QCOMPARE(txt_pf->text(), QStringLiteral("0"));
    QCOMPARE(txt_pm->text(), QStringLiteral("0"));
    QCOMPARE(labels(), QStringLiteral("0.0000 1.0000 0.0000 0.0000 1.0000 0.0000 1.0000"));
    QVERIFY(test::color_near(graph, 0.75, 1, test::blue, 1) || test::color_near(graph, 0.75, 1, test::red, 1));
  }

  void wrong_frequencies_data() {
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("focus_pm");
    QTest::newRow("female") << "1.2" << "0.5" << QStringList{female} << false;
    QTest::newRow("male") << "0.5" << "-0.1" << QStringList{male} << true;
    QTest::newRow("both, female first") << "2" << "-1" << QStringList{female, male} << true;
  }
  void wrong_frequencies() {
    QFETCH(QString, pf);
    QFETCH(QString, pm);
    QFETCH(QStringList, messages);
    QFETCH(bool, focus_pm);
    run(pf, pm);
    QCOMPARE(bench->dialogs.texts(), messages);
    for (const auto& m : bench->dialogs.messages) QCOMPARE(m.icon, MessageIcon::Warning);
    QCOMPARE(txt_pf->text().isEmpty(), messages.contains(female));
    QCOMPARE(txt_pm->text().isEmpty(), messages.contains(male));
    QVERIFY(focus_pm ? txt_pm->hasFocus() : txt_pf->hasFocus());
    QVERIFY(!values_shown());
    // The axes are drawn, the curves are not.
    QVERIFY(test::color_near(graph, 0.75, 1, test::black, 0));
    QVERIFY(!test::color_near(graph, 0.05, 0.5, test::red, 3));
    QCOMPARE(test::count_color(delta, test::black) > 0, true);
    // Nothing to save yet; a following valid Ok runs normally.
    bench->dialogs.forget();
    QCOMPARE(save(QStringLiteral("none")), QByteArray());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
    QVERIFY(bench->dialogs.prompts.empty());
    bench->dialogs.forget();
    run(QStringLiteral("0"), QStringLiteral("1"));
    QVERIFY(bench->dialogs.messages.empty());
    QCOMPARE(save(QStringLiteral("after")), golden());
  }

  void rejected_ok_keeps_the_saved_run_whole() {
    run(QStringLiteral("0"), QStringLiteral("1"));
    const QString shown = labels();
    run(QStringLiteral("0.3"), QStringLiteral("7"));
    QCOMPARE(bench->dialogs.texts(), QStringList{male});
    QCOMPARE(labels(), shown);
    QCOMPARE(save(QStringLiteral("kept")), golden());
  }

  void clear_screen_keeps_the_run_for_saving() {
    run(QStringLiteral("0"), QStringLiteral("1"));
    child<QPushButton>(w, "cmd_clear")->click();
    QVERIFY(!values_shown());
    QCOMPARE(test::count_color(graph, test::black) + test::count_color(graph, test::red), 0);
    QCOMPARE(test::count_color(delta, test::black), 0);
    QCOMPARE(save(QStringLiteral("cleared")), golden());
  }

  void reopened_window_has_no_run_to_save() {
    run(QStringLiteral("0"), QStringLiteral("1"));
    bench->main().tool(QStringLiteral("frm_xlinked"))->parentWidget()->close();
    QTRY_VERIFY(!bench->main().tool(QStringLiteral("frm_xlinked")));
    open();
    QVERIFY(!values_shown());
    QCOMPARE(test::count_color(graph, test::red), 0);
    QCOMPARE(save(QStringLiteral("reopened")), QByteArray());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
  }

  void tooltip_within_zero_and_one_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside") << 0.7 << 0.4 << true;
    QTest::newRow("left of the axis") << -0.1 << 0.4 << false;
    QTest::newRow("above 1") << 0.7 << -0.03 << false;
    QTest::newRow("below 0") << 0.7 << 1.05 << false;
  }
  void tooltip_within_zero_and_one() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, inside);
    const QPoint at = graph->to_widget(x, y).toPoint();
    QTest::mouseMove(graph, at);
    const float v = 1 - static_cast<float>(graph->to_user(at).y());
    QTRY_COMPARE(graph->toolTip(), inside ? plain(v) : QStringLiteral("Out of graph boundaries"));
  }

  void comma_locale_labels_and_file() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    run(QStringLiteral("0"), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "lbl_value1")->text(), QStringLiteral("0,3333"));
    QByteArray expected = golden();
    expected.replace('.', ',');
    expected.replace("gen,", "gen.");
    QCOMPARE(save(QStringLiteral("comma")), expected);
  }

  void save_picture_writes_the_frequency_graph() {
    run(QStringLiteral("0"), QStringLiteral("1"));
    bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("graph")));
    child<QPushButton>(w, "cmd_save_picture")->click();
    QImage saved(dir.filePath(QStringLiteral("graph.bmp")));
    QCOMPARE(saved.size(), graph->image().size());
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), graph->image().convertToFormat(QImage::Format_RGB32));
  }
};

QTEST_MAIN(XlinkedTest)
#include "tst_xlinked.moc"
