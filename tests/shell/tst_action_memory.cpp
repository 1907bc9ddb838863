// Every allocation of the program's own code failing in turn, in a child process each,
// during the user actions and the events and paints that follow them: every tool window
// opened from its menu item, a Markov Ok, second Ok, Start and a scroll of its grids, a
// selection Ok and its two graph buttons, the mutation and assortative graph and
// equilibrium windows, a second run of each assortative window, the drift window's Save
// All, the sequence window closed while its aligner runs. Each ends with
// the action done, or refused with a shortage message and the windows as they were
// (their pixels, the open windows); the action then works. A picture that cannot have
// its image (Qt's allocation, not ours) says so after its paint and keeps its window.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QThreadPool>
#include <QCryptographicHash>
#include <QtTest>
#include <functional>
#include <string>

#include "assortative/assortative.h"
#include "assortative/ui/fixed_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "assortative/ui/matrix_window.h"
#include "basics/ui/sequence_window.h"
#include "common/ui/picture_widget.h"
#include "equilibria/assort_equilibrium.h"
#include "support/child_process.h"
#include "support/gui_test.h"
#include "support/memory_cap.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::child;

namespace {

QAction* item(test::Bench& bench, const char* name) { return test::child<QAction>(&bench.main(), name); }
ToolWindow* tool(test::Bench& bench, const char* name) { return bench.main().tool(QString::fromLatin1(name)); }
QPushButton* button(test::Bench& bench, const char* window, const char* name) {
  return child<QPushButton>(tool(bench, window), name);
}
void type(test::Bench& bench, const char* window, const char* box, const char* text) {
  test::type_into(child<QLineEdit>(tool(bench, window), box), QString::fromLatin1(text));
}

// A user action on a workbench set up for it. `kept` is what it keeps besides what the
// windows show (a file's bytes); `before` readies each child for it.
struct Action {
  const char* name;
  std::function<void(test::Bench&)> set_up;
  std::function<void(test::Bench&)> act;
  std::function<QByteArray(test::Bench&)> kept = [](test::Bench&) { return QByteArray(); };
  std::function<void(test::Bench&)> before = [](test::Bench&) {};
  // Whether the action's own code takes memory at all; one that takes none (a grid's
  // paints, which make their texts without our heap) has nothing to fail.
  bool takes_memory = true;
};

// What Qt does after an action: the events it posted, and a paint of every window.
void events_and_paints(test::Bench& bench) {
  QCoreApplication::processEvents();
  for (QMdiSubWindow* sub : bench.main().mdi_area()->subWindowList()) sub->widget()->grab();
}

// What the user has: the open windows, front to back, each one's pixels, and what the
// action keeps.
std::string fingerprint(test::Bench& bench, const Action& action) {
  QCoreApplication::processEvents();  // windows closed on the way go
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (QMdiSubWindow* sub : bench.main().mdi_area()->subWindowList(QMdiArea::StackingOrder)) {
    hash.addData(sub->objectName().toUtf8());
    // Each pixel's colour, opaque: what a grab leaves in the unused byte is no colour.
    const QImage pixels = sub->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) hash.addData(QByteArrayView(pixels.constScanLine(y), pixels.width() * 4));
  }
  hash.addData(action.kept(bench));
  return hash.result().toHex().toStdString();
}

bool shortage(const QString& text) { return text.startsWith(QLatin1String("There is not enough memory ")); }

// The sweep of one action: empty when every allocation failing in turn ends well, else
// each failure with its number. An unfailed action in a child first gives the count of
// allocations and what the user has after it.
std::string sweep(const Action& action) {
  test::Bench bench;
  if (!QTest::qWaitForWindowExposed(&bench.main())) return "no frame";
  action.set_up(bench);
  bench.dialogs.forget();
  QCoreApplication::processEvents();
  // The painter shares large fills with the threads of Qt's pool, which a forked child
  // does not have: it would wait for them for ever. Each child starts its own.
  QThreadPool::globalInstance()->waitForDone();
  const std::string reference = test::in_child([&] {
    action.before(bench);
    const long count = test::allocations_of(
        [&] {
          action.act(bench);
          events_and_paints(bench);
        },
        test::Callers::OutsideQt);
    return std::to_string(count) + " " + fingerprint(bench, action);
  });
  const std::size_t space = reference.find(' ');
  if (space == std::string::npos || reference.find_first_not_of("0123456789") != space)
    return "the unfailed action: " + reference;
  const long count = std::stol(reference.substr(0, space));
  if (count == 0) return action.takes_memory ? "no allocation of our own to fail" : "";
  const std::string done = reference.substr(space + 1);
  return test::in_children(count - 1, [&](long k) -> std::string {
    action.before(bench);
    const std::string before = fingerprint(bench, action);
    {
      // Failing on through the paints that follow: Qt calls our code there too.
      test::FailingAllocation fail(k, test::Callers::OutsideQt);
      action.act(bench);
      events_and_paints(bench);
    }
    const QStringList said = bench.dialogs.texts();
    const auto shortages = std::count_if(said.begin(), said.end(), shortage);
    const std::string after = fingerprint(bench, action);
    if (shortages == 0)
      return after == done ? std::string() : "not refused, but not done: " + said.join(" | ").toStdString();
    if (shortages > 1 || !shortage(said.last())) return "told: " + said.join(" | ").toStdString();
    if (after != before) return "refused, but the windows changed";
    // The workbench goes on: the action now is done.
    bench.dialogs.forget();
    action.act(bench);
    return fingerprint(bench, action) == done ? std::string() : "not done afterwards";
  });
}

void menu(test::Bench& bench, const char* name) { item(bench, name)->trigger(); }

// A selection run with its window in front.
void selection_run(test::Bench& b) {
  menu(b, "mnu_general_sel");
  for (const auto& [box, text] : {std::pair{"txt_w1", "1"},
                                  {"txt_w2", "0.9"},
                                  {"txt_w3", "0.7"},
                                  {"txt_d", "0.2"},
                                  {"txt_h", "0.3"},
                                  {"txt_gentorun", "30"}})
    type(b, "frm_selection_general", box, text);
  button(b, "frm_selection_general", "cmd_ok")->click();
  type(b, "frm_selection_general", "txt_d", "0.5");
}

QTemporaryDir& files() {
  static QTemporaryDir dir;
  return dir;
}
QString saved_path() { return files().filePath(QStringLiteral("all.txt")); }

// A Markov chain of population `n` at its first Start, from state `from`.
void markov_started(test::Bench& b, const char* n, int from) {
  menu(b, "mnu_markov");
  type(b, "frm_markov", "txt_n", n);
  button(b, "frm_markov", "cmd_ok")->click();
  child<QComboBox>(tool(b, "frm_markov"), "cmb_freq")->setCurrentIndex(from);
  button(b, "frm_markov", "cmd_ok2")->click();
  button(b, "frm_markov", "cmd_start")->click();
}

// The sequence window with a file open and an aligner that takes a few seconds.
void sequence_opened(test::Bench& b) {
  menu(b, "mnu_mol");
  const QString fasta = files().filePath(QStringLiteral("two.fa"));
  const QString aligner = files().filePath(QStringLiteral("slow_aligner"));
  QFile f(fasta), a(aligner);
  if (f.open(QIODevice::WriteOnly)) f.write(">s1\nACGTACGT\n>s2\nACGAACGT\n");
  if (a.open(QIODevice::WriteOnly)) a.write("#!/bin/sh\nsleep 3\n");
  a.close();
  a.setPermissions(a.permissions() | QFileDevice::ExeOwner);
  qobject_cast<SequenceWindow*>(tool(b, "frm_mol"))->set_aligner(aligner);
  b.dialogs.file_answers = {fasta};
  button(b, "frm_mol", "cmd_ok_open_file")->click();
}

}  // namespace

class ActionMemoryTest : public QObject {
  Q_OBJECT

  static void run_sweep(const Action& action) {
    const std::string failures = sweep(action);
    if (!failures.empty())
      QFAIL(qPrintable(QString::fromLatin1(action.name) + QStringLiteral(":\n") + QString::fromStdString(failures)));
  }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
    QApplication::setCursorFlashTime(0);  // a box's cursor that blinks would change its pixels
    QVERIFY(files().isValid());
  }

  // Every tool window, opened from its menu item on a fresh workbench.
  void menu_items_open_their_windows_data() {
    QTest::addColumn<QString>("menu_item");
    for (const char* name :
         {"quantitwo_mnu", "mnu_chi", "mnu_autosomic", "mnu_xlinked", "mnu_parabola", "mnu_positive", "mnu_positiveWO",
          "mnu_negative", "mnu_assortative_sterile", "twoloci_mnu", "mnu_magD", "mnu_driftmutsel", "mnu_markov",
          "mnu_frequency_sel", "mnu_mutation", "mnu_flowb", "mnu_f", "mnu_mol"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  void menu_items_open_their_windows() {
    QFETCH(QString, menu_item);
    const QByteArray name = menu_item.toLatin1();
    run_sweep({name.constData(), [](test::Bench&) {}, [&](test::Bench& b) { menu(b, name.constData()); }});
  }

  // The actions of the windows, each on a window set up for it.
  void window_actions_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < static_cast<int>(window_actions_table().size()); ++row)
      QTest::newRow(window_actions_table()[static_cast<std::size_t>(row)].name) << row;
  }
  void window_actions() {
    QFETCH(int, row);
    run_sweep(window_actions_table()[static_cast<std::size_t>(row)]);
  }

  // The image at a size the address space cannot hold: the picture keeps the one it
  // has, the paint says so once, after it, and a later size that fits is drawn again.
  void picture_without_memory_for_its_image() {
    const std::string failure = test::in_child([]() -> std::string {
      test::Bench b;
      if (!QTest::qWaitForWindowExposed(&b.main())) return "no frame";
      menu(b, "mnu_markov");
      auto* pic = child<PictureWidget>(tool(b, "frm_markov"), "pct_markov");
      const QSize size = pic->size();
      const QImage shown = pic->image();
      QThreadPool::globalInstance()->waitForDone();
      QFile statm(QStringLiteral("/proc/self/statm"));
      if (!statm.open(QIODevice::ReadOnly)) return "no statm";
      const rlim_t used = statm.readAll().split(' ').value(0).toULongLong() * 4096;
      rlimit room{used + (48u << 20), RLIM_INFINITY};
      if (setrlimit(RLIMIT_AS, &room) != 0) return "no limit";
      pic->resize(8000, 8000);  // 256 MB of pixels
      pic->repaint();
      pic->repaint();
      if (!b.dialogs.messages.empty()) return "told inside the paint";
      if (pic->image() != shown) return "the image changed";
      QCoreApplication::processEvents();
      const QStringList said = b.dialogs.texts();
      room.rlim_cur = RLIM_INFINITY;
      setrlimit(RLIMIT_AS, &room);
      if (said != QStringList{QStringLiteral("There is not enough memory to show this picture.")})
        return "told: " + said.join(" | ").toStdString();
      pic->resize(size.width() + 10, size.height());
      pic->repaint();
      return pic->image().width() == qRound((size.width() + 10) * pic->devicePixelRatioF()) ? "" : "not drawn again";
    });
    QVERIFY2(failure.empty(), failure.c_str());
  }

 private:
  static const std::vector<Action>& window_actions_table();
};

namespace {

// The run an assortative window keeps besides what it shows: the shared run state (what
// "Save file" writes and the Frequencies graph draws, the next matrix run's group), the
// window's own flags, the portraits' window count and whether the wait cursor is on.
QByteArray assortative_kept(test::Bench& b, const char* window) {
  const auto& run = b.ctx().module<assortative::Assortative>();
  QByteArray kept;
  auto add = [&kept](const auto& value) { kept.append(reinterpret_cast<const char*>(&value), sizeof value); };
  auto add_all = [&](const std::vector<double>& values) {
    add(values.size());
    for (double v : values) add(v);
  };
  add_all(run.freq_d);
  add_all(run.freq_h);
  add(run.generations);
  add(run.link_points);
  add(run.allowed);
  kept.append(run.group_chosen.c_str());
  add(b.ctx().module<equilibria::AssortEquilibrium>().equi_count);
  ToolWindow* w = tool(b, window);
  add(w->testAttribute(Qt::WA_SetCursor));
  if (auto* fixed = qobject_cast<FixedAssortativeWindow*>(w)) {
    add(fixed->ever_run());
    add(fixed->window_link_points());
  } else if (auto* matrix = qobject_cast<MatrixWindow*>(w)) {
    add(matrix->ever_run());
    add(matrix->mating_group());
  }
  return kept;
}

// The matrix of a mating group in a matrix window; a fixed window has its own.
void choose_group(test::Bench& b, const char* window, int group) {
  auto* w = qobject_cast<MatrixWindow*>(tool(b, window));
  if (!w) return;
  assortative::MatrixCircles solid{};
  for (int cell = 1; cell <= assortative::cell_count; ++cell)
    solid[cell - 1] = assortative::group_pattern(group)[assortative::class_of_cell(cell)];
  w->matrix()->set_circles(solid);
}

// An assortative Ok over a first run of the window (P(AA) 0.3, P(Aa) 0.4, 10000
// generations, of the group `first` in a matrix window), with P(AA) 0.35, the points
// linked and the group `next`.
Action assortative_ok(const char* name, const char* menu_item, const char* window, int first = 0, int next = 0) {
  return {name,
          [=](test::Bench& b) {
            menu(b, menu_item);
            choose_group(b, window, first);
            type(b, window, "txt_d", "0.3");
            type(b, window, "txt_h", "0.4");
            child<QLineEdit>(tool(b, window), "txt_gentorun")->setText(QStringLiteral("10000"));  // read-only box
            button(b, window, "cmd_ok")->click();
            type(b, window, "txt_d", "0.35");
            child<QCheckBox>(tool(b, window), "chk_points")->setChecked(true);
            choose_group(b, window, next);
          },
          [=](test::Bench& b) { button(b, window, "cmd_ok")->click(); },
          [=](test::Bench& b) { return assortative_kept(b, window); }};
}

}  // namespace

const std::vector<Action>& ActionMemoryTest::window_actions_table() {
  static const std::vector<Action> actions{
      {"markov ok",
       [](test::Bench& b) {
         menu(b, "mnu_markov");
         type(b, "frm_markov", "txt_n", "6");
       },
       [](test::Bench& b) { button(b, "frm_markov", "cmd_ok")->click(); }},
      {"markov start",
       [](test::Bench& b) {
         menu(b, "mnu_markov");
         type(b, "frm_markov", "txt_n", "6");
         button(b, "frm_markov", "cmd_ok")->click();
         child<QComboBox>(tool(b, "frm_markov"), "cmb_freq")->setCurrentIndex(4);
         button(b, "frm_markov", "cmd_ok2")->click();
         type(b, "frm_markov", "txt_gen", "3");
         button(b, "frm_markov", "cmd_start")->click();
       },
       [](test::Bench& b) { button(b, "frm_markov", "cmd_start")->click(); }},
      {"markov second ok",
       [](test::Bench& b) {
         menu(b, "mnu_markov");
         type(b, "frm_markov", "txt_n", "60");
         button(b, "frm_markov", "cmd_ok")->click();
         child<QComboBox>(tool(b, "frm_markov"), "cmb_freq")->setCurrentIndex(30);
       },
       [](test::Bench& b) { button(b, "frm_markov", "cmd_ok2")->click(); }},
      {"markov grids scrolled", [](test::Bench& b) { markov_started(b, "60", 30); },
       [](test::Bench& b) {
         for (const char* name : {"grd_matrix", "grd_vector"})
           for (QScrollBar* bar : {child<QTableView>(tool(b, "frm_markov"), name)->verticalScrollBar(),
                                   child<QTableView>(tool(b, "frm_markov"), name)->horizontalScrollBar()})
             bar->setValue(bar->maximum() / 2);
       },
       [](test::Bench&) { return QByteArray(); }, [](test::Bench&) {}, false},
      {"sequence closed while aligning", sequence_opened,
       [](test::Bench& b) { tool(b, "frm_mol")->parentWidget()->close(); },
       [](test::Bench& b) {
         // The frame holds the aligner until it ends.
         const auto held = b.main().findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly);
         return QByteArray::number(held.size()) +
                (held.size() == 1 && held[0]->state() == QProcess::Running ? " running" : "");
       },
       [](test::Bench& b) {
         button(b, "frm_mol", "cmd_align")->click();
         auto* process = tool(b, "frm_mol")->findChild<QProcess*>();
         if (process) process->waitForStarted(5000);
       },
       false},
      {"selection ok", selection_run, [](test::Bench& b) { button(b, "frm_selection_general", "cmd_ok")->click(); }},
      {"cartesian graph", selection_run,
       [](test::Bench& b) { button(b, "frm_selection_general", "cmd_cartesian")->click(); }},
      {"delta q graph", selection_run,
       [](test::Bench& b) { button(b, "frm_selection_general", "cmd_delta")->click(); }},
      {"mutation equilibrium",
       [](test::Bench& b) {
         menu(b, "mnu_mutation");
         for (const auto& [box, text] :
              {std::pair{"txt_p", "0.5"}, {"txt_rate_m", "0.0001"}, {"txt_rate_v", "0.00005"}})
           type(b, "frm_mutation", box, text);
         button(b, "frm_mutation", "cmd_ok")->click();
       },
       [](test::Bench& b) { button(b, "frm_mutation", "cmd_equilibrium")->click(); }},
      {"assortative frequencies graph",
       [](test::Bench& b) {
         menu(b, "mnu_positive");
         type(b, "frm_assortP", "txt_d", "0.3");
         type(b, "frm_assortP", "txt_h", "0.4");
         button(b, "frm_assortP", "cmd_ok")->click();
       },
       [](test::Bench& b) { button(b, "frm_assortP", "cmd_cartesian")->click(); }},
      {"assortative equilibrium points", [](test::Bench& b) { menu(b, "mnu_positive"); },
       [](test::Bench& b) { button(b, "frm_assortP", "cmd_equilibrium")->click(); }},
      assortative_ok("positive assortative ok", "mnu_positive", "frm_assortP"),
      assortative_ok("positive assortative without dominance ok", "mnu_positiveWO", "frm_assortN"),
      assortative_ok("disassortative ok", "mnu_negative", "frm_assortD"),
      assortative_ok("matrix assortative ok", "mnu_assortative_forbidden", "frm_assort", 1, 3),
      {"drift save all",
       [](test::Bench& b) {
         menu(b, "mnu_drift2");
         for (const auto& [box, text] : {std::pair{"txt_population", "5"},
                                         {"txt_generation", "20"},
                                         {"txt_size", "10"},
                                         {"txt_frequency", "0.5"}})
           type(b, "frm_drift", box, text);
         button(b, "frm_drift", "cmd_ok")->click();
       },
       [](test::Bench& b) { child<QAction>(tool(b, "frm_drift"), "mnu_saveall")->trigger(); },
       [](test::Bench&) {
         QFile file(saved_path());
         return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
       },
       [](test::Bench& b) {
         QFile::remove(saved_path());
         b.dialogs.file_answers = {saved_path(), saved_path()};
       }},
  };
  return actions;
}

QTEST_MAIN(ActionMemoryTest)
#include "tst_action_memory.moc"
