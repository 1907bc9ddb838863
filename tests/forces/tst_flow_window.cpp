// The gene-flow window: the count through its up-down control, runs, refusals,
// notices, labels of both populations, clearing, tooltip and the saved file.
#include <QApplication>
#include <QLabel>

#include "support/picture_pixels.h"
#include "support/window_steps.h"
#include "common/ui/up_down.h"
#include "common/graph_tooltip.h"
#include "common/ui/picture_widget.h"
#include "forces/flow.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::box_text;
using test::child;
using test::press;
using test::type;

// Each test gets a fresh window in init and loses it in cleanup, so t, bench and w are valid only
// between those two slots, and the helpers below always act on the current w.
class FlowWindowTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::WindowBench> t;
  // Points at the bench owned by t, so it lives only as long as t does.
  test::Bench* bench = nullptr;
  // each_opening_starts_without_a_run replaces this window mid-test and must keep t->w in step
  // with it.
  ToolWindow* w = nullptr;

  // The count box is read-only: the up-down control sets it in steps of 1.
  void set_count(int count) {
    // Steps one unit at a time until the box reads count. The count must lie within 0 .. 32767,
    // because steps stop at those bounds and a loop aiming past them would never end.
    auto* upd = child<UpDown>(w, "UpDown1");
    while (box_text(w, "txt_gen_flow").toInt() > count) upd->step_down();
    while (box_text(w, "txt_gen_flow").toInt() < count) upd->step_up();
    QCOMPARE(box_text(w, "txt_gen_flow").toInt(), count);
  }
  // Fills the two allele frequencies and the two migration rates, in the order their tooltips name
  // them, then starts the run with cmd_ok.
  void run(const QString& p1, const QString& p2, const QString& m1, const QString& m2) {
    type(w, "txt_p1", p1);
    type(w, "txt_p2", p2);
    type(w, "txt_m1", m1);
    type(w, "txt_m2", m2);
    press(w, "cmd_ok");
  }
  QString label(const char* name) { return child<QLabel>(w, name)->text(); }
  PictureWidget* picture() { return child<PictureWidget>(w, "pct_flow"); }

 private slots:
  void initTestCase() { test::quiet_c_locale(); }
  void init() {
    t = std::make_unique<test::WindowBench>("frm_flow");
    bench = &t->bench;
    w = t->w;
    QVERIFY(w);
  }
  void cleanup() {
    t.reset();
    // Puts back the C locale, because saved_file_and_labels_in_both_separators switches the
    // default to German and that must not reach later tests.
    QLocale::setDefault(QLocale::c());
  }

  // A fresh window has a count of 100 and a read-only count box. Each control's What's This text
  // is the help text of the topic number listed beside it.
  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Gene Flow"));
    QVERIFY(w->has_help_button());
    auto* gen = child<QLineEdit>(w, "txt_gen_flow");
    QCOMPARE(gen->text(), QStringLiteral("100"));
    QVERIFY(gen->isReadOnly());
    QCOMPARE(picture()->scale(), flow::flow_scale);
    struct Tip {
      const char* name;
      const char* tip;
      int topic;
    } tips[] = {
        {"txt_p1", "Enter the frequency of the allele A in population 1", 36},
        {"txt_p2", "Enter the frequency of allele A in population 2", 37},
        {"txt_m1", "Migration rate from pop1 to pop2", 38},
        {"txt_m2", "Migration rate from pop2 to pop1", 39},
        {"txt_gen_flow", "Number of generations to run", 17},
        {"cmd_ok", "Click here to start", 5},
        {"cmd_save_picture", "Saves the picture in BMP format", 6},
        {"cmd_save_file", "Saves the calculated values", 7},
        {"cmd_clear_screen", "Clears the screen", 8},
    };
    for (const Tip& tip : tips) {
      auto* c = child<QWidget>(w, tip.name);
      QCOMPARE(c->toolTip(), QString::fromLatin1(tip.tip));
      QCOMPARE(c->whatsThis(), bench->ctx().help().text(tip.topic));
    }
    // All eight result labels inside the frequency frame stay empty until a run.
    for (const char* name : {"lbl_p1_p", "lbl_p1_p2", "lbl_p1_2pq", "lbl_p1_q2", "lbl_p2_p", "lbl_p2_p2",
                             "lbl_p2_2pq", "lbl_p2_q2"})
      QVERIFY(child<QLabel>(child<QWidget>(w, "fra_freqs_flow"), name)->text().isEmpty());
  }

  // Traced here: with p1 = 1, p2 = 0, m1 = 0.1, m2 = 0.2 and 3 generations, the labels end at
  // 0.5620 and 0.2190. The saved file lists generation 3 with six decimals and no generation 4, so
  // the run stops at the set count.
  void up_down_reaches_every_count_within_its_bounds() {
    auto* gen = child<QLineEdit>(w, "txt_gen_flow");
    auto* upd = child<UpDown>(w, "UpDown1");
    set_count(3);
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.2"));
    QCOMPARE(label("lbl_p1_p"), QStringLiteral("0.5620"));
    QCOMPARE(label("lbl_p2_p"), QStringLiteral("0.2190"));
    const std::string saved = t->save("cmd_save_file", QStringLiteral("three"));
    QVERIFY(saved.find("Number of generations :  3 \r\n") != std::string::npos);
    QVERIFY(saved.find(" 3            0.562000      0.219000\r\n") != std::string::npos);
    QVERIFY(saved.find(" 4 ") == std::string::npos);

    // The box's keys: Up and Down by 1, Page Up and Page Down by 10, within 0 .. 32767.
    struct Key {
      const char* from;
      Qt::Key key;
      const char* to;
    } keys[] = {{"3", Qt::Key_PageUp, "13"}, {"13", Qt::Key_Up, "14"},      {"14", Qt::Key_PageDown, "4"},
                {"4", Qt::Key_PageDown, "0"}, {"0", Qt::Key_Down, "0"},      {"32765", Qt::Key_PageUp, "32767"},
                {"32767", Qt::Key_Up, "32767"}, {"32767", Qt::Key_Down, "32766"}};
    // Each row starts from a set text and presses one key. For example, Page Down from 4 gives 0
    // rather than -6, and Page Up from 32765 gives 32767, because both ends are clamped.
    for (const Key& k : keys) {
      gen->setText(QString::fromLatin1(k.from));
      QTest::keyClick(gen, k.key);
      QCOMPARE(gen->text(), QString::fromLatin1(k.to));
    }
    // The up-down control's own steps stop at the same two bounds as the keys.
    gen->setText(QStringLiteral("32767"));
    upd->step_up();
    QCOMPARE(gen->text(), QStringLiteral("32767"));
    gen->setText(QStringLiteral("0"));
    upd->step_down();
    QCOMPARE(gen->text(), QStringLiteral("0"));
  }

  // Both runs use the default count of 100. In the second run there is no migration, so each
  // population keeps its start frequency: p = 0.3 gives p² 0.09, 2pq 0.42 and q² 0.49.
  void runs_show_both_populations() {
    struct Case {
      const char *p1, *p2, *m1, *m2;
      const char* pop1[4];
      const char* pop2[4];
    } cases[] = {
        {"1", "0", "0.1", "0.1", {"0.5000", "0.2500", "0.5000", "0.2500"}, {"0.5000", "0.2500", "0.5000", "0.2500"}},
        {"0.3", "0.8", "0", "0", {"0.3000", "0.0900", "0.4200", "0.4900"}, {"0.8000", "0.6400", "0.3200", "0.0400"}},
    };
    // The four labels of each population, in the same order as the pop1 and pop2 arrays: p, p²,
    // 2pq, q².
    const char* names[2][4] = {{"lbl_p1_p", "lbl_p1_p2", "lbl_p1_2pq", "lbl_p1_q2"},
                               {"lbl_p2_p", "lbl_p2_p2", "lbl_p2_2pq", "lbl_p2_q2"}};
    for (const Case& c : cases) {
      run(QString::fromLatin1(c.p1), QString::fromLatin1(c.p2), QString::fromLatin1(c.m1), QString::fromLatin1(c.m2));
      QVERIFY(bench->dialogs.messages.empty());
      for (int r = 0; r < 4; ++r) {
        QCOMPARE(label(names[0][r]), QString::fromLatin1(c.pop1[r]));
        QCOMPARE(label(names[1][r]), QString::fromLatin1(c.pop2[r]));
      }
    }
    // Without migration the start points and two flat lines.
    QVERIFY(test::color_near(picture(), 0.5, 1 - 0.3, test::red));
    QVERIFY(test::color_near(picture(), 0.5, 1 - 0.8, test::blue));
  }

  // Both bad values are reported, in field order, as information notices titled Flow. Only the
  // failing boxes are emptied, and the focus lands on m2, the last one to fail. Nothing is drawn,
  // and a later save warns and writes no file.
  void refusals_show_every_failing_test_and_focus_the_last() {
    // The focus check on txt_m2 can only pass in an active window.
    QApplication::setActiveWindow(w->window());
    run(QStringLiteral("1.2"), QStringLiteral("0.5"), QStringLiteral("0.1"), QStringLiteral("-1"));
    QCOMPARE(bench->dialogs.texts(), (QStringList{QStringLiteral("Gene frequency value incorrect"),
                                                  QStringLiteral("Coefficient of replacement incorrect")}));
    for (const auto& m : bench->dialogs.messages) {
      QCOMPARE(m.icon, MessageIcon::Information);
      QCOMPARE(m.title, QStringLiteral("Flow"));
    }
    QCOMPARE(box_text(w, "txt_p1"), QString());
    QCOMPARE(box_text(w, "txt_m2"), QString());
    QCOMPARE(box_text(w, "txt_p2"), QStringLiteral("0.5"));
    QTRY_VERIFY(child<QLineEdit>(w, "txt_m2")->hasFocus());
    QCOMPARE(test::count_color(picture(), test::black), 0);
    QVERIFY(label("lbl_p1_p").isEmpty());
    // Clears the recorded notices so the next check sees only the save warning.
    bench->dialogs.forget();
    QCOMPARE(t->save("cmd_save_file", QStringLiteral("none")), std::string());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
  }

  // Two runs at the default count add red to the picture. Changing the count to 50 raises a notice
  // with no icon and clears the picture before the next plot, so one run leaves fewer red pixels
  // than two.
  void changed_count_and_clear_screen_wipe_the_curves() {
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.1"));
    run(QStringLiteral("0.2"), QStringLiteral("0.9"), QStringLiteral("0.05"), QStringLiteral("0.3"));
    QVERIFY(bench->dialogs.messages.empty());
    const int two_runs = test::count_color(picture(), test::red);
    set_count(50);
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.1"));
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("Number of generations is different from previous "
                                                                "run. Screen will be cleared before new plot.")});
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
    const int one_run = test::count_color(picture(), test::red);
    QVERIFY(one_run > 0);
    QVERIFY(one_run < two_runs);

    // Clearing the screen removes both the curves and the black drawing but leaves the labels as
    // they were.
    press(w, "cmd_clear_screen");
    QCOMPARE(test::count_color(picture(), test::red), 0);
    QCOMPARE(test::count_color(picture(), test::black), 0);
    QCOMPARE(label("lbl_p1_p"), QStringLiteral("0.5000"));  // only the picture is cleared
  }

  void each_opening_starts_without_a_run() {
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.1"));
    w->parentWidget()->close();
    // Waits until the main window no longer lists the closed tool.
    QTRY_VERIFY(!bench->main().tool(QStringLiteral("frm_flow")));
    w = bench->open("frm_flow");
    // t->save must act on the new window, not the closed one.
    t->w = w;
    QCOMPARE(t->save("cmd_save_file", QStringLiteral("none")), std::string());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    bench->dialogs.forget();
    // The new window runs at 20 without the count-change notice, so the 100 of the closed window's
    // run is not remembered.
    set_count(20);
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.1"));
    QVERIFY(bench->dialogs.messages.empty());
  }

  void save_picture_writes_the_graph() {
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.1"));
    // The queued answer has no extension; the saved file is read back as curves.bmp.
    bench->dialogs.file_answers.push_back(t->dir.filePath(QStringLiteral("curves")));
    press(w, "cmd_save_picture");
    QCOMPARE(bench->dialogs.prompts.back().filter, QStringLiteral("Pictures(*.bmp)|*.bmp"));
    const QImage saved(t->dir.filePath(QStringLiteral("curves.bmp")));
    // Both images are converted to one format so that only the pixels are compared.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), picture()->image().convertToFormat(QImage::Format_RGB32));
  }

  void tooltip_shows_the_frequency_under_the_pointer() {
    PictureWidget* pic = picture();
    const QPoint inside = pic->to_widget(0.3, 0.6).toPoint();
    QTest::mouseMove(pic, inside);
    // The expected text comes from the rounded pixel mapped back to user units, not from 0.3 and
    // 0.6, because toPoint rounds.
    const QPointF user = pic->to_user(inside);
    QTRY_COMPARE(pic->toolTip(),
                 QString::fromStdString(graph_tooltip::frequency(float(user.x()), float(user.y()))));
    // A point left of the x range gives the boundary message instead of a frequency.
    QTest::mouseMove(pic, pic->to_widget(-0.03, 0.5).toPoint());
    QTRY_COMPARE(pic->toolTip(), QStringLiteral("Out of graph boundaries"));
  }

  void saved_file_and_labels_in_both_separators() {
    set_count(10);
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.2"));
    QCOMPARE(t->save("cmd_save_file", QStringLiteral("flow")), test::golden("flow_p1_1_p2_0_m01_m02_g10.txt"));

    // Cleanup restores the C locale after this switch to German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    run(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.2"));
    QCOMPARE(label("lbl_p1_p"), QStringLiteral("0,3522"));
    QCOMPARE(label("lbl_p2_2pq"), QStringLiteral("0,4380"));
    const std::string comma = t->save("cmd_save_file", QStringLiteral("komma"));
    // With the comma separator, the saved rate 0.2 is written as ",2" with no leading zero, and
    // generation 3 keeps six decimals.
    QVERIFY(comma.find("(Pop 2 -> Pop 1) =  ,2 \r\n") != std::string::npos);
    QVERIFY(comma.find(" 3            0,562000      0,219000\r\n") != std::string::npos);
  }
};

QTEST_MAIN(FlowWindowTest)
#include "tst_flow_window.moc"
