// The Markov window's Ok short of address space: with the space taken up to a little
// room, Ok shows the whole new chain or says memory is short and leaves the window as it
// was (its label, list, grids, buttons and population box); it never crashes. Each
// session is a child process under an address-space limit; offscreen at the scale
// factors 1 and 2 here, on a virtual X screen as tst_markov_room_on_screen.
#include <sys/resource.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cstdio>

#include "shell/malloc_settings.h"
#include "support/address_space.h"
#include "support/grid_text.h"
#include "support/gui_test.h"
#include "support/session_process.h"
#include "support/window_steps.h"

using namespace zelkor;

namespace {

const char* const session_flag = "--markov-room-session";
constexpr std::size_t kib = std::size_t{1} << 10;

// What the window shows after Ok: "chain" when it is the whole chain of `states`
// states, "as before" when it is the window as it opened, else what differs.
QString outcome(QWidget* w, int states) {
  auto* matrix = test::child<QTableView>(w, "grd_matrix");
  auto* vector = test::child<QTableView>(w, "grd_vector");
  auto* list = test::child<QComboBox>(w, "cmb_freq");
  const QString label = test::child<QLabel>(w, "lbl_size")->text();
  const bool ok = test::child<QPushButton>(w, "cmd_ok")->isEnabled();
  const bool locked = test::child<QLineEdit>(w, "txt_n")->isReadOnly();
  const bool cancel = test::child<QPushButton>(w, "cmd_cancel")->isVisible();
  const auto text = [](const QTableView* g, int r, int c) { return test::shown_at(g, r, c); };
  const QString last = QString::number(states - 1);
  const bool chain = label.startsWith(QStringLiteral("There are %1 states").arg(states)) && list->isVisible() &&
                     list->count() == states && test::shown_rows(matrix) == states + 1 &&
                     test::shown_columns(matrix) == states + 1 && test::shown_rows(vector) == states + 1 &&
                     text(matrix, 0, 0) == QLatin1String("State") && text(vector, 0, 0) == QLatin1String("State") &&
                     text(matrix, 0, states) == last && text(vector, states, 0) == last &&
                     text(matrix, states, states) == QLatin1String("1.0000") &&
                     text(matrix, 1, 1) == QLatin1String("1.0000") && !ok && locked && cancel;
  if (chain) return QStringLiteral("chain");
  const bool before = label.isEmpty() && list->isHidden() && list->count() == 0 && test::shown_rows(matrix) == 1 &&
                      test::shown_columns(matrix) == 1 && test::shown_rows(vector) == 1 && text(matrix, 0, 0).isEmpty() &&
                      ok && !locked && !cancel && test::child<QPushButton>(w, "cmd_ok2")->isHidden();
  if (before) return QStringLiteral("as before");
  return QStringLiteral("half changed: label \"%1\", %2 items, %3 rows, Ok %4, box %5, Cancel %6")
      .arg(label.left(20))
      .arg(list->count())
      .arg(test::shown_rows(matrix))
      .arg(ok ? "enabled" : "disabled", locked ? "locked" : "editable", cancel ? "shown" : "hidden");
}

// The child: the window opened, the population typed, the address space taken up to
// `left` KiB, then Ok and the paint after it. Prints the outcome and what was said.
int session(const char* population, const char* left) {
  use_one_malloc_arena_and_fixed_mmap_threshold();
  int argc = 1;
  char name[] = "tst_markov_room";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  test::silence_offscreen_warnings();
  QLocale::setDefault(QLocale::c());
  test::Bench bench;
  if (!QTest::qWaitForWindowExposed(&bench.main())) return 2;
  QWidget* w = test::open_from_menu(bench, QStringLiteral("mnu_markov"));
  if (!w) return 2;
  test::type(w, "txt_n", QString::fromLatin1(population));
  // Whatever is still to be painted is painted now, on all the room there is.
  QTest::qWait(50);
  bench.main().repaint();
  QCoreApplication::processEvents();
  const int states = 2 * QByteArray(population).toInt() + 1;

  const rlim_t cap = test::address_space_in_use() + (256u << 20);
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) return 3;
  test::take_up_address_space(std::stoul(left) * kib);
  test::press(w, "cmd_ok");
  bench.main().repaint();
  QCoreApplication::processEvents();
  std::printf("%s\n%s\n", qPrintable(outcome(w, states)), qPrintable(bench.dialogs.texts().join(QLatin1Char('|'))));
  std::fflush(stdout);
  return 0;
}

}  // namespace

class MarkovRoomTest : public QObject {
  Q_OBJECT

 private slots:
  void ok_short_of_address_space_data() {
    QTest::addColumn<QString>("population");
    QTest::addColumn<int>("left_kib");
    QTest::addColumn<QString>("scale");
    // From nothing left to more than the window of cell objects took.
    const QStringList scales = qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")
                                   ? QStringList{QStringLiteral("1"), QStringLiteral("2")}
                                   : QStringList{QString()};
    for (const QString& scale : scales)
      for (const char* population : {"70", "40"})
        for (int left : {0, 128, 256, 512, 768, 1024, 1536, 2048, 3072, 4096, 6144})
          QTest::addRow("N %s, %d KiB left%s", population, left,
                        qPrintable(scale.isEmpty() ? scale : QStringLiteral(", scale ") + scale))
              << QString::fromLatin1(population) << left << scale;
  }
  void ok_short_of_address_space() {
    QFETCH(QString, population);
    QFETCH(int, left_kib);
    QFETCH(QString, scale);
    QString printed;
    test::run_session({QString::fromLatin1(session_flag), population, QString::number(left_kib)}, scale, printed);
    if (QTest::currentTestFailed()) return;
    const QStringList said = printed.split(QLatin1Char('\n'));
    QVERIFY(said.size() >= 2);
    if (said[0] == QLatin1String("chain")) {
      QCOMPARE(said[1], QString());
    } else {
      QCOMPARE(said[0], QStringLiteral("as before"));
      QCOMPARE(said[1], QStringLiteral("There is not enough memory to do this."));
    }
  }
};

int main(int argc, char** argv) {
  if (argc == 4 && qstrcmp(argv[1], session_flag) == 0) return session(argv[2], argv[3]);
  QCoreApplication app(argc, argv);
  MarkovRoomTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_markov_room.moc"
