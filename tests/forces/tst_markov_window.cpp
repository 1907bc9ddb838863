// The Markov process window: the matrix, the starting state, Starts and their total,
// the two cancel paths, the refused entries and the chart.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "common/ui/number_text.h"
#include "common/ui/picture_widget.h"
#include "forces/ui/chain_grid.h"
#include "forces/ui/markov_window.h"
#include "support/grid_text.h"
#include "support/gui_test.h"
#include "support/memory_cap.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::child;

// Each test gets a fresh Bench and a freshly opened Markov window from init, and cleanup destroys
// both. No window state carries over from one test to the next.
class MarkovWindowTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  // Points into the window the bench owns, so it is invalid once cleanup resets the bench; init
  // sets it again for every test and reopening_starts_at_entry reassigns it.
  MarkovWindow* w = nullptr;

  QLineEdit* box(const char* name) { return child<QLineEdit>(w, name); }
  QPushButton* button(const char* name) { return child<QPushButton>(w, name); }
  QComboBox* combo() { return child<QComboBox>(w, "cmb_freq"); }
  QTableView* grid(const char* name) { return child<QTableView>(w, name); }
  QString total() { return child<QLabel>(w, "lbl_rungen")->text(); }
  static QString cell(const QTableView* g, int r, int c) { return test::shown_at(g, r, c); }
  // Reads rows 1 to `rows` of column c and skips header row 0, which holds "State" and the state
  // numbers; column("grd_vector", 1, 3) gives the three probabilities of a three-state chain.
  QStringList column(const char* name, int c, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r) out << cell(grid(name), r, c);
    return out;
  }
  QStringList items() {
    QStringList out;
    for (int i = 0; i < combo()->count(); ++i) out << combo()->itemText(i);
    return out;
  }
  // Types the population and presses the first Ok, which builds the chain; every test that needs a
  // matrix goes through here, as a user would.
  void matrix(const QString& n) {
    test::type_into(box("txt_n"), n);
    button("cmd_ok")->click();
  }
  // The list holds one item per state, in order 0 to 2N, so the index chosen is the starting
  // state; the second Ok then fixes it.
  void begin_at(int state) {
    combo()->setCurrentIndex(state);
    button("cmd_ok2")->click();
  }
  void start(const QString& generations) {
    test::type_into(box("txt_gen"), generations);
    button("cmd_start")->click();
  }
  // The colour of the chart at a point of its user scale.
  QRgb chart_at(double x, double y) {
    auto* pic = child<PictureWidget>(w, "pct_markov");
    // to_widget gives logical widget coordinates, but the image is kept in device pixels, so the
    // point is scaled by the image's ratio; at ratio 2 a logical (10, 20) is read at pixel (20,
    // 40).
    const QPointF at = pic->to_widget(x, y) * pic->image().devicePixelRatio();
    return pic->image().pixel(at.toPoint());
  }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }
  // The C locale is set again because comma_locale_shows_commas_and_reads_points only restores it
  // on its last line; if one of its checks fails first, the next test would otherwise start in
  // German.
  void init() {
    QLocale::setDefault(QLocale::c());
    bench = std::make_unique<test::Bench>();
    w = bench->open<MarkovWindow>("frm_markov");
    QVERIFY(w);
  }
  // Resetting the bench takes down the window with it, which is why w is not used after this.
  void cleanup() { bench.reset(); }

  // At entry only the population step is open: the generation box shows "1" but is disabled, and
  // Start, the second Ok and both Cancels are hidden or disabled.
  void opens_at_entry() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Markov process"));
    QVERIFY(combo()->isHidden());
    QVERIFY(button("cmd_ok2")->isHidden());
    QVERIFY(button("cmd_cancel")->isHidden());
    QVERIFY(button("cmd_ok")->isEnabled());
    QVERIFY(!box("txt_gen")->isEnabled());
    QCOMPARE(box("txt_gen")->text(), QStringLiteral("1"));
    QVERIFY(!button("cmd_start")->isEnabled());
    QVERIFY(!button("cmd_cancel2")->isEnabled());
    QCOMPARE(total(), QStringLiteral("0"));
    QVERIFY(w->has_help_button());
    QVERIFY(!w->has_minimize_button());
    QCOMPARE(box("txt_n")->whatsThis(), bench->ctx().help().text(33));
    QCOMPARE(box("txt_gen")->whatsThis(), bench->ctx().help().text(17));
    QCOMPARE(button("cmd_save_picture")->whatsThis(), bench->ctx().help().text(6));
  }

  // Population 1 gives 2·1+1 = 3 states, so each grid shows a header row plus three rows. Each row
  // is the spread of two draws at the row's frequency: from state 1 (frequency 0.5) it is 0.25,
  // 0.5, 0.25. States 0 and 2 keep all their weight on themselves.
  void one_individual_shows_its_matrix() {
    matrix(QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "lbl_size")->text(),
             QStringLiteral("There are 3 states possible for this population.Select the starting frequency from "
                            "the drop down box and click the Ok button. Insert the number of generations to run "
                            "and click Start to generate the graph."));
    QCOMPARE(items(), (QStringList{"0.0000", "0.5000", "1.0000"}));
    // No state is chosen yet; second_ok_needs_a_chosen_state depends on this.
    QCOMPARE(combo()->currentIndex(), -1);
    QVERIFY(combo()->isVisible());
    QCOMPARE(test::shown_rows(grid("grd_matrix")), 4);
    QCOMPARE(test::shown_columns(grid("grd_matrix")), 4);
    QCOMPARE(test::shown_rows(grid("grd_vector")), 4);
    QCOMPARE(cell(grid("grd_matrix"), 0, 0), QStringLiteral("State"));
    QCOMPARE(cell(grid("grd_vector"), 0, 0), QStringLiteral("State"));
    QCOMPARE(column("grd_matrix", 0, 3), (QStringList{"0", "1", "2"}));
    QCOMPARE(column("grd_vector", 0, 3), (QStringList{"0", "1", "2"}));
    QCOMPARE((QStringList{cell(grid("grd_matrix"), 0, 1), cell(grid("grd_matrix"), 0, 3)}),
             (QStringList{"0", "2"}));
    const QStringList rows[3] = {{"1.0000", "0.0000", "0.0000"},
                                 {"0.2500", "0.5000", "0.2500"},
                                 {"0.0000", "0.0000", "1.0000"}};
    for (int r = 0; r < 3; ++r) {
      QStringList got;
      for (int c = 1; c <= 3; ++c) got << cell(grid("grd_matrix"), r + 1, c);
      QCOMPARE(got, rows[r]);
    }
    // After the first Ok the population cannot be changed until a Cancel.
    QVERIFY(!button("cmd_ok")->isEnabled());
    QVERIFY(box("txt_n")->isReadOnly());
    QVERIFY(button("cmd_cancel")->isVisible() && button("cmd_cancel")->isEnabled());
    QVERIFY(button("cmd_ok2")->isEnabled());
    QVERIFY(!button("cmd_start")->isEnabled());
  }

  void population_sizes_and_their_lists() {
    // 2.3 gives 6 items stepped by 0.2, so the chain has 5 copies: 2 × 2.3 = 4.6 is taken as 5.
    matrix(QStringLiteral("2.3"));
    QCOMPARE(items(), (QStringList{"0.0000", "0.2000", "0.4000", "0.6000", "0.8000", "1.0000"}));
    button("cmd_cancel")->click();
    // 70 is the largest population accepted: 141 states, 141 list items, and grids of 142 rows and
    // columns including the header.
    matrix(QStringLiteral("70"));
    QCOMPARE(combo()->count(), 141);
    QCOMPARE(test::shown_rows(grid("grd_matrix")), 142);
    QCOMPARE(test::shown_columns(grid("grd_matrix")), 142);
    QCOMPARE(cell(grid("grd_matrix"), 141, 141), QStringLiteral("1.0000"));
    QVERIFY(bench->dialogs.messages.empty());
  }

  void too_large_a_population_is_refused() {
    // 70.5 would give 141 copies and 142 states; 1e300 and 100000 are far beyond that. Each is
    // refused with the same message, and the window stays at entry with the text left in the box.
    for (const char* n : {"70.5", "1e300", "100000"}) {
      bench->dialogs.forget();
      matrix(QString::fromLatin1(n));
      QCOMPARE(bench->dialogs.messages.size(), size_t(1));
      QCOMPARE(bench->dialogs.messages[0].text,
               QStringLiteral("Maximum population size is 70. Grid objects limit size to 150 rows and columns. "
                              "Sorry for any inconvenience."));
      QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
      QVERIFY(button("cmd_ok")->isEnabled());
      QVERIFY(!box("txt_n")->isReadOnly());
      QCOMPARE(box("txt_n")->text(), QString::fromLatin1(n));
      QVERIFY(combo()->isHidden());
    }
  }

  void too_small_a_population_is_refused() {
    // An empty or non-numeric text is refused the same way as a number that is too small. The box
    // is emptied and gets the focus, which arrives through the event loop, hence QTRY_VERIFY.
    for (const char* n : {"0.2", "0", "-3", "", "abc"}) {
      bench->dialogs.forget();
      matrix(QString::fromLatin1(n));
      QCOMPARE(bench->dialogs.texts(), QStringList{"Minimum population size is 0.25. Please restart."});
      QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
      QVERIFY(box("txt_n")->text().isEmpty());
      QTRY_VERIFY(box("txt_n")->hasFocus());
      QVERIFY(button("cmd_ok")->isEnabled());
      QVERIFY(combo()->isHidden());
    }
  }

  // Starting in state 1 puts all the weight there (0, 1, 0). One generation gives row 1 of the
  // matrix (0.25, 0.5, 0.25). A second gives 0.25·1 + 0.5·0.25 = 0.375 for each end state and
  // 0.5·0.5 = 0.25 for the middle.
  void starts_advance_the_vector_and_the_total() {
    matrix(QStringLiteral("1"));
    begin_at(1);
    QCOMPARE(column("grd_vector", 1, 3), (QStringList{"0", "1", "0"}));
    QVERIFY(box("txt_gen")->isEnabled());
    QVERIFY(button("cmd_start")->isEnabled());
    QVERIFY(!button("cmd_ok2")->isEnabled());
    QVERIFY(!button("cmd_cancel")->isEnabled());
    QVERIFY(button("cmd_cancel2")->isEnabled());
    // The bar of state 1 reaches the top; the others are empty.
    QCOMPARE(chart_at(0.5, 0.05), qRgb(0, 0, 0));
    QCOMPARE(chart_at(1.0 / 6, 0.5), qRgb(255, 255, 255));

    start(QStringLiteral("1"));
    QCOMPARE(column("grd_vector", 1, 3), (QStringList{"0.2500", "0.5000", "0.2500"}));
    QCOMPARE(total(), QStringLiteral("1"));
    // The chart's y runs downward, with 1 at the base: the middle bar of height 0.5 covers y = 0.6
    // but not 0.4, and state 0's bar, 0.25 tall and centred at x = 1/6, covers y = 0.9.
    QCOMPARE(chart_at(0.5, 0.6), qRgb(0, 0, 0));
    QCOMPARE(chart_at(0.5, 0.4), qRgb(255, 255, 255));
    QCOMPARE(chart_at(1.0 / 6, 0.9), qRgb(0, 0, 0));
    start(QStringLiteral("1"));
    QCOMPARE(column("grd_vector", 1, 3), (QStringList{"0.3750", "0.2500", "0.3750"}));
    QCOMPARE(total(), QStringLiteral("2"));

    // No generations: nothing moves, on the grid, the chart or the total.
    const QImage before = child<PictureWidget>(w, "pct_markov")->image();
    start(QStringLiteral("0"));
    QCOMPARE(column("grd_vector", 1, 3), (QStringList{"0.3750", "0.2500", "0.3750"}));
    QCOMPARE(total(), QStringLiteral("2"));
    QCOMPARE(child<PictureWidget>(w, "pct_markov")->image(), before);

    start(QStringLiteral("2.5"));  // rounded to the even neighbour
    // The earlier total of 2 plus the 2 run here gives 4.
    QCOMPARE(total(), QStringLiteral("4"));
  }

  // Population 3 has 7 states, and state 6 is frequency 1. Its row keeps all the weight in place,
  // so 25 generations leave the vector unchanged while the total still counts all 25.
  void absorbing_start_never_changes() {
    matrix(QStringLiteral("3"));
    begin_at(6);
    start(QStringLiteral("25"));
    QCOMPARE(column("grd_vector", 1, 7),
             (QStringList{"0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "0.0000", "1.0000"}));
    QCOMPARE(total(), QStringLiteral("25"));
  }

  void out_of_range_generations_change_nothing() {
    matrix(QStringLiteral("1"));
    begin_at(1);
    start(QStringLiteral("3"));
    const QStringList kept = column("grd_vector", 1, 3);
    // 32768 is one past the largest count accepted. Each refusal empties and focuses the box and
    // leaves both the vector and the total of 3 as they were.
    for (const char* g : {"32768", "-1", "1e9"}) {
      bench->dialogs.forget();
      start(QString::fromLatin1(g));
      QCOMPARE(bench->dialogs.texts(),
               QStringList{"Number of generations to run must be between 0 and 32767. Please restart."});
      QVERIFY(box("txt_gen")->text().isEmpty());
      QTRY_VERIFY(box("txt_gen")->hasFocus());
      QCOMPARE(column("grd_vector", 1, 3), kept);
      QCOMPARE(total(), QStringLiteral("3"));
    }
    // Many long Starts add up beyond a 16-bit total.
    start(QStringLiteral("32767"));
    // 3 + 32767 + 32767 = 65537, past 65535, so the total must not be held in 16 bits.
    start(QStringLiteral("32767"));
    QCOMPARE(total(), QStringLiteral("65537"));
  }

  // The list is still at index -1 after the first Ok, so the second Ok refuses. It stays enabled
  // and the vector stays empty.
  void second_ok_needs_a_chosen_state() {
    matrix(QStringLiteral("1"));
    button("cmd_ok2")->click();
    QCOMPARE(bench->dialogs.texts(), QStringList{"Select the starting frequency from the drop down box first."});
    QVERIFY(button("cmd_ok2")->isEnabled());
    QVERIFY(!button("cmd_start")->isEnabled());
    QVERIFY(cell(grid("grd_vector"), 1, 1).isEmpty());
  }

  // Cancel keeps the typed population and the label text, but empties the list and both grids, so
  // a second Ok with the same text builds the matrix again.
  void cancel_goes_back_before_the_matrix() {
    matrix(QStringLiteral("1"));
    const QString size_text = child<QLabel>(w, "lbl_size")->text();
    button("cmd_cancel")->click();
    QCOMPARE(combo()->count(), 0);
    QVERIFY(!button("cmd_ok2")->isEnabled());
    QVERIFY(!button("cmd_cancel")->isEnabled());
    QVERIFY(button("cmd_ok")->isEnabled());
    QVERIFY(!box("txt_n")->isReadOnly());
    QCOMPARE(box("txt_n")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "lbl_size")->text(), size_text);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) QVERIFY(cell(grid("grd_matrix"), r, c).isEmpty());
    QVERIFY(cell(grid("grd_vector"), 0, 0).isEmpty());
    // The matrix can be shown again.
    matrix(QStringLiteral("1"));
    QCOMPARE(cell(grid("grd_matrix"), 2, 2), QStringLiteral("0.5000"));
  }

  // The second Cancel goes further back: it clears the population box, the list and the total,
  // while the chart keeps its last bars.
  void cancel_restart_starts_the_total_afresh() {
    matrix(QStringLiteral("1"));
    begin_at(1);
    start(QStringLiteral("3"));
    button("cmd_cancel2")->click();
    QCOMPARE(total(), QStringLiteral("0"));
    QVERIFY(box("txt_n")->text().isEmpty());
    QVERIFY(!box("txt_n")->isReadOnly());
    QVERIFY(button("cmd_ok")->isEnabled());
    QVERIFY(!box("txt_gen")->isEnabled());
    QVERIFY(!button("cmd_start")->isEnabled());
    QVERIFY(!button("cmd_cancel2")->isEnabled());
    QCOMPARE(combo()->count(), 0);
    QVERIFY(cell(grid("grd_vector"), 1, 1).isEmpty());
    QCOMPARE(chart_at(0.5, 0.9), qRgb(0, 0, 0));  // the last bars stay until the next start
    matrix(QStringLiteral("1"));
    begin_at(1);
    // The total counts only from the new start: 5, not 3 + 5.
    start(QStringLiteral("5"));
    QCOMPARE(total(), QStringLiteral("5"));
  }

  void comma_locale_shows_commas_and_reads_points() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    matrix(QStringLiteral("2.3"));
    QCOMPARE(combo()->count(), 6);
    QCOMPARE(combo()->itemText(1), QStringLiteral("0,2000"));
    begin_at(1);
    start(QStringLiteral("1"));
    QCOMPARE(cell(grid("grd_vector"), 1, 1), QStringLiteral("0,3277"));  // 0.8^5
    // The default is restored here for the tests that follow; init restores it as well in case a
    // check above returns early.
    QLocale::setDefault(QLocale::c());
  }

  // Qt asks for the cells while it paints, where nothing may throw: a probability and
  // the state numbers are written without a string of ours, and a text that cannot be
  // made (only one too large to write in place takes memory) is empty until the next.
  void cells_are_made_without_memory_of_ours() {
    // The largest chain is read cell by cell across both grids, header row included.
    // allocations_of counts the allocations made outside Qt while this runs, and the count must be
    // zero.
    matrix(QStringLiteral("70"));
    begin_at(70);
    start(QStringLiteral("5"));
    const QTableView* shown[] = {grid("grd_matrix"), grid("grd_vector")};
    const long taken = test::allocations_of(
        [&] {
          for (const QTableView* g : shown)
            for (int r = 0; r < test::shown_rows(g); ++r)
              for (int c = 0; c < test::shown_columns(g); ++c) test::shown_at(g, r, c);
        },
        test::Callers::OutsideQt);
    QCOMPARE(taken, 0L);

    // A grid built directly on an empty matrix and a one-value vector. 2.5e14 is a value whose
    // text is too long to write in place, so making it needs memory.
    const markov::TransitionMatrix none;
    const std::vector<double> huge{2.5e14};
    ChainGrid cells(ChainGrid::Kind::Vector, none, huge, nullptr);
    cells.show_states(1);
    cells.show_probabilities();
    QVariant text;
    {
      // While this is in scope the cell's text cannot be made. data() then returns an invalid
      // QVariant instead of throwing, and after it ends the same cell gives the formatted number.
      test::FailingAllocation fail(0, test::Callers::OutsideQt);
      text = cells.index(0, 0).data();
    }
    QVERIFY(!text.isValid());
    QCOMPARE(cells.index(0, 0).data().toString(), formatted(2.5e14, "0.0000"));
  }

  void saves_the_chart() {
    QTemporaryDir dir;
    matrix(QStringLiteral("1"));
    begin_at(1);
    // The answered name has no extension; the window adds ".bmp", and the file must begin with the
    // "BM" signature of a BMP file.
    bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("chain")));
    button("cmd_save_picture")->click();
    QFile file(dir.filePath(QStringLiteral("chain.bmp")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(2), QByteArray("BM"));
    // The window writes no text file: "Save File" shows that it does nothing.
    QVERIFY(!button("cmd_save_file")->isEnabled());
  }

  void reopening_starts_at_entry() {
    matrix(QStringLiteral("1"));
    begin_at(1);
    start(QStringLiteral("4"));
    // Closing the subwindow that holds the tool removes it; QTRY_VERIFY waits until the main
    // window no longer finds "frm_markov".
    w->parentWidget()->close();
    QTRY_VERIFY(!bench->main().tool(QStringLiteral("frm_markov")));
    // A new opening starts back at entry with a total of 0, so nothing is kept between openings.
    w = bench->open<MarkovWindow>("frm_markov");
    QCOMPARE(total(), QStringLiteral("0"));
    QVERIFY(button("cmd_ok")->isEnabled());
    QVERIFY(combo()->isHidden());
  }
};

// Builds the application and runs every private slot in turn, with init and cleanup around each
// test.
QTEST_MAIN(MarkovWindowTest)
#include "tst_markov_window.moc"
