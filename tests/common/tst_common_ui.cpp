// The shared window pieces: the picture widget, the save steps, the genotype boxes,
// help topics, numbers in a comma locale and the graph windows a tool window keeps.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <new>
#include <vector>

#include "common/ui/child_windows.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/genotype_input.h"
#include "common/ui/help_topics.h"
#include "common/ui/number_text.h"
#include "common/pixel_lines.h"
#include "common/ui/picture_widget.h"
#include "common/ui/window_host.h"
#include "support/file_dialog_view.h"
#include "support/gui_test.h"
#include "support/memory_cap.h"
#include "support/polyline_check.h"

using namespace zelkor;
using namespace zelkor::ui;

namespace {
// Reads the whole file, or gives an empty array when it cannot be opened, so a file that was never
// written fails every comparison against expected non-empty bytes.
QByteArray read_all(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The smallest tool window that child_window_in can make and that the frame can be searched for by
// type.
struct Graph : ToolWindow {
  explicit Graph(AppContext& ctx) : ToolWindow(ctx, {"frm_graph", QStringLiteral("Graph"), 1500, 1500}) {}
};

// A frame that runs out of memory as it takes a window in: the window already sits in it.
class FailingFrame : public QWidget, public WindowHost {
 public:
  // Parents the widget to the frame before it may throw, so on failure the new window is already
  // among the frame's children; the test then checks that none of them is left. When fail is false
  // the widget goes into a new sub-window owned by the frame.
  QMdiSubWindow* add_child(QWidget* widget, Qt::WindowFlags) override {
    widget->setParent(this);
    if (fail) throw std::bad_alloc();
    auto* sub = new QMdiSubWindow(this);
    sub->setWidget(widget);
    return sub;
  }
  // Returns no window for any name.
  ToolWindow* open_tool(const QString&) override { return nullptr; }
  // Starts true so the first take-in throws; the test clears it to let the next attempt succeed.
  bool fail = true;
};
}  // namespace

// Qt Test runs each private slot as a test function in declaration order, with initTestCase once
// before them all and init before each one. dialogs stands in for every prompt and message box: it
// answers file prompts from file_answers, where an empty list means cancel, and it records prompts
// and messages for the checks.
class CommonUiTest : public QObject {
  Q_OBJECT
  test::ScriptedDialogs dialogs;
  // Every file the tests write goes here, so the tests do not see each other's files.
  QTemporaryDir dir;

 private slots:
  // The C locale makes numbers read and write with a point until numbers_in_a_comma_locale changes
  // it.
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
    QVERIFY(dir.isValid());
  }
  // A fresh recorder for each test, so the counts of prompts and messages cover that test alone.
  void init() { dialogs = {}; }

  // The first scale maps 0..100 onto 100 pixels, one unit to a pixel, so a width-3 point at (50.5,
  // 50.5) fills pixels 49 to 51 and 52 stays white. Under {-1, -1, 2, 2} a unit spans 50 pixels,
  // so y = 0.9 lands on row (0.9 + 1) × 50 = 95, and the box from -1 to -0.8 covers pixels 0 to
  // 10.
  void picture_points_lines_and_persistence() {
    PictureWidget pic(nullptr, {0, 0, 100, 100});
    pic.resize(100, 100);
    pic.clear();
    pic.set_draw_width(3);
    pic.point(50.5, 50.5, colors::red);
    const QImage& img = pic.image();
    QCOMPARE(img.pixelColor(50, 50), QColor(255, 0, 0));
    QCOMPARE(img.pixelColor(49, 51), QColor(255, 0, 0));
    QCOMPARE(img.pixelColor(52, 50), QColor(255, 255, 255));  // 3 pixels wide, no more
    pic.set_draw_width(1);
    pic.set_scale({-1, -1, 2, 2});  // the pixels already drawn stay
    QCOMPARE(pic.image().pixelColor(50, 50), QColor(255, 0, 0));
    pic.point(0, 0, colors::blue);  // the new scale maps (0, 0) to the centre
    QCOMPARE(pic.image().pixelColor(50, 50), QColor(0, 0, 255));
    pic.line(-1, 0.9, 1, 0.9);
    QCOMPARE(pic.image().pixelColor(20, 95), QColor(0, 0, 0));
    pic.filled_box(-1, -1, -0.8, -0.8, colors::green);
    QCOMPARE(pic.image().pixelColor(2, 2), QColor(0, 255, 0));
    pic.clear();
    QCOMPARE(pic.image().pixelColor(50, 50), QColor(255, 255, 255));
  }

  // The same check the high-DPI test runs, here at one device pixel per logical pixel.
  void bulk_polylines_draw_what_single_lines_draw() { test::check_bulk_polylines_against_lines(); }

  // The scale spans 1.1 units over 110 pixels, 0.01 a pixel, so pixel 55 reads -0.05 + 0.55 = 0.5
  // and pixel 5 reads 0. QTRY waits because the move event arrives through the event loop.
  void picture_mouse_in_user_scale() {
    PictureWidget pic(nullptr, {-0.05, -0.05, 1.1, 1.1});
    pic.resize(110, 110);
    QSignalSpy spy(&pic, &PictureWidget::mouse_moved);
    pic.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pic));
    QTest::mouseMove(&pic, QPoint(55, 5));
    QTRY_VERIFY(spy.count() > 0);
    QCOMPARE(spy.last().at(0).toDouble(), 0.5);
    QCOMPARE(spy.last().at(1).toDouble(), 0.0);
  }

  // The answer has no extension; the file is checked under path + ".bmp", and its pixels must
  // equal the picture's once both are converted to one format.
  void bmp_round_trip_and_hidden_picture() {
    QWidget window;  // the picture's own flag counts, not whether its window is on screen
    // Allocated on the heap with window as its parent, so window deletes it.
    PictureWidget& pic = *new PictureWidget(&window, {0, 0, 1, 1});
    pic.resize(40, 30);
    pic.clear();
    pic.point(0.5, 0.5, colors::red);
    const QString path = dir.filePath("graph");
    dialogs.file_answers = {path};
    save_picture_dialog(dialogs, pic, {{}, {}, QStringLiteral("Save (Panmixia)"), {}});
    QCOMPARE(dialogs.prompts.back().filter, picture_file_filter);
    QCOMPARE(dialogs.prompts.back().title, QStringLiteral("Save (Panmixia)"));
    QImage back(path + ".bmp");
    QCOMPARE(back.size(), QSize(40, 30));
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), pic.image().convertToFormat(QImage::Format_RGB32));
    QVERIFY(read_all(path + ".bmp").startsWith("BM"));
    QCOMPARE(QDir::currentPath(), QDir(dir.path()).absolutePath());  // the chosen folder is current

    // forget drops what was recorded so far, as the single prompt counted next shows; with no
    // answer queued, that prompt counts as cancelled.
    dialogs.forget();
    save_picture_dialog(dialogs, pic);  // cancelled: nothing, no message
    QCOMPARE(dialogs.prompts.size(), size_t(1));
    QVERIFY(dialogs.messages.empty());

    // A hidden picture: the notice before any prompt, nothing written.
    dialogs.forget();
    // The test window was never shown, so only this flag decides what the save does.
    pic.set_visible(false);
    dialogs.file_answers = {dir.filePath("hidden.bmp")};
    save_picture_dialog(dialogs, pic);
    QVERIFY(dialogs.prompts.empty());
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("No data to save")});
    QCOMPARE(dialogs.messages.front().icon, MessageIcon::Warning);
    QVERIFY(!QFile::exists(dir.filePath("hidden.bmp")));
  }

  // fill counts its calls: neither the refused save nor the cancelled one calls it, so the text is
  // built only once a file name is chosen. The expected bytes show that the layout pads "gen." out
  // to the next zone, writes 0.5 as ".5" followed by a space and ends the line with CR LF.
  void text_save_steps() {
    int filled = 0;
    auto fill = [&](PrintZoneLayout& out) {
      ++filled;
      out.text("gen.", Sep::Zone).number(0.5);
    };
    save_file_dialog(dialogs, false, {QStringLiteral("Nothing to save"), MessageIcon::None}, fill);
    QCOMPARE(dialogs.texts(), QStringList{"Nothing to save"});
    QVERIFY(dialogs.prompts.empty());  // no run, no dialog
    save_file_dialog(dialogs, true, {}, fill);  // cancelled
    QCOMPARE(filled, 0);
    dialogs.file_answers = {dir.filePath("run")};
    save_file_dialog(dialogs, true, {}, fill);
    QCOMPARE(dialogs.prompts.back().filter, text_file_filter);
    QCOMPARE(dialogs.prompts.back().default_suffix, QStringLiteral("txt"));
    QCOMPARE(read_all(dir.filePath("run.txt")), QByteArray("gen.           .5 \r\n"));
  }

  // The save dialogs show and list what they always have.
  void save_dialogs_list_their_own_files() {
    // Three empty files, one of which matches neither filter. Each dialog must show only the part
    // of its filter before the first '|' and list only its own file. The listing fills in after
    // the dialog shows, hence QTRY.
    for (const char* name : {"run.txt", "graph.bmp", "seqs.fas"}) {
      QFile f(dir.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const std::pair<QString, QString> filters[] = {{text_file_filter, "run.txt"}, {picture_file_filter, "graph.bmp"}};
    for (const auto& [filter, listed] : filters) {
      QFileDialog dialog;
      set_up_file_dialog(dialog, {filter, {}, {}, dir.path()}, true);
      dialog.show();
      QCOMPARE(test::shown_filters(dialog), QStringList{filter.section(QLatin1Char('|'), 0, 0)});
      QTRY_COMPARE(test::listed_files(dialog), QStringList{listed});
    }
  }

  // The folder gets owner read and execute only, so the file in it cannot be replaced. A user for
  // whom the folder still reads as writable makes the check meaningless, hence the skip.
  // Permissions are restored before any comparison, so a failing QCOMPARE, which returns at once,
  // still leaves a folder the temporary directory can remove.
  void failed_save_keeps_the_old_file_and_says_so() {
    const QString sub = dir.filePath("locked");
    QVERIFY(QDir().mkpath(sub));
    const QString path = sub + "/old.txt";
    { QFile f(path); QVERIFY(f.open(QIODevice::WriteOnly)); f.write("old"); }
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(sub).isWritable()) QSKIP("running as a user that ignores folder permissions");
    dialogs.file_answers = {path};
    save_file_dialog(dialogs, true, {}, [](PrintZoneLayout& out) { out.text("new"); });
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(read_all(path), QByteArray("old"));
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].icon, MessageIcon::Critical);
  }

  // A file whose text cannot be had is not written: the window says so and the file of
  // that name stays.
  void save_without_memory_keeps_the_old_file() {
    // The fill throws before producing any text; the save must turn that into one Warning with the
    // memory text and leave "old" in place.
    const QString path = dir.filePath("short.txt");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    dialogs.file_answers = {path};
    save_file_dialog(dialogs, true, {}, [](PrintZoneLayout&) { throw std::bad_alloc(); });
    QCOMPARE(dialogs.texts(), QStringList{"There is not enough memory to save this file."});
    QCOMPARE(dialogs.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(read_all(path), QByteArray("old"));
  }

  // Without the memory for the workers' masks, long paths are drawn as one thread draws them.
  void paths_without_memory_for_masks() {
    // The reference run uses one worker, the last argument; the second run asks for eight under a
    // 1 MiB cap. 3.8 MB is 8 × 800 × 600 bytes.
    constexpr int width = 800, height = 600;
    constexpr std::size_t paths = 64, points = 400;
    // Each path k is a sine of its own frequency: x runs from 0 to 798 and y stays within 300 ±
    // 250, so every point lies inside the 800 × 600 buffer.
    const PathPoints path = [](std::size_t k, double* xs, double* ys) {
      for (std::size_t i = 0; i < points; ++i) {
        xs[i] = i * 2.0;
        ys[i] = 300 + 250 * std::sin(0.01 * i * (k + 1));
      }
    };
    std::vector<std::uint32_t> one(width * height, 0), short_of_memory(width * height, 0);
    draw_pixel_polylines({one.data(), width, height, width}, {}, paths, points, path, 1, 1, 1);
    {
      test::MemoryCap cap(1 << 20);  // masks of 8 workers take 3.8 MB
      draw_pixel_polylines({short_of_memory.data(), width, height, width}, {}, paths, points, path, 1, 1, 8);
    }
    // The reference must have drawn something, or the equality below would also hold for two empty
    // buffers.
    QVERIFY(one != std::vector<std::uint32_t>(width * height, 0));
    QVERIFY(short_of_memory == one);
  }

  void failed_save_reported_for_a_missing_folder() {
    // The missing folders make the write fail; exactly one message beginning "The file " is
    // expected.
    dialogs.file_answers = {dir.filePath("no/such/folder/x.txt")};
    save_file_dialog(dialogs, true, {}, [](PrintZoneLayout& out) { out.text("x"); });
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].text.startsWith("The file "));
  }

  void genotype_boxes_follow_the_callers_contract_data() {
    // Columns: the two box texts, whether the read succeeds, the box texts afterwards, the name of
    // the box that must have focus (empty when focus is not checked) and the number of messages. A
    // failing box is emptied and focused; with two faults both boxes are emptied, two messages
    // come and focus goes to txt_d. In the C locale "0,4" is accepted but reads as 0.
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("h");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("d_after");
    QTest::addColumn<QString>("h_after");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("messages");
    QTest::newRow("empty boxes read 0") << "" << "" << true << "0" << "0" << "" << 0;
    QTest::newRow("sum exactly 1") << "0.5" << "0.5" << true << "0.5" << "0.5" << "" << 0;
    QTest::newRow("homozygotes") << "-0.1" << "0.5" << false << "" << "0.5" << "txt_d" << 1;
    QTest::newRow("heterozygotes") << "0.7" << "-0.2" << false << "0.7" << "" << "txt_h" << 1;
    QTest::newRow("sum and homozygotes") << "1.2" << "0.3" << false << "" << "" << "txt_d" << 2;
    QTest::newRow("comma is not a point") << "0,4" << "0.3" << true << "0,4" << "0.3" << "" << 0;
  }
  void genotype_boxes_follow_the_callers_contract() {
    QFETCH(QString, d);
    QFETCH(QString, h);
    QFETCH(bool, passes);
    // The window must be shown and exposed for the check against QApplication::focusWidget to mean
    // anything. QTEST compares a value against the named data column.
    QWidget w;
    QLineEdit* txt_d = make_box(&w, "txt_d", {0, 0, 900, 300}, d);
    QLineEdit* txt_h = make_box(&w, "txt_h", {0, 400, 900, 300}, h);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto g = read_checked_genotypes(dialogs, txt_d, txt_h);
    QCOMPARE(g.has_value(), passes);
    QTEST(txt_d->text(), "d_after");
    QTEST(txt_h->text(), "h_after");
    QTEST(static_cast<int>(dialogs.messages.size()), "messages");
    QFETCH(QString, focus);
    if (!focus.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Only the comma row gets here; it passes, so g holds a value.
    if (d == "0,4") QCOMPARE(g->D, 0.0);
  }

  void help_topics_become_whats_this() {
    // assign ties control names to topic numbers, and a name with no control logs the warning
    // given to ignoreMessage. The control found then carries its topic number in
    // help_topic_property and the topic text as its What's This. Topics 1 to 40 must all have
    // text.
    HelpTopics help(QStringLiteral(ZELKOR_HELP_FILE));
    QWidget w;
    make_button(&w, "cmd_ok", QStringLiteral("Ok"), {0, 0, 900, 300});
    w.setObjectName(QStringLiteral("frm_test"));
    QTest::ignoreMessage(QtWarningMsg, "help topic 6: frm_test has no control no_such_control");
    help.assign(&w, {{"cmd_ok", 5}, {"no_such_control", 6}});
    QVERIFY(test::child<QWidget>(&w, "cmd_ok")->whatsThis().startsWith("Ok"));
    QCOMPARE(test::child<QWidget>(&w, "cmd_ok")->property(help_topic_property).toInt(), 5);
    for (int topic = 1; topic <= 40; ++topic) QVERIFY2(!help.text(topic).isEmpty(), qPrintable(QString::number(topic)));
  }

  // A graph window the frame could not take in is not kept: the next try makes it anew.
  void child_window_not_taken_in_is_not_kept() {
    // The frame's first take-in throws after the Graph is already its child. child_window_in must
    // pass the exception on, leave slot null and remove the Graph. With fail cleared the next call
    // makes a new window, and the call after that returns the same one.
    test::Bench bench;
    FailingFrame frame;
    // The widget the request comes from, placed inside the frame.
    auto* from = new QWidget(&frame);
    QPointer<Graph> slot;
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, child_window_in(slot, bench.ctx(), from));
    QVERIFY(!slot);
    QVERIFY(frame.findChildren<Graph*>().isEmpty());
    frame.fail = false;
    Graph& made = child_window_in(slot, bench.ctx(), from);
    QCOMPARE(slot.data(), &made);
    QCOMPARE(&child_window_in(slot, bench.ctx(), from), &made);  // the open one, brought to the front
    QCOMPARE(frame.findChildren<Graph*>().size(), 1);
  }

  void numbers_in_a_comma_locale() {
    // read_number always takes "." and also the locale's separator when that separator is Latin-1.
    // Under Arabic (Egypt) the separator lies outside Latin-1, so decimal_point falls back to '.'
    // and "0,25" reads as 0, as it does again in the C locale. The default goes back to C at the
    // end, the locale initTestCase set.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(plain(0.5), QStringLiteral("0,5"));
    QCOMPARE(formatted(0.65625, "0.0000"), QStringLiteral("0,6563"));
    QCOMPARE(fixed_text(0.65625, 4), QStringLiteral("0,6563"));
    QCOMPARE(fixed_text(2.5e9, 4), formatted(2.5e9, "0.0000"));  // too large to write in place
    QCOMPARE(whole_text(-140), QStringLiteral("-140"));
    QCOMPARE(decimal_point(), ',');
    QLineEdit box(QStringLiteral("0.25"));
    QCOMPARE(read_number(&box), 0.25);  // input always reads "."
    box.setText(QStringLiteral("0,25"));  // and the system's separator
    QCOMPARE(read_number(&box), 0.25);
    QCOMPARE(read_single(&box), 0.25f);
    QCOMPARE(read_number(QStringLiteral("1,5e2")), 150.0);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));  // a separator outside Latin-1
    QVERIFY(QLocale().decimalPoint().at(0).toLatin1() == 0);
    QCOMPARE(decimal_point(), '.');
    QCOMPARE(read_number(&box), 0.0);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(read_number(&box), 0.0);  // a point locale reads the point alone
    box.setText(QStringLiteral("0.25"));
    QCOMPARE(read_number(&box), 0.25);
  }
};

// QTEST_MAIN makes the application object and runs every slot; the .moc include supplies the
// Q_OBJECT code for a class defined in this source file.
QTEST_MAIN(CommonUiTest)
#include "tst_common_ui.moc"
