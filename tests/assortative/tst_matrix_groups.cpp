// The matrix window runs every mating group under the menu's model: the model named
// in the saved file and the generations stored, including the starts where a group's
// formulas have a zero divisor, and populations beside the side without aa.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "assortative/assortative.h"
#include "assortative/ui/matrix_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "assortative/ui/run_panel.h"
#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::test;
using ui::MatrixWindow;

namespace {

// Solid circles for the occurring classes of a group.
assortative::MatrixCircles circles_for(int group) {
  // Each of the cell_count matrix cells is looked up by its class through class_of_cell, and the
  // group's pattern decides whether that cell is solid, so cells of one class always share a
  // value; cells are numbered from 1 while the array is indexed from 0.
  assortative::MatrixCircles c{};
  for (int cell = 1; cell <= assortative::cell_count; ++cell)
    c[cell - 1] = assortative::group_pattern(group)[assortative::class_of_cell(cell)];
  return c;
}

// Runs 10 generations of a group from typed P(AA) and P(Aa) under the chosen model.
void run_group(Bench& bench, ui::MatrixWindow* w, int group, bool sterile, const QString& d, const QString& h) {
  // The model is read from the shared context when Ok is pressed, so it is written here before the
  // click rather than through the menu.
  bench.ctx().modes().sterile_mode = sterile;
  // Per the header comment this leaves 10 generations, and run_of_a_group then expects freq_d to
  // hold 12 entries.
  child<ui::GenerationsUpDown>(w, "upd_gen_assort")->step_by(-9);
  // The circles are set on the widget directly, so no mouse click or mirror handling is involved
  // in choosing the group.
  w->matrix()->set_circles(circles_for(group));
  type_into(child<QLineEdit>(w, "txt_d"), d);
  type_into(child<QLineEdit>(w, "txt_h"), h);
  // Ok reads both boxes, recognises the group from the circles and runs the recurrence, filling
  // the module state that the tests then read.
  QTest::mouseClick(child<QPushButton>(w, "cmd_ok"), Qt::LeftButton);
}

}  // namespace

class MatrixGroupsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    silence_offscreen_warnings();
    // The C locale keeps decimal points in captions and saved lines; the comma case is tested with
    // its own locale in the other file.
    QLocale::setDefault(QLocale::c());
  }

  // Each row gives a group, the model, the typed start, the expected group_chosen text, and P(AA),
  // P(Aa) of generations 1 and 2, for example group 14 sterile from (0, 1) goes to (0.25, 0.5),
  // then to (4/11, 6/11).
  void run_of_a_group_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("sterile");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<double>("d1");
    QTest::addColumn<double>("h1");
    QTest::addColumn<double>("d2");
    QTest::addColumn<double>("h2");
    // The generation 2 values are written as the recurrence's own quotients, not as rounded
    // decimals, so the fuzzy double compare of QCOMPARE sees the same arithmetic.
    QTest::newRow("4 forbidden, no AA") << 4 << false << "0" << "0.5" << "forbidden AA.AA aa.aa" << 0.0625 << 0.5
                                        << 0.060546875 / 1.875 + 0.0625 << 0.5 + 0.041015625 / 1.0546875;
    // With P(Aa) typed as 0, the start of P(AA) 0.3 still leads to all Aa in generation 1, that is
    // (0, 1).
    QTest::newRow("4 forbidden, no Aa") << 4 << false << "0.3" << "0" << "forbidden AA.AA aa.aa" << 0.0 << 1.0
                                        << 0.25 << 0.5;
    QTest::newRow("9 forbidden, Aa alone") << 9 << false << "0" << "1" << "forbidden AA.Aa Aa.aa" << 0.25 << 0.5
                                           << 0.25 << 0.5;
    // The start Aa alone is fixed under group 7 sterile: generations 1 and 2 both stay at (0, 1).
    QTest::newRow("7 sterile, Aa alone") << 7 << true << "0" << "1" << "sterile Aa.Aa" << 0.0 << 1.0 << 0.0 << 1.0;
    QTest::newRow("10 sterile") << 10 << true << "0.5" << "0" << "sterile AA.AA AA.Aa Aa.aa aa.aa" << 0.0 << 1.0
                                << 0.25 << 0.5;
    // The group_chosen text still reads sterile, yet the start (0.5, 0.5) is unchanged in both
    // generations checked.
    QTest::newRow("5 sterile runs the forbidden recurrence")
        << 5 << true << "0.5" << "0.5" << "sterile AA.AA Aa.Aa" << 0.5 << 0.5 << 0.5 << 0.5;
    QTest::newRow("14 sterile") << 14 << true << "0" << "1" << "sterile Aa.aa aa.aa" << 0.25 << 0.5 << 4.0 / 11
                                << 6.0 / 11;
  }
  // The recognised group, the chosen text, the stored count and two generations are compared, then
  // every stored generation must be finite, so a zero divisor that yields NaN or infinity anywhere
  // in the run fails the row.
  void run_of_a_group() {
    QFETCH(int, group);
    QFETCH(bool, sterile);
    QFETCH(QString, d);
    QFETCH(QString, h);
    QFETCH(QString, chosen);
    QFETCH(double, d1);
    QFETCH(double, h1);
    QFETCH(double, d2);
    QFETCH(double, h2);
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run_group(bench, w, group, sterile, d, h);
    QCOMPARE(int(w->mating_group()), group);
    const auto& state = bench.ctx().module<assortative::Assortative>();
    QCOMPARE(QString::fromStdString(state.group_chosen), chosen);
    // Twelve entries are expected for the 10 generations set by run_group.
    QCOMPARE(state.freq_d.size(), std::size_t(12));
    QCOMPARE(state.freq_d[1], d1);
    QCOMPARE(state.freq_h[1], h1);
    QCOMPARE(state.freq_d[2], d2);
    QCOMPARE(state.freq_h[2], h2);
    for (std::size_t g = 0; g < state.freq_d.size(); ++g)
      QVERIFY(std::isfinite(state.freq_d[g]) && std::isfinite(state.freq_h[g]));
  }

  // Beside Aa alone or AA alone the trace of aa that rounding leaves is none at all:
  // no caption and no saved share is negative, and generation 1 is the matings' own.
  void edge_population_stays_in_the_triangle_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("sterile");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QByteArray>("first");  // the saved line of generation 1
    QTest::addColumn<QString>("aa");        // the P(aa) caption
    // The columns are generation, then, as the comma test's generation 0 line shows for P(AA) 0.25
    // and P(Aa) 0.5, p(A), P(AA), P(Aa), P(aa); here p(A) is 0.75 with no aa at all.
    const QByteArray half = " 1            0.7500        0.5000        0.5000        0.0000";
    // The two typed shares add to exactly 1 in decimal, so any aa the run shows comes only from
    // floating point rounding.
    QTest::newRow("13 forbidden") << 13 << false << "1e-14" << "0.99999999999999" << half << "0.0000";
    QTest::newRow("13 sterile") << 13 << true << "1e-14" << "0.99999999999999" << half << "0.0000";
    QTest::newRow("7 forbidden") << 7 << false << "1e-14" << "0.99999999999999" << half << "0.0000";
    QTest::newRow("7 sterile") << 7 << true << "1e-14" << "0.99999999999999" << half << "0.0000";
    QTest::newRow("11 forbidden") << 11 << false << "1e-14" << "0.99999999999999" << half << "0.0000";
    QTest::newRow("11 sterile") << 11 << true << "1e-14" << "0.99999999999999" << half << "0.0000";
    // Group 10 sterile from nearly AA alone reaches (0.25, 0.5) in generation 1, and its last
    // generation's P(aa) caption reads 0.2033.
    QTest::newRow("10 sterile") << 10 << true << "0.999999999" << "0.000000001"
                                << QByteArray(" 1            0.5000        0.2500        0.5000        0.2500")
                                << "0.2033";
  }
  void edge_population_stays_in_the_triangle() {
    QFETCH(int, group);
    QFETCH(bool, sterile);
    QFETCH(QString, d);
    QFETCH(QString, h);
    QFETCH(QByteArray, first);
    QFETCH(QString, aa);
    Bench bench;
    QTemporaryDir dir;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run_group(bench, w, group, sterile, d, h);
    // The P(aa) caption is lbl_value3; a rounding trace below zero would show as -0.0000 rather
    // than 0.0000.
    QCOMPARE(child<QLabel>(w, "lbl_value3")->text(), aa);
    for (const char* name : {"lbl_value1", "lbl_value2", "lbl_value4", "lbl_value5"})
      QVERIFY2(!child<QLabel>(w, name)->text().startsWith('-'), name);
    // The answer carries no extension, and the file is then opened as edge.txt, so the save adds
    // .txt itself.
    bench.dialogs.file_answers.push_back(dir.filePath(QStringLiteral("edge")));
    QTest::mouseClick(child<QPushButton>(w, "cmd_savefile"), Qt::LeftButton);
    QFile saved(dir.filePath(QStringLiteral("edge.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Surrounding the expected line with CRLF on both sides makes it match a whole saved line, not
    // part of one.
    QVERIFY(bytes.contains("\r\n" + first + "\r\n"));
    const QList<QByteArray> lines = bytes.split('\n');
    // The pieces before index 5 are skipped as the heading; every later piece must hold no minus
    // sign, so no saved share is negative.
    for (qsizetype i = 5; i < lines.size(); ++i) QVERIFY2(!lines[i].contains('-'), lines[i].constData());
  }
};

// QTEST_MAIN supplies main for this test object, and the moc include is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MatrixGroupsTest)
#include "tst_matrix_groups.moc"
