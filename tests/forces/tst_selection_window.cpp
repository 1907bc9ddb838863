// The selection window in both modes: runs and their labels, the genotype check and
// the refused runs, the mode's boxes, a switch of model starting clean, the Frequencies
// and Delta q windows.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "common/ui/picture_widget.h"
#include "forces/selection.h"
#include "forces/ui/selection_window.h"
#include "support/gui_test.h"
#include "support/picture_pixels.h"

using zelkor::test::blank;
using namespace zelkor;
using namespace zelkor::ui;
using test::child;

// Each test slot gets a fresh Bench from init() and loses it in cleanup(), so nothing a test opens
// or runs carries over to the next one. The pointer w must be set by menu() within the same test
// before any helper below uses it.
class SelectionWindowTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  // Only menu() sets this. It is looked up again after every trigger because a menu item may open
  // a new window. After close_window() it must not be used until menu() has been called again.
  ToolWindow* w = nullptr;

  // The selection module held by the bench's context stores what a run computed: the
  // per-generation arrays, the fitness values, the generation count and the input error code.
  // Tests read it to check what was stored, which the labels do not show.
  selection::Selection& state() { return bench->ctx().module<selection::Selection>(); }
  QLineEdit* box(const char* name) { return child<QLineEdit>(w, name); }
  QPushButton* button(const char* name) { return child<QPushButton>(w, name); }
  // Reads the texts of five labels in the order of names, so the same list layout compares
  // directly against the expected values.
  QStringList labels(const char* const names[5]) {
    QStringList out;
    for (int i = 0; i < 5; ++i) out << child<QLabel>(w, names[i])->text();
    return out;
  }
  // Order is d, h, r, p, q. In equal_fitness_stays_put, d 0.25 and h 0.5 give r 0.25 and p = d +
  // h/2 = 0.5, with q = 1 - p.
  QStringList post() {
    const char* names[5] = {"lbl_postd", "lbl_posth", "lbl_postr", "lbl_postp", "lbl_postq"};
    return labels(names);
  }
  // Same five quantities as post(), in the same order, read from the pre-selection labels.
  QStringList pre() {
    const char* names[5] = {"lbl_pred", "lbl_preh", "lbl_prer", "lbl_prep", "lbl_preq"};
    return labels(names);
  }
  // The action is found by its object name anywhere under the main window, so it works both for
  // items that open the window and for items that switch an open one.
  void menu(const char* item) {
    auto* action = bench->main().findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY(action);
    action->trigger();
    // Both models use this one object name, so the general and frequency-dependent items lead to
    // the same tool window.
    w = bench->main().tool(QStringLiteral("frm_selection_general"));
    QVERIFY(w);
  }
  // An empty fitness list leaves the w boxes untouched, which the frequency-dependent tests rely
  // on because those boxes are read-only there. Entries after the third are ignored.
  void run(const QString& d, const QString& h, const QStringList& fitness, const QString& gens) {
    test::type_into(box("txt_d"), d);
    test::type_into(box("txt_h"), h);
    const char* names[3] = {"txt_w1", "txt_w2", "txt_w3"};
    // The bound also stops at a shorter list, so a partial list types only the first boxes.
    for (int i = 0; i < 3 && i < fitness.size(); ++i) test::type_into(box(names[i]), fitness[i]);
    test::type_into(box("txt_gentorun"), gens);
    button("cmd_ok")->click();
  }
  // The whole image is returned so a test can compare it exactly and detect any redraw at all.
  QImage triangle() { return child<PictureWidget>(w, "pct_triangle")->image(); }
  // The tool's parent is its MDI subwindow, so that is what gets closed. The lookup is polled
  // because the window may only go once queued events are processed.
  void close_window() {
    w->parentWidget()->close();
    QTRY_VERIFY(!bench->main().tool(QStringLiteral("frm_selection_general")));
  }
  // Searches all descendants of the MDI area by object name and returns null when no graph of that
  // name is open.
  template <class Window>
  Window* graph(const char* name) {
    return bench->main().mdi_area()->findChild<Window*>(QString::fromLatin1(name));
  }

  // What the window shows, control by control: the caption, the tab in front, every named
  // box and label, the buttons and where the focus is.
  QStringList look() {
    // The second entry is the index of the tab in front, so a switch that left another tab showing
    // would change the list.
    QStringList out{w->windowTitle(), QString::number(child<QTabWidget>(w, "sst_selection")->currentIndex())};
    for (auto* edit : w->findChildren<QLineEdit*>()) out << edit->objectName() + QStringLiteral(": ") + edit->text();
    // Only labels with an object name are listed; unnamed labels are skipped.
    for (auto* label : w->findChildren<QLabel*>())
      if (!label->objectName().isEmpty()) out << label->objectName() + QStringLiteral(": ") + label->text();
    for (auto* b : w->findChildren<QPushButton*>())
      out << b->objectName() + (b->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled")) +
                 (b->isHidden() ? QStringLiteral(" hidden") : QString());
    // The focus is the application's, so this entry also records focus that has left the window.
    const QWidget* focus = QApplication::focusWidget();
    return out << QStringLiteral("focus: ") + (focus ? focus->objectName() : QStringLiteral("(none)"));
  }

 private slots:
  // The C locale makes every typed and shown number use a decimal point.
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }
  void init() {
    // This is repeated before each test because the comma-locale tests change the default, and one
    // that fails early would otherwise leave the German locale for the tests after it.
    QLocale::setDefault(QLocale::c());
    bench = std::make_unique<test::Bench>();
  }
  void cleanup() { bench.reset(); }

  void general_model_opens_in_the_general_mode() {
    menu("mnu_general_sel");
    QCOMPARE(w->windowTitle(), QStringLiteral("Selection"));
    QVERIFY(child<QGroupBox>(w, "fra_t")->isHidden());
    QVERIFY(!box("txt_w1")->isReadOnly());
    QCOMPARE(box("txt_gentorun")->text(), QStringLiteral("100"));
    // Both graph buttons stay disabled until a run has passed.
    QVERIFY(!button("cmd_cartesian")->isEnabled());
    QVERIFY(!button("cmd_delta")->isEnabled());
    QVERIFY(!button("cmd_delta")->isHidden());
    QVERIFY(w->has_help_button());
    // Each pair is a box and a help topic number; each box's What's This text must equal that
    // topic's text.
    const std::pair<const char*, int> topics[] = {{"txt_d", 1}, {"txt_h", 10}, {"txt_w1", 28}, {"txt_w3", 30},
                                                  {"txt_t", 34}, {"txt_gentorun", 17}};
    for (auto [name, topic] : topics) QCOMPARE(box(name)->whatsThis(), bench->ctx().help().text(topic));
    QCOMPARE(button("cmd_save_file")->whatsThis(), bench->ctx().help().text(7));
    // The up-down steps the generations by ten within the counts a run accepts.
    const auto arrows = child<QWidget>(w, "UpDown1")->findChildren<QToolButton*>();
    // The first arrow steps up and the second steps down.
    QCOMPARE(arrows.size(), 2);
    arrows[0]->click();
    QCOMPARE(box("txt_gentorun")->text(), QStringLiteral("110"));
    // Worked clamp: 9995 + 10 gives 10000, and 5 - 10 gives 0.
    test::type_into(box("txt_gentorun"), QStringLiteral("9995"));
    arrows[0]->click();
    QCOMPARE(box("txt_gentorun")->text(), QStringLiteral("10000"));
    test::type_into(box("txt_gentorun"), QStringLiteral("5"));
    arrows[1]->click();
    QCOMPARE(box("txt_gentorun")->text(), QStringLiteral("0"));
  }

  // With d 0.25 and h 0.5 the population is already in Hardy-Weinberg proportions at p 0.5, and
  // equal fitness leaves every generation the same.
  void equal_fitness_stays_put() {
    menu("mnu_general_sel");
    run("0.25", "0.5", {"1", "1", "1"}, "100");
    const QStringList values{"0.25000", "0.50000", "0.25000", "0.50000", "0.50000"};
    QCOMPARE(post(), values);
    QCOMPARE(pre(), values);
    QVERIFY(button("cmd_cartesian")->isEnabled());
    QVERIFY(button("cmd_delta")->isEnabled());
    QVERIFY(bench->dialogs.messages.empty());
    // The arrays hold 101 entries: generation 0 plus the 100 generations that were run.
    QCOMPARE(state().sel_post_d.size(), size_t(101));
  }

  void labels_show_the_last_generation() {
    menu("mnu_general_sel");
    run("0.25", "0.5", {"1", "1", "0.5"}, "1");
    // Worked numbers: the mean fitness is 0.25·1 + 0.5·1 + 0.25·0.5 = 0.875, so d1 ≈ 0.2857, h1 ≈
    // 0.5714 and p ≈ 0.5714. The pre labels show random mating at that p.
    const double mean = 0.5 + 0.25 + 0.125, d1 = 0.25 / mean, h1 = 0.5 / mean;
    const double p = d1 + h1 / 2;
    auto f = [](double v) { return QString::number(v, 'f', 5); };
    QCOMPARE(pre(), (QStringList{f(p * p), f(2 * p * (1 - p)), f((1 - p) * (1 - p)), f(p), f(1 - p)}));
    // A fraction of a half or more: the labels show the last generation computed.
    run("0.25", "0.5", {"1", "1", "0.5"}, "1.6");
    // 1.6 becomes two generations, so the arrays hold three entries, generations 0 to 2, while the
    // p label still matches the value after one generation.
    QCOMPARE(state().sel_post_d.size(), size_t(3));
    QCOMPARE(pre()[3], f(p));
  }

  void empty_boxes_read_as_zero() {
    menu("mnu_general_sel");
    run("", "0.5", {"1", "1", "1"}, "10");
    // The emptied box is rewritten as 0 on Ok.
    QCOMPARE(box("txt_d")->text(), QStringLiteral("0"));
    // p = 0.25 from the start on: random mating gives 0.0625 and 0.375.
    QCOMPARE(post()[0], QStringLiteral("0.06250"));
    QCOMPARE(post()[1], QStringLiteral("0.37500"));
    QVERIFY(button("cmd_cartesian")->isEnabled());
  }

  void failed_check_keeps_the_last_run() {
    menu("mnu_general_sel");
    // This run passes with w2 0.9. The checks below prove that each refused run leaves it in
    // place.
    run("0.25", "0.5", {"1", "0.9", "0.8"}, "20");
    const QStringList kept = post();
    const std::vector<double> kept_d = state().sel_post_d;
    const QImage drawn = triangle();
    struct Case {
      const char *d, *h;
      QString message;
      std::int16_t code;
      const char* emptied;
    };
    // Each case gives the message, the stored error code and the box that is emptied. In the third
    // case 0.7 + 0.5 = 1.2 is over 1, and the AA box is the one cleared.
    const Case cases[] = {
        {"-0.2", "0.5", "Invalid frequency of homozygotes AA. Please restart.", 1, "txt_d"},
        {"0.2", "-1", "Invalid frequency of heterozygotes Aa. Please restart.", 2, "txt_h"},
        {"0.7", "0.5", "P(AA) + P(Aa) are over 1. Please restart.", 3, "txt_d"},
    };
    for (const Case& c : cases) {
      // The recorded dialogs are cleared so that texts() holds only this run's message.
      bench->dialogs.forget();
      run(c.d, c.h, {"1", "1", "1"}, "5");
      QCOMPARE(bench->dialogs.texts(), QStringList{c.message});
      QCOMPARE(state().sel_input_error, c.code);
      QVERIFY(box(c.emptied)->text().isEmpty());
      // Polled, because the focus moves to the emptied box only once events have been processed.
      QTRY_VERIFY(box(c.emptied)->hasFocus());
      QCOMPARE(post(), kept);
      QCOMPARE(state().sel_post_d, kept_d);
      // Still the passing run's 0.9, not the 1 just typed, so a refused run does not store the
      // fitness values.
      QCOMPARE(state().sel_w2, 0.9f);
      QCOMPARE(triangle(), drawn);
    }
    // The graphs still draw the last run that passed.
    button("cmd_cartesian")->click();
    QVERIFY(graph<CartSelectionWindow>("frm_cart_selection"));
  }

  void runs_without_a_defined_path_change_nothing() {
    menu("mnu_general_sel");
    run("0.25", "0.5", {"1", "0.9", "0.8"}, "20");
    const QStringList kept = post();
    const QImage drawn = triangle();
    struct Case {
      QStringList fitness;
      const char* d;
      const char* h;
      const char* gens;
      QString message;
      const char* emptied;
    };
    // In the second case, generation 0 is all Aa, so after mating p is 0.5 and the genotypes are
    // 0.25, 0.5, 0.25. With w1 at -3 the mean fitness is 0.25·(-3) + 0.5 + 0.25 = 0 in generation
    // 1.
    const Case cases[] = {
        {{"", "", ""}, "0.25", "0.5", "10",
         "The mean fitness is 0 in generation 0: the frequencies after selection are undefined. Please check "
         "the fitness values.", nullptr},
        {{"-3", "1", "1"}, "0", "1", "10",
         "The mean fitness is 0 in generation 1: the frequencies after selection are undefined. Please check "
         "the fitness values.", nullptr},
        {{"1", "1", "1"}, "0.25", "0.5", "-1",
         "Number of generations must be between 0 and 10000. Please restart.", "txt_gentorun"},
        {{"1", "1", "1"}, "0.25", "0.5", "10001", "Number of generations must be between 0 and 10000. Please restart.",
         "txt_gentorun"},
    };
    for (const Case& c : cases) {
      bench->dialogs.forget();
      run(c.d, c.h, c.fitness, c.gens);
      QCOMPARE(bench->dialogs.texts(), QStringList{c.message});
      QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::Warning);
      // Only the generation-count cases empty and focus a box; the mean-fitness cases leave the
      // boxes as typed.
      if (c.emptied) {
        QVERIFY(box(c.emptied)->text().isEmpty());
        QTRY_VERIFY(box(c.emptied)->hasFocus());
      }
      QCOMPARE(post(), kept);
      QCOMPARE(state().sel_w2, 0.9f);
      // The generation count of the passing run is kept as well, so a refused count is never
      // stored.
      QCOMPARE(state().sel_generations, 20.0f);
      QCOMPARE(triangle(), drawn);
    }
  }

  void frequency_dependent_mode() {
    menu("mnu_frequency_sel");
    QVERIFY(bench->ctx().modes().freq_dependent);
    QCOMPARE(w->windowTitle(), QStringLiteral("Frequency Dependent Selection"));
    QVERIFY(!child<QGroupBox>(w, "fra_t")->isHidden());
    QVERIFY(button("cmd_delta")->isHidden());
    for (const char* name : {"txt_w1", "txt_w2", "txt_w3"}) {
      QVERIFY(box(name)->isReadOnly());
      QCOMPARE(box(name)->text(), QStringLiteral("0"));
    }
    test::type_into(box("txt_t"), QStringLiteral("0.5"));
    // Worked numbers with t 0.5 and p 0.5: w1 = 1 - 0.5·0.25 = 0.875, w2 = 1 - 2·0.25·0.5 = 0.75,
    // and w3 = 0.875. A count of 0.4 runs no generation past generation 0.
    run("0.25", "0.5", {}, "0.4");  // generation 0 alone: its fitness, the boxes untouched
    QCOMPARE(state().sel_w1, 0.875f);
    QCOMPARE(state().sel_w2, 0.75f);
    QCOMPARE(state().sel_w3, 0.875f);
    QCOMPARE(box("txt_w1")->text(), QStringLiteral("0"));

    run("0.25", "0.5", {}, "50");
    // After 50 generations the boxes show that generation's fitness, computed from its
    // pre-selection frequencies, as a float with seven significant digits.
    const double d = state().sel_pre_d[50], h = state().sel_pre_h[50];
    const double p = h / 2 + d, q = 1 - d - h / 2;
    QCOMPARE(box("txt_w1")->text(), QString::number(static_cast<float>(1 - 0.5 * p * p), 'g', 7));
    QCOMPARE(box("txt_w2")->text(), QString::number(static_cast<float>(1 - 2 * p * q * 0.5), 'g', 7));
    QCOMPARE(box("txt_w3")->text(), QString::number(static_cast<float>(1 - 0.5 * q * q), 'g', 7));

    // Closing the window ends the mode: "General Model" opens it plain again.
    close_window();
    QVERIFY(!bench->ctx().modes().freq_dependent);
    menu("mnu_general_sel");
    QVERIFY(child<QGroupBox>(w, "fra_t")->isHidden());
    QVERIFY(!box("txt_w1")->isReadOnly());
    QCOMPARE(w->windowTitle(), QStringLiteral("Selection"));
  }

  // Each item puts the open window into its model as a fresh opening would.
  void items_switch_the_open_window() {
    menu("mnu_general_sel");
    run("0.25", "0.5", {"0.9", "1", "0.8"}, "10");
    QVERIFY(button("cmd_delta")->isEnabled());

    // Switching the open window clears the finished run, so the graph button goes back to disabled
    // and the Delta q button is hidden.
    menu("mnu_frequency_sel");
    QCOMPARE(w->windowTitle(), QStringLiteral("Frequency Dependent Selection"));
    QVERIFY(!child<QGroupBox>(w, "fra_t")->isHidden());
    QVERIFY(button("cmd_delta")->isHidden());
    QVERIFY(!button("cmd_cartesian")->isEnabled());
    for (const char* name : {"txt_w1", "txt_w2", "txt_w3"}) {
      QVERIFY(box(name)->isReadOnly());
      QCOMPARE(box(name)->text(), QStringLiteral("0"));
      QCOMPARE(box(name)->focusPolicy(), Qt::ClickFocus);  // out of the tab order
      QVERIFY(box(name)->palette().color(QPalette::Base) != box("txt_d")->palette().color(QPalette::Base));
    }
    // Polled, because the focus reaches the t box only after the switch's events have been
    // processed.
    QTRY_VERIFY(box("txt_t")->hasFocus());
    test::type_into(box("txt_t"), QStringLiteral("0.5"));
    run("0.25", "0.5", {}, "0");
    // t is stored as a double and compared exactly. The fitness values repeat the worked numbers
    // at p 0.5.
    QCOMPARE(state().sel_t, 0.5);
    QCOMPARE(state().sel_w1, 0.875f);
    QCOMPARE(state().sel_w2, 0.75f);

    menu("mnu_general_sel");
    QVERIFY(!bench->ctx().modes().freq_dependent);
    QCOMPARE(w->windowTitle(), QStringLiteral("Selection"));
    QVERIFY(child<QGroupBox>(w, "fra_t")->isHidden());
    QVERIFY(!button("cmd_delta")->isHidden());
    // Delta q is visible again but disabled until this model has run.
    QVERIFY(!button("cmd_delta")->isEnabled());
    for (const char* name : {"txt_w1", "txt_w2", "txt_w3"}) {
      QVERIFY(!box(name)->isReadOnly());
      QCOMPARE(box(name)->focusPolicy(), Qt::StrongFocus);
      QCOMPARE(box(name)->palette().color(QPalette::Base), box("txt_d")->palette().color(QPalette::Base));
    }
    run("0.25", "0.5", {"0.9", "1", "0.8"}, "10");
    QCOMPARE(box("txt_w1")->text(), QStringLiteral("0.9"));  // the typed values are the run's
    QCOMPARE(state().sel_w1, 0.9f);
    QCOMPARE(state().sel_w2, 1.0f);
    QVERIFY(button("cmd_delta")->isEnabled());

    // The same item again only brings the window to the front.
    menu("mnu_general_sel");
    QCOMPARE(box("txt_w1")->text(), QStringLiteral("0.9"));
    QVERIFY(button("cmd_delta")->isEnabled());
  }

  void switched_window_starts_clean_data() {
    // One row starts in each model and switches to the other.
    QTest::addColumn<bool>("from_general");
    QTest::newRow("general to frequency dependent") << true;
    QTest::newRow("frequency dependent to general") << false;
  }

  // The other model's run leaves nothing behind: the window shows what a fresh opening in
  // the new model shows, and that run's graph windows are closed.
  void switched_window_starts_clean() {
    QFETCH(bool, from_general);
    const char* from = from_general ? "mnu_general_sel" : "mnu_frequency_sel";
    const char* to = from_general ? "mnu_frequency_sel" : "mnu_general_sel";
    // Waiting for the main window to be active makes the focus entry in look() meaningful in both
    // snapshots.
    QVERIFY(QTest::qWaitForWindowActive(&bench->main()));
    menu(to);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    // The fresh snapshot is taken in the target model, then that window is closed so the other
    // model starts from its own opening.
    const QStringList fresh = look();
    const QImage fresh_triangle = triangle();
    close_window();

    menu(from);
    if (!from_general) test::type_into(box("txt_t"), QStringLiteral("0.5"));
    run("0.25", "0.5", from_general ? QStringList{"0.9", "1", "0.8"} : QStringList{}, "10");
    QVERIFY(!post().contains(QString()));
    button("cmd_cartesian")->click();
    if (from_general) button("cmd_delta")->click();
    QVERIFY(graph<CartSelectionWindow>("frm_cart_selection"));
    // The tab and focus are changed so the comparison below also proves that the switch resets
    // them.
    child<QTabWidget>(w, "sst_selection")->setCurrentIndex(1);
    box("txt_gentorun")->setFocus();

    menu(to);
    // Polled, because the focus and the closing of the graph windows settle through queued events.
    QTRY_COMPARE(look(), fresh);
    QCOMPARE(triangle(), fresh_triangle);
    QTRY_VERIFY(!graph<CartSelectionWindow>("frm_cart_selection"));
    QVERIFY(!graph<DeltaQWindow>("frm_deltaq"));
  }

  void frequencies_window() {
    menu("mnu_general_sel");
    run("0.25", "0.5", {"1", "0.9", "0.8"}, "10");
    button("cmd_cartesian")->click();
    auto* cart = graph<CartSelectionWindow>("frm_cart_selection");
    QVERIFY(cart);
    QCOMPARE(cart->windowTitle(), QStringLiteral("Frequencies"));
    QVERIFY(!blank(cart->picture()->image()));
    const QImage first = cart->picture()->image();
    // A second click draws over the same window.
    run("0.1", "0.2", {"0.5", "1", "1"}, "30");
    button("cmd_cartesian")->click();
    // Only one Frequencies window exists after the second click, and its picture has changed.
    QCOMPARE(bench->main().mdi_area()->findChildren<CartSelectionWindow*>().size(), 1);
    QVERIFY(cart->picture()->image() != first);
    // The tip shows 0.75 for y 0.25, and shows the out-of-bounds text once x goes below 0.
    emit cart->picture()->mouse_moved(0.5, 0.25);
    QCOMPARE(cart->picture()->toolTip(), QStringLiteral("0.75"));
    emit cart->picture()->mouse_moved(-0.1, 0.25);
    QCOMPARE(cart->picture()->toolTip(), QStringLiteral("Out of graph boundaries"));
    // Command1 closes the graph; the next click must open a new window.
    child<QPushButton>(cart, "Command1")->click();
    QTRY_VERIFY(!graph<CartSelectionWindow>("frm_cart_selection"));
    button("cmd_cartesian")->click();  // and opens afresh
    QVERIFY(graph<CartSelectionWindow>("frm_cart_selection"));
  }

  void delta_q_window() {
    menu("mnu_general_sel");
    // Worked numbers: the heterozygote has the highest fitness, with s 0.1 and t 0.2, so the
    // stable point is at q = s / (s + t) = 1/3.
    run("0.25", "0.5", {"0.9", "1", "0.8"}, "10");
    button("cmd_delta")->click();
    auto* delta = graph<DeltaQWindow>("frm_deltaq");
    QVERIFY(delta);
    QCOMPARE(delta->windowTitle(), QStringLiteral("Delta q"));
    PictureWidget* pic = delta->picture();
    // The stable point at q = 1/3 is a blue circle on the axis; none is drawn at q = 0.5.
    const QPointF at = pic->to_widget(1.0 / 3, 0.35);
    bool blue = false;
    // An 11 by 11 square around the point is searched because antialiasing spreads the circle's
    // colour over neighbouring pixels.
    for (int dx = -5; dx <= 5; ++dx)
      for (int dy = -5; dy <= 5; ++dy)
        if (const QRgb c = pic->image().pixel(at.toPoint() + QPoint(dx, dy));
            qBlue(c) > 150 && qRed(c) < 120 && qGreen(c) < 120)  // antialiased
          blue = true;
    QVERIFY(blue);
    const QRgb off = pic->image().pixel(pic->to_widget(0.5, 0.33).toPoint());
    QCOMPARE(off, qRgb(255, 255, 255));
    // The tip reads the pointer's position: y 0.35 reads as Delta q 0, and y 0.1 as a value
    // starting with 0.2.
    emit pic->mouse_moved(0.5, 0.35);
    QCOMPARE(pic->toolTip(), QStringLiteral("Delta q = 0  q = 0.5"));
    emit pic->mouse_moved(0.25, 0.1);
    QVERIFY(pic->toolTip().startsWith(QStringLiteral("Delta q = 0.2")));
    QVERIFY(pic->toolTip().endsWith(QStringLiteral("  q = 0.25")));
  }

  void comma_locale() {
    // The German locale writes a comma as the decimal separator for the labels and the computed
    // fitness boxes.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    menu("mnu_frequency_sel");
    test::type_into(box("txt_t"), QStringLiteral("0.5"));
    run("0.25", "0.5", {}, "2");
    QCOMPARE(bench->dialogs.messages.size(), size_t(0));
    QVERIFY(post()[0].startsWith(QStringLiteral("0,")));
    QVERIFY(box("txt_w1")->text().startsWith(QStringLiteral("0,")));
    // The boxes now show commas; the next run reads its fitness from the mode, not them.
    run("0.25", "0.5", {}, "2");
    QVERIFY(bench->dialogs.messages.empty());
    // Restored here so the rest of this test process uses points again; init() also restores it.
    QLocale::setDefault(QLocale::c());
  }

  // Typed commas read as the decimal point where the system writes them: the same run
  // as with points, in single precision for the fitness values too.
  void comma_locale_reads_typed_commas() {
    menu("mnu_general_sel");
    run("0.25", "0.5", {"1", "0.9", "0.8"}, "2");
    QStringList expected = post() + pre();
    // The expected texts are the C-locale run's texts with points turned into commas.
    expected.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    run("0,25", "0,5", {"1", "0,9", "0,8"}, "2");
    const QStringList shown = post() + pre();
    QLocale::setDefault(QLocale::c());
    QVERIFY(bench->dialogs.messages.empty());
    QCOMPARE(shown, expected);
    // "0,9" must be read as 0.9 in single precision.
    QCOMPARE(state().sel_w2, 0.9f);
  }

  void pictures_and_files() {
    QTemporaryDir dir;
    menu("mnu_general_sel");
    run("0.25", "0.5", {"1", "0.9", "0.8"}, "10");
    // The queued answer has no extension; the saved file gets ".bmp" added.
    bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("path")));
    button("cmd_save_picture")->click();
    QFile file(dir.filePath(QStringLiteral("path.bmp")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A bitmap file starts with the bytes "BM".
    QCOMPARE(file.read(2), QByteArray("BM"));
    // The window writes no text file: "Save File" shows that it does nothing.
    QVERIFY(!button("cmd_save_file")->isEnabled());
  }
};

// Creates the application that the widgets need and runs every private slot, each data-driven one
// once per row.
QTEST_MAIN(SelectionWindowTest)
#include "tst_selection_window.moc"
