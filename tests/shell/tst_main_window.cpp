// The frame: menu tree, single instances, the mode writes of the menu items, the splash.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>
#include <optional>

#include "common/twips.h"
#include "common/ui/controls.h"
#include "shell/ui/splash.h"
#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::ui;

namespace {

// Stand-ins with the controls the menu items write to, a count of loads, and the
// modes each one was last told to follow.
int loads = 0;

// A ToolWindow whose follow_modes keeps a copy of the context's modes in followed, so a test can
// empty followed, trigger an item, and then see both whether the window was told to follow and
// which modes it saw at that moment.
class StandIn : public ToolWindow {
 public:
  using ToolWindow::ToolWindow;
  void follow_modes() override { followed = ctx_.modes(); }
  // Stays empty until follow_modes runs; resetting it before a trigger keeps a value left from an
  // earlier trigger from passing the check.
  std::optional<MenuModes> followed;
};

ToolWindow* stand_in(AppContext& ctx, const char* name) {
  ++loads;
  auto* w = new StandIn(ctx, {name, QStringLiteral("Stand-in"), 9000, 6000});
  // Wrapping in QByteArray compares the characters; comparing the two const char* values directly
  // would compare addresses.
  if (QByteArray(name) == "frm_assort") {
    make_label(w, "lbl_assort1", {}, {0, 0, 900, 200});
    make_label(w, "lbl_assort2", {}, {0, 300, 900, 200});
    make_label(w, "lbl_guide", {}, {0, 600, 5000, 400});
  }
  return w;
}

// Registers the six window names; each factory lambda captures its name pointer by value, and the
// pointers refer to string literals, so they are still valid whenever the registry calls the
// factory.
ToolRegistry stand_ins() {
  ToolRegistry r;
  for (const char* name : {"frm_quanti2", "frm_drift", "frm_assort", "frm_selection_general", "frm_fst", "frm_mol"})
    r.add(QString::fromLatin1(name), [name](AppContext& ctx) { return stand_in(ctx, name); });
  return r;
}

// Returns the first QAction child with that object name; if there is none, qFatal ends the whole
// run, so a misspelled name stops the tests instead of leading to a null dereference.
QAction* action(QWidget* main, const char* name) {
  for (QAction* a : main->findChildren<QAction*>(QString::fromLatin1(name)))
    return a;
  qFatal("no action %s", name);
}

}  // namespace

// Before each test, init zeroes loads and builds a fresh context and a shown MainWindow on it.
// cleanup resets main before ctx, so the window is destroyed before the context it was built on.
class MainWindowTest : public QObject {
  Q_OBJECT
  test::ScriptedDialogs dialogs;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<MainWindow> main;

  QWidget* drift_frame(const char* name) { return test::child<QWidget>(main->tool("frm_drift"), name); }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }
  // loads is a global shared by every test, so it must be zeroed here or the counts in
  // one_instance_per_window would include windows loaded by earlier tests.
  void init() {
    loads = 0;
    ctx = std::make_unique<AppContext>(dialogs, HelpTopics());
    main = std::make_unique<MainWindow>(*ctx, stand_ins());
    main->show();
  }
  void cleanup() { main.reset(); ctx.reset(); }

  // Each row names a menu and lists every caption in it in order. An empty caption marks where a
  // separator sits, because separator actions carry no text.
  void menu_tree_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("freqs") << "freqs_mnu"
                           << QStringList{"Quantifying: 2 Alleles", "Chi-square calculation: 2 Alleles"};
    QTest::newRow("assortative") << "mnu_assortative"
                                 << QStringList{"Autosomal", "X-linked", "De Finetti's Parabola", "",
                                                "Positive w/ dominance", "Positive w/o dominance",
                                                "Negative (Dissassortative matings)", "Forbidden", "Sterile"};
    QTest::newRow("linkage") << "linkage_mnu" << QStringList{"Linkage: 2 loci, 4 alleles", "Magnitude of D"};
    QTest::newRow("drift") << "mnu_drift"
                           << QStringList{"Drift", "Drift + \" Soft\" Selection", "Drift + Mutation",
                                          "Drift + Mutation + \"Soft\" Selection", "Drift + \" Hard\" Selection", "",
                                          "Markov Process"};
    QTest::newRow("selection") << "mnu_selection" << QStringList{"General Model", "Frequency dep. Selection"};
    QTest::newRow("flow") << "mnu_flow" << QStringList{"Gene Flow", "F statistics"};
  }
  // Reads every action in the menu, hidden ones included, so the hidden mnu_drift_hard still
  // appears in the drift row.
  void menu_tree() {
    QFETCH(QString, menu);
    QFETCH(QStringList, captions);
    auto* m = test::child<QMenu>(main.get(), menu.toLatin1().constData());
    QStringList seen;
    for (QAction* a : m->actions()) seen << a->text();
    QCOMPARE(seen, captions);
  }

  // All eight bar entries are listed by text, but only mnu_mol may be hidden. Two inner items are
  // hidden while still present, sep1 and sep2 must be separators, and the status bar starts with
  // no message.
  void menu_bar_order_and_hidden_entries() {
    QStringList bar, hidden;
    for (QAction* a : main->menuBar()->actions()) {
      bar << a->text();
      if (!a->isVisible()) hidden << a->objectName();
    }
    QCOMPARE(bar, (QStringList{"Allele and Genotype Frequencies", "Panmixia and Assortative matings",
                               "Linkage Disequilibrium", "Drift", "Selection", "Mutation",
                               "Gene Flow and Subdivision", "Molecular Popoulation Genetics"}));
    QCOMPARE(hidden, QStringList{"mnu_mol"});
    QVERIFY(!action(main.get(), "mnu_drift_hard")->isVisible());
    QVERIFY(!action(main.get(), "mnu_f")->isVisible());
    QVERIFY(action(main.get(), "sep1")->isSeparator());
    QVERIFY(action(main.get(), "sep2")->isSeparator());
    QCOMPARE(main->windowTitle(), QStringLiteral("Zelkor 95/98/NT/2000/XP"));
    QVERIFY(main->findChild<QStatusBar*>("StatusBar1")->currentMessage().isEmpty());
  }

  // Trace of loads: quanti2 gives 1, general selection gives 2, and quanti2 again only brings the
  // existing window to the front, so the count stays at 2. Closing the window defers its deletion,
  // so posted DeferredDelete events are flushed before tool() is expected to return null; the next
  // trigger then loads a third time.
  void one_instance_per_window() {
    action(main.get(), "quantitwo_mnu")->trigger();
    ToolWindow* first = main->tool("frm_quanti2");
    QVERIFY(first);
    action(main.get(), "mnu_general_sel")->trigger();
    action(main.get(), "quantitwo_mnu")->trigger();
    QCOMPARE(main->tool("frm_quanti2"), first);  // brought to the front, not loaded again
    QCOMPARE(loads, 2);
    QCOMPARE(main->mdi_area()->activeSubWindow()->widget(), first);
    main->mdi_area()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!main->tool("frm_quanti2"));
    action(main.get(), "quantitwo_mnu")->trigger();
    QCOMPARE(loads, 3);  // created afresh
  }

  void work_area_scrolls_to_a_window_past_its_edge() {
    main->resize(400, 300);  // smaller than the 9000 x 6000 twips stand-in
    action(main.get(), "quantitwo_mnu")->trigger();
    QMdiArea* area = main->mdi_area();
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QMdiSubWindow* sub = area->activeSubWindow();
    QVERIFY(area->viewport()->rect().contains(sub->geometry().topLeft()));  // its title bar shows at once
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QRect seen = area->viewport()->rect();
    QTRY_VERIFY(seen.contains(sub->geometry().bottomRight()));  // the window's far corner can be reached
  }

  // These two items have no registered window, so triggering them must add no subwindow.
  void items_without_a_window_open_nothing() {
    action(main.get(), "mnu_chi")->trigger();
    action(main.get(), "mnu_mutation")->trigger();
    QCOMPARE(main->mdi_area()->subWindowList().size(), 0);
  }

  // Both items share one frm_assort instance. Sterile sets sterile_mode and writes the fertile and
  // sterile captions; forbidden then clears the flag and overwrites all three label texts in the
  // same window.
  void matrix_mode_writes() {
    action(main.get(), "mnu_assortative_sterile")->trigger();
    ToolWindow* w = main->tool("frm_assort");
    QVERIFY(ctx->modes().sterile_mode);
    QCOMPARE(test::child<QLabel>(w, "lbl_assort1")->text(), QStringLiteral("fertile"));
    QCOMPARE(test::child<QLabel>(w, "lbl_assort2")->text(), QStringLiteral("sterile"));
    QCOMPARE(test::child<QLabel>(w, "lbl_guide")->text(),
             QStringLiteral("Choose the mating types that should be sterile in the population by clicking on the "
                            "circles below"));
    action(main.get(), "mnu_assortative_forbidden")->trigger();
    QCOMPARE(main->tool("frm_assort"), w);
    QVERIFY(!ctx->modes().sterile_mode);
    QCOMPARE(test::child<QLabel>(w, "lbl_assort1")->text(), QStringLiteral("allowed"));
    QCOMPARE(test::child<QLabel>(w, "lbl_assort2")->text(), QStringLiteral("forbidden"));
    QCOMPARE(test::child<QLabel>(w, "lbl_guide")->text(),
             QStringLiteral("Choose the mating types that should be forbidden in the population by clicking on the "
                            "circles below"));
  }

  // Each drift and selection item writes every mode of its model, whatever came before,
  // and has its window, open or not, follow them.
  void items_write_the_modes_of_their_model() {
    // One menu item, the window it opens, and the modes it must leave behind.
    struct Item {
      const char* name;
      const char* window;
      MenuModes modes;
    };
    // Builds a drift item's MenuModes by position, with the first and last fields false.
    auto drift = [](bool sel, bool hard, bool mut) { return MenuModes{false, sel, hard, mut, false}; };
    const Item items[] = {
        {"mnu_drift2", "frm_drift", drift(false, false, false)},
        {"mnu_drift_soft", "frm_drift", drift(true, false, false)},
        {"mnu_driftmut", "frm_drift", drift(false, false, true)},
        {"mnu_driftmutsel", "frm_drift", drift(true, false, true)},
        {"mnu_drift_hard", "frm_drift", drift(true, true, false)},
        {"mnu_general_sel", "frm_selection_general", {}},
        {"mnu_frequency_sel", "frm_selection_general", {false, false, false, false, true}},
    };
    // sterile_mode is left out, so only the four drift and selection fields decide a match.
    auto same = [](const MenuModes& a, const MenuModes& b) {
      return a.drift_sel_mode == b.drift_sel_mode && a.drift_hard_mode == b.drift_hard_mode &&
             a.drift_mut_mode == b.drift_mut_mode && a.freq_dependent == b.freq_dependent;
    };
    // Runs every ordered pair of items that share a window, each item paired with itself too: 5 x
    // 5 drift pairs plus 2 x 2 selection pairs, 29 in all. The first trigger opens the window and
    // sets the prior modes. The second must reuse that window, write exactly its own modes, and
    // make the window follow them.
    for (const Item& before : items) {
      for (const Item& item : items) {
        if (QByteArray(before.window) != item.window) continue;
        const QByteArray at = QByteArray(before.name) + " then " + item.name;
        ctx->modes() = {};  // the other model's modes stay out of the comparison
        action(main.get(), before.name)->trigger();
        // static_cast is sound here because every registered factory builds a StandIn.
        auto* w = static_cast<StandIn*>(main->tool(QString::fromLatin1(item.window)));
        w->followed.reset();
        action(main.get(), item.name)->trigger();
        QCOMPARE(main->tool(QString::fromLatin1(item.window)), w);
        QVERIFY2(same(ctx->modes(), item.modes), at.constData());
        QVERIFY2(w->followed && same(*w->followed, item.modes), at.constData());
      }
    }
  }
};

// Checks the splash window's captions and its size, which is given in twips and turned into pixels
// by twips_to_px.
class SplashTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { test::silence_offscreen_warnings(); }

  void labels() {
    SplashWindow s;
    QCOMPARE(test::child<QLabel>(&s, "lblProductName")->text(), QStringLiteral("Zelkor"));
    QCOMPARE(test::child<QLabel>(&s, "lblVersion")->text(), QStringLiteral("Version 2.5.22"));
    QCOMPARE(test::child<QLabel>(&s, "lblPlatform")->text(), QStringLiteral("for Windows 9*/NT/2000/XP"));
    QCOMPARE(test::child<QLabel>(&s, "Label1")->text(), QStringLiteral("Click here to make it disappear"));
    QCOMPARE(s.size(), QSize(twips_to_px(7335), twips_to_px(4290)));
  }

  // A click on the hint label and a bare Shift press must leave the splash open, while a click on
  // the frame or a character key closes it.
  void closing_rules_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closes");
    QTest::newRow("click on the hint label") << "label" << false;
    QTest::newRow("click on the frame") << "frame" << true;
    QTest::newRow("character key") << "key x" << true;
    QTest::newRow("shift alone") << "key shift" << false;
  }
  // The splash comes from Bench's workbench start. After posted deletions are flushed, splash()
  // must be null exactly when dismissed fired once. The frame click lands 10 pixels in from its
  // bottom-right corner.
  void closing_rules() {
    QFETCH(QString, action);
    QFETCH(bool, closes);
    test::Bench bench;
    bench.workbench->start();
    SplashWindow* s = bench.workbench->splash();
    QVERIFY(s);
    QSignalSpy spy(s, &SplashWindow::dismissed);
    auto* frame = test::child<QWidget>(s, "Frame1");
    auto* hint = test::child<QLabel>(s, "Label1");
    if (action == "label") QTest::mouseClick(hint, Qt::LeftButton, {}, hint->rect().center());
    else if (action == "frame") QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 10, frame->height() - 10));
    else if (action == "key x") {  // typed, so it goes where the focus is
      // The key is sent to whatever has focus, so the test first waits for the main window to
      // become active and then checks that the splash holds the focus.
      QVERIFY(QTest::qWaitForWindowActive(&bench.main()));
      QCOMPARE(QApplication::focusWidget(), s);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    }
    else QTest::keyClick(s, Qt::Key_Shift);
    QCOMPARE(spy.count(), closes ? 1 : 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bench.workbench->splash() == nullptr, closes);
  }
};

// Both test objects run under one QApplication. qExec returns a nonzero count when tests fail, so
// OR-ing the two results gives a nonzero exit code if either object had a failure.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MainWindowTest a;
  SplashTest b;
  return QTest::qExec(&a, argc, argv) | QTest::qExec(&b, argc, argv);
}

#include "tst_main_window.moc"
