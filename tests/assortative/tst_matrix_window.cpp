// The mating matrix window: group recognition, the Ok sequence, captions, saved
// file, the Frequencies window and the equilibrium windows of the runs.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "assortative/assortative.h"
#include "assortative/ui/frequencies_window.h"
#include "assortative/ui/matrix_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "common/ui/picture_widget.h"
#include "equilibria/assort_equilibrium.h"
#include "equilibria/ui/equilibrium_window.h"
#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::test;
using zelkor::ui::MatrixWindow;

namespace {

// The exact warning text is compared, so any change to its wording must be made here too.
const QString no_group = QStringLiteral(
    "The selected group of crossings does not represent a assortative matings model. Check Help file for more "
    "information");

// Solid circles for a pattern of the six classes (AA.AA AA.Aa AA.aa Aa.Aa Aa.aa aa.aa).
assortative::MatrixCircles circles_of(const char* bits) {
  // The 3 by 3 matrix is read in row order and mapped to the six classes; mirrored cells share a
  // class, for example cells 1 and 3 (AA.Aa) and cells 5 and 7 (Aa.aa). So "011010" makes cell 0
  // hollow and cell 1 solid, which matches is_solid(1) false and is_solid(2) true in 1-based
  // numbering.
  const int cls[9] = {0, 1, 2, 1, 3, 4, 2, 4, 5};
  assortative::MatrixCircles c{};
  for (int cell = 0; cell < 9; ++cell) c[cell] = bits[cls[cell]] == '1';
  return c;
}

bool is_blank(const ui::PictureWidget* picture) {
  // A picture counts as blank only when every pixel is pure white.
  const QImage& img = picture->image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}

// Whether the picture shows `colour` within a pixel of the user point (x, y).
bool shows_near(const ui::PictureWidget* picture, double x, double y, QRgb colour) {
  const QImage& img = picture->image();
  // User coordinates are mapped to widget coordinates and scaled by the device pixel ratio to
  // reach image pixels; the 3 by 3 search around them absorbs rounding of the drawn point, and
  // img.valid skips pixels off the edge.
  const QPointF at = picture->to_widget(x, y) * img.devicePixelRatio();
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
      if (img.valid(p) && img.pixel(p) == colour) return true;
    }
  return false;
}

QStringList captions(MatrixWindow* w) {
  QStringList out;
  // The captions run P(AA), P(Aa), P(aa), then two more shares; for a generation at (0.4951,
  // 0.0097), P(aa) is the remainder 0.4951.
  for (const char* name : {"lbl_value1", "lbl_value2", "lbl_value3", "lbl_value4", "lbl_value5"})
    out << child<QLabel>(w, name)->text();
  return out;
}

int open_windows_named(Bench& bench, const char* name) {
  int n = 0;
  // Subwindows are counted by their inner widget's object name, so the frame's own name does not
  // matter here.
  for (QMdiSubWindow* sub : bench.main().mdi_area()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == QLatin1String(name)) ++n;
  return n;
}

void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }

// Sets the matrix, P(AA), P(Aa) and presses Ok.
void run(MatrixWindow* w, const char* pattern, const char* d, const char* h) {
  // In forbidden mode the group_chosen text lists the hollow classes, for example "110101" leaves
  // AA.aa and Aa.aa hollow and yields "forbidden AA.aa Aa.aa".
  w->matrix()->set_circles(circles_of(pattern));
  type_into(child<QLineEdit>(w, "txt_d"), QString::fromLatin1(d));
  type_into(child<QLineEdit>(w, "txt_h"), QString::fromLatin1(h));
  click(w, "cmd_ok");
}

QByteArray read_all(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

}  // namespace

class MatrixWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }

  void menu_items_write_the_mode_and_captions() {
    Bench bench;
    auto* sterile = bench.main().findChild<QAction*>(QStringLiteral("mnu_assortative_sterile"));
    QVERIFY(sterile);
    // Triggering the menu item both opens the matrix window and writes the sterile mode into the
    // context, which relabels the two legend captions.
    sterile->trigger();
    auto* w = qobject_cast<MatrixWindow*>(bench.main().tool(QStringLiteral("frm_assort")));
    QVERIFY(w);
    QVERIFY(bench.ctx().modes().sterile_mode);
    QCOMPARE(child<QLabel>(w, "lbl_assort1")->text(), QStringLiteral("fertile"));
    QCOMPARE(child<QLabel>(w, "lbl_assort2")->text(), QStringLiteral("sterile"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Assortative matings"));
  }

  void switching_the_model_keeps_the_matrix_group_and_run() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    // The pattern "011010" is group 3 and is run once, so the window holds a run before the model
    // is switched.
    run(w, "011010", "0.25", "0.5");
    bench.main().findChild<QAction*>(QStringLiteral("mnu_assortative_sterile"))->trigger();
    // Switching the model must reuse the open window rather than open a second one.
    QCOMPARE(bench.main().tool(QStringLiteral("frm_assort")), static_cast<QWidget*>(w));
    QVERIFY(bench.ctx().modes().sterile_mode);
    QCOMPARE(child<QLabel>(w, "lbl_guide")->text(),
             QStringLiteral("Choose the mating types that should be sterile in the population by clicking on the "
                            "circles below"));
    QCOMPARE(int(w->mating_group()), 3);
    QVERIFY(w->ever_run());
    QVERIFY(child<QPushButton>(w, "cmd_cartesian")->isEnabled());
    QVERIFY(!w->matrix()->is_solid(1) && w->matrix()->is_solid(2));
    bench.main().findChild<QAction*>(QStringLiteral("mnu_assortative_forbidden"))->trigger();
    QVERIFY(!bench.ctx().modes().sterile_mode);
    QCOMPARE(child<QLabel>(w, "lbl_assort1")->text(), QStringLiteral("allowed"));
    QCOMPARE(child<QLabel>(w, "lbl_assort2")->text(), QStringLiteral("forbidden"));
    click(w, "cmd_ok");
    const auto& state = bench.ctx().module<assortative::Assortative>();
    QCOMPARE(state.group_chosen, std::string("forbidden AA.AA Aa.Aa aa.aa"));
    // The forbidden recurrence from P(AA) 0.25 and P(Aa) 0.5 gives 0.25 · 0.5 · 1.25 / 0.75 ≈
    // 0.2083 for P(AA) of generation 1.
    QCOMPARE(state.freq_d[1], 0.25 * 0.5 * (2 - 0.25 - 0.5) / (2 * 0.75 * 0.5));
  }

  void ok_without_a_group_does_nothing() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    type_into(child<QLineEdit>(w, "txt_d"), QStringLiteral("0.25"));
    type_into(child<QLineEdit>(w, "txt_h"), QStringLiteral("0.5"));
    click(w, "cmd_ok");
    // No circle is changed from the opening state, so Ok finds no group, shows one warning and
    // runs nothing: the triangle stays blank and no equilibrium is counted.
    QCOMPARE(bench.dialogs.texts(), QStringList{no_group});
    QCOMPARE(bench.dialogs.messages[0].icon, ui::MessageIcon::Warning);
    QCOMPARE(w->mating_group(), std::int16_t(0));
    QVERIFY(is_blank(child<ui::PictureWidget>(w, "pct_triangle")));
    QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, 0);
    QVERIFY(!child<QPushButton>(w, "cmd_cartesian")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "cmd_equilibrium")->isEnabled());
    // Clearing the recorded dialogs lets the next compare see only the save message.
    bench.dialogs.forget();
    click(w, "cmd_savefile");
    QCOMPARE(bench.dialogs.texts(), QStringList{QStringLiteral("No data to save")});
  }

  void clicks_flip_circles_with_their_mirror() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    ui::MatingMatrixWidget* m = w->matrix();
    auto click_user = [m](double x, double y) {
      const QPoint at = m->to_widget(x, y).toPoint();
      QTest::mouseMove(m, at);
      QTest::mouseClick(m, Qt::LeftButton, {}, at);
    };
    // A click on an off-diagonal circle also flips its mirror, while the diagonal circle 5 (Aa.Aa)
    // flips alone; all circles start solid.
    click_user(30, 50);  // circle 2: AA.Aa, also circle 4
    QVERIFY(!m->is_solid(2) && !m->is_solid(4));
    click_user(55, 50);  // circle 5 alone
    QVERIFY(!m->is_solid(5));
    for (int cell : {1, 3, 6, 7, 8, 9}) QVERIFY(m->is_solid(cell));
    // A click between circles must change nothing, so the later click on circle 2 makes both 2 and
    // 4 solid again while 5 stays hollow.
    click_user(42, 37);  // the gap between circles
    click_user(30, 50);
    QVERIFY(m->is_solid(2) && m->is_solid(4));
    QVERIFY(!m->is_solid(5));
  }

  void each_pattern_gives_its_group_and_a_non_group_keeps_it_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("group");
    // The patterns are listed in group order, so pattern k - 1 must be recognised as group k.
    const char* patterns[] = {"110101", "100101", "011010", "011110", "011011", "001011", "111011",
                              "011111", "101101", "001100", "110011", "001010", "010010", "111100"};
    for (int g = 1; g <= 14; ++g)
      QTest::newRow(QByteArray::number(g).constData()) << QString::fromLatin1(patterns[g - 1]) << g;
  }
  void each_pattern_gives_its_group_and_a_non_group_keeps_it() {
    QFETCH(QString, pattern);
    QFETCH(int, group);
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, pattern.toLatin1().constData(), "0.25", "0.5");
    QCOMPARE(int(w->mating_group()), group);
    QVERIFY(bench.dialogs.texts().isEmpty());
    // All solid is no group: the warning appears, yet the earlier group stays recognised and is
    // run again, which the equilibrium count of 2 shows.
    run(w, "111111", "0.25", "0.5");
    QCOMPARE(bench.dialogs.texts(), QStringList{no_group});
    QCOMPARE(int(w->mating_group()), group);
    QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, 2);  // the earlier group ran again
  }

  void run_shows_the_last_generation_and_fills_the_progress() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    // Generation 101 of group 1 forbidden: (0.5 - 1/206, 1/103).
    QCOMPARE(captions(w), (QStringList{"0.4951", "0.0097", "0.4951", "0.5000", "0.5000"}));
    auto* bar = child<QProgressBar>(w, "pgb_status");
    QCOMPARE(bar->value(), bar->maximum());
    const auto* triangle = child<ui::PictureWidget>(w, "pct_triangle");
    QVERIFY(shows_near(triangle, 0.1, 1, qRgb(0, 0, 0)));                    // the base of the triangle
    QVERIFY(shows_near(triangle, 0.25, 1 - 2 * 0.25 * 0.75, qRgb(100, 100, 100)));  // the parabola
    QVERIFY(shows_near(triangle, 0.5, 0.5, qRgb(255, 0, 0)));                 // generation 0
    QVERIFY(child<QPushButton>(w, "cmd_cartesian")->isEnabled());
    QVERIFY(child<QPushButton>(w, "cmd_equilibrium")->isEnabled());
    const auto& state = bench.ctx().module<assortative::Assortative>();
    // With the default generation count of 100 the module stores 102 entries.
    QCOMPARE(state.freq_d.size(), std::size_t(102));
    QCOMPARE(state.group_chosen, std::string("forbidden AA.aa Aa.aa"));
  }

  void sterile_mode_runs_the_sterile_recurrence() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    // The model is changed in the context only, not through the menu, which is enough for the next
    // Ok to use the sterile recurrence.
    bench.ctx().modes().sterile_mode = true;
    child<ui::GenerationsUpDown>(w, "upd_gen_assort")->step_by(-9);  // 10 generations
    run(w, "011010", "0.25", "0.5");
    const auto& state = bench.ctx().module<assortative::Assortative>();
    QCOMPARE(state.group_chosen, std::string("sterile AA.AA Aa.Aa aa.aa"));
    // Only AA.Aa, AA.aa and Aa.aa stay fertile, with random-mating shares 0.25, 0.125 and 0.25
    // (total 0.625); their offspring give AA 0.125 and Aa 0.375, so dividing by 0.625 yields 0.2
    // and 0.6.
    QCOMPARE(state.freq_d[1], 0.2);
    QCOMPARE(state.freq_h[1], 0.6);
  }

  void failed_check_empties_the_boxes_and_clears_the_run_flag() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    QVERIFY(w->ever_run());
    bench.dialogs.forget();
    // 0.7 + 0.4 is over 1, so this Ok fails the check: the boxes are emptied, the earlier run no
    // longer counts, and the equilibrium count stays at the first run's 1.
    run(w, "110101", "0.7", "0.4");
    QCOMPARE(bench.dialogs.texts(), QStringList{QStringLiteral("P(AA) + P(Aa) are over 1. Please restart.")});
    QVERIFY(child<QLineEdit>(w, "txt_d")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w, "txt_h")->text().isEmpty());
    QVERIFY(!w->ever_run());
    QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, 1);
    bench.dialogs.forget();
    click(w, "cmd_savefile");
    QCOMPARE(bench.dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    // With no run to save, no file name is asked for.
    QVERIFY(bench.dialogs.prompts.empty());
  }

  void empty_box_reads_as_zero() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    // An empty P(Aa) box is read as 0 and written back as "0"; group 2 from (0.4, 0) then shows
    // P(AA) 0.4000.
    run(w, "100101", "0.4", "");
    QCOMPARE(child<QLineEdit>(w, "txt_h")->text(), QStringLiteral("0"));
    QCOMPARE(captions(w).first(), QStringLiteral("0.4000"));
  }

  void link_points_follows_the_box_at_every_ok() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    auto& state = bench.ctx().module<assortative::Assortative>();
    const auto* triangle = child<ui::PictureWidget>(w, "pct_triangle");
    // Between generation 0 at (0.5, 0.5) and generation 1 at (0.5, 2/3) only the joining line passes.
    const double between = 1 - 5.0 / 12;
    child<QCheckBox>(w, "chk_points")->setChecked(true);
    // The checkbox is read anew at each Ok, so ticking it before the run is what turns link_points
    // on.
    run(w, "110101", "0.25", "0.5");
    QVERIFY(state.link_points);
    QVERIFY(shows_near(triangle, 0.5, between, qRgb(255, 0, 0)));
    // The triangle is cleared so that the line from the first run cannot satisfy the later check
    // for no line.
    click(w, "cmd_clear");
    child<QCheckBox>(w, "chk_points")->setChecked(false);
    run(w, "110101", "0.25", "0.5");
    QVERIFY(!state.link_points);
    QVERIFY(!shows_near(triangle, 0.5, between, qRgb(255, 0, 0)));
    QVERIFY(shows_near(triangle, 0.5, 1 - 1.0 / 3, qRgb(255, 0, 0)));  // the point of generation 1
  }

  void clear_screen_empties_triangle_and_boxes() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    const QString shown = captions(w).first();
    click(w, "cmd_clear");
    QVERIFY(is_blank(child<ui::PictureWidget>(w, "pct_triangle")));
    QVERIFY(child<QLineEdit>(w, "txt_d")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w, "txt_h")->text().isEmpty());
    // Clear empties the triangle and both boxes but leaves the captions of the last run as they
    // were.
    QCOMPARE(captions(w).first(), shown);
  }

  void saved_file_of_the_example_is_byte_exact() {
    Bench bench;
    QTemporaryDir dir;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    bench.dialogs.file_answers.push_back(dir.filePath(QStringLiteral("run.txt")));
    click(w, "cmd_savefile");
    QCOMPARE(bench.dialogs.prompts.size(), std::size_t(1));
    // The filter uses the pattern|pattern form, and the saved bytes must match the reference file
    // for group 1 forbidden over 100 generations byte for byte.
    QCOMPARE(bench.dialogs.prompts[0].filter, QStringLiteral("Text Files(*.txt)|*.txt"));
    QCOMPARE(read_all(dir.filePath(QStringLiteral("run.txt"))),
             read_all(QStringLiteral(ZELKOR_TEST_DATA "/group1_forbidden_100.txt")));
  }

  void comma_locale_shows_and_saves_commas() {
    Bench bench;
    QTemporaryDir dir;
    // The locale is set before the window opens, and it is set back before the compares, so a
    // failing compare cannot leave later tests in the German locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    bench.dialogs.file_answers.push_back(dir.filePath(QStringLiteral("komma.txt")));
    click(w, "cmd_savefile");
    QLocale::setDefault(QLocale::c());
    QCOMPARE(captions(w), (QStringList{"0,4951", "0,0097", "0,4951", "0,5000", "0,5000"}));
    const QByteArray bytes = read_all(dir.filePath(QStringLiteral("komma.txt")));
    // Saved lines use CRLF and the same comma decimals as the captions.
    QVERIFY(bytes.contains("\r\n 0            0,5000        0,2500        0,5000        0,2500\r\n"));
  }

  void save_picture_writes_the_triangle() {
    Bench bench;
    QTemporaryDir dir;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    // The answer has no extension, and the picture is then written as path.bmp, matching the size
    // of the triangle image.
    bench.dialogs.file_answers.push_back(dir.filePath(QStringLiteral("path")));
    click(w, "cmd_savepic");
    QCOMPARE(bench.dialogs.prompts.at(0).filter, QStringLiteral("Pictures(*.bmp)|*.bmp"));
    const QImage saved(dir.filePath(QStringLiteral("path.bmp")));
    QCOMPARE(saved.size(), child<ui::PictureWidget>(w, "pct_triangle")->image().size());
  }

  void zero_generations_save_one_data_line() {
    Bench bench;
    QTemporaryDir dir;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    auto* down = child<ui::GenerationsUpDown>(w, "upd_gen_assort")->down();
    // Twelve clicks are more than the generation count allows from its starting value, and the
    // count stops at 0 rather than going negative.
    for (int i = 0; i < 12; ++i) QTest::mouseClick(down, Qt::LeftButton);  // stops at 0
    QCOMPARE(child<QLineEdit>(w, "txt_gentorun")->text(), QStringLiteral("0"));
    run(w, "100101", "0.25", "0.5");
    bench.dialogs.file_answers.push_back(dir.filePath(QStringLiteral("zero")));
    click(w, "cmd_savefile");
    const QByteArray bytes = read_all(dir.filePath(QStringLiteral("zero.txt")));
    QVERIFY(bytes.startsWith("Group chosen : forbidden AA.Aa AA.aa Aa.aa\r\nNumber of generations :  0 \r\n"));
    // Six line breaks make up the heading plus the single data line of generation 0.
    QCOMPARE(bytes.count("\r\n"), 6);
    // Even with 0 generations the captions show generation 1: group 2 from (0.25, 0.5) gives
    // (0.375, 0.25).
    QCOMPARE(captions(w).mid(0, 2), (QStringList{"0.3750", "0.2500"}));  // generation 1
  }

  void frequencies_window_shows_the_last_run_and_reopens_after_close() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    click(w, "cmd_cartesian");
    // The module keeps a single slot for the Frequencies window, so a second click reuses it
    // instead of opening another.
    auto& slot = bench.ctx().module<ui::FrequenciesWindows>().window;
    QVERIFY(slot);
    QCOMPARE(slot->windowTitle(), QStringLiteral("Frequencies"));
    QVERIFY(!is_blank(slot->picture()));
    click(w, "cmd_cartesian");
    QCOMPARE(open_windows_named(bench, "frm_assort_cartesian"), 1);
    click(slot, "Command1");
    // Closing takes effect later, so QTRY waits for the slot to become null before the window is
    // opened again.
    QTRY_VERIFY(!slot);
    click(w, "cmd_cartesian");
    QVERIFY(slot);
    QCOMPARE(open_windows_named(bench, "frm_assort_cartesian"), 1);
  }

  void reopened_window_starts_afresh_but_keeps_the_last_run() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "011010", "0.25", "0.5");
    // Closing the frame destroys the matrix window, so the pointer is taken again from the new
    // open.
    bench.main().mdi_area()->findChild<QMdiSubWindow*>(QStringLiteral("frm_assort_frame"))->close();
    QTRY_VERIFY(!bench.main().tool(QStringLiteral("frm_assort")));
    w = bench.open<MatrixWindow>("frm_assort");
    QCOMPARE(int(w->mating_group()), 0);
    QVERIFY(!w->ever_run());
    QVERIFY(w->matrix()->is_solid(1) && w->matrix()->is_solid(5));
    QVERIFY(!child<QPushButton>(w, "cmd_cartesian")->isEnabled());
    const auto& state = bench.ctx().module<assortative::Assortative>();
    // The new window starts with no group and all circles solid, while the module still holds the
    // last run's text, its 102 entries and its equilibrium count.
    QCOMPARE(state.group_chosen, std::string("forbidden AA.AA Aa.Aa aa.aa"));
    QCOMPARE(state.freq_d.size(), std::size_t(102));
    QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, 1);
  }

  void each_graph_click_draws_only_the_last_run() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    click(w, "cmd_cartesian");
    ui::FrequenciesWindow* graph = bench.ctx().module<ui::FrequenciesWindows>().window;
    const QImage first = graph->picture()->image();
    run(w, "100101", "0.25", "0.5");
    click(w, "cmd_cartesian");
    const QImage second = graph->picture()->image();
    // Each click redraws the graph from the last run only, so running group 1 again must give back
    // the first image exactly.
    QVERIFY(second != first);
    run(w, "110101", "0.25", "0.5");
    click(w, "cmd_cartesian");
    QCOMPARE(graph->picture()->image(), first);
  }

  void frequencies_tooltip_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("outside");
    QTest::newRow("inside") << 0.5 << 0.25 << false;
    // A point just above the top still counts as inside the graph; only points left of the axis or
    // below it get the boundary text.
    QTest::newRow("above the top") << 0.5 << -0.02 << false;
    QTest::newRow("left of the axis") << -0.1 << 0.5 << true;
    QTest::newRow("below the axis") << 0.5 << 1.1 << true;
  }
  void frequencies_tooltip() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, outside);
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    run(w, "110101", "0.25", "0.5");
    click(w, "cmd_cartesian");
    ui::PictureWidget* pic = bench.ctx().module<ui::FrequenciesWindows>().window->picture();
    const QPoint at = pic->to_widget(x, y).toPoint();
    QTest::mouseMove(pic, at);
    const QPointF user = pic->to_user(at);
    if (outside) {
      QCOMPARE(pic->toolTip(), QStringLiteral("Out of graph boundaries"));
    } else {
      // Inside the graph the tooltip shows 1 minus the user y of the pointer, compared as float.
      QCOMPARE(pic->toolTip().toFloat(), static_cast<float>(1 - static_cast<float>(user.y())));
    }
  }

  void each_run_gets_its_own_equilibrium_window() {
    Bench bench;
    auto* w = bench.open<MatrixWindow>("frm_assort");
    auto& windows = bench.ctx().module<ui::EquilibriumWindows>().windows;
    // Each run gets its own window, indexed by the run count; the second click brings back that
    // same window, and running past the eleventh run checks that numbering goes on.
    for (int k = 1; k <= 12; ++k) {  // past the eleventh run too
      run(w, "110101", "0.25", "0.5");
      click(w, "cmd_equilibrium");
      click(w, "cmd_equilibrium");  // the same window again
      QCOMPARE(bench.ctx().module<equilibria::AssortEquilibrium>().equi_count, k);
      QVERIFY(windows[k]);
      QVERIFY(!is_blank(windows[k]->picture()));
    }
    QCOMPARE(open_windows_named(bench, "frm_assortEqui"), 12);
    // The checkbox was never ticked, so link_points stays off through all twelve runs.
    QVERIFY(!bench.ctx().module<assortative::Assortative>().link_points);
    windows[12]->parentWidget()->close();
    // Closing the window clears its slot, and the next click opens a fresh one for the latest run.
    QTRY_VERIFY(!windows[12]);
    click(w, "cmd_equilibrium");
    QVERIFY(windows[12]);
    QCOMPARE(windows[12]->windowTitle(), QStringLiteral("Assortative Matings - Equilibrium Points"));
  }
};

QTEST_MAIN(MatrixWindowTest)
#include "tst_matrix_window.moc"
