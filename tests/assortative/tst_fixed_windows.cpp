// The three fixed assortative windows: their fixed matrices and texts, the Ok with
// the window's own link flag, the shared run state, the negative window's file, and
// the portraits that go into the matrix window's equilibrium window.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "assortative/assortative.h"
#include "assortative/ui/fixed_window.h"
#include "assortative/ui/frequencies_window.h"
#include "assortative/ui/matrix_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "common/ui/picture_widget.h"
#include "equilibria/assort_equilibrium.h"
#include "equilibria/ui/equilibrium_window.h"
#include "support/gui_test.h"
#include "support/picture_pixels.h"

using namespace zelkor;
using namespace zelkor::test;
using ui::FixedAssortativeWindow;

namespace {

// Object names the Bench opens the windows by. The sub-window frame of the negative window is
// named with a "_frame" suffix.
const char* const negative = "frm_assortD";
const char* const dominance = "frm_assortP";
const char* const no_dominance = "frm_assortN";

// In the data rows the five captions read as D, H, 1 - D - H, p and 1 - p. For example, the
// negative window shows 0, 0.5, 0.5, 0.25, 0.75.
QStringList captions(QWidget* w) {
  QStringList out;
  for (const char* name : {"lbl_value1", "lbl_value2", "lbl_value3", "lbl_value4", "lbl_value5"})
    out << child<QLabel>(w, name)->text();
  return out;
}


// The click goes through QTest, so a disabled button ignores it.
void press(QWidget* w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

// Fills both frequency boxes and clicks Ok, which runs the window's recurrence with the current
// generation count.
void ok_with(QWidget* w, const QString& d, const QString& h) {
  type_into(child<QLineEdit>(w, "txt_d"), d);
  type_into(child<QLineEdit>(w, "txt_h"), h);
  press(w, "cmd_ok");
}

// Returns an empty array if the file can't be opened.
QByteArray contents(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Cells are numbered 1 to 9 across the 3×3 matrix and are listed in ascending order for
// comparison.
QList<int> solid_cells(const ui::MatingMatrixWidget* m) {
  QList<int> out;
  for (int cell = 1; cell <= 9; ++cell)
    if (m->is_solid(cell)) out << cell;
  return out;
}

}  // namespace

class FixedWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // The C locale default makes captions use "."; comma_locale_shows_commas switches it and
  // restores it.
  void initTestCase() {
    silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }

  // The legend of the without-dominance row is spelled "occuring", as that window shows it. The
  // negative window has its own tooltip texts.
  void menu_item_opens_its_design_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<int>>("solid");
    QTest::addColumn<QString>("legend");
    QTest::addColumn<QString>("link_tip");
    QTest::addColumn<QString>("equilibrium_tip");
    const QString positive_link = QStringLiteral("Selecting here will make the population points to be linked");
    const QString positive_equilibrium = QStringLiteral("Generates the equilibrium points of the selected model");
    QTest::newRow("with dominance") << "mnu_positive" << dominance << QList<int>{1, 2, 4, 5, 9} << "occurring"
                                    << positive_link << positive_equilibrium;
    QTest::newRow("without dominance") << "mnu_positiveWO" << no_dominance << QList<int>{1, 5, 9} << "occuring"
                                       << positive_link << positive_equilibrium;
    QTest::newRow("negative") << "mnu_negative" << negative << QList<int>{3, 6, 7, 8} << "occurring"
                              << "Selecting here will make the points to be linked"
                              << "Generates the equilibrium points of the selected group of crossings";
  }
  // Before any run, Equilibrium must be enabled and the cartesian graph disabled, with the
  // generation box at 100. Only the negative window has a status bar.
  void menu_item_opens_its_design() {
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(QList<int>, solid);
    QFETCH(QString, legend);
    QFETCH(QString, link_tip);
    QFETCH(QString, equilibrium_tip);
    Bench bench;
    auto* item = bench.main().findChild<QAction*>(action);
    QVERIFY(item);
    item->trigger();
    auto* w = qobject_cast<FixedAssortativeWindow*>(bench.main().tool(window));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Assortative matings"));
    QCOMPARE(solid_cells(w->matrix()), solid);
    QCOMPARE(child<QLabel>(w, "lbl_assort1")->text(), legend);
    QCOMPARE(child<QLabel>(w, "lbl_assort2")->text(), QStringLiteral("not occurring"));
    QVERIFY(!w->findChild<QLabel*>(QStringLiteral("lbl_guide")));
    QCOMPARE(child<QCheckBox>(w, "chk_points")->toolTip(), link_tip);
    QVERIFY(!child<QCheckBox>(w, "chk_points")->isChecked());
    QCOMPARE(child<QPushButton>(w, "cmd_equilibrium")->toolTip(), equilibrium_tip);
    QVERIFY(child<QPushButton>(w, "cmd_equilibrium")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "cmd_cartesian")->isEnabled());
    QCOMPARE(child<QLineEdit>(w, "txt_gentorun")->text(), QStringLiteral("100"));
    auto* status = w->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    QCOMPARE(status != nullptr, window == QLatin1String(negative));
    if (status) QCOMPARE(status->findChild<QLabel*>()->text(), QStringLiteral("Assortative Matings"));
    // The matrix is for display only.
    QTest::mouseClick(w->matrix(), Qt::LeftButton, {}, w->matrix()->to_widget(30, 25).toPoint());
    QCOMPARE(solid_cells(w->matrix()), solid);
  }

  // The topic text is checked to be non-empty, so an empty whatsThis can't pass by matching an
  // empty help entry.
  void controls_carry_their_help_topics() {
    Bench bench;
    for (const char* window : {dominance, no_dominance, negative}) {
      auto* w = bench.open<FixedAssortativeWindow>(window);
      QVERIFY(w->has_help_button());
      const std::pair<const char*, int> topics[] = {{"txt_d", 1},      {"txt_h", 10},        {"cmd_ok", 5},
                                                    {"cmd_savepic", 6}, {"cmd_savefile", 7},  {"cmd_clear", 8},
                                                    {"pct_matrix", 11}, {"chk_points", 18},   {"txt_gentorun", 17},
                                                    {"cmd_cartesian", 40}};
      for (const auto& [name, topic] : topics) {
        QVERIFY(!bench.ctx().help().text(topic).isEmpty());
        QCOMPARE(child<QWidget>(w, name)->whatsThis(), bench.ctx().help().text(topic));
      }
      QVERIFY(child<QWidget>(w, "cmd_equilibrium")->whatsThis().isEmpty());
    }
  }

  // With the default 100 generations, the captions show generation 101. The dominance row matches
  // the group 1 closed form: H = 1/103 ≈ 0.0097 and D = 0.5 - 1/206 ≈ 0.4951. Without dominance, H
  // halves down to 0.0000.
  void ok_runs_the_window_group_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("chosen");
    // Generation 101 from (0.25, 0.5).
    QTest::newRow("with dominance") << dominance
                                    << QStringList{"0.4951", "0.0097", "0.4951", "0.5000", "0.5000"}
                                    << "forbidden AA.aa Aa.aa";
    QTest::newRow("without dominance") << no_dominance
                                       << QStringList{"0.5000", "0.0000", "0.5000", "0.5000", "0.5000"}
                                       << "forbidden AA.Aa AA.aa Aa.aa";
    QTest::newRow("negative") << negative << QStringList{"0.0000", "0.5000", "0.5000", "0.2500", "0.7500"}
                              << "forbidden AA.AA AA.Aa Aa.Aa aa.aa";
  }
  // The run lands in the shared module state, so freq_d has 102 entries. The equilibrium count
  // stays 0 because only the matrix window counts runs.
  void ok_runs_the_window_group() {
    QFETCH(QString, window);
    QFETCH(QStringList, shown);
    QFETCH(QString, chosen);
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(window.toLatin1().constData());
    ok_with(w, "0.25", "0.5");
    QCOMPARE(captions(w), shown);
    const auto& state = bench.ctx().module<assortative::Assortative>();
    QCOMPARE(state.freq_d.size(), std::size_t(102));
    QCOMPARE(state.freq_d[0], 0.25);
    QCOMPARE(QString::fromStdString(state.group_chosen), chosen);
    QVERIFY(!blank(child<ui::PictureWidget>(w, "pct_triangle")));
    auto* bar = child<QProgressBar>(w, "pgb_status");
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(child<QPushButton>(w, "cmd_cartesian")->isEnabled());
    QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, 0);  // only the matrix window counts
  }

  // From (0.25, 0.5), generation 1 is D = 0 and H = 2/3, and every later generation must hold H at
  // exactly 0.5.
  void negative_window_first_generation() {
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(negative);
    ok_with(w, "0.25", "0.5");
    const auto& state = bench.ctx().module<assortative::Assortative>();
    QCOMPARE(state.freq_d[1], 0.0);
    QCOMPARE(state.freq_h[1], 2.0 / 3);
    for (std::size_t g = 2; g < state.freq_h.size(); ++g) QCOMPARE(state.freq_h[g], 0.5);
  }

  // 0.7 + 0.4 exceeds 1, so the check fails. The window empties both boxes and clears ever_run,
  // but the shared state keeps the last run. Save then reports "No data to save" without asking
  // for a file.
  void failed_check_empties_the_boxes_and_runs_nothing() {
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(negative);
    ok_with(w, "0.25", "0.5");
    QVERIFY(w->ever_run());
    bench.dialogs.forget();
    ok_with(w, "0.7", "0.4");
    QCOMPARE(bench.dialogs.texts(), QStringList{QStringLiteral("P(AA) + P(Aa) are over 1. Please restart.")});
    QVERIFY(child<QLineEdit>(w, "txt_d")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w, "txt_h")->text().isEmpty());
    QVERIFY(!w->ever_run());
    const auto& state = bench.ctx().module<assortative::Assortative>();
    QCOMPARE(state.freq_d[0], 0.25);  // the last run stays
    bench.dialogs.forget();
    press(w, "cmd_savefile");
    QCOMPARE(bench.dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    QVERIFY(bench.dialogs.prompts.empty());
  }

  // An empty h box is read as 0 and written back into the box as "0".
  void empty_box_reads_as_zero() {
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(no_dominance);
    ok_with(w, "0.4", "");
    QCOMPARE(child<QLineEdit>(w, "txt_h")->text(), QStringLiteral("0"));
    QCOMPARE(captions(w).first(), QStringLiteral("0.4000"));
  }

  // The fixed windows link with a flag of their own; the shared flag stays off.
  void link_points_is_the_window_own_flag() {
    // The checkbox sets the window's own flag and leaves the shared link_points off. The unlinked
    // image, drawn after a clear, must differ from the linked one.
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(dominance);
    const auto& state = bench.ctx().module<assortative::Assortative>();
    child<QCheckBox>(w, "chk_points")->setChecked(true);
    ok_with(w, "0.25", "0.5");
    QVERIFY(w->window_link_points());
    QVERIFY(!state.link_points);
    const QImage linked = child<ui::PictureWidget>(w, "pct_triangle")->image();
    press(w, "cmd_clear");
    child<QCheckBox>(w, "chk_points")->setChecked(false);
    ok_with(w, "0.25", "0.5");
    QVERIFY(!w->window_link_points());
    QVERIFY(child<ui::PictureWidget>(w, "pct_triangle")->image() != linked);
  }

  // Clear blanks the triangle but keeps the box texts and the captions of the last run.
  void clear_screen_keeps_the_boxes() {
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(negative);
    ok_with(w, "0.25", "0.5");
    press(w, "cmd_clear");
    QVERIFY(blank(child<ui::PictureWidget>(w, "pct_triangle")));
    QCOMPARE(child<QLineEdit>(w, "txt_d")->text(), QStringLiteral("0.25"));
    QCOMPARE(child<QLineEdit>(w, "txt_h")->text(), QStringLiteral("0.5"));
    QCOMPARE(captions(w).at(1), QStringLiteral("0.5000"));
  }

  // The dialog answer has no extension; the file is written with ".txt" appended.
  void negative_window_saves_its_run_byte_exact() {
    Bench bench;
    QTemporaryDir dir;
    auto* w = bench.open<FixedAssortativeWindow>(negative);
    auto* updown = child<ui::GenerationsUpDown>(w, "upd_gen_assort");
    // One step of -9 takes the generation box from 100 to 10.
    updown->step_by(-9);  // 10 generations
    ok_with(w, "0.25", "0.5");
    bench.dialogs.file_answers.push_back(dir.filePath(QStringLiteral("negative")));
    press(w, "cmd_savefile");
    QCOMPARE(bench.dialogs.prompts.size(), std::size_t(1));
    QCOMPARE(bench.dialogs.prompts[0].filter, QStringLiteral("Text Files(*.txt)|*.txt"));
    QCOMPARE(contents(dir.filePath(QStringLiteral("negative.txt"))),
             contents(QStringLiteral(ZELKOR_TEST_DATA "/negative_10.txt")));
  }

  // A run of any assortative window is what the negative window saves next.
  void negative_window_saves_the_last_run_of_any_window() {
    // Both windows write the same shared state, so the negative window saves the dominance
    // window's later run, which matches the group 1 forbidden golden.
    Bench bench;
    QTemporaryDir dir;
    auto* d = bench.open<FixedAssortativeWindow>(negative);
    ok_with(d, "0.1", "0.1");
    auto* p = bench.open<FixedAssortativeWindow>(dominance);
    ok_with(p, "0.25", "0.5");
    bench.dialogs.file_answers.push_back(dir.filePath(QStringLiteral("last.txt")));
    press(d, "cmd_savefile");
    QCOMPARE(contents(dir.filePath(QStringLiteral("last.txt"))),
             contents(QStringLiteral(ZELKOR_TEST_DATA "/group1_forbidden_100.txt")));
  }

  void positive_windows_save_no_file_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("with dominance") << dominance;
    QTest::newRow("without dominance") << no_dominance;
  }
  // The save button stays disabled before and after a run, and clicking it must open no dialog and
  // show no message.
  void positive_windows_save_no_file() {
    QFETCH(QString, window);
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(window.toLatin1().constData());
    QVERIFY(!child<QPushButton>(w, "cmd_savefile")->isEnabled());  // no button looks as if it saved
    press(w, "cmd_savefile");  // before a run
    ok_with(w, "0.25", "0.5");
    QVERIFY(!child<QPushButton>(w, "cmd_savefile")->isEnabled());
    bench.dialogs.file_answers.push_back(QStringLiteral("/nonexistent/never.txt"));
    press(w, "cmd_savefile");  // after one
    QVERIFY(bench.dialogs.messages.empty());
    QVERIFY(bench.dialogs.prompts.empty());
  }

  // Boxes are read with "." whatever the locale; captions show its separator.
  void comma_locale_shows_commas() {
    // The locale is restored before the QCOMPAREs, because a failing QCOMPARE returns at once and
    // would leave the German locale set for the next slots.
    Bench bench;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* w = bench.open<FixedAssortativeWindow>(negative);
    ok_with(w, "0.25", "0.5");
    const QStringList shown = captions(w);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(shown, (QStringList{"0,0000", "0,5000", "0,5000", "0,2500", "0,7500"}));
    // The box was read with "." even under the German locale.
    QCOMPARE(bench.ctx().module<assortative::Assortative>().freq_d[0], 0.25);
  }

  // The cartesian button fills the shared FrequenciesWindows slot with a window that draws the
  // run.
  void frequencies_graph_draws_the_fixed_run() {
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(no_dominance);
    ok_with(w, "0.25", "0.5");
    press(w, "cmd_cartesian");
    ui::FrequenciesWindow* graph = bench.ctx().module<ui::FrequenciesWindows>().window;
    QVERIFY(graph);
    QVERIFY(!blank(graph->picture()));
  }

  // Before any run of the matrix window the portraits go into window 0, afterwards
  // into the window of the matrix window's last run; link_points is off after each.
  void equilibrium_points_draw_into_the_matrix_window_last_index() {
    // The fixed window never changes equi_count; it only reads it to choose the target window.
    // Setting it by hand to 3 sends the next portraits into windows[3].
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(negative);
    auto& windows = bench.ctx().module<ui::EquilibriumWindows>().windows;
    press(w, "cmd_equilibrium");
    QVERIFY(windows.count(0) && windows[0]);
    QVERIFY(!blank(windows[0]->picture()));
    QVERIFY(!bench.ctx().module<assortative::Assortative>().link_points);
    bench.ctx().module<equilibria::AssortEquilibrium>().equi_count = 3;  // as three matrix runs leave it
    press(w, "cmd_equilibrium");
    QVERIFY(windows.count(3) && windows[3]);
    QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, 3);
  }

  // QTRY_VERIFY waits until the closed tool is gone. The reopened window has fresh per-window
  // flags and no cartesian graph, while the shared state still holds the 102-entry run.
  void reopened_window_starts_afresh() {
    Bench bench;
    auto* w = bench.open<FixedAssortativeWindow>(negative);
    child<QCheckBox>(w, "chk_points")->setChecked(true);
    ok_with(w, "0.25", "0.5");
    bench.main().mdi_area()->findChild<QMdiSubWindow*>(QStringLiteral("frm_assortD_frame"))->close();
    QTRY_VERIFY(!bench.main().tool(QString::fromLatin1(negative)));
    w = bench.open<FixedAssortativeWindow>(negative);
    QVERIFY(!w->ever_run());
    QVERIFY(!w->window_link_points());
    QVERIFY(!child<QPushButton>(w, "cmd_cartesian")->isEnabled());
    QCOMPARE(bench.ctx().module<assortative::Assortative>().freq_d.size(), std::size_t(102));
  }
};

// The class is declared in this .cpp, so its moc output is included here for Q_OBJECT and the
// private slots.
QTEST_MAIN(FixedWindowsTest)
#include "tst_fixed_windows.moc"
