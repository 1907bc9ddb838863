// The mutation window and its equilibrium graph: runs, refusals, notices, labels,
// the button that opens the equilibrium graph, tooltips and the saved file.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>

#include "support/picture_pixels.h"
#include "support/window_steps.h"
#include "common/ui/up_down.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/picture_widget.h"
#include "forces/ui/mutation_window.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::box_text;
using test::child;
using test::press;
using test::type;

// Each test gets a WindowBench that owns the bench and the opened mutation window; bench and w are
// shortcuts into it.
class MutationWindowTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::WindowBench> t;
  test::Bench* bench = nullptr;
  // Invalid after cleanup resets t. each_opening_starts_without_a_run reassigns it together with
  // t->w.
  MutationWindow* w = nullptr;

  // Fills the four boxes and presses Ok, as a user would, so every run goes through the window's
  // own reading and checks.
  void run(const QString& p, const QString& u, const QString& v, const QString& g) {
    type(w, "txt_p", p);
    type(w, "txt_rate_m", u);
    type(w, "txt_rate_v", v);
    type(w, "txt_gen", g);
    press(w, "cmd_ok");
  }
  QString label(const char* name) { return child<QLabel>(w, name)->text(); }
  PictureWidget* picture() { return child<PictureWidget>(w, "pct_mutation"); }

 private slots:
  void initTestCase() { test::quiet_c_locale(); }
  void init() {
    t = std::make_unique<test::WindowBench>("frm_mutation");
    bench = &t->bench;
    w = qobject_cast<MutationWindow*>(t->w);
    QVERIFY(w);
  }
  // The locale goes back to C because saved_file_and_labels_in_both_separators switches to German
  // and does not restore it.
  void cleanup() {
    t.reset();
    QLocale::setDefault(QLocale::c());
  }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Mutation"));
    QVERIFY(w->has_help_button());
    QCOMPARE(box_text(w, "txt_gen"), QStringLiteral("100"));
    QVERIFY(!child<QPushButton>(w, "cmd_equilibrium")->isEnabled());
    QVERIFY(child<QGroupBox>(w, "frm_mut_freqs")->isHidden());
    QCOMPARE(picture()->scale(), mutation::mutation_scale);
    // A topic of 0 marks a control whose help text is not checked. The tooltip texts, including
    // the trailing space after "A", are compared exactly.
    struct Tip {
      const char* name;
      const char* tip;
      int topic;
    } tips[] = {
        {"txt_p", "Enter the frequency of allele A ", 35},
        {"txt_rate_m", "Mutation rate of A->a", 31},
        {"txt_rate_v", "Mutation rate of a->A", 32},
        {"txt_gen", "Number of generations to run", 17},
        {"cmd_ok", "Click here to start", 5},
        {"cmd_save_pic", "Saves the picture in a BMP file", 6},
        {"cmd_savefile", "Save calculated values in an ASCII file", 7},
        {"cmd_equilibrium", "Displays the equilibrium graph", 0},
    };
    for (const Tip& tip : tips) {
      auto* c = child<QWidget>(w, tip.name);
      QCOMPARE(c->toolTip(), QString::fromLatin1(tip.tip));
      if (tip.topic) QCOMPARE(c->whatsThis(), bench->ctx().help().text(tip.topic));
    }
  }

  void runs_show_the_final_frequencies() {
    struct Case {
      const char* p;
      const char* u;
      const char* v;
      const char* lbl_p;
      const char* lbl_q;
      bool equilibrium;
    } cases[] = {
        {"0.5", "0", "0", "0.50000000", "0.50000000", false},
        {"1", "0.1", "0.3", "0.75000000", "0.25000000", true},
        {"0.2", "0", "0.3", "1.00000000", "0.00000000", true},  // stays enabled once enabled
    };
    // With u = 0.1 and v = 0.3, p settles at v/(u+v) = 0.3/0.4 = 0.75. With no mutation, p stays
    // at 0.5. With u = 0, p goes to 1.
    for (const Case& c : cases) {
      run(QString::fromLatin1(c.p), QString::fromLatin1(c.u), QString::fromLatin1(c.v), QStringLiteral("100"));
      QVERIFY(bench->dialogs.messages.empty());
      QVERIFY(child<QGroupBox>(w, "frm_mut_freqs")->isVisible());
      QCOMPARE(label("lbl_p"), QString::fromLatin1(c.lbl_p));
      QCOMPARE(label("lbl_q"), QString::fromLatin1(c.lbl_q));
      QCOMPARE(child<QPushButton>(w, "cmd_equilibrium")->isEnabled(), c.equilibrium);
    }
  }

  // A count is kept as read: 2.6 runs generations 1 and 2 and shows the second.
  void fractional_count_runs_its_whole_generations() {
    // Each generation gives p' = p(1−u) + (1−p)v. From p = 1: 0.9, then 0.81 + 0.03 = 0.84, the
    // value shown after 2 generations.
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("2.6"));
    QVERIFY(bench->dialogs.messages.empty());
    QCOMPARE(label("lbl_p"), QStringLiteral("0.84000000"));
    QCOMPARE(label("lbl_q"), QStringLiteral("0.16000000"));
    // The curve ends at generation 2, x = 2 / 2.6; a third generation would reach x = 1.
    QVERIFY(test::color_near(picture(), 2 / 2.6 - 0.01, 1 - 0.84, test::red));
    QVERIFY(!test::color_near(picture(), 0.95, 1 - 0.8, test::red, 4));
    // The saved file is the one for a 2-generation run except its generations line, which shows
    // the count as typed, 2.6.
    std::string want = test::golden("mutation_p1_u01_v03_g2.txt");
    const std::string two = "Number of generations :  2 \r\n";
    want.replace(want.find(two), two.size(), "Number of generations :  2.6 \r\n");
    QCOMPARE(t->save("cmd_savefile", QStringLiteral("fraction")), want);
  }

  void refusals_empty_and_focus_their_box() {
    struct Case {
      const char* p;
      const char* u;
      const char* v;
      const char* g;
      const char* box;
      const char* message;
    } cases[] = {
        {"1.5", "0.1", "0.1", "100", "txt_p", "Frequency value incorrect"},
        {"0.5", "2", "0.1", "100", "txt_rate_m", "Mutation rate incorrect"},
        {"0.5", "0.1", "-0.1", "100", "txt_rate_v", "Mutation rate incorrect"},
        {"0.5", "0.1", "0.1", "-3", "txt_gen", "Number of generations incorrect"},
        {"0.5", "0.1", "0.1", "40000", "txt_gen", "Number of generations incorrect"},
    };
    // The window is made active so that the refused box can take the keyboard focus checked below.
    QApplication::setActiveWindow(w->window());
    for (const Case& c : cases) {
      bench->dialogs.forget();
      run(QString::fromLatin1(c.p), QString::fromLatin1(c.u), QString::fromLatin1(c.v), QString::fromLatin1(c.g));
      QCOMPARE(bench->dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
      QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Information);
      QCOMPARE(bench->dialogs.messages[0].title, QStringLiteral("Mutation"));
      // Only the box named in the case is emptied and focused, and the result group stays hidden
      // since no run was made.
      QCOMPARE(box_text(w, c.box), QString());
      QTRY_VERIFY(child<QLineEdit>(w, c.box)->hasFocus());
      QVERIFY(child<QGroupBox>(w, "frm_mut_freqs")->isHidden());
    }
    bench->dialogs.forget();
    // After refusals there is no run: saving writes nothing, warns "No data to save" and asks for
    // no file name.
    QCOMPARE(t->save("cmd_savefile", QStringLiteral("none")), std::string());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
    QVERIFY(bench->dialogs.prompts.empty());
  }

  void a_changed_count_clears_the_picture_with_a_notice() {
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("100"));
    run(QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("100"));
    QVERIFY(bench->dialogs.messages.empty());
    // Two runs with the same count draw on the same picture, so their red pixels add up.
    const int two_curves = test::count_color(picture(), test::red);
    // A count of 50 instead of 100 brings the notice and clears the picture before plotting, so
    // only one curve's pixels remain.
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("50"));
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("Number of generations different from previous "
                                                                "run. Screen will be cleared before new plot")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
    QCOMPARE(bench->dialogs.messages[0].title, app_title);
    const int one_curve = test::count_color(picture(), test::red);
    QVERIFY(one_curve > 0);
    QVERIFY(one_curve < two_curves);
  }

  void each_opening_starts_without_a_run() {
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("100"));
    w->parentWidget()->close();
    QTRY_VERIFY(!bench->main().tool(QStringLiteral("frm_mutation")));
    w = qobject_cast<MutationWindow*>(bench->open("frm_mutation"));
    // t->save works on t->w, so it must point at the new window.
    t->w = w;
    QVERIFY(!child<QPushButton>(w, "cmd_equilibrium")->isEnabled());
    QCOMPARE(t->save("cmd_savefile", QStringLiteral("none")), std::string());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    bench->dialogs.forget();
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("30"));
    QVERIFY(bench->dialogs.messages.empty());  // the first Ok of an opening has no notice
  }

  void equilibrium_graph_draws_the_rates_of_the_last_run() {
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("100"));
    press(w, "cmd_equilibrium");
    auto* equi = qobject_cast<MutationEquilibriumWindow*>(
        bench->main().findChild<QWidget*>(QStringLiteral("frm_mutequi")));
    QVERIFY(equi);
    QCOMPARE(equi->windowTitle(), QStringLiteral("Mutation - Equilibrium"));
    QVERIFY(!equi->has_help_button());
    PictureWidget* delta = equi->picture();
    QCOMPARE(delta->objectName(), QStringLiteral("pct_delta"));
    QCOMPARE(delta->scale(), mutation::delta_scale);
    // Blue bar of length 1 at q = 1, red bar of 1/3 at q = 0.
    QVERIFY(test::color_near(delta, 1, 1.1 + 0.9, test::blue));
    QVERIFY(test::color_near(delta, 0, 1.1 - 0.3, test::red));
    QVERIFY(!test::color_near(delta, 0, 1.1 - 0.4, test::red));
    QVERIFY(!test::color_near(delta, 0, 1.1 + 0.3, test::red));

    // Pressed again it comes back, the same window, and draws over what is there.
    equi->parentWidget()->showMinimized();
    // Pressing again must bring back the minimized window rather than open a second one. Redrawing
    // over it leaves the same number of blue pixels.
    const int blue = test::count_color(delta, test::blue);
    press(w, "cmd_equilibrium");
    QCOMPARE(bench->main().findChildren<MutationEquilibriumWindow*>().size(), 1);
    QVERIFY(!equi->parentWidget()->isMinimized());
    QCOMPARE(test::count_color(delta, test::blue), blue);

    QTest::mouseMove(delta, delta->to_widget(0.25, 1).toPoint());
    // The expected tooltip is built from the user point the pointer lands on, passed as float as
    // the graph does. QTRY_COMPARE waits for the tooltip to follow the mouse move.
    const QPointF user = delta->to_user(delta->to_widget(0.25, 1).toPoint());
    QTRY_COMPARE(delta->toolTip(),
                 QString::fromStdString(graph_tooltip::mutation_equilibrium(float(user.x()))));
  }

  void closed_equilibrium_graph_comes_back_new() {
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("100"));
    // equilibrium() opens a new graph when the old one has been closed, drawn with the last run's
    // rates: its red bar reaches 1.1 − 0.3 again.
    MutationEquilibriumWindow* first = w->equilibrium();
    first->parentWidget()->close();
    QTRY_VERIFY(bench->main().findChildren<MutationEquilibriumWindow*>().isEmpty());
    MutationEquilibriumWindow* second = w->equilibrium();
    QVERIFY(second);
    QVERIFY(test::color_near(second->picture(), 0, 1.1 - 0.3, test::red));
    // It outlives the window that opened it.
    w->parentWidget()->close();
    QTRY_VERIFY(!bench->main().tool(QStringLiteral("frm_mutation")));
    // Closing the mutation window leaves its equilibrium graph open, as the only one there.
    QCOMPARE(bench->main().findChildren<MutationEquilibriumWindow*>().size(), 1);
  }

  void save_picture_writes_the_graph() {
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("100"));
    // The answered name has no extension; the window adds ".bmp". Both images are converted to
    // RGB32 so the comparison is about pixels, not storage format.
    bench->dialogs.file_answers.push_back(t->dir.filePath(QStringLiteral("curve")));
    press(w, "cmd_save_pic");
    QCOMPARE(bench->dialogs.prompts.back().filter, QStringLiteral("Pictures(*.bmp)|*.bmp"));
    const QImage saved(t->dir.filePath(QStringLiteral("curve.bmp")));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), picture()->image().convertToFormat(QImage::Format_RGB32));
  }

  void tooltip_shows_the_frequency_under_the_pointer() {
    PictureWidget* pic = picture();
    const QPoint inside = pic->to_widget(0.5, 0.25).toPoint();
    QTest::mouseMove(pic, inside);
    const QPointF user = pic->to_user(inside);
    QTRY_COMPARE(pic->toolTip(),
                 QString::fromStdString(graph_tooltip::frequency(float(user.x()), float(user.y()))));
    // x = −0.05 lies left of the graph's user range, so the tooltip reports that the point is out
    // of bounds.
    QTest::mouseMove(pic, pic->to_widget(-0.05, 0.5).toPoint());
    QTRY_COMPARE(pic->toolTip(), QStringLiteral("Out of graph boundaries"));
  }

  void up_down_steps_the_count() {
    auto* upd = child<UpDown>(w, "UpDown1");
    // Each step moves the count by 10 and is clipped to 0..32767: 100→110, 32765→32767, and 4→0.
    upd->step_up();
    QCOMPARE(box_text(w, "txt_gen"), QStringLiteral("110"));
    type(w, "txt_gen", QStringLiteral("32765"));
    upd->step_up();
    QCOMPARE(box_text(w, "txt_gen"), QStringLiteral("32767"));
    type(w, "txt_gen", QStringLiteral("4"));
    upd->step_down();
    QCOMPARE(box_text(w, "txt_gen"), QStringLiteral("0"));
  }

  void saved_file_and_labels_in_both_separators() {
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("2"));
    QCOMPARE(t->save("cmd_savefile", QStringLiteral("mut")), test::golden("mutation_p1_u01_v03_g2.txt"));
    QCOMPARE(bench->dialogs.prompts.back().filter, QStringLiteral("Text Files(*.txt)|*.txt"));

    // In German the labels use commas, and the saved file writes 0.3 as ",3" and generation 1's
    // 0.9 as "0,90000000".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    run(QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("2"));
    QCOMPARE(label("lbl_p"), QStringLiteral("0,84000000"));
    QCOMPARE(label("lbl_q"), QStringLiteral("0,16000000"));
    const std::string comma = t->save("cmd_savefile", QStringLiteral("komma"));
    QVERIFY(comma.find("Mutation rate (a -> A) =  ,3 \r\n") != std::string::npos);
    QVERIFY(comma.find(" 1            0,90000000    \r\n") != std::string::npos);
  }
};

QTEST_MAIN(MutationWindowTest)
#include "tst_mutation_window.moc"
