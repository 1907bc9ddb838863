// The magnitude-of-D window: up-down control, runs, refusals, tooltip and the file.
#include <QCheckBox>
#include <QMdiSubWindow>

#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/picture_widget.h"
#include "common/ui/up_down.h"
#include "support/window_steps.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::box_text;
using test::child;
using test::press;
using test::type;

// Qt Test class for the magnitude-of-D window. Each slot gets a fresh frm_magD window through its
// own WindowBench.
class MagnitudeDTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::WindowBench> t;
  test::Bench* bench = nullptr;
  ToolWindow* w = nullptr;

  // Types r, D and the number of generations, then presses Ok.
  void run(const QString& r, const QString& d, const QString& g) {
    type(w, "txt_r", r);
    type(w, "txt_d", d);
    type(w, "txt_gentorun", g);
    press(w, "cmd_ok");
  }
  std::string save(const QString& name) { return t->save("cmd_savefile", name); }

 private slots:
  void initTestCase() { test::quiet_c_locale(); }
  void init() {
    t = std::make_unique<test::WindowBench>("frm_magD");
    bench = &t->bench;
    w = t->w;
    QVERIFY(w);
  }
  void cleanup() { t.reset(); }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Magnitude of D"));
    // The generations box starts at 100.
    QCOMPARE(box_text(w, "txt_gentorun"), QStringLiteral("100"));
    QVERIFY(child<QCheckBox>(w, "chk_points")->isChecked());
    QCOMPARE(child<PictureWidget>(w, "pct_D")->geometry(), to_pixels({3120, 360, 6855, 6255}));
    QCOMPARE(child<QWidget>(w, "Frame1")->geometry(), to_pixels({240, 240, 2535, 4455}));
    QCOMPARE(child<QLineEdit>(w, "txt_r")->toolTip(), QStringLiteral("Eneter the recombination rate"));
    for (const char* name : {"txt_r", "txt_d", "txt_gentorun", "cmd_ok", "cmd_savepic", "cmd_savefile", "cmd_clear"})
      QVERIFY2(!child<QWidget>(w, name)->whatsThis().isEmpty(), name);
  }

  void up_down_steps_by_ten_within_bounds() {
    auto* upd = child<UpDown>(w, "upd_gen_D");
    struct Step {
      const char* from;
      bool up;
      const char* to;
    } steps[] = {{"100", true, "110"}, {"5", false, "0"}, {"9995", true, "10000"}, {"", true, "10"}, {"47", false, "37"}};
    for (const Step& s : steps) {
      type(w, "txt_gentorun", QString::fromLatin1(s.from));
      s.up ? upd->step_up() : upd->step_down();
      QCOMPARE(box_text(w, "txt_gentorun"), QString::fromLatin1(s.to));
    }
  }

  void run_and_save_follow_the_boxes() {
    run("0.5", "0.25", "3");
    QVERIFY(bench->dialogs.messages.empty());
    // The box is changed after the run and the expected file is the one for box value 5, so Save
    // reads the box as it stands rather than the run's 3 generations.
    type(w, "txt_gentorun", QStringLiteral("5"));
    QCOMPARE(save("magd"), test::golden("magd_r05_d025_g3_box5.txt"));
  }

  // Each refusal shows one message with no icon and empties only the offending box. The limits are
  // D within ±0.25, r from 0 up to 0.5, and 1 to 10000 generations.
  void refusals_empty_their_box_and_leave_no_run() {
    struct Case {
      const char* r;
      const char* d;
      const char* g;
      const char* box;
      const char* message;
    } cases[] = {
        {"0.1", "0.3", "100", "txt_d", "Value should be -0.25 <= D <= 0.25"},
        {"0.6", "0.1", "100", "txt_r", "Recombination rate should be smaller than 0.5. Please restart."},
        {"-0.1", "0.1", "100", "txt_r", "Recombination rate should not be negative. Please restart."},
        {"0.1", "0.1", "0", "txt_gentorun", "Number of generations should be between 1 and 10000. Please restart."},
        {"0.1", "0.1", "20000", "txt_gentorun", "Number of generations should be between 1 and 10000. Please restart."},
    };
    for (const Case& c : cases) {
      bench->dialogs.forget();
      run(QString::fromLatin1(c.r), QString::fromLatin1(c.d), QString::fromLatin1(c.g));
      QCOMPARE(bench->dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
      QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
      QCOMPARE(box_text(w, c.box), QString());
    }
    bench->dialogs.forget();
    // None of the refused runs counts as a run, so there is nothing to save.
    QCOMPARE(save("none"), std::string());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
  }

  void the_generations_of_the_last_run_outlive_the_window() {
    run("0.1", "0.2", "100");
    w->parentWidget()->close();  // the MDI child frame, deleted on close
    QTRY_VERIFY(!bench->main().tool(QStringLiteral("frm_magD")));
    // The window is rebuilt, yet the earlier run's 100 generations are still known, so a run of 50
    // brings up the warning.
    w = bench->open("frm_magD");
    run("0.1", "0.2", "50");
    QCOMPARE(bench->dialogs.texts(),
             QStringList{QStringLiteral("Number of generations is different from previous run. The graph will be "
                                        "cleared before a new run is plot")});
  }

  void tooltip_shows_d_under_the_pointer() {
    auto* pic = child<PictureWidget>(w, "pct_D");
    // The expected text is built from to_user of the rounded widget point, so it matches what the
    // widget itself computes under the pointer.
    const QPoint inside = pic->to_widget(0.5, 0.1).toPoint();
    QTest::mouseMove(pic, inside);
    const QPointF user = pic->to_user(inside);
    QTRY_COMPARE(pic->toolTip(), QString::fromStdString(graph_tooltip::magnitude_d(float(user.x()), float(user.y()))));
    // x = -0.05 lies outside the plotted range.
    QTest::mouseMove(pic, pic->to_widget(-0.05, 0.1).toPoint());
    QTRY_COMPARE(pic->toolTip(), QStringLiteral("Out of graph boundaries"));
  }
};

QTEST_MAIN(MagnitudeDTest)
#include "tst_magnitude_d.moc"
