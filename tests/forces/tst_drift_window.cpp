// The Genetic Drift window: the drift items' modes and frames, the Ok and its checks,
// the counters, the three text files and the focus path of the Enter key.
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "common/twips.h"
#include "common/ui/picture_widget.h"
#include "common/workers.h"
#include "forces/gene_drift.h"
#include "forces/ui/drift_window.h"
#include "support/gui_test.h"
#include "support/memory_cap.h"
#include "support/picture_pixels.h"

using zelkor::test::blank;
using namespace zelkor;
using namespace zelkor::ui;
using test::child;

// Each test gets a new Bench from init, with the window opened through mnu_drift2. w is the tool
// window named frm_drift, and dir collects the files saved by every test, outliving each Bench.
class DriftWindowTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  ToolWindow* w = nullptr;
  QTemporaryDir dir;

  // This is the drift module of the bench context, holding the counts, parameters and tables that
  // the tests read directly.
  drift::GeneDrift& state() { return bench->ctx().module<drift::GeneDrift>(); }
  QLineEdit* box(const char* name) { return child<QLineEdit>(w, name); }
  QString label(const char* name) { return child<QLabel>(w, name)->text(); }
  PictureWidget* picture(const char* name) { return child<PictureWidget>(w, name); }

  // After triggering an item by object name, menu looks the tool window up again, because the item
  // may open a new window after the old one was closed.
  void menu(const char* item) {
    auto* action = bench->main().findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY(action);
    action->trigger();
    w = bench->main().tool(QStringLiteral("frm_drift"));
  }
  void fill(const QString& pops, const QString& gens, const QString& size, const QString& p0) {
    test::type_into(box("txt_population"), pops);
    test::type_into(box("txt_generation"), gens);
    test::type_into(box("txt_size"), size);
    test::type_into(box("txt_frequency"), p0);
  }
  // run types the four boxes in order and then clicks Ok, so each call makes at most one run.
  void run(const QString& pops, const QString& gens, const QString& size, const QString& p0) {
    fill(pops, gens, size, p0);
    child<QPushButton>(w, "cmd_ok")->click();
  }
  // Answers the save prompt with a file in the test folder and returns its bytes.
  QByteArray saved_bytes(const char* item, const QString& name) {
    bench->dialogs.file_answers.push_back(dir.filePath(name));
    child<QAction>(w, item)->trigger();
    // The queued answer is the path without an extension, and the window adds .txt. A missing file
    // gives empty bytes.
    QFile file(dir.filePath(name + QStringLiteral(".txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QStringList save(const char* item, const QString& name) {
    const QByteArray bytes = saved_bytes(item, name);
    if (bytes.isEmpty()) return {};
    // The bytes are read as Latin-1 and split on CRLF. The final line break leaves one empty
    // element, which is removed.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
  }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    // The C locale fixes number parsing and formatting, so the expected texts do not depend on the
    // machine's settings.
    QLocale::setDefault(QLocale::c());
    QVERIFY(dir.isValid());
  }
  void init() {
    bench = std::make_unique<test::Bench>();
    // An active main window lets focus checks, such as the Enter path, work.
    QVERIFY(QTest::qWaitForWindowActive(&bench->main()));
    menu("mnu_drift2");
    QVERIFY(w);
  }
  // Dropping the bench closes its windows, so no run or mode carries over to the next test.
  void cleanup() { bench.reset(); }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Genetic Drift"));
    QVERIFY(w->has_help_button());
    QVERIFY(!w->has_minimize_button());
    QVERIFY(!w->is_resizable());
    QVERIFY(child<QGroupBox>(w, "fra_sel")->isHidden());
    QVERIFY(child<QGroupBox>(w, "fra_mut")->isHidden());
    QCOMPARE(box("txt_generation")->text(), QStringLiteral("0"));
    QCOMPARE(box("txt_population")->text(), QString());
    for (const char* name : {"txt_w1", "txt_w2", "txt_w3"}) QCOMPARE(box(name)->text(), QStringLiteral("1"));
    QCOMPARE(box("txt_m")->text(), QStringLiteral("0"));
    QCOMPARE(box("txt_v")->toolTip(), QStringLiteral("Mutation rate of a->A"));
    QCOMPARE(child<QPushButton>(w, "cmd_clear")->toolTip(), QStringLiteral("Clears the fileds"));
    // Each box's What's This text must equal the help text of its topic. The non-empty check keeps
    // two empty texts from matching.
    const std::pair<const char*, int> topics[] = {{"txt_population", 25}, {"txt_size", 26}, {"txt_frequency", 27},
                                                  {"txt_generation", 17}, {"txt_w3", 30}, {"txt_v", 32}};
    for (const auto& [name, topic] : topics) {
      QVERIFY(!bench->ctx().help().text(topic).isEmpty());
      QCOMPARE(box(name)->whatsThis(), bench->ctx().help().text(topic));
    }
    QCOMPARE(child<QPushButton>(w, "cmd_clear_screen")->whatsThis(), bench->ctx().help().text(8));
    QStringList items;
    // The popup items are listed as objectName=text, in menu order.
    for (QAction* a : child<QMenu>(w, "mnu_popup")->actions()) items << a->objectName() + "=" + a->text();
    QCOMPARE(items, QStringList({"mnu_saveall=Save All values", "mnu_finalvalues=Save final p values",
                                 "mnu_gensel=Save p values for selected generation"}));
  }

  // Each drift item names its whole model: the window shows exactly the frames whose
  // boxes that model reads, whatever item came before, also when it opens afresh.
  void items_show_exactly_their_frames() {
    // sel, hard and mut are the mode flags the item must set. mut_left is the mutation frame's x
    // in twips, converted with twips_to_px.
    struct Item {
      const char* name;
      bool sel, hard, mut;
      int mut_left;  // twips, when the mutation frame shows
    };
    const Item items[] = {{"mnu_drift2", false, false, false, 0},  {"mnu_drift_soft", true, false, false, 0},
                          {"mnu_driftmut", false, false, true, 7920}, {"mnu_driftmutsel", true, false, true, 10080},
                          {"mnu_drift_hard", true, true, false, 0}};
    // With reopen, the window is closed and deferred deletes are flushed before the second item,
    // so that item builds a new window; the check proves the old one is gone.
    for (bool reopen : {false, true}) {
      for (const Item& before : items) {
        for (const Item& item : items) {
          const QByteArray at = QByteArray(before.name) + " then " + item.name + (reopen ? " reopened" : "");
          menu(before.name);
          if (reopen) {
            qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!bench->main().tool(QStringLiteral("frm_drift")));
          }
          menu(item.name);
          const MenuModes& modes = bench->ctx().modes();
          QVERIFY2(modes.drift_sel_mode == item.sel && modes.drift_hard_mode == item.hard &&
                       modes.drift_mut_mode == item.mut,
                   at.constData());
          // A frame shows exactly when its mode is on.
          QVERIFY2(child<QGroupBox>(w, "fra_sel")->isHidden() != item.sel, at.constData());
          QVERIFY2(child<QGroupBox>(w, "fra_mut")->isHidden() != item.mut, at.constData());
          if (item.mut) QVERIFY2(child<QGroupBox>(w, "fra_mut")->x() == twips_to_px(item.mut_left), at.constData());
        }
      }
    }
  }

  void drift_after_mutation_runs_without_it() {
    menu("mnu_driftmut");
    test::type_into(box("txt_m"), QStringLiteral("1"));  // every A becomes a
    run("3", "10", "100", "0.5");
    QCOMPARE(state().drift_lost, 3);
    child<QPushButton>(w, "cmd_clear_screen")->click();
    // In this item the typed m of 1 is not applied, as the count of 0 lost shows.
    menu("mnu_drift2");
    run("3", "10", "100", "0.5");
    QCOMPARE(state().drift_lost, 0);  // 200 genes from p = 0.5 are not lost in 10 generations
  }

  void reopening_forgets_the_run() {
    // drift_ever_run marks that a run exists. Closing the window must clear it, so a save after
    // reopening warns instead of prompting.
    run("3", "10", "7", "0.5");
    QVERIFY(state().drift_ever_run);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu("mnu_drift2");
    // forget clears the recorded dialogs, so texts() holds only what the save said.
    bench->dialogs.forget();
    child<QAction>(w, "mnu_finalvalues")->trigger();
    QCOMPARE(bench->dialogs.texts(), QStringList{"No data to save"});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
  }

  // The up-down steps the generations by one within the counts a run accepts.
  void up_down_steps_the_generations() {
    // The up-down holds two tool buttons, up first. In the cases, 3000 does not step higher, 0
    // does not step lower, an empty box counts as 0, and 12.6 stepped down shows 12.
    const auto arrows = child<QWidget>(w, "UpDown1")->findChildren<QToolButton*>();
    QCOMPARE(arrows.size(), 2);
    const struct {
      const char* typed;
      int arrow;  // 0 up, 1 down
      const char* shown;
    } cases[] = {{"0", 0, "1"}, {"0", 1, "0"}, {"2999", 0, "3000"}, {"3000", 0, "3000"}, {"12.6", 1, "12"},
                 {"", 0, "1"}};
    for (const auto& c : cases) {
      test::type_into(box("txt_generation"), QString::fromLatin1(c.typed));
      arrows[c.arrow]->click();
      QCOMPARE(box("txt_generation")->text(), QString::fromLatin1(c.shown));
    }
  }

  void scale_follows_the_generations_data() {
    QTest::addColumn<QString>("gens");
    QTest::addColumn<double>("width");
    // 50 and 100 generations keep the paths graph 120 wide, while 250 widens it to 270; the other
    // scale bounds do not change.
    QTest::newRow("50") << "50" << 120.0;
    QTest::newRow("100") << "100" << 120.0;
    QTest::newRow("250") << "250" << 270.0;
  }
  void scale_follows_the_generations() {
    QFETCH(QString, gens);
    QFETCH(double, width);
    run("4", gens, "20", "0.5");
    QCOMPARE(picture("pct_drift")->scale(), (UserScale{-10, -0.05, width, 1.1}));
    auto* bar = child<QProgressBar>(w, "pgb_drift");
    // After a run, the progress bar's maximum and value both equal the generations.
    QCOMPARE(bar->maximum(), gens.toInt());
    QCOMPARE(bar->value(), gens.toInt());
    QVERIFY(!blank(picture("pct_aux2")->image()));
    QCOMPARE(state().drift_generations, gens.toInt());
  }

  void input_checks_empty_and_focus_their_boxes() {
    struct Case {
      QStringList in;  // populations, generations, size, p0
      QStringList messages;
      QStringList emptied;
      const char* focus;
    };
    // The four checks run in box order. Each bad box is emptied and gets its warning, and focus
    // lands on the last bad box.
    const QString pops = "The number of populations cannot be over 1000 (or under 1). Please restart.";
    const QString gens = "The number of generations cannot be over 3000 (or under 1). Please restart.";
    const QString size = "The number of individuals cannot be over 10000 (or under 1). Please restart.";
    const QString freq = "Invalid initial frequency. Please restart.";
    // 'abc' generations gets the range message. 0.4 populations is refused, and so is 10000.6
    // individuals. p0 of 0 and 1 are accepted, but -0.1 is not.
    const Case cases[] = {
        {{"1001", "10", "10", "0.5"}, {pops}, {"txt_population"}, "txt_population"},
        {{"1000.4", "1", "10000.5", "1"}, {}, {}, nullptr},  // rounded before the tests
        {{"1", "3000.5", "1", "0"}, {}, {}, nullptr},
        {{"0.4", "3001", "10000.6", "0.5"}, {pops, gens, size}, {"txt_population", "txt_generation", "txt_size"},
         "txt_size"},
        {{"5", "abc", "10", "-0.1"}, {gens, freq}, {"txt_generation", "txt_frequency"}, "txt_frequency"},
        {{"99999", "10", "0.5", "0.5"}, {pops, size}, {"txt_population", "txt_size"}, "txt_size"},
    };
    for (const auto& c : cases) {
      bench->dialogs.forget();
      fill(c.in[0], c.in[1], c.in[2], c.in[3]);
      child<QPushButton>(w, "cmd_ok")->click();
      QCOMPARE(bench->dialogs.texts(), c.messages);
      for (const auto& m : bench->dialogs.messages) QCOMPARE(m.icon, MessageIcon::Warning);
      for (const char* name : {"txt_population", "txt_generation", "txt_size", "txt_frequency"})
        QCOMPARE(box(name)->text().isEmpty(), c.emptied.contains(QString::fromLatin1(name)));
      // With no message, the Ok made a run.
      if (c.focus) QCOMPARE(QApplication::focusWidget(), box(c.focus));
      else QVERIFY(state().drift_ever_run);
    }
  }

  void fitness_and_rates_are_checked_in_their_modes() {
    // This item shows both the fitness and the mutation frames, so all five of their boxes are
    // checked.
    menu("mnu_driftmutsel");
    const QString bad_w = "Invalid fitness coefficient. Please restart.";
    const QString zero_w = "The largest fitness coefficient must be over 0. Please restart.";
    const QString bad_rate = "Invalid mutation rate. Please restart.";
    struct Case {
      QStringList values;  // w1 w2 w3 m v
      QStringList messages;
      const char* focus;
    };
    // A negative fitness is invalid, all zeros fail the largest-over-0 test, and a rate above 1 is
    // invalid. Two faults give two messages, with focus on the later box. The last case is
    // accepted.
    const Case cases[] = {
        {{"1", "-0.5", "1", "0", "0"}, {bad_w}, "txt_w2"},
        {{"0", "0", "0", "0", "0"}, {zero_w}, "txt_w1"},
        {{"1", "1", "1", "1.5", "0"}, {bad_rate}, "txt_m"},
        {{"-1", "1", "1", "0", "-0.1"}, {bad_w, bad_rate}, "txt_v"},
        {{"0", "0", "2", "1", "1"}, {}, nullptr},
    };
    const char* names[] = {"txt_w1", "txt_w2", "txt_w3", "txt_m", "txt_v"};
    for (const auto& c : cases) {
      for (int i = 0; i < 5; ++i) test::type_into(box(names[i]), c.values[i]);
      bench->dialogs.forget();
      // A refused Ok must leave drift_ever_run as it was, so it is read before each Ok.
      const bool ran_before = state().drift_ever_run;
      run("3", "4", "5", "0.5");
      QCOMPARE(bench->dialogs.texts(), c.messages);
      if (c.focus) {
        QCOMPARE(QApplication::focusWidget(), box(c.focus));
        QVERIFY(box(c.focus)->text().isEmpty());
        QCOMPARE(state().drift_ever_run, ran_before);
      }
    }
    QVERIFY(state().drift_ever_run);
    QCOMPARE(state().drift_rate_m, 1.0);
    QCOMPARE(state().drift_rate_v, 1.0);
    // only aa survives the selection, then every a becomes A
    QCOMPARE(state().p_at(0, 1), 1.0);
  }

  void failed_check_keeps_the_last_run() {
    run("3", "10", "7", "1");
    // p0 = 1 fixes all three populations at once.
    QCOMPARE(label("lbl_fixed"), QStringLiteral("3"));
    QCOMPARE(label("lbl_lost"), QStringLiteral("0"));
    const QImage paths = picture("pct_drift")->image();
    // Zero populations is refused. The paths graph and the counts stay, while the histogram
    // picture is blank afterwards.
    run("0", "20", "7", "0.2");
    QCOMPARE(picture("pct_drift")->image(), paths);
    QVERIFY(blank(picture("pct_aux2")->image()));
    QCOMPARE(label("lbl_fixed"), QStringLiteral("3"));
    QCOMPARE(state().drift_fixed, 3);
    // The final-values file still describes the first run.
    const QStringList lines = save("mnu_finalvalues", "final");
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[1], QStringLiteral("Number of populations :  3 "));
    QCOMPARE(lines[2], QStringLiteral("Number of generations :  10 "));
    QCOMPARE(lines[3], QStringLiteral("Initial frequency of p :     1 "));
  }

  void files_of_a_run() {
    run("3", "10", "7", "0.5");
    bench->dialogs.forget();
    QCOMPARE(save("mnu_finalvalues", "final").size(), 13);
    // Saving first shows an information message, then the file prompt with the Text Files filter.
    QCOMPARE(bench->dialogs.texts(), QStringList{"Saving data from the last run only"});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Information);
    QCOMPARE(bench->dialogs.prompts.back().filter, QStringLiteral("Text Files(*.txt)|*.txt"));
    const QStringList all = save("mnu_saveall", "all");
    // With 3 populations over 10 generations, rows 7 to 16 hold population 1's generations 1 to
    // 10, row 17 is empty, and population 2 starts at row 18.
    QCOMPARE(all.size(), 40);
    QVERIFY(all[7].startsWith(QStringLiteral(" 1             1 ")));
    QVERIFY(all[16].startsWith(QStringLiteral(" 1             10 ")));
    QCOMPARE(all[17], QString());
    QVERIFY(all[18].startsWith(QStringLiteral(" 2             1 ")));

    bench->dialogs.input_answers.push_back(QStringLiteral("3.5"));  // rounds to 4
    const QStringList chosen = save("mnu_gensel", "chosen");
    QCOMPARE(bench->dialogs.inputs_asked.back(), QStringLiteral("Select generation to save:"));
    QCOMPARE(chosen.size(), 13);
    // The header keeps the run's 10 generations, while the data row is generation 4.
    QCOMPARE(chosen[2], QStringLiteral("Number of generations :  10 "));
    QVERIFY(chosen[7].startsWith(QStringLiteral(" 1             4 ")));
  }

  void save_picture_writes_the_paths_graph() {
    run("3", "10", "7", "0.5");
    bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("paths")));
    child<QPushButton>(w, "cmd_savepic")->click();
    QCOMPARE(bench->dialogs.prompts.back().filter, QStringLiteral("Pictures(*.bmp)|*.bmp"));
    const QImage saved(dir.filePath(QStringLiteral("paths.bmp")));
    // Both images are converted to RGB32, so only the pixels are compared.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             picture("pct_drift")->image().convertToFormat(QImage::Format_RGB32));
  }

  void selected_generation_answers() {
    struct Case {
      bool answered;
      QString answer;
      QStringList messages;  // after the box
    };
    // Answers of 0, -3, an empty text, a cancel, 'abc' and 0.4 end silently. 11 and 10.6 exceed
    // the run's 10 generations and warn. No answer reaches the file prompt.
    const QString over = "The selected generation cannot be over the number of generations of the last run. "
                         "Please restart.";
    const Case cases[] = {
        {true, "0", {}},  {true, "-3", {}}, {true, "", {}},      {false, "", {}},
        {true, "abc", {}}, {true, "0.4", {}}, {true, "11", {over}}, {true, "10.6", {over}},
    };
    run("3", "10", "7", "0.5");
    for (const auto& c : cases) {
      bench->dialogs.forget();
      if (c.answered) bench->dialogs.input_answers.push_back(c.answer);
      // A file answer is queued in case the prompt appears. It must stay unused, and it is cleared
      // before the next case.
      bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("never")));
      child<QAction>(w, "mnu_gensel")->trigger();
      QCOMPARE(bench->dialogs.inputs_asked.size(), 1);
      QCOMPARE(bench->dialogs.texts(), c.messages);
      QVERIFY(bench->dialogs.prompts.empty());
      QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("never.txt"))));
      bench->dialogs.file_answers.clear();
    }
  }

  void file_commands_without_a_run() {
    for (const char* item : {"mnu_saveall", "mnu_finalvalues"}) {
      bench->dialogs.forget();
      child<QAction>(w, item)->trigger();
      QCOMPARE(bench->dialogs.texts(), QStringList{"No data to save"});
      QVERIFY(bench->dialogs.prompts.empty());
    }
    bench->dialogs.forget();
    bench->dialogs.input_answers.push_back(QStringLiteral("2"));
    // mnu_gensel asks for the generation before it finds there is no run.
    child<QAction>(w, "mnu_gensel")->trigger();
    QCOMPARE(bench->dialogs.inputs_asked, QStringList{"Select generation to save:"});
    QCOMPARE(bench->dialogs.texts(), QStringList{"No data to save"});
  }

  void enter_moves_through_the_boxes_and_runs() {
    // The window must be active for setFocus and the key events to move focus.
    w->activateWindow();
    const char* order[] = {"txt_population", "txt_generation", "txt_size", "txt_frequency"};
    const char* values[] = {"5", "12", "8", "0.5"};
    box(order[0])->setFocus();
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(QApplication::focusWidget(), box(order[i]));
      QTest::keyClicks(box(order[i]), QString::fromLatin1(values[i]));
      // Return moves focus to the next box. After the frequency box, focus moves to Ok and a run
      // is made.
      QTest::keyClick(box(order[i]), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "cmd_ok"));
    QVERIFY(state().drift_ever_run);
    QCOMPARE(state().drift_populations, 5);
    QCOMPARE(state().drift_generations, 12);
  }

  void clear_screen_and_clear_fields() {
    // p0 = 0 loses all 10 populations at once. The second run adds its 10, so the counters add up
    // across runs until Clear Screen.
    run("10", "5", "50", "0");
    run("10", "5", "50", "0");
    QCOMPARE(label("lbl_lost"), QStringLiteral("20"));
    child<QPushButton>(w, "cmd_clear_screen")->click();
    QCOMPARE(label("lbl_lost"), QString());
    QCOMPARE(label("lbl_fixed"), QString());
    QVERIFY(blank(picture("pct_drift")->image()));
    QVERIFY(blank(picture("pct_aux2")->image()));
    QCOMPARE(child<QProgressBar>(w, "pgb_drift")->value(), 0);
    // After Clear Screen, the counting starts again from 0.
    run("7", "5", "50", "0");
    QCOMPARE(label("lbl_lost"), QStringLiteral("7"));
    QCOMPARE(label("lbl_fixed"), QStringLiteral("0"));

    // Clear empties the four boxes and puts focus on the population box.
    child<QPushButton>(w, "cmd_clear")->click();
    for (const char* name : {"txt_population", "txt_generation", "txt_size", "txt_frequency"})
      QVERIFY(box(name)->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), box("txt_population"));
  }

  void histogram_shows_the_last_run() {
    run("20", "5", "50", "1");
    const QImage hist = picture("pct_aux2")->image();
    // The helper maps the histogram's user coordinates to pixels of its image, scaled by the
    // device pixel ratio.
    auto at = [&](double x, double y) {
      const QPointF p = picture("pct_aux2")->to_widget(x, y) * hist.devicePixelRatio();
      return hist.pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
    };
    QCOMPARE(at(9.5, 5.5), qRgb(0, 0, 255));  // one full bar in the last class
    // With all 20 populations fixed, every other class stays white.
    QCOMPARE(at(0.5, 5.5), qRgb(255, 255, 255));
    QCOMPARE(at(4.5, 9.5), qRgb(255, 255, 255));
  }

  void hard_selection_with_mutation_makes_no_run() {
    run("3", "10", "7", "0.5");
    const auto last = state().drift_p;
    const QImage paths = picture("pct_drift")->image();
    // No item sets both modes; a run in them is not made.
    bench->ctx().modes().drift_hard_mode = true;
    bench->ctx().modes().drift_mut_mode = true;
    bench->dialogs.forget();
    // The Ok shows no message and keeps the parameters, tables and picture of the earlier run.
    run("5", "20", "9", "0.3");
    QVERIFY(bench->dialogs.messages.empty());
    QCOMPARE(state().drift_p, last);
    QCOMPARE(state().drift_populations, 3);
    QCOMPARE(state().drift_generations, 10);
    QCOMPARE(picture("pct_drift")->image(), paths);
  }

  // Threads the system will not start change nothing: the run, its paths and its
  // files are made by the threads that do start, the window's own among them.
  void threads_that_cannot_start() {
    for (int first_refused : {0, 1, 3}) {
      // first_refused picks which thread start is the first one refused. The run must still
      // complete without a message.
      RefuseThreadStarts refuse(first_refused);
      bench->dialogs.forget();
      run("100", "1000", "50", "0.5");
      QVERIFY(bench->dialogs.messages.empty());
      QCOMPARE(state().drift_populations, 100);
      std::string one_thread;
      // The expected bytes come from write_drift_file with its last argument 1, collected through
      // the sink. Save All must write the same bytes.
      drift::write_drift_file(
          state(), drift::DriftFile::AllValues, 0, '.', [&](std::string_view b) { one_thread.append(b); }, 1);
      QCOMPARE(saved_bytes("mnu_saveall", QStringLiteral("all%1").arg(first_refused)),
               QByteArray::fromStdString(one_thread));
      // asked() shows that a start was attempted, which a one-worker machine may never do.
      QVERIFY(refuse.asked() > 0 || machine_workers() == 1);
    }
  }

  // Without the memory for a run the window says so and stays as it was, the last run
  // and its files with it; without the memory for a file, the file of that name stays.
  void short_of_memory() {
    run("5", "20", "7", "0.5");
    const QImage paths = picture("pct_drift")->image(), histogram = picture("pct_aux2")->image();
    const QString fixed = label("lbl_fixed"), lost = label("lbl_lost");
    const auto* bar = child<QProgressBar>(w, "pgb_drift");
    const int value = bar->value(), maximum = bar->maximum();
    const QByteArray all = saved_bytes("mnu_saveall", QStringLiteral("before"));
    bench->dialogs.forget();
    {
      // The cap holds only inside this scope. A run of 1000 populations over 3000 generations does
      // not fit in 1 MiB.
      test::MemoryCap cap(1 << 20);
      run("1000", "3000", "10", "0.5");
    }
    QCOMPARE(bench->dialogs.texts(), QStringList{"There is not enough memory for this run."});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(picture("pct_drift")->image(), paths);
    QCOMPARE(picture("pct_aux2")->image(), histogram);
    QCOMPARE(label("lbl_fixed"), fixed);
    QCOMPARE(label("lbl_lost"), lost);
    QCOMPARE(bar->value(), value);
    QCOMPARE(bar->maximum(), maximum);
    // The refused run keeps the typed boxes, whereas a failed check empties them.
    QCOMPARE(box("txt_population")->text(), QStringLiteral("1000"));
    QCOMPARE(saved_bytes("mnu_saveall", QStringLiteral("after")), all);

    run("100", "100", "7", "0.5");  // a file of some 600 kB
    const QString kept = dir.filePath(QStringLiteral("kept.txt"));
    {
      // A three-byte kept.txt is written first. A save that runs out of memory must leave it as it
      // is.
      QFile old(kept);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    bench->dialogs.forget();
    {
      // 64 KiB is far below the file's size, so the save fails after the information message.
      test::MemoryCap cap(64 << 10);
      saved_bytes("mnu_saveall", QStringLiteral("kept"));
    }
    QCOMPARE(bench->dialogs.texts(),
             (QStringList{"Saving data from the last run only", "There is not enough memory to save this file."}));
    QCOMPARE(bench->dialogs.messages[1].icon, MessageIcon::Warning);
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
  }

  // Whichever allocation of an Ok fails, the window shows one run throughout: the new
  // one made and drawn; or, when it cannot be had, the earlier one, whose bytes Save
  // File writes after the message; or, when its drawing cannot be had, the new one's
  // bytes beside empty pictures and counts. A run smaller than the earlier one is made
  // in the earlier one's tables when its own cannot be had. Qt's own allocations go on:
  // its painting is not made to survive a failed one.
  void each_allocation_of_an_ok_fails_in_turn() {
    QImage paths, histogram;
    QString fixed, lost;
    QByteArray earlier;
    // make_earlier makes a 40-population run and records its pictures, counts and Save All bytes.
    // It then types a 37-population input for the next Ok.
    auto make_earlier = [&] {
      run("40", "30", "20", "0.5");
      paths = picture("pct_drift")->image();
      histogram = picture("pct_aux2")->image();
      fixed = label("lbl_fixed");
      lost = label("lbl_lost");
      earlier = saved_bytes("mnu_saveall", QStringLiteral("earlier"));
      fill("37", "20", "20", "0.5");
    };
    make_earlier();
    QVERIFY(earlier.contains("Number of populations :  40 "));
    auto* window = qobject_cast<DriftWindow*>(w);
    QVERIFY(window);
    const QStringList no_run{QStringLiteral("There is not enough memory for this run.")};
    const QStringList no_drawing{QStringLiteral("There is not enough memory to draw this run.")};
    int refused = 0, undrawn = 0;
    // The k-th allocation made outside Qt fails. Once k passes the Ok's last allocation nothing
    // fails, and the loop ends.
    for (long k = 0;; ++k) {
      bench->dialogs.forget();
      bool failed;
      {
        test::FailingAllocation fail(k, test::Callers::OutsideQt);
        // ok() is called directly, so all of the Ok's allocations fall inside the failing scope.
        window->ok();
        failed = fail.failed();
      }
      if (!failed) break;  // every allocation of the Ok has failed in turn
      const QStringList said = bench->dialogs.texts();
      // A refused run changes nothing, so the same earlier run serves the next k.
      if (said == no_run) {
        ++refused;
        QCOMPARE(picture("pct_drift")->image(), paths);
        QCOMPARE(picture("pct_aux2")->image(), histogram);
        QCOMPARE(label("lbl_fixed"), fixed);
        QCOMPARE(label("lbl_lost"), lost);
        QCOMPARE(saved_bytes("mnu_saveall", QStringLiteral("refused")), earlier);
        continue;
      }
      if (said == no_drawing) {
        ++undrawn;
        QVERIFY(blank(picture("pct_drift")));
        QVERIFY(blank(picture("pct_aux2")));
        QCOMPARE(label("lbl_fixed"), QString());
        QCOMPARE(label("lbl_lost"), QString());
        QVERIFY(saved_bytes("mnu_saveall", QStringLiteral("undrawn")).contains("Number of populations :  37 "));
      } else {
        QCOMPARE(said, QStringList());
        QVERIFY(saved_bytes("mnu_saveall", QStringLiteral("made")).contains("Number of populations :  37 "));
      }
      // A made or undrawn run replaced the earlier one, so the earlier run is made again before
      // the next k.
      make_earlier();
    }
    // Both the refused outcome and the undrawn outcome must occur for some k.
    QVERIFY(refused > 0);
    QVERIFY(undrawn > 0);
  }

  void paths_graph_tooltip() {
    auto* pic = picture("pct_drift");
    // mouse_moved carries user coordinates. A height of 0.25 inside the graph shows 0.75.
    emit pic->mouse_moved(20, 0.25);
    QCOMPARE(pic->toolTip(), QStringLiteral("0.75"));
    // An x of -1 and a y of 1.02 both lie outside the graph.
    emit pic->mouse_moved(-1, 0.25);
    QCOMPARE(pic->toolTip(), QStringLiteral("Out of graph boundaries"));
    emit pic->mouse_moved(5, 1.02);
    QCOMPARE(pic->toolTip(), QStringLiteral("Out of graph boundaries"));
  }
};

// QTEST_MAIN makes the application and runs each private slot between init and cleanup. The moc
// include is needed because Q_OBJECT is declared in this file.
QTEST_MAIN(DriftWindowTest)
#include "tst_drift_window.moc"
