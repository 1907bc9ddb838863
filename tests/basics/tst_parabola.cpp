// De Finetti's parabola window: the static pictures, "Interact" and the clicks.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ui/picture_widget.h"
#include "support/picture_pixels.h"
#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::child;

// Each slot gets a new Bench from init with the parabola window opened, and cleanup destroys it,
// so window state never carries from one slot to the next; only the temporary folder is shared.
class ParabolaTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  QTemporaryDir dir;
  // Both pointers point into the bench's widgets: they dangle once cleanup resets the bench, and
  // the next init sets them again.
  ToolWindow* w = nullptr;
  PictureWidget* anim = nullptr;

  // The animated picture starts hidden, so every test that presses on it calls this first; the
  // check ends the slot if Interact did not show it.
  void interact() {
    child<QPushButton>(w, "cmd_show")->click();
    QVERIFY(anim->isVisible());
  }
  // Presses at the pixel nearest to the user point; returns the point actually pressed.
  QPointF press(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    // to_widget maps the user point to widget pixels and toPoint rounds it, so the pressed pixel
    // may miss the asked point slightly; mapping it back with to_user returns the point really
    // pressed.
    const QPoint at = anim->to_widget(x, y).toPoint();
    QTest::mousePress(anim, button, {}, at);
    QTest::mouseRelease(anim, button, {}, at);
    return anim->to_user(at);
  }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
    QVERIFY(dir.isValid());
  }
  void init() {
    bench = std::make_unique<test::Bench>();
    // The main window must be active first: hasFocus, which the focus tests check, is true only in
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&bench->main()));
    w = bench->open("frm_parabola");
    QVERIFY(w);
    anim = child<PictureWidget>(w, "pct_anim");
  }
  void cleanup() { bench.reset(); }

  void opens_with_the_triangle_and_the_diagram() {
    QCOMPARE(w->windowTitle(), QStringLiteral("De Finetti's Parabola"));
    QVERIFY(!w->has_help_button());
    QVERIFY(anim->isHidden());
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("Click interact and then anywhere inside the triangle"));
    auto* save = child<QPushButton>(w, "cmd_savepic");
    QCOMPARE(save->text(), QStringLiteral("Save picture"));
    QCOMPARE(save->toolTip(), QStringLiteral("Save the current picture in bitmap format file"));
    QCOMPARE(save->property("help_topic").toInt(), 6);
    QVERIFY(save->whatsThis().isEmpty());
    QCOMPARE(child<QPushButton>(w, "cmd_show")->text(), QStringLiteral("Interact"));
    auto* tri = child<PictureWidget>(w, "pct_triangle");
    auto* aux = child<PictureWidget>(w, "pct_aux1");
    QCOMPARE(tri->geometry(), QRect(16, 32, 397, 389));
    QCOMPARE(anim->geometry(), QRect(16, 32, 397, 397));
    QCOMPARE(aux->geometry(), QRect(424, 32, 397, 469));
    QCOMPARE(anim->font().family(), QStringLiteral("Arial"));
    QCOMPARE(aux->font().pointSizeF(), 6.75);
    QVERIFY(test::color_near(tri, 0.5, 0.5, test::grey));
    QVERIFY(test::color_near(aux, 0.5, 0.8, test::red, 1));
    QVERIFY(test::color_near(aux, 0.3, 0.65, test::green, 1));
    QVERIFY(test::color_near(aux, 0.7, 0.65, test::blue, 1));
    QVERIFY(test::color_near(aux, 0.429, 0.815, test::black, 1));  // the line to the base at 0.35
  }

  void picture_is_saved_only_after_interact() {
    // Before Interact there is no picture: the window says so and asks for no name.
    bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("hidden")));
    child<QPushButton>(w, "cmd_savepic")->click();
    QVERIFY(bench->dialogs.prompts.empty());
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    QCOMPARE(bench->dialogs.messages.front().icon, MessageIcon::Warning);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("hidden.bmp"))));
    // Forgetting the recorded dialogs and clearing the unused answer makes the second half's
    // counts start from zero and keeps it from taking the stale name.
    bench->dialogs.forget();
    bench->dialogs.file_answers.clear();
    interact();
    press(0.5, 0.5);
    bench->dialogs.file_answers.push_back(dir.filePath(QStringLiteral("shown")));
    child<QPushButton>(w, "cmd_savepic")->click();
    QCOMPARE(bench->dialogs.prompts.size(), size_t(1));
    QVERIFY(bench->dialogs.messages.empty());
    // The window adds the .bmp suffix to the name it was given; both images are converted to RGB32
    // so only their pixels are compared, not their stored formats.
    QImage saved(dir.filePath(QStringLiteral("shown.bmp")));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), anim->image().convertToFormat(QImage::Format_RGB32));
  }

  void interact_shows_the_picture_and_focus_draws_the_triangle() {
    interact();
    QVERIFY(anim->hasFocus());
    QVERIFY(test::color_near(anim, 0.5, 0.5, test::grey));
    // With the picture cleared, moving the focus away leaves the centre without grey; taking the
    // focus back draws the triangle again.
    anim->clear();
    child<QPushButton>(w, "cmd_show")->setFocus();
    QVERIFY(!test::color_near(anim, 0.5, 0.5, test::grey));
    anim->setFocus(Qt::TabFocusReason);
    QVERIFY(test::color_near(anim, 0.5, 0.5, test::grey));
  }

  void a_click_inside_draws_its_construction() {
    interact();
    // The focus is moved off the picture first, so the check below shows that the press itself
    // gave the picture the focus.
    child<QPushButton>(w, "cmd_show")->setFocus();
    const QPointF at = press(0.5, 0.5);
    QVERIFY(anim->hasFocus());  // the press takes the focus first
    QVERIFY(qAbs(at.x() - 0.5) < 0.01 && qAbs(at.y() - 0.5) < 0.01);
    // The height down to the base and the lines to both sides.
    QVERIFY(test::color_near(anim, at.x(), 0.75, test::black, 1));
    QVERIFY(test::color_near(anim, 0.35, at.y(), test::black, 1));
    QVERIFY(test::color_near(anim, 0.7, at.y(), test::black, 1));
  }

  void a_click_outside_leaves_only_the_triangle() {
    interact();
    press(0.5, 0.5);
    QVERIFY(test::color_near(anim, 0.5, 0.75, test::black, 1));
    press(0.1, 0.3, Qt::RightButton);  // any button; left of the triangle
    // The outside press removes the earlier construction and draws nothing at its own point, yet
    // the grey triangle stays.
    QVERIFY(!test::color_near(anim, 0.5, 0.75, test::black, 1));
    QVERIFY(!test::color_near(anim, 0.1, 0.3, test::black, 1));
    QVERIFY(test::color_near(anim, 0.5, 0.5, test::grey));
  }
};

// QTEST_MAIN builds main and runs each private slot between init and cleanup; the moc include
// holds the code Q_OBJECT needs.
QTEST_MAIN(ParabolaTest)
#include "tst_parabola.moc"
